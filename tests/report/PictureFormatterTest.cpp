/*
 * Checks how picture templates lay out numbers and texts. A template is parsed into fields with a
 * kind, positions and a width, and items are rendered into those fields in turn, with the literals
 * between them. Tables of exact strings pin rounding, signs and overflow. Random singles are also
 * compared with referenceNumber, a second layout that takes its digits from the shared digit
 * helpers but places each character itself.
 */
#include "report/PictureFormatter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kova {
namespace {

struct ParseCase {
    const char* picture;
    FieldKind kind;
    int intPositions;
    bool hasPoint;
    int decimals;
    // Integer positions, point and decimals added up: ###.# is 3 + 1 + 1 = 5, and a comma after it
    // adds nothing. A text field counts both backslashes, so 8 blanks between them make 10.
    int width;
};

TEST(PictureField, TemplatesParseIntoTheirField) {
    const ParseCase cases[] = {
        {"###", FieldKind::Numeric, 3, false, 0, 3},
        {"####", FieldKind::Numeric, 4, false, 0, 4},
        {"#####", FieldKind::Numeric, 5, false, 0, 5},
        {"###.#", FieldKind::Numeric, 3, true, 1, 5},
        {"####.#", FieldKind::Numeric, 4, true, 1, 6},
        {"##.##", FieldKind::Numeric, 2, true, 2, 5},
        {"###.##", FieldKind::Numeric, 3, true, 2, 6},
        {"###.#,", FieldKind::Numeric, 3, true, 1, 5},
        {"####.#,", FieldKind::Numeric, 4, true, 1, 6},
        {"###.", FieldKind::Numeric, 3, true, 0, 4},
        {"\\        \\,", FieldKind::Text, 0, false, 0, 10},
        {"\\         \\,", FieldKind::Text, 0, false, 0, 11},
        {"\\          \\,", FieldKind::Text, 0, false, 0, 12},
        {"\\\\", FieldKind::Text, 0, false, 0, 2},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.picture);
        const PictureField field = pictureField(c.picture);
        EXPECT_EQ(field.kind, c.kind);
        EXPECT_EQ(field.intPositions, c.intPositions);
        EXPECT_EQ(field.hasPoint, c.hasPoint);
        EXPECT_EQ(field.decimals, c.decimals);
        EXPECT_EQ(field.width, c.width);
    }
}

TEST(PictureTemplate, CommaAfterTheDecimalsIsALiteralAndHoldsOneField) {
    // 26 positions split into a field of 24 and one of 2, so such a run takes two items.
    const PictureTemplate longRun(std::string(26, '#'));
    ASSERT_EQ(longRun.fieldCount(), 2u);  // a field ends at 24 positions
    EXPECT_EQ(longRun.field(0).width, 24);
    EXPECT_EQ(longRun.field(1).width, 2);
    EXPECT_EQ(PictureTemplate("###.#,").fieldCount(), 1u);
    EXPECT_EQ(PictureTemplate("\\         \\,").fieldCount(), 1u);
    EXPECT_EQ(PictureTemplate("<#|##>").fieldCount(), 2u);
}

struct FormatCase {
    const char* picture;
    std::vector<PictureItem> items;
    const char* expected;
    const char* note;
};

// Rounding comes before the fit is judged. In ###.# the value 9.96 becomes 10.0 and fits, while
// 999.95 becomes 1000.0, needs four integer positions where three exist, and is written in full
// behind a percent sign.
TEST(FormatItems, RendersNumbersAndTextsExactly) {
    const std::vector<FormatCase> cases = {
        {"####", {1.0f}, "   1", ""},
        {"####", {2.5f}, "   3", "a tie goes away from zero"},
        {"####", {-2.5f}, "  -3", ""},
        {"####", {0.4f}, "   0", "a zero integer part is written as 0"},
        {"####", {-0.4f}, "  -0", "a negative value that shows as zero keeps its sign"},
        {"####", {0.5f}, "   1", ""},
        {"####", {0.04f}, "   0", "no digit reaches the field"},
        {"####", {-0.04f}, "  -0", ""},
        {"####", {1234.5f}, "1235", ""},
        {"####", {-1234.5f}, "%-1235", "one position short: mark and full number"},
        {"####", {123456789.0f}, "% 123E+06", "five or more short: exponential form"},
        {"###", {-1234567.75f}, "%-12E+05", ""},
        {"###", {365.0f}, "365", ""},
        {"###", {999.94f}, "%1000", ""},
        {"#####", {1100.0f}, " 1100", ""},
        {"#####", {-99999.0f}, "%-99999", ""},
        {"###.#", {0.5f}, "  0.5", "zero before the point"},
        {"###.#", {0.25f}, "  0.3", "exact tie, away from zero"},
        {"###.#", {0.35f}, "  0.3", "stored as 0.3499999940395355"},
        {"###.#", {0.05f}, "  0.1", "stored as 0.05000000074505806"},
        {"###.#", {-0.04f}, " -0.0", ""},
        {"###.#", {9.96f}, " 10.0", ""},
        {"###.#", {-99.94f}, "-99.9", "sign and two digits fill the field"},
        {"###.#", {999.95f}, "%1000.0", "rounding adds a digit"},
        {"###.#", {-150.3f}, "%-150.3", ""},
        {"###.#", {1000000.0f}, "%1000000.0", "four positions short"},
        {"###.#", {12345678.9f}, "% 12.3E+06", "stored as 12345679"},
        {"###.#", {-0.0f}, "  0.0", "no sign for a zero value"},
        {"####.#", {-150.3f}, "-150.3", ""},
        {"####.#", {1234.56f}, "1234.6", ""},
        {"####.#", {std::numeric_limits<float>::max()}, "% 340.3E+36", "the largest single"},
        {"##.##", {0.0f}, " 0.00", ""},
        {"##.##", {-0.003f}, "-0.00", ""},
        {"##.##", {0.125f}, " 0.13", "exact tie"},
        {"##.##", {-0.5f}, "-0.50", "sign, then the zero before the point"},
        {"##.##", {9.999f}, "10.00", ""},
        {"##.##", {-12.5f}, "%-12.50", ""},
        {"##.##", {1000000.0f}, "% 1.00E+06", ""},
        {"#.##", {-0.5f}, "-.50", "no free position for the zero"},
        {"###.##", {0.0f}, "  0.00", ""},
        {"###.##", {-0.04f}, " -0.04", ""},
        {"###.", {3.0f}, "  3.", "a point without decimals"},
        {"###.#,", {1.0f, -2.25f, 300.0f}, "  1.0, -2.3,300.0,", "one template, three items"},
        {"####.#,", {-5.0f, -80.25f, 1234.56f}, "  -5.0, -80.3,1234.6,", ""},
        {"<#|##>", {1.0f, 2.0f, 3.0f}, "<1| 2><3|", "past the last field, back to the start"},
        {"\\         \\,", {"  1/15/2003"}, "  1/15/2003,", "11 characters in an 11-wide field"},
        {"\\        \\,", {"  1/15/2003"}, "  1/15/200,", "10-wide field: the last character is cut"},
        {"\\          \\,", {"  1/15/2003"}, "  1/15/2003 ,", "12-wide field: one blank added"},
        {"\\         \\,", {"abc"}, "abc        ,", ""},
        {"\\         \\,", {""}, "           ,", "an empty text"},
        {"\\\\", {" x y "}, " x", "not trimmed"},
        {"####################.###", {12345678901234567890.0f}, "12345679395506090000.000",
         "a 24-wide field; stored as 12345679395506094080: 16 digits, then zeros"},
        {"####################.###", {-18446744073709551616.0f}, "%-18446744073709550000.000",
         "-2^64, one position short"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " " + c.note);
        // The leading bar shows that appendItems adds to the line and leaves what is already
        // there.
        std::string line = "|";
        PictureTemplate(c.picture).appendItems(line, c.items);
        EXPECT_EQ(line, std::string("|") + c.expected);
    }
}

TEST(FormatItems, EachCallStartsAtTheTemplatesFirstCharacter) {
    const PictureTemplate picture("<#|##>");
    // Output runs on through the literal after the last item and stops at the next field, so <1|
    // ends before ##. The second call begins at < again, so the template carries no position over
    // from the first.
    EXPECT_EQ(formatItems(picture, {1.0f}), "<1|");
    EXPECT_EQ(formatItems(picture, {2.0f}), "<2|");
    EXPECT_EQ(formatItems("###.#,", {1.0f, 2.0f}), "  1.0,  2.0,");
}

// The layout rules read literally, one character at a time from the rounded
// digit string: the reference for the formatter's whole-number layout.
std::string referenceNumber(const PictureField& field, float value) {
    DecimalDigits d = toDecimalDigits(value);
    const bool negative = d.negative;
    // Digits to keep, counted from the first significant one. 0.5 in #### gives 0, and rounding to
    // no digits can still carry up to 1. 0.04 gives -1, too small to round up, so the digits go
    // and the sign alone is kept.
    const int keep = d.integerDigits() + field.decimals;
    d = keep < 0 ? DecimalDigits{.negative = negative} : roundDigits(d, keep);
    const int integerDigits = d.isZero() ? 0 : d.integerDigits();
    // The sign takes an integer position as a digit does: -150.3 in ###.# needs 3 + 1 = 4 of 3
    // positions, an excess of 1. A negative excess counts the free positions.
    const int needed = std::max(integerDigits, 0) + (negative ? 1 : 0);
    const int excess = needed - field.intPositions;
    std::string text = d.text();
    // An index outside the digit string reads as 0. For 0.04 in ###.## integerDigits is -1, so the
    // decimals are read at -1 and 0 and give 04.
    auto digitAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : '0';
    };

    std::string out;
    // With up to four positions missing the number is written in full: 1000000 in ###.# needs 7 of
    // 3. 123456789 in #### needs 9 of 4, an excess of 5, and falls through to the exponential
    // form.
    if (excess <= 4) {
        if (excess > 0) out += '%';
        bool zero = false;
        if (excess < 0) {
            int blanks = -excess;
            // The 0 before the point uses up a free position. In ###.# the value 0.5 leaves three
            // free, giving two blanks and the 0; in #.## the sign of -0.5 takes the one position
            // and the result is -.50.
            if (integerDigits <= 0) {
                --blanks;
                zero = true;
            }
            out.append(static_cast<std::size_t>(blanks), ' ');
        }
        if (negative) out += '-';
        for (int i = 0; i < integerDigits; ++i) out += digitAt(i);
        if (zero) out += '0';
        if (field.hasPoint) {
            out += '.';
            for (int j = 0; j < field.decimals; ++j) out += digitAt(integerDigits + j);
        }
        return out;
    }
    // One integer position is given up to the sign. 123456789 in #### keeps the 3 leading digits
    // 123, and the power is 9 - 3 = 6, hence % 123E+06.
    const int leading = field.intPositions - 1;
    const DecimalDigits e = roundDigits(d, leading + field.decimals);
    text = e.text();
    // Taken from the digits after the second rounding, as a carry can add an integer digit:
    // 999900000 in #### becomes 100 with a power of 7, not 6.
    const int power = e.integerDigits() - leading;
    out = negative ? "%-" : "% ";
    for (int i = 0; i < leading; ++i) out += digitAt(i);
    if (field.hasPoint) {
        out += '.';
        for (int j = 0; j < field.decimals; ++j) out += digitAt(leading + j);
    }
    out += power < 0 ? "E-" : "E+";
    out += static_cast<char>('0' + std::abs(power) / 10);
    out += static_cast<char>('0' + std::abs(power) % 10);
    return out;
}

TEST(RenderNumber, AgreesWithTheRulesReadOneCharacterAtATime) {
    const char* const pictures[] = {"###", "####", "#####", "###.#", "####.#", "##.##", "###.##",
                                    "#.###", "###############.###"};
    std::mt19937 random(73u);
    for (const char* picture : pictures) {
        SCOPED_TRACE(picture);
        const PictureField field = pictureField(picture);
        for (int i = 0; i < 40000; ++i) {
            // Report magnitudes (about 5e-10 to 3e7) mostly, and now and then
            // any finite single.
            auto bits = static_cast<std::uint32_t>(random());
            if (i % 8 != 0 || (bits & 0x7F800000u) == 0x7F800000u) {
                // Keeps the sign bit and draws the rest from 0x30000000, which is 2^-31, up to
                // just below 0x4C000000, which is 2^25. Infinities and NaNs are replaced here too.
                // The draw is nearly even over bit patterns, so small and large exponents get
                // about the same share.
                bits = (bits & 0x80000000u) | (0x30000000u + bits % 0x1C000000u);
            }
            const float value = std::bit_cast<float>(bits);
            ASSERT_EQ(renderNumber(field, value), referenceNumber(field, value))
                << std::hexfloat << value;
        }
    }
}

// Every text length against every width of a text field: cut to the width,
// or padded with blanks on the right.
TEST(RenderText, CutsOrPadsEveryLengthToTheWidth) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    // Starts at 2, since the two backslashes are part of the width and need a character each.
    for (std::size_t width = 2; width <= 26; ++width) {
        std::string picture(width, ' ');
        picture.front() = '\\';
        picture.back() = '\\';
        const PictureField field = pictureField(picture);
        ASSERT_EQ(field.width, static_cast<int>(width));
        for (std::size_t length = 0; length <= 22; ++length) {
            const std::string text = letters.substr(0, length);
            std::string expected = text.substr(0, width);
            expected.resize(width, ' ');
            EXPECT_EQ(renderText(field, text), expected) << "length " << length << ", width " << width;
        }
    }
}

TEST(RenderNumber, IsTheFieldWidthUnlessTheNumberOverflows) {
    const PictureField field = pictureField("###.#");
    // A number that does not fit comes out longer than its field, here 7 characters for a width of
    // 5, whereas a text is cut to its width.
    EXPECT_EQ(renderNumber(field, 12.34f), " 12.3");
    EXPECT_EQ(renderNumber(field, -150.3f), "%-150.3");
    EXPECT_EQ(renderText(pictureField("\\ \\"), "abcd"), "abc");
    EXPECT_EQ(renderText(pictureField("\\ \\"), "a"), "a  ");
}

}  // namespace
}  // namespace kova
