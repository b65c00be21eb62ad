/*
 * Tests the collector that the checks report to: findings go in through add in whatever order they
 * are met, and finish hands them back sorted by place, with totals and omitted counts. Messages
 * are passed as functions so that text is built only for findings worth keeping.
 */
#include "check/FindingSink.h"

#include <gtest/gtest.h>

namespace kova {
namespace {

TEST(FindingSink, KeepsTheFirstTwentyOfACodeInLineOrderHoweverTheyArrive) {
    FindingSink sink;
    int messagesMade = 0;
    // Lines 40 down to 1, then 41 to 60: the kept ones are lines 1 to 20.
    for (std::uint64_t line = 40; line >= 1; --line) {
        sink.add(FindingCode::HourGap, Place{line, 13}, [&] {
            ++messagesMade;
            return "gap " + std::to_string(line);
        });
    }
    for (std::uint64_t line = 41; line <= 60; ++line) {
        sink.add(FindingCode::HourGap, Place{line, 13}, [&] {
            ++messagesMade;
            return std::string("late");
        });
    }
    sink.add(FindingCode::DayLength, Place{50, 1}, [] { return std::string("note"); });
    const FileFindings findings = sink.finish();
    ASSERT_EQ(findings.findings.size(), 21u);
    for (std::uint64_t line = 1; line <= 20; ++line) {
        EXPECT_EQ(findings.findings[line - 1].place.line, line);
        EXPECT_EQ(findings.findings[line - 1].message, "gap " + std::to_string(line));
    }
    // The limit is counted for each code apart, so the note is kept although twenty gaps are.
    EXPECT_EQ(findings.findings[20].code, FindingCode::DayLength);
    // Messages are made only for findings that were kept at the time.
    EXPECT_EQ(messagesMade, 40);
    EXPECT_EQ(findings.omitted(FindingCode::HourGap), 40u);
    EXPECT_EQ(findings.omitted(FindingCode::DayLength), 0u);
    // Totals include what was left out: 60 gaps found, 20 kept, 40 omitted.
    EXPECT_EQ(findings.warnings, 60u);
    EXPECT_EQ(findings.notes, 1u);
    EXPECT_EQ(findings.errors, 0u);
}

TEST(FindingSink, FindingsAtOnePlaceStayInTheOrderFound) {
    FindingSink sink;
    sink.add(FindingCode::TRange, Place{8, 22}, [] { return std::string("second code, first found"); });
    sink.add(FindingCode::TemperaturePole, Place{8, 22}, [] { return std::string("first code, second found"); });
    sink.add(FindingCode::ItemsPerLine, Place{8, 1}, [] { return std::string("column 1"); });
    const FileFindings findings = sink.finish();
    ASSERT_EQ(findings.findings.size(), 3u);
    // Added last but first by column; the two at column 22 keep their order of arrival, whatever
    // their codes.
    EXPECT_EQ(findings.findings[0].message, "column 1");
    EXPECT_EQ(findings.findings[1].message, "second code, first found");
    EXPECT_EQ(findings.findings[2].message, "first code, second found");
    EXPECT_EQ(findings.errors, 2u);
    EXPECT_EQ(findings.warnings, 1u);
}

TEST(FindingSink, FinishingEmptiesIt) {
    FindingSink sink;
    sink.add(FindingCode::NulByte, Place{}, [] { return std::string("x"); });
    (void)sink.finish();
    const FileFindings again = sink.finish();
    EXPECT_TRUE(again.findings.empty());
    EXPECT_EQ(again.warnings, 0u);
}

}  // namespace
}  // namespace kova
