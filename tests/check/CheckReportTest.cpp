/*
 * Fills a FindingSink by hand or from a fixture, finishes it, and compares what the text and JSON
 * writers append to a string, mostly byte for byte. The sink sorts the findings and drops those
 * over its limit for a code, so the expected reports depend on its rules as well as on the
 * writers'. A last test holds the table of codes against the README, so a new code needs a row
 * there before it passes.
 */
#include "check/CheckReport.h"

#include <set>

#include <gtest/gtest.h>

#include "CheckFiles.h"

namespace kova {
namespace {

FileFindings someFindings() {
    FindingSink sink;
    sink.add(FindingCode::ItemsPerLine, Place{6, 1}, [] { return std::string("the line has 7 items, not 8"); });
    for (std::uint64_t line = 30; line < 53; ++line) {
        sink.add(FindingCode::NotANumber, Place{line, 22}, [&] { return "T 'n/a\x1B' holds no number"; });
    }
    sink.add(FindingCode::DayLength, Place{9, 13}, [] { return std::string("note \"\x82\""); });
    return sink.finish();
}

TEST(CheckReport, TextIsOneLinePerFindingThenTheOmittedThenTheTotals) {
    std::string out;
    appendTextReport(out, "st/a.csv", someFindings());
    // The two odd bytes fare differently: 0x82 is a PC glyph and comes out as a UTF-8 e acute,
    // while the escape character is spelled out as \x1B so that it cannot act on a terminal.
    std::string expected =
        "st/a.csv:6:1: error: the line has 7 items, not 8 [items-per-line]\n"
        "st/a.csv:9:13: note: note \"\xC3\xA9\" [day-length]\n";
    for (int line = 30; line < 50; ++line) {
        expected += "st/a.csv:" + std::to_string(line) + ":22: warning: T 'n/a\\x1B' holds no number [not-a-number]\n";
    }
    // The totals count the omitted findings too: 20 shown and 3 more make 23 warnings.
    expected +=
        "st/a.csv: note: 3 more like [not-a-number]\n"
        "st/a.csv: 1 error, 23 warnings, 1 note\n";
    EXPECT_EQ(out, expected);
}

TEST(CheckReport, TotalsOfNothing) {
    std::string out;
    appendTextReport(out, "b.csv", FileFindings{});
    EXPECT_EQ(out, "b.csv: 0 errors, 0 warnings, 0 notes\n");
}

TEST(CheckReport, JsonHoldsTheSameFindingsAndTheOmittedCounts) {
    FindingSink sink;
    sink.add(FindingCode::TRange, Place{17, 24}, [] { return std::string("T \"65\"\t\x82"); });
    std::string out;
    appendJsonReport(out, "x\\y.csv", sink.finish());
    // Quotes and backslashes are escaped, in the file name as in the message, and the tab becomes
    // \t. The object ends without a newline.
    EXPECT_EQ(out,
              "{\"file\": \"x\\\\y.csv\", \"errors\": 0, \"warnings\": 1, \"notes\": 0, \"findings\": [\n"
              "  {\"line\": 17, \"column\": 24, \"severity\": \"warning\", \"code\": \"t-range\", "
              "\"message\": \"T \\\"65\\\"\\t\xC3\xA9\"}\n"
              "], \"more\": []}");
    // The writers append to the string, so it is emptied before the next report.
    out.clear();
    FindingSink fields;
    fields.add(FindingCode::TRange, Place{17, 24}, FindingField{"T", "65"}, [] { return std::string("T 65"); });
    appendJsonReport(out, "f.csv", fields.finish());
    EXPECT_NE(out.find("\"code\": \"t-range\", \"field\": \"T\", \"value\": \"65\", \"message\": \"T 65\"}"),
              std::string::npos);
    out.clear();
    FindingSink periods;
    // A period adds three keys: first_line repeats the line of the place, 51, and last_line and
    // days come from the Period, 962 and 38.
    periods.add(Finding{Place{51, 25}, FindingCode::URange, "U on 38 days", Period{962, 38}});
    appendJsonReport(out, "p.csv", periods.finish());
    EXPECT_NE(out.find("{\"line\": 51, \"column\": 25, \"first_line\": 51, \"last_line\": 962, \"days\": 38, "
                       "\"severity\": \"warning\", \"code\": \"u-range\", \"message\": \"U on 38 days\"}"),
              std::string::npos);
    out.clear();
    appendJsonReport(out, "a.csv", someFindings());
    EXPECT_NE(out.find("\"more\": [{\"code\": \"not-a-number\", \"count\": 3}]}"), std::string::npos);
    out.clear();
    appendJsonReport(out, "e.csv", FileFindings{});
    EXPECT_EQ(out, "{\"file\": \"e.csv\", \"errors\": 0, \"warnings\": 0, \"notes\": 0, \"findings\": [], \"more\": []}");
}

// A whole report of a fixture, byte for byte: every message of it.
TEST(CheckReport, AFixturesWholeReport) {
    std::string out;
    appendTextReport(out, "unclosed-quote.csv",
                     test::checkBytes(test::readWhole(test::checkData / "unclosed-quote.csv")));
    EXPECT_EQ(out,
              "unclosed-quote.csv:3:1: warning: the last day, from here to the end (22 records), never reaches hour "
              "24: its hours are not in the daily report [day-open-at-end]\n"
              "unclosed-quote.csv:25:1: error: the file ends inside the record begun here, after 2 fields of 8: the "
              "run stops here with error 62 (Input past end of file) [ends-early]\n"
              "unclosed-quote.csv:25:3: error: a quote opens a field here and is never closed: the run reads the "
              "rest of the data, 69 bytes, as this one item [unclosed-quote]\n"
              "unclosed-quote.csv: 2 errors, 1 warning, 0 notes\n");
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// The codes are documented once, each in a row of its own with an example
// line that ends in the code; no two codes share a name.
TEST(CheckCodes, EveryCodeIsDocumentedWithAnExampleLine) {
    const std::string document = test::readWhole(std::filesystem::path(KOVA_SOURCE_DIR) / "README.md");
    std::set<std::string_view> names;
    // The index is cast to the code, which relies on the codes being numbered from 0 without gaps.
    for (std::size_t index = 0; index < findingCodeCount; ++index) {
        const CodeInfo& info = codeInfo(static_cast<FindingCode>(index));
        SCOPED_TRACE(std::string(info.name));
        EXPECT_TRUE(names.insert(info.name).second);
        const std::string rowStart = "| `" + std::string(info.name) + "` |";
        const std::size_t row = document.find(rowStart);
        // This must end the test at once, since substr throws when it is given npos as its start.
        ASSERT_NE(row, std::string::npos);
        const std::string rowText = document.substr(row, document.find('\n', row) - row);
        const std::string example = ": " + std::string(severityName(info.severity)) + ": ";
        EXPECT_NE(rowText.find(example), std::string::npos);
        // The closing backquote and bar show that the example line ends with its code and that the
        // cell ends there.
        EXPECT_NE(rowText.find("[" + std::string(info.name) + "]` |"), std::string::npos);
    }
}

}  // namespace
}  // namespace kova
