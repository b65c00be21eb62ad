/*
 * Reads stamps such as "7/4/2003" by strftime-like formats and compares the six parts, or the
 * exact wording of the fault. A format goes through parseStampFormat once, and the format it
 * yields is then handed to readStamp with the text and the parts to fill. The remaining tests
 * cover formats that are refused and the question which parts a format holds.
 */
#include "input/layout/StampFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace kova {
namespace {

struct Case {
    // Positions in the fault texts count from 1: in "7/4/2003x" the x is the ninth character,
    // hence "unexpected 'x' at 9".
    std::string_view format;
    std::string_view text;
    // y m d H M S, or the fault
    std::array<int, 6> parts;
    // Empty for a stamp that reads. Otherwise `parts` stays {} and is not compared.
    std::string_view fault;
};

// Keeps the order of Case::parts, so that one comparison covers all six.
std::array<int, 6> partsOf(const StampParts& p) { return {p.year, p.month, p.day, p.hour, p.minute, p.second}; }

TEST(StampFormat, ReadsStampsByTheirFormat) {
    // A date part or hour that the format lacks comes out as -1, a minute or second as 0. With
    // "%H%M" the minutes take the last two digits: "100" is 1 and 00, while "10000" would leave
    // three digits for the hour and is refused at 1. One blank in a format matches a run of blanks
    // in the text. Hour 24 is good with minute 0, so "2400" reads and "2430" does not.
    const Case cases[] = {
        {"%m/%d/%Y", "7/4/2003", {2003, 7, 4, -1, 0, 0}, ""},
        {"%m/%d/%Y", "07/14/2003", {2003, 7, 14, -1, 0, 0}, ""},
        {"%m/%d/%Y", " 12/31/2003 ", {2003, 12, 31, -1, 0, 0}, ""},
        {"%Y-%m-%d %H:%M:%S", "2023-07-14 13:00:00", {2023, 7, 14, 13, 0, 0}, ""},
        {"%Y-%m-%d %H:%M:%S", "2023-07-14   13:05:09", {2023, 7, 14, 13, 5, 9}, ""},
        {"%H%M", "0100", {-1, -1, -1, 1, 0, 0}, ""},
        {"%H%M", "100", {-1, -1, -1, 1, 0, 0}, ""},
        {"%H%M", "2400", {-1, -1, -1, 24, 0, 0}, ""},
        {"%H%M", "1330", {-1, -1, -1, 13, 30, 0}, ""},
        {"%Y%m%d%H", "2023071413", {2023, 7, 14, 13, 0, 0}, ""},
        {"%d.%m.%Y %%", "4.7.2003 %", {2003, 7, 4, -1, 0, 0}, ""},
        {"%m/%d/%Y", "2/29/2024", {2024, 2, 29, -1, 0, 0}, ""},
        // faults
        {"%m/%d/%Y", "2/29/2023", {}, "day 29"},
        {"%m/%d/%Y", "13/1/2023", {}, "month 13"},
        {"%m/%d/%Y", "0/1/2023", {}, "month 0"},
        {"%m/%d/%Y", "7-4-2003", {}, "expected '/' at 2"},
        {"%m/%d/%Y", "7/4/03", {}, "expected the year at 5"},
        {"%m/%d/%Y", "7/4/2003x", {}, "unexpected 'x' at 9"},
        {"%m/%d/%Y", "", {}, "expected the month at 1"},
        {"%m/%d/%Y", "123/4/2003", {}, "expected the month at 1"},
        {"%H%M", "2430", {}, "hour 24 past the full hour"},
        {"%H%M", "2500", {}, "hour 25"},
        {"%H%M", "0160", {}, "minute 60"},
        {"%H%M", "10000", {}, "expected the hour at 1"},
        {"%H:%M", "13 00", {}, "expected ':' at 3"},
        {"%Y-%m-%d %H", "2023-07-1413", {}, "expected the day at 9"},
        {"%Y-%m-%d %H", "2023-07-14", {}, "expected a blank at 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " | " + std::string(c.text));
        const StampFormatReading format = parseStampFormat(c.format);
        // An assertion that ends the test, because the optional is dereferenced two lines on.
        ASSERT_TRUE(format.format) << format.fault;
        StampParts parts;
        EXPECT_EQ(readStamp(*format.format, c.text, parts), c.fault);
        if (c.fault.empty()) EXPECT_EQ(partsOf(parts), c.parts);
        else EXPECT_EQ(partsOf(parts), partsOf(StampParts{}));  // nothing written
    }
}

TEST(StampFormat, RefusesBadFormats) {
    // The messages are compared whole, so a change of wording in parseStampFormat has to be made
    // here too.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"%Y-%j", "unknown directive %j (the directives are %Y %m %d %H %M %S and %%)"},
        {"%Y %Y", "%Y twice"},
        {"%H%", "the format ends in a lone %"},
    };
    for (const auto& [text, fault] : cases) {
        const StampFormatReading format = parseStampFormat(text);
        EXPECT_FALSE(format.format) << text;
        EXPECT_EQ(format.fault, fault);
    }
}

TEST(StampFormat, TellsThePartsItHolds) {
    const StampFormat format = *parseStampFormat("%m/%d/%Y").format;
    EXPECT_TRUE(format.holds(StampPart::Year));
    EXPECT_TRUE(format.holds(StampPart::Month));
    EXPECT_TRUE(format.holds(StampPart::Day));
    EXPECT_FALSE(format.holds(StampPart::Hour));
    // Reading by this format gives minute 0 all the same, so holds() is what tells a missing
    // minute from a full hour.
    EXPECT_FALSE(format.holds(StampPart::Minute));
}

}  // namespace
}  // namespace kova
