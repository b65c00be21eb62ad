/*
 * Checks the scanning step on its own: where a number stops in a text, what kind it is, and the
 * raw parts a value can be built from. One table covers the end offset, kind and type mark, the
 * other the sign, mantissa, exponent and notation flags. Both feed scanNumber one text at a time
 * and compare fields of the returned NumberScan. No rounding or range error is involved here;
 * digits beyond 32 bits are reported by a flag.
 */
#include "input/NumberScan.h"

#include <string>

#include <gtest/gtest.h>

namespace kova {
namespace {

// Lets a failure print a kind by name. A new kind needs its own case: two unlisted kinds would
// both become "?" and compare equal.
const char* kindName(NumberKind kind) {
    switch (kind) {
    case NumberKind::NoDigits: return "NoDigits";
    case NumberKind::Decimal: return "Decimal";
    case NumberKind::Hexadecimal: return "Hexadecimal";
    case NumberKind::Octal: return "Octal";
    }
    return "?";
}

// Where the number ends (its blanks and type mark with it), what kind of
// text it is, and which mark follows it.
TEST(NumberScan, EndsKindsAndTypeMarks) {
    using enum NumberKind;
    // The end is an offset into the whole text, leading blanks included. A row that leaves out the
    // mark expects none.
    struct Case {
        std::string text;
        std::size_t end;
        NumberKind kind;
        char typeMark = '\0';
    };
    const std::string blanks254(254, ' ');
    // Scanning consumes characters even when no number results: "e5" ends at 2 with NoDigits.
    // Trailing blanks belong to the number, so "12.5 mm" ends at 5, just before the m. With a
    // mark, the blanks on both sides of it are taken too: "45 % rh" also ends at 5. The limit of
    // 255 characters starts after the leading blanks, which are themselves unlimited, as the row
    // of 508 blanks shows.
    const Case cases[] = {
        {"", 0, NoDigits},
        {"842", 3, Decimal},
        {"  -3.5", 6, Decimal},
        {"\t\n 18.5", 7, Decimal},
        {"\r5", 2, Decimal},  // a CR is no leading blank, but a blank inside the number
        {"1 2 3", 5, Decimal},
        {"1\t8\r\n.5", 7, Decimal},
        {"12.5 mm", 5, Decimal},
        {"1.5 E 2x", 7, Decimal},
        {"1.2.3", 3, Decimal},
        {"7/15/2003", 1, Decimal},
        {"2e", 2, Decimal},
        {"n/a", 0, NoDigits},
        {"\"41.7\"", 0, NoDigits},
        {"-", 1, NoDigits},
        {".", 1, NoDigits},
        {"e5", 2, NoDigits},
        {"- .e-5x", 6, NoDigits},
        {"&H1F", 4, Hexadecimal},
        {"&h1fz", 4, Hexadecimal},
        {"&H-FFFF", 7, Hexadecimal},
        {"&O17", 4, Octal},
        {"&17", 3, Octal},
        {"  &H1F x", 7, Hexadecimal},
        {"&", 1, NoDigits},
        {"&H", 2, NoDigits},
        {"&H-", 3, NoDigits},
        {"&8", 1, NoDigits},
        {"&H 1F", 3, NoDigits},  // no blanks after the ampersand
        {"& H1F", 2, NoDigits},
        {"45%", 3, Decimal, '%'},
        {"45 % rh", 5, Decimal, '%'},
        {"45%%", 3, Decimal, '%'},
        {"45x%", 2, Decimal},
        {"1.5!", 4, Decimal, '!'},
        {"12#", 3, Decimal, '#'},
        {"2147483647&", 11, Decimal, '&'},
        {"1.234@", 6, Decimal, '@'},
        {"%", 1, NoDigits, '%'},
        {"&&", 2, NoDigits, '&'},
        {"&HFFFF @ x", 9, Hexadecimal, '@'},
        // 255 characters are looked at, from the first after the leading blanks.
        {"1" + blanks254 + "2", 255, Decimal},
        {"   1" + blanks254 + "2", 258, Decimal},
        {"1" + blanks254 + "%", 255, Decimal},
        {"1" + std::string(253, ' ') + "%", 255, Decimal, '%'},
        {"&H" + std::string(253, '0') + "1F", 255, Hexadecimal},
        {blanks254 + blanks254 + "x", 508, NoDigits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        const NumberScan scan = scanNumber(c.text);
        EXPECT_EQ(scan.end, c.end);
        EXPECT_STREQ(kindName(scan.kind), kindName(c.kind));
        EXPECT_EQ(scan.typeMark, c.typeMark);
    }
}

// The parts the conversion works from: the sign, at most 19 significant
// digits and the power of ten they stand at, and how the number was written.
TEST(NumberScan, PartsOfTheNumber) {
    // The magnitude is mantissa * 10^exponent, with the sign held apart. The count of decimals
    // describes the text as written and is not derived from the exponent.
    struct Case {
        std::string text;
        bool negative;
        std::uint64_t mantissa;
        int exponent;
        int decimals;
        bool decimalPoint;
        bool exponentLetter;
        bool beyond32Bits = false;
    };
    // For "1.5e2" the mantissa is 15 and the exponent 2 - 1 = 1. In the 30-decimal row the
    // exponent is -27, because the last three digits are dropped while decimals still counts them.
    // Written exponents stop at 32767 either way. The scan keeps the minus of "-0" and leaves
    // FFFFFFFF unwrapped, whereas NumberParse returns positive zero and -1 for them.
    const Case cases[] = {
        {"842", false, 842, 0, 0, false, false},
        {"-2.4", true, 24, -1, 1, true, false},
        {"+.5", false, 5, -1, 1, true, false},
        {"25.", false, 25, 0, 0, true, false},
        {"007.50", false, 750, -2, 2, true, false},
        {"0.05", false, 5, -2, 2, true, false},
        {"- 4", true, 4, 0, 0, false, false},
        {"1.5e2", false, 15, 1, 1, true, true},
        {"1.5 D -2", false, 15, -3, 1, true, true},
        {"2e", false, 2, 0, 0, false, true},
        {"1e99999", false, 1, 32767, 0, false, true},
        {"1e-99999", false, 1, -32767, 0, false, true},
        {"-0", true, 0, 0, 0, false, false},
        {"e5", false, 0, 5, 0, false, true},
        // The 20th significant digit on is dropped; before the point it still counts.
        {"12345678901234567890123", false, 1234567890123456789, 4, 0, false, false},
        {"0.000000001594339449200817602525", false, 1594339449200817602, -27, 30, true, false},
        {"&H1F", false, 31, 0, 0, false, false},
        {"&H-1", true, 1, 0, 0, false, false},
        {"&O177777", false, 65535, 0, 0, false, false},
        {"&HFFFFFFFF", false, 0xFFFFFFFF, 0, 0, false, false},
        {"&H000000000000001F", false, 31, 0, 0, false, false},
        {"&H100000000", false, 0, 0, 0, false, false, true},
        {"&O40000000000", false, 0, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const NumberScan scan = scanNumber(c.text);
        EXPECT_EQ(scan.negative, c.negative);
        // Once the digits exceed 32 bits the mantissa is left open, so the zeros in those two rows
        // are not compared.
        if (!c.beyond32Bits) {
            EXPECT_EQ(scan.mantissa, c.mantissa);
        }
        EXPECT_EQ(scan.exponent, c.exponent);
        EXPECT_EQ(scan.decimals, c.decimals);
        EXPECT_EQ(scan.decimalPoint, c.decimalPoint);
        EXPECT_EQ(scan.exponentLetter, c.exponentLetter);
        EXPECT_EQ(scan.beyond32Bits, c.beyond32Bits);
    }
}

}  // namespace
}  // namespace kova
