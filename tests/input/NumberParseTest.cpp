/*
 * Pins down how text becomes a double or a single: which characters count, how the value is
 * rounded and which inputs raise Overflow or TypeMismatch. Expected values come from literal
 * tables and, for rounding, from the C library's extended conversion narrowed to double. Doubles
 * are mostly compared by bit pattern, so a wrong last bit or a negative zero fails a test. The
 * groups move from ordinary text through prefixes and type marks to precision, length and exponent
 * limits, and end with the narrowing to single.
 */
#include "input/NumberParse.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/ExpectRunError.h"

namespace kova {
namespace {

// Comparing doubles with == would treat -0.0 and 0.0 as equal; their bit patterns differ.
std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// The double nearest to the extended value nearest to the decimal text, by
// the C library's own correctly rounded conversion.
double viaExtended(const std::string& text) {
    // Two roundings take place: strtold rounds to long double, then the cast rounds to double. The
    // ties test relies on long double being wider than double, since otherwise this would match
    // strtod.
    return static_cast<double>(std::strtold(text.c_str(), nullptr));
}

struct ParseCase {
    std::string_view text;
    double expected;
};

void expectParses(const ParseCase& c) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(bitsOf(NumberParse(c.text)), bitsOf(c.expected)) << NumberParse(c.text);
}

TEST(NumberParse, TakesTheLeadingNumberOfTheText) {
    // Blanks inside a number are skipped, so "1 2 3" is 123, while a comma or a second point ends
    // it. An exponent without digits counts as zero: "1e+-2" stays 1. Text without a leading
    // number gives 0, not an error, and "-0" gives positive zero.
    const ParseCase cases[] = {
        {"", 0.0},          {"abc", 0.0},         {"$12", 0.0},          {"-", 0.0},
        {".", 0.0},         {"12abc", 12.0},      {"7/15/2003", 7.0},    {"  -3.5", -3.5},
        {"+.5", 0.5},       {"1 2 3", 123.0},     {"- 4", -4.0},         {"1.5e2", 150.0},
        {"1.5E+2", 150.0},  {"1.5 E 2", 150.0},   {"1.5d-1", 0.15},      {"2e", 2.0},
        {"1.2.3", 1.2},     {"1,5", 1.0},         {"-0", 0.0},           {"-0.000", 0.0},
        {"12.5 mm", 12.5},  {"n/a", 0.0},         {"\t\n 18.5", 18.5},   {"1\t8\r\n.5", 18.5},
        {"+-5", 0.0},       {"5-3", 5.0},         {"1e+-2", 1.0},        {"1e2.5", 100.0},
        {"1.5e2e3", 150.0}, {"e5", 0.0},          {"0.05", 0.05},        {"007.50", 7.5},
        {"842", 842.0},     {"-2.4", -2.4},       {"41.70", 41.7},       {"\r5", 5.0},
        {"1E-2", 0.01},     {"1D2", 100.0},       {"25.", 25.0},         {"0e99999", 0.0},
    };
    for (const ParseCase& c : cases) expectParses(c);
}

// The plain decimals of a logger are read by a short path; a blank after them
// sends the same number through the full rules, which must agree bit for bit.
TEST(NumberParse, PlainDecimalsReadAsUnderTheFullRules) {
    const char* const plain[] = {"0",    "842",    "-2.4",   "18.5",  "+3.1",  "007.50", "-0",     "0.000",
                                 ".5",   "5.",     "-.25",   "41.70", "1234567890123456789", "9999999999999999999",
                                 "0.0000000000000000001", "7.318506222971201236", "12345678901234567890",
                                 "1.2.3", "-",     "."};
    for (const char* text : plain) {
        SCOPED_TRACE(text);
        const std::string blank = std::string(text) + " ";
        EXPECT_EQ(bitsOf(NumberParse(text)), bitsOf(NumberParse(blank)));
    }
    // Agreement between two paths would not reveal a mistake they share, so the sign of zero and
    // the smallest 19-decimal value are also checked against literals.
    EXPECT_EQ(bitsOf(NumberParse("-0.0")), bitsOf(0.0));
    EXPECT_EQ(NumberParse("0.0000000000000000001"), 1e-19);
}

TEST(NumberParse, PrefixedIntegersAreSixteenOrThirtyTwoBit) {
    // Unsigned digits up to FFFF wrap as 16-bit values, larger ones as 32-bit: FFFF is -1, 10000
    // is 65536, FFFFFFFF is -1 again. A minus after the prefix negates the magnitude instead, so
    // "&H-FFFF" is -65535 and not 1. Leading zeros do not count towards the width.
    const ParseCase cases[] = {
        {"&H1F", 31.0},        {"&h1f", 31.0},      {"&O17", 15.0},           {"&17", 15.0},
        {"&o17", 15.0},        {"&HFFFF", -1.0},    {"&H8000", -32768.0},     {"&H7FFF", 32767.0},
        {"&H10000", 65536.0},  {"&HFFFFFFFF", -1.0}, {"&H80000000", -2147483648.0},
        {"&H-1", -1.0},        {"&H+1F", 31.0},     {"&H-FFFF", -65535.0},    {"&O177777", -1.0},
        {"&", 0.0},            {"&H", 0.0},         {"& H1F", 0.0},           {"&H 1F", 0.0},
        {"&8", 0.0},           {"&H1G", 1.0},       {"&H-", 0.0},             {"  &H1F", 31.0},
        {"&H000000000000001F", 31.0},
    };
    for (const ParseCase& c : cases) expectParses(c);
    // Both texts are 2^32, the first value that no longer fits: a 1 with eight hexadecimal zeros,
    // and octal 4 * 8^10.
    EXPECT_RUN_ERROR((void)NumberParse("&H100000000"), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR((void)NumberParse("&O40000000000"), ErrorNumber::Overflow);
}

TEST(NumberParse, TypeMarksAreCheckedButNeverChangeTheValue) {
    // A mark restricts what may stand before it. "%" takes -32768 to 32767, "&" the signed 32-bit
    // range, and "@" at most four decimals and a bounded magnitude. In "45x%" the x ends the
    // number first, so the mark is not checked; in "45%%" the second mark is ignored.
    const ParseCase accepted[] = {
        {"45%", 45.0},          {"45 %", 45.0},        {"-32768%", -32768.0},   {"32767%", 32767.0},
        {"12#", 12.0},          {"1.5!", 1.5},         {"1e3#", 1000.0},        {"2147483647&", 2147483647.0},
        {"-2147483648&", -2147483648.0},               {"1.2345!", 1.2345},     {"1.234@", 1.234},
        {"922337203685477@", 922337203685477.0},       {"5.@", 5.0},            {"%", 0.0},
        {"&HFFFF%", -1.0},      {"&H10000&", 65536.0}, {"&HFFFFFFFF@", -1.0},   {"45%%", 45.0},
        {"45x%", 45.0},
    };
    for (const ParseCase& c : accepted) expectParses(c);
    // The way a number is written matters as well as its value: "45.%" and "1e2%" are refused
    // although 45 and 100 would fit. A blank before the mark does not detach it, so "45.5 %" fails
    // like "45.5%".
    for (const std::string_view text :
         {"45.5%", "40000%", "32768%", "-32769%", "1e2%", "45.%", "2147483648&", "1.5&", "1.23456@",
          "1e2@", "922337203685478@", "&H10000%", ".%", "45.5 %"}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_RUN_ERROR((void)NumberParse(text), ErrorNumber::TypeMismatch);
    }
}

TEST(NumberParse, IsFormedInExtendedPrecisionThenRoundedToDouble) {
    // In each of these the extended value lies on a tie of two doubles, so the
    // double depends on every bit of it; rounding the exact decimal straight to
    // a double gives the other neighbour. They cover the exact powers of ten
    // and the long arithmetic on both sides of them.
    const char* const ties[] = {
        "7.318506222971201236",   "831.5947896112341482",   "3745216631163378764e30", "4222440860312147022e30",
        "3113028562198539801e29", "5818778314402236670e-28", "6076924585432303633e-29", "2387758145872612465e-28",
        "3480738552108902853e203", "7147681672803199330e200", "1173323719238813920e80", "5078190484394705775e-302",
        "4179767053225918107e-242", "7710487011432535988e-308",
    };
    for (const char* text : ties) {
        SCOPED_TRACE(text);
        EXPECT_EQ(bitsOf(NumberParse(text)), bitsOf(viaExtended(text)));
        // Guards the table itself: a text whose direct rounding gave the same double could not
        // show whether the extended step took place.
        EXPECT_NE(bitsOf(NumberParse(text)), bitsOf(std::strtod(text, nullptr)));
    }
    EXPECT_EQ(bitsOf(NumberParse("7.318506222971201236")), bitsOf(0x1.d46267eccef68p+2));
}

TEST(NumberParse, UsesNineteenSignificantDigits) {
    // The 20th digit on is ignored, not rounded; before the point it still
    // raises the magnitude.
    EXPECT_EQ(bitsOf(NumberParse("1594339449200817602525")), bitsOf(0x1.59b79e4780babp+70));
    // The text has 22 digits. The first 19 form the mantissa and the remaining three, 525, merely
    // add 3 to the exponent.
    EXPECT_EQ(bitsOf(NumberParse("1594339449200817602525")), bitsOf(NumberParse("1594339449200817602e3")));
    EXPECT_EQ(bitsOf(NumberParse("12345678901234567890123")), bitsOf(viaExtended("1234567890123456789e4")));
    // Zeros ahead of the first nonzero digit use up none of the 19. Eight of them plus 19 kept
    // digits put the mantissa at 10^-27.
    EXPECT_EQ(bitsOf(NumberParse("0.000000001594339449200817602525")),
              bitsOf(viaExtended("1594339449200817602e-27")));
}

TEST(NumberParse, LooksAtNoMoreThan255Characters) {
    const std::string zeros254(254, '0');
    EXPECT_EQ(NumberParse("1" + zeros254), viaExtended("1e254"));
    EXPECT_EQ(NumberParse("1" + zeros254 + "000"), viaExtended("1e254"));
    EXPECT_EQ(NumberParse("   1" + zeros254 + "000"), viaExtended("1e254"));  // leading blanks do not count
    // With 253 blanks the 2 is character 255 and still joins the 1, giving 12. One more blank
    // moves it to position 256, out of reach.
    EXPECT_EQ(NumberParse("1" + std::string(253, ' ') + "2"), 12.0);
    EXPECT_EQ(NumberParse("1" + std::string(254, ' ') + "2"), 1.0);
    EXPECT_EQ(NumberParse("1" + std::string(254, ' ') + "%"), 1.0);  // the mark is not looked at either
    EXPECT_EQ(NumberParse("&H" + std::string(253, '0') + "1F"), 0.0);
}

TEST(NumberParse, ExponentsAreCappedAndExtremesOverflowOrVanish) {
    // The smallest positive double is about 4.94e-324. Since 3e-324 lies above half of it, it
    // rounds up, while 2e-324 rounds to zero. Values too small vanish silently; values too large
    // raise Overflow, as the next loop checks.
    const ParseCase cases[] = {
        {"1e308", 1e308},
        {"1.7976931348623158e308", std::numeric_limits<double>::max()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"3e-324", std::numeric_limits<double>::denorm_min()},
        {"2e-324", 0.0},
        {"-1e-400", 0.0},  // positive zero
        {"1e-99999", 0.0},
        {"1e-32767", 0.0},
        {"100000000000000000000000e-32790", 0.0},
    };
    for (const ParseCase& c : cases) expectParses(c);
    for (const std::string_view text : {"1e309", "-1e309", "1e400", "1.7976931348623159e308", "1e99999",
                                        "1e32767", "0.0000001e99999999"}) {
        SCOPED_TRACE(std::string(text));
        EXPECT_RUN_ERROR((void)NumberParse(text), ErrorNumber::Overflow);
    }
}

// Against the C library's conversion over the whole range of exponents, so
// that both the exact powers and the long arithmetic beyond them are held to
// one rule.
TEST(NumberParse, AgreesWithTheExtendedConversionOverEveryExponent) {
    const char* const mantissas[] = {"1", "5", "9999999999999999999", "1844674407370955161", "4503599627370497",
                                     "7318506222971201236", "123456789", "2225073858507201"};
    for (const char* mantissa : mantissas) {
        for (int exponent = -360; exponent <= 320; ++exponent) {
            const std::string text = std::string(mantissa) + "e" + std::to_string(exponent);
            SCOPED_TRACE(text);
            const double expected = viaExtended(text);
            // Overflow is expected exactly where the reference becomes infinite, so the limit
            // follows from rounding and not from a fixed exponent.
            if (std::isinf(expected)) {
                EXPECT_RUN_ERROR((void)NumberParse(text), ErrorNumber::Overflow);
            } else {
                EXPECT_EQ(bitsOf(NumberParse(text)), bitsOf(expected));
                // Negating must flip the sign and nothing else, except that a vanished negative
                // value becomes positive zero.
                EXPECT_EQ(bitsOf(NumberParse("-" + text)), bitsOf(expected == 0.0 ? 0.0 : -expected));
            }
        }
    }
}

TEST(ParseSingle, StoresTheDoubleAsTheNearestSingle) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(parseSingle("41.70")), std::bit_cast<std::uint32_t>(41.7f));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(parseSingle("8.1")), 0x4101999Au);
    // This lies just below the midpoint between the largest single and 2^128, so it rounds down
    // and fits. At the midpoint itself the tie goes to the even neighbour, 2^128, which overflows.
    EXPECT_EQ(parseSingle("3.4028235677973362e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(parseSingle("1e-46"), 0.0f);
    // 2^128 - 2^103 lies midway between the largest single and 2^128.
    EXPECT_RUN_ERROR((void)parseSingle("340282356779733661637539395458142568448"), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR((void)parseSingle("1e39"), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR((void)parseSingle("-1e39"), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR((void)parseSingle("45.5%"), ErrorNumber::TypeMismatch);
}

}  // namespace
}  // namespace kova
