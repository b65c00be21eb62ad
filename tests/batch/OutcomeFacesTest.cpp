// Every face words an outcome alike: the summary's table and CSV, the
// diagnostics' line and the network page, for every way a run can end.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "batch/Diagnostics.h"
#include "batch/Summary.h"
#include "htmlreport/NetworkReport.h"
#include "support/TempDir.h"

namespace kova {
namespace {

// Binary mode keeps each "\r\n" as it is in the file, which the search for the end of the CSV's
// heading line relies on. A file that cannot be opened reads as an empty string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each case fills in a StationOutcome by hand, with no run behind it, and gives that same outcome
// to all four writers, so a difference in wording can come only from the writers.
TEST(OutcomeFaces, EveryFaceWordsEveryEndAlike) {
    struct Case {
        StationEnd end;
        std::optional<ErrorNumber> error;
        ErrorPlace place;
        std::string csvWord;
        std::string tableText;
        std::string diagnostic;
        std::string pageWhy;  // the page's words for the error, beside the CSV's word
    };
    const ErrorPlace none;
    // The byte 0x9B is not valid UTF-8 on its own; the diagnostic and the page are expected to
    // show it as the two bytes C2 A2, the cent sign.
    const ErrorPlace record{"reading", "st.csv", 57, 56, "Hr", "4\x9B", true};
    const ErrorPlace header{"reading the header", "st.csv", 1, 0, "latitude", "1e39", true};
    const ErrorPlace report{"writing", "out/st.hly", 0, 0, std::nullopt, "", false};
    const Case cases[] = {
        {StationEnd::Ok, std::nullopt, none, "ok", "ok", "", ""},
        {StationEnd::NotStarted, std::nullopt, none, "not started", "not started", "", ""},
        {StationEnd::Interrupted, std::nullopt, none, "interrupted", "interrupted (earlier outputs kept)", "", ""},
        {StationEnd::RecordError, ErrorNumber::TypeMismatch, record, "record error",
         "error 13: Type mismatch (line 57)",
         "st.csv:57: error 13: Type mismatch (record 56, field Hr, text \"4\xC2\xA2\")",
         "error 13: Type mismatch (line 57, record 56, field Hr, text &quot;4\xC2\xA2&quot;)"},
        {StationEnd::StartError, ErrorNumber::Overflow, header, "start-up error", "error 6: Overflow (line 1)",
         "st.csv:1: error 6: Overflow (reading the header, field latitude, text \"1e39\")",
         "error 6: Overflow (line 1, reading the header, field latitude, text &quot;1e39&quot;)"},
        {StationEnd::FileError, ErrorNumber::DiskFull, report, "file error", "error 61: Disk full (writing out/st.hly)",
         "st.csv: error 61: Disk full (writing out/st.hly)",
         "error 61: Disk full (writing out/st.hly)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csvWord);
        StationOutcome outcome;
        outcome.file = "st.csv";
        outcome.end = c.end;
        if (c.error) outcome.error = RunError(*c.error, 0);
        outcome.place = c.place;

        std::ostringstream table;
        writeSummaryTable(table, {outcome});
        const std::string rows = table.str();
        const std::string row = rows.substr(rows.find('\n') + 1);
        // The search starts at 8, the length of "st.csv" and the two spaces after it, so it finds
        // the gap that ends the outcome column. The outcome's own words are parted by single
        // spaces and do not stop it.
        EXPECT_EQ(row.substr(0, row.find("  ", 8)), "st.csv  " + c.tableText);

        test::TempDir dir;
        ASSERT_TRUE(writeSummaryCsv((dir / "summary.csv").string(), {outcome}));
        const std::string csv = fileText(dir / "summary.csv");
        const std::string csvRow = csv.substr(csv.find("\r\n") + 2);
        // Position 7 is just past "st.csv,", so the comma found is the one that closes the outcome
        // field.
        EXPECT_EQ(csvRow.substr(0, csvRow.find(',', 7)), "st.csv," + c.csvWord);

        EXPECT_EQ(diagnosticLine(outcome), c.diagnostic);

        NetworkReport page;
        page.stations.push_back({});
        page.stations.back().outcome = outcome;
        const std::string html = writeNetworkPage(page);
        const bool why = !c.pageWhy.empty();
        // The closing tag is part of the text looked for, so an outcome without an error must have
        // nothing after its word.
        const std::string cell =
            "</span> " + c.csvWord + (why ? "<span class=\"why\">" + c.pageWhy + "</span>" : "") + "</td>";
        EXPECT_NE(html.find(cell), std::string::npos) << cell;
        const std::string card = "</span> " + c.csvWord + (why ? ": " + c.pageWhy : "") + "</p>";
        EXPECT_NE(html.find(card), std::string::npos) << card;
    }
}

}  // namespace
}  // namespace kova
