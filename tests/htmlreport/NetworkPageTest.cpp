/*
 * Builds whole network pages in memory and compares pieces of their HTML with the exact text
 * expected. Most tests render the shared sample network of eight stations, whose names and
 * findings carry markup, percent signs and non-ASCII bytes; the others fill a small report of
 * their own. The helpers cut a page into the header, a station's table row or its card, and they
 * rely on the page's layout: one table row to a line, and anchors numbered from 1 in station
 * order. A change of markup or line breaks in the page writer therefore has to be made here as
 * well.
 */
#include "htmlreport/NetworkReport.h"

#include <string>

#include <gtest/gtest.h>

#include "SampleNetwork.h"
#include "htmlreport/PageAssets.h"
#include "htmlreport/Sha256.h"

namespace kova {
namespace {

// The text between the first `open` and the `close` after it; empty when
// either is missing.
std::string between(const std::string& page, std::string_view open, std::string_view close) {
    const std::size_t start = page.find(open);
    if (start == std::string::npos) return {};
    // The search for the closing text starts behind the opening one, so an earlier occurrence does
    // not count. An empty opening text matches at position 0 and so gives everything from the
    // start.
    const std::size_t end = page.find(close, start + open.size());
    if (end == std::string::npos) return {};
    return page.substr(start + open.size(), end - start - open.size());
}

// Counts matches that do not overlap, going on behind each one. The text looked for must not be
// empty: the search would then find the same place again and never end.
std::size_t occurrences(const std::string& text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// The summary table's row of the station numbered `number` (from 1).
std::string rowOf(const std::string& page, std::size_t number) {
    // The closing quote belongs to the search text, so that number 1 does not also find "#st-10".
    const std::string anchor = "<a href=\"#st-" + std::to_string(number) + "\">";
    const std::size_t at = page.find(anchor);
    if (at == std::string::npos) return {};
    // The link sits inside the row, so the row's start is the last "<tr" before it. The row ends
    // at the next line break, which is left out; a row spread over several lines would be cut
    // short.
    const std::size_t start = page.rfind("<tr", at);
    return page.substr(start, page.find('\n', at) - start);
}

// The card's text begins right behind its id attribute, with the line break before the heading,
// and stops at the first closing section tag. It is empty if the page has no such station.
std::string cardOf(const std::string& page, std::size_t number) {
    return between(page, "id=\"st-" + std::to_string(number) + "\">", "</section>");
}

TEST(NetworkPage, ThePolicyAllowsExactlyItsOwnScriptAndStyleAndNoFetching) {
    const std::string page = writeNetworkPage(test::sampleNetwork());
    const std::string script = between(page, "<script>", "</script>");
    const std::string style = between(page, "<style>", "</style>");
    // The script and style are taken from the page itself and hashed below, because a browser
    // hashes the exact characters between the tags. One added blank or line break would change the
    // hash, and the browser would refuse the element.
    EXPECT_EQ(script, pageScript);
    EXPECT_EQ(style, pageStyle);
    // Station 2 of the sample has "<script>" in its name. If the name went into the page
    // unescaped, the count would be more than 1.
    EXPECT_EQ(occurrences(page, "<script"), 1u);
    EXPECT_EQ(occurrences(page, "<style"), 1u);
    EXPECT_EQ(between(page, "<meta http-equiv=\"Content-Security-Policy\" content=\"", "\">"),
              "default-src 'none'; script-src " + cspHashSource(script) + "; style-src " + cspHashSource(style) +
                  "; base-uri 'none'; form-action 'none'");
    // The policy comes before anything it governs.
    EXPECT_LT(page.find("Content-Security-Policy"), page.find("<style>"));
}

TEST(NetworkPage, TheHeaderCountsEachWayAStationEnded) {
    const std::string page = writeNetworkPage(test::sampleNetwork());
    // The ends add up to the stations, 4 + 1 + 1 + 1 + 1 = 8, and the records to 168 + 48 + 55 + 0
    // + 72 + 120 + 30 + 96 = 589. The last line counts stations and not errors: station 6 alone
    // has errors, two of them, and gives 1. Failure counts above zero carry the class "bad"; an
    // interrupted station does not.
    EXPECT_EQ(between(page, "<dl class=\"facts\">\n", "</dl>"),
              "<div class=\"wide\"><dt>Run</dt><dd>2024-05-17 06:30</dd></div>\n"
              "<div><dt>Horizon angle</dt><dd>2.5\u00B0</dd></div>\n"
              "<div><dt>Stations</dt><dd>8</dd></div>\n"
              "<div><dt>Ended normally</dt><dd>4</dd></div>\n"
              "<div class=\"bad\"><dt>Record error</dt><dd>1</dd></div>\n"
              "<div class=\"bad\"><dt>Start-up error</dt><dd>1</dd></div>\n"
              "<div class=\"bad\"><dt>File error</dt><dd>1</dd></div>\n"
              "<div><dt>Interrupted</dt><dd>1</dd></div>\n"
              "<div><dt>Records</dt><dd>589</dd></div>\n"
              "<div class=\"bad\"><dt>With check errors</dt><dd>1</dd></div>\n");
}

TEST(NetworkPage, HeaderFiguresOfANetworkWithoutFailuresOrChecks) {
    NetworkReport report;
    // The run date is free text and appears twice, in the title and in the header, so its markup
    // has to be escaped in both places.
    report.runDate = "<today> & \"now\"";
    report.horizonAngle = 15.0f;
    report.stations.resize(2);
    report.stations[0].outcome.end = StationEnd::Ok;
    report.stations[0].outcome.records = 5;
    report.stations[1].outcome.end = StationEnd::NotStarted;
    const std::string page = writeNetworkPage(report);
    EXPECT_EQ(between(page, "<title>", "</title>"), "Network report, &lt;today&gt; &amp; &quot;now&quot;");
    // Record and start-up errors are listed even at 0, then without the class "bad", while file
    // errors and interruptions are left out when there are none. "Not started" appears because one
    // station ended so. The whole angle 15 shows no decimal point.
    EXPECT_EQ(between(page, "<dl class=\"facts\">\n", "</dl>"),
              "<div class=\"wide\"><dt>Run</dt><dd>&lt;today&gt; &amp; &quot;now&quot;</dd></div>\n"
              "<div><dt>Horizon angle</dt><dd>15\u00B0</dd></div>\n"
              "<div><dt>Stations</dt><dd>2</dd></div>\n"
              "<div><dt>Ended normally</dt><dd>1</dd></div>\n"
              "<div><dt>Record error</dt><dd>0</dd></div>\n"
              "<div><dt>Start-up error</dt><dd>0</dd></div>\n"
              "<div><dt>Not started</dt><dd>1</dd></div>\n"
              "<div><dt>Records</dt><dd>5</dd></div>\n");
    // Neither station has check counts, so this wording has to be absent from the entire page, not
    // just from the header compared above.
    EXPECT_EQ(page.find("Check errors"), std::string::npos);
}

TEST(NetworkPage, EachRowHoldsTheStationsFiguresLinksAndOutcome) {
    const std::string page = writeNetworkPage(test::sampleNetwork());
    struct Case {
        std::size_t number;
        std::string row;
    };
    const std::string x = "<span class=\"icon\" aria-hidden=\"true\">\u2716</span> ";
    // The check cells of a station that was not checked: three dashes and no codes. Station 5 was
    // checked without findings and shows zeros instead, so the two cases stay apart.
    const std::string noCheck = "<td class=\"num\">\u2014</td><td class=\"num\">\u2014</td><td class=\"num\">\u2014</td><td class=\"codes\"></td>";
    const Case cases[] = {
        {1, "<tr class=\"ok\"><th scope=\"row\" data-v=\"north farm.csv\"><a href=\"#st-1\">north farm.csv</a>"
            "<span class=\"files\"><a href=\"out%20%231/north%20farm.hly\">.hly</a><a href=\"out%20%231/north%20farm.dly\">.dly</a>"
            "<a href=\"out%20%231/north%20farm-hourly.csv\">hourly CSV</a><a href=\"out%20%231/north%20farm-daily.csv\">daily CSV</a></span></th>"
            "<td data-v=\"0\"><span class=\"icon\" aria-hidden=\"true\">\u2714</span> ok</td>"
            "<td class=\"num\">168</td><td class=\"num\">7</td><td data-v=\"20030714\">7/14/2003</td><td data-v=\"20030720\">7/20/2003</td>"
            "<td class=\"num\">31.25</td><td class=\"num\">4.46</td>" + noCheck + "</tr>"},
        {2, "<tr class=\"ok\"><th scope=\"row\" data-v=\"&lt;script&gt;alert(1)&lt;/script&gt;.csv\"><a href=\"#st-2\">"
            "&lt;script&gt;alert(1)&lt;/script&gt;.csv</a><span class=\"files\">"
            "<a href=\"out%20%231/%3Cscript%3Ealert%281%29%3C/script%3E.hly\">.hly</a>"
            "<a href=\"out%20%231/%3Cscript%3Ealert%281%29%3C/script%3E.dly\">.dly</a></span></th>"
            "<td data-v=\"0\"><span class=\"icon\" aria-hidden=\"true\">\u2714</span> ok</td>"
            "<td class=\"num\">48</td><td class=\"num\">2</td><td data-v=\"20031231\">12/31/2003</td><td data-v=\"20040101\">1/1/2004</td>"
            "<td class=\"num\">9.50</td><td class=\"num\">4.75</td>" + noCheck + "</tr>"},
        {3, "<tr class=\"failed\"><th scope=\"row\" data-v=\"a&quot;b&amp;c.csv\"><a href=\"#st-3\">a&quot;b&amp;c.csv</a>"
            "<span class=\"files\"><a href=\"out%20%231/a%22b%26c.hly\">.hly</a><a href=\"out%20%231/a%22b%26c.dly\">.dly</a></span></th>"
            "<td data-v=\"4\">" + x + "record error<span class=\"why\">error 13: Type mismatch (line 57, record 56, field Hr, "
            "text &quot;4&lt;0&gt;0&amp;&quot;&#39;&quot;)</span></td>"
            "<td class=\"num\">55</td><td class=\"num\">2</td><td data-v=\"20040601\">6/1/2004</td><td data-v=\"20040602\">6/2/2004</td>"
            "<td class=\"num\">7.12</td><td class=\"num\">3.56</td>" + noCheck + "</tr>"},
        {4, "<tr class=\"failed\"><th scope=\"row\" data-v=\"50%#1?.csv\"><a href=\"#st-4\">50%#1?.csv</a></th>"
            "<td data-v=\"5\">" + x + "start-up error<span class=\"why\">error 62: Input past end of file (reading the header)</span></td>"
            "<td class=\"num\">0</td><td class=\"num\">0</td><td data-v=\"\">\u2014</td><td data-v=\"\">\u2014</td>"
            "<td class=\"num\">0.00</td><td class=\"num\">\u2014</td>" + noCheck + "</tr>"},
        {5, "<tr class=\"ok\"><th scope=\"row\" data-v=\"St\u00E4dt \u263A.csv\"><a href=\"#st-5\">St\u00E4dt \u263A.csv</a>"
            "<span class=\"files\"><a href=\"out%20%231/St%84dt%20%01.hly\">.hly</a><a href=\"out%20%231/St%84dt%20%01.dly\">.dly</a>"
            "<a href=\"out%20%231/St%84dt%20%01-hourly.csv\">hourly CSV</a><a href=\"out%20%231/St%84dt%20%01-daily.csv\">daily CSV</a></span></th>"
            "<td data-v=\"0\"><span class=\"icon\" aria-hidden=\"true\">\u2714</span> ok</td>"
            "<td class=\"num\">72</td><td class=\"num\">3</td><td data-v=\"20040301\">2004-03-01</td><td data-v=\"20040303\">2004-03-03</td>"
            "<td class=\"num\">12.00</td><td class=\"num\">4.00</td>"
            "<td class=\"num\">0</td><td class=\"num\">0</td><td class=\"num\">0</td><td class=\"codes\"></td></tr>"},
        {6, "<tr class=\"ok\"><th scope=\"row\" data-v=\"checked &lt;b&gt;bold&lt;/b&gt;.csv\"><a href=\"#st-6\">checked &lt;b&gt;bold&lt;/b&gt;.csv</a>"
            "<span class=\"files\"><a href=\"out%20%231/checked%20%3Cb%3Ebold%3C/b%3E.hly\">.hly</a>"
            "<a href=\"out%20%231/checked%20%3Cb%3Ebold%3C/b%3E.dly\">.dly</a>"
            "<a href=\"out%20%231/checked%20%3Cb%3Ebold%3C/b%3E-hourly.csv\">hourly CSV</a>"
            "<a href=\"out%20%231/checked%20%3Cb%3Ebold%3C/b%3E-daily.csv\">daily CSV</a></span></th>"
            "<td data-v=\"0\"><span class=\"icon\" aria-hidden=\"true\">\u2714</span> ok</td>"
            "<td class=\"num\">120</td><td class=\"num\">5</td><td data-v=\"20040801\">8/1/2004</td><td data-v=\"20040805\">8/5/2004</td>"
            "<td class=\"num\">20.00</td><td class=\"num\">4.00</td>"
            "<td class=\"num\">2</td><td class=\"num\">20</td><td class=\"num\">3</td><td class=\"codes\"><span class=\"code\">W201</span> <span class=\"code\">E101</span> <span class=\"code\">N301</span></td></tr>"},
        {7, "<tr class=\"stopped\"><th scope=\"row\" data-v=\"stopped.csv\"><a href=\"#st-7\">stopped.csv</a>"
            "<span class=\"files\"><a href=\"out%20%231/stopped.hly\">.hly</a><a href=\"out%20%231/stopped.dly\">.dly</a></span></th>"
            "<td data-v=\"1\"><span class=\"icon\" aria-hidden=\"true\">\u25A0</span> interrupted</td>"
            "<td class=\"num\">30</td><td class=\"num\">1</td><td data-v=\"20050505\">5/5/2005</td><td data-v=\"20050505\">5/5/2005</td>"
            "<td class=\"num\">3.20</td><td class=\"num\">3.20</td>" + noCheck + "</tr>"},
        {8, "<tr class=\"failed\"><th scope=\"row\" data-v=\"full disk.csv\"><a href=\"#st-8\">full disk.csv</a>"
            "<span class=\"files\"><a href=\"out%20%231/full%20disk.hly\">.hly</a><a href=\"out%20%231/full%20disk.dly\">.dly</a></span></th>"
            "<td data-v=\"3\">" + x + "file error<span class=\"why\">error 61: Disk full (writing out #1/full disk.hly)</span></td>"
            "<td class=\"num\">96</td><td class=\"num\">4</td><td data-v=\"19990909\">9/9/1999</td><td data-v=\"19990912\">9/12/1999</td>"
            "<td class=\"num\">16.00</td><td class=\"num\">4.00</td>" + noCheck + "</tr>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(rowOf(page, c.number), c.row);
    }
    // The first table body on the page is the summary's. Its rows all carry a class, hence the
    // blank in the search text; the rows of findings in the cards are plain "<tr>".
    EXPECT_EQ(occurrences(between(page, "<tbody>", "</tbody>"), "<tr "), 8u);
}

TEST(NetworkPage, DatesSortByTheirDayWhenTheyReadAsOne) {
    struct Case {
        std::string date;
        std::string cell;
    };
    // Month first and year first both give a key, even with quotes, a leading blank or a stray
    // byte behind the year. A month of 0 or 13, a day of 32, a fourth number, a month's name or
    // the form 14.7.03 gives none; the cell then has no data-v at all but still shows the date as
    // it was written.
    const Case cases[] = {
        {"7/14/2003", "<td data-v=\"20030714\">7/14/2003</td>"},
        {" 7/4/2003", "<td data-v=\"20030704\"> 7/4/2003</td>"},
        {"2003-07-14", "<td data-v=\"20030714\">2003-07-14</td>"},
        {"\"07\",\"14\",\"2003\"", "<td data-v=\"20030714\">&quot;07&quot;,&quot;14&quot;,&quot;2003&quot;</td>"},
        {"14.7.03", "<td>14.7.03</td>"},
        {"13/1/2003", "<td>13/1/2003</td>"},
        {"7/32/2003", "<td>7/32/2003</td>"},
        {"0/1/2003", "<td>0/1/2003</td>"},
        {"1/2/3/2004", "<td>1/2/3/2004</td>"},
        {"Jul 14 2003", "<td>Jul 14 2003</td>"},
        {"123/1/2003", "<td>123/1/2003</td>"},
        {"7/14/2003\x84", "<td data-v=\"20030714\">7/14/2003\u00E4</td>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        NetworkReport report;
        report.stations.resize(1);
        // Only the first date is set. The station's record and day counts stay 0, and the search
        // below depends on that.
        report.stations[0].outcome.firstDate = c.date;
        const std::string row = rowOf(writeNetworkPage(report), 1);
        // The cells for records and days stand just before the first date. Each is 22 characters
        // long when it holds a single 0, so adding 44 steps over both and lands on the date's
        // cell.
        const std::size_t start = row.find("<td class=\"num\">0</td><td class=\"num\">0</td>") + 44;
        // Only as many characters as the expected cell has are compared, which leaves the rest of
        // the row out of this test.
        EXPECT_EQ(row.substr(start, c.cell.size()), c.cell);
    }
}

TEST(NetworkPage, EachCardShowsTheOutcomeTheChartAndTheFirstTwentyFindings) {
    const std::string page = writeNetworkPage(test::sampleNetwork());
    const std::string checked = cardOf(page, 6);
    // With the empty opening text this takes the card from its start to the end of its first
    // paragraph, so nothing may stand before the heading.
    EXPECT_EQ(between(checked, "", "</p>"),
              "\n<h3>checked &lt;b&gt;bold&lt;/b&gt;.csv</h3>\n<p class=\"ok\"><span class=\"icon\" aria-hidden=\"true\">\u2714</span> ok");
    EXPECT_EQ(occurrences(checked, "<svg "), 1u);
    EXPECT_NE(checked.find("<details><summary>Check: 2 errors, 20 warnings, 3 notes</summary>"), std::string::npos);
    // The sample has 2 + 20 + 3 = 25 findings for this station. The summary line counts them all,
    // the table stops after 20 rows, and the paragraph below it tells the reader so.
    EXPECT_EQ(occurrences(between(checked, "<tbody>", "</tbody>"), "<tr>"), 20u);
    EXPECT_NE(checked.find("<tr><td>3:12</td><td>error</td><td>E101</td><td>field Hr: text &quot;&lt;img src=x "
                           "onerror=alert(1)&gt;&quot; is no number</td></tr>"),
              std::string::npos);
    // This finding's place is one number alone, where the one above has two joined by a colon.
    EXPECT_NE(checked.find("<tr><td>4</td><td>note</td><td>N301</td><td>line ends with CR LF &amp; LF mixed</td></tr>"),
              std::string::npos);
    EXPECT_NE(checked.find("<td>field T: \u00DCber 45 \u00B0C</td>"), std::string::npos);
    EXPECT_NE(checked.find("<p>The first 20 of 25 findings.</p>\n</details>"), std::string::npos);
    // Limiting the rows is not enough: this text may not turn up anywhere in the card, in hidden
    // markup either.
    EXPECT_EQ(checked.find("never shown"), std::string::npos);

    // A check without findings gives a plain sentence and no block to open. Comparing from the
    // chart's end to the end of the card shows that nothing else follows.
    EXPECT_EQ(cardOf(page, 5).substr(cardOf(page, 5).find("</svg>")), "</svg>\n<p>Check: 0 errors, 0 warnings, 0 notes.</p>\n");
    // The whole card of a station that failed before its first record: the reason stands behind
    // the outcome, the figures name no dates, and a sentence takes the chart's place.
    EXPECT_EQ(cardOf(page, 4),
              "\n<h3>50%#1?.csv</h3>\n<p class=\"failed\"><span class=\"icon\" aria-hidden=\"true\">\u2716</span> start-up error: "
              "error 62: Input past end of file (reading the header)</p>\n<p class=\"figures\">0 records, 0 days, ETo 0.00 mm</p>\n"
              "<p class=\"nochart\">No daily ETo to draw.</p>\n");
    // A single day is written in the singular, yet both dates are given though they are equal.
    EXPECT_NE(cardOf(page, 7).find("<p class=\"figures\">30 records, 1 day, 5/5/2005 to 5/5/2005, ETo 3.20 mm</p>\n<svg "),
              std::string::npos);
}

// A run of the tall reference says so beside its horizon and names its ETr
// wherever the page names the quantity: shortly in the table's headings, with
// its surface in the cards.
TEST(NetworkPage, ATallReferencesPageNamesItsEtr) {
    NetworkReport report = test::sampleNetwork();
    report.reference = Reference::Tall;
    for (ReportStation& station : report.stations) station.chartSvg.clear();  // the charts name it themselves
    const std::string page = writeNetworkPage(report);
    // The reference stands between the horizon angle and the station count. The sample's header
    // with its own reference, compared in full further up, has no such entry.
    EXPECT_NE(page.find("<div><dt>Horizon angle</dt><dd>2.5\u00B0</dd></div>\n"
                        "<div><dt>Reference</dt><dd>ETr (tall reference)</dd></div>\n"
                        "<div><dt>Stations</dt>"),
              std::string::npos);
    EXPECT_NE(page.find("<th scope=\"col\" data-type=\"num\">ETr (mm)</th>"
                        "<th scope=\"col\" data-type=\"num\">Mean ETr (mm/day)</th>"),
              std::string::npos);
    EXPECT_NE(cardOf(page, 4).find("<p class=\"figures\">0 records, 0 days, ETr (tall reference) 0.00 mm</p>\n"
                                   "<p class=\"nochart\">No daily ETr (tall reference) to draw.</p>\n"),
              std::string::npos);
    EXPECT_NE(cardOf(page, 7).find("<p class=\"figures\">30 records, 1 day, 5/5/2005 to 5/5/2005, "
                                   "ETr (tall reference) 3.20 mm</p>\n"),
              std::string::npos);
    // The entire page is searched, script and style included, so a fixed "ETo" in either of them
    // would fail here too.
    EXPECT_EQ(page.find("ETo"), std::string::npos);
}

// The page's own share of its size, charts aside: a station with all four
// links and check counts within 1,200 bytes, each finding shown within 160,
// so that 2,000 stations with their small charts stay under 10 MB.
TEST(NetworkPage, TwoThousandStationsStayWithinTheSizeBudget) {
    // No findings measures the bare station, and 20 is the most a card lists. The larger limit is
    // 16,384 + 2,000 * (1,200 + 3,200) = 8,816,384 bytes, which leaves each station about 590
    // bytes for its chart within 10,000,000.
    for (const std::size_t findings : {0u, 20u}) {
        SCOPED_TRACE(findings);
        NetworkReport report;
        for (std::size_t i = 0; i < 2000; ++i) {
            ReportStation s;
            // Counting from 10000 keeps every name at five digits, so the stations differ hardly
            // at all in size and the limit per station means the same for each.
            const std::string stem = "st-" + std::to_string(10000 + i);
            s.outcome.file = "weather/" + stem + ".csv";
            s.outcome.end = StationEnd::Ok;
            s.outcome.records = 8760;
            s.outcome.days = 365;
            s.outcome.etoSum = 1234.56L;
            s.outcome.firstDate = "1/1/2023";
            s.outcome.lastDate = "12/31/2023";
            s.hourlyLink = "out/" + stem + ".hly";
            s.dailyLink = "out/" + stem + ".dly";
            s.tidyHourlyLink = "out/" + stem + "-hourly.csv";
            s.tidyDailyLink = "out/" + stem + "-daily.csv";
            // The counts are set even when there are no findings, and the three codes with them,
            // so that the check cells are part of the measured size in both rounds.
            s.outcome.check = CheckCounts{0, findings, 0, {"W201", "W202", "N301"}, {}};
            for (std::size_t f = 0; f < findings; ++f) {
                s.outcome.check->findings.push_back({100 + f, 14, "warning", "W201", "field T: text \"45.5\" is above 45 degrees C"});
            }
            report.stations.push_back(std::move(s));
        }
        // The 16,384 bytes are for what the page holds once, whatever the number of stations, such
        // as its script, style and header.
        EXPECT_LT(writeNetworkPage(report).size(), 16384 + 2000 * (1200 + findings * 160));
    }
}

TEST(NetworkPage, AnEmptyNetworkStillMakesAWholePage) {
    const std::string page = writeNetworkPage(NetworkReport{});
    // The opening texts end with their line break, so the table body and the card list have to
    // close on the very next line, without even a blank line between.
    EXPECT_EQ(between(page, "<tbody>\n", "</tbody>"), "");
    EXPECT_EQ(between(page, "<div class=\"cards\">\n", "</div>\n</main>"), "");
    // The script still closes the page when there are no rows for it to work on.
    EXPECT_TRUE(page.ends_with("</script>\n</body>\n</html>\n"));
}

}  // namespace
}  // namespace kova
