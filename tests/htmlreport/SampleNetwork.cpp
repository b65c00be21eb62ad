/*
 * Builds a report of eight hand-made station results and as many generated ones as asked for, and
 * writes a small file behind each link in it. A station starts from a few figures, then the fields
 * that set its case apart are overwritten through list.back(), and charts are added in one pass
 * once the list is complete. The figures come from fixed seeds, so the same argument gives the
 * same report on each run.
 */
#include "SampleNetwork.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "htmlreport/HtmlText.h"

namespace kova::test {
namespace {

// The space and the '#' are plain characters in a directory name but need escaping in a link.
// linkAll only joins strings, so the slash at the end has to stay.
constexpr std::string_view outDir = "out #1/";

// The day's ETo values of a station, for its stand-in chart [mm].
std::vector<double> dailyValues(std::size_t days, unsigned seed) {
    std::vector<double> values;
    unsigned state = seed * 2654435761u + 1;
    for (std::size_t d = 0; d < days; ++d) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after a few steps, so the upper half is used: 0
        // to 599 hundredths on top of 1, that is 1.00 to 6.99 mm.
        values.push_back(1.0 + static_cast<double>((state >> 16) % 600) / 100.0);
    }
    return values;
}

// The stem goes in unescaped, and a slash in it splits the path: "<script>alert(1)</script>" gives
// the directory "<script>alert(1)<" with the file "script>.hly" in it. Without tidy the two tidy
// links are not set, and writeLinkedFiles passes over empty links.
void linkAll(ReportStation& station, std::string_view stem, bool tidy) {
    const std::string base = std::string(outDir) + std::string(stem);
    station.hourlyLink = base + ".hly";
    station.dailyLink = base + ".dly";
    if (tidy) {
        station.tidyHourlyLink = base + "-hourly.csv";
        station.tidyDailyLink = base + "-daily.csv";
    }
}

ReportStation station(std::string file, StationEnd end, std::uint64_t days, long double eto,
                      std::string first, std::string last) {
    ReportStation s;
    s.outcome.file = std::move(file);
    s.outcome.end = end;
    s.outcome.days = days;
    // Whole days of hourly records. A station that stops within a day gets its own count
    // afterwards, such as 55 for two days and seven hours.
    s.outcome.records = days * 24;
    s.outcome.etoSum = eto;
    s.outcome.firstDate = std::move(first);
    s.outcome.lastDate = std::move(last);
    return s;
}

void addChart(ReportStation& s, std::size_t number) {
    // A station without days gets no chart, which also keeps the bar count in standInThumbnail
    // above zero.
    if (s.outcome.days == 0) return;
    s.chartSvg = standInThumbnail("c" + std::to_string(number), s.outcome.file,
                                  dailyValues(s.outcome.days, static_cast<unsigned>(number)));
}

CheckCounts plantedFindings() {
    CheckCounts check;
    check.errors = 2;
    check.warnings = 20;
    check.notes = 3;
    check.topCodes = {"W201", "E101", "N301"};
    check.findings.push_back({3, 12, "error", "E101", "field Hr: text \"<img src=x onerror=alert(1)>\" is no number"});
    check.findings.push_back({4, 0, "note", "N301", "line ends with CR LF & LF mixed"});
    for (std::uint64_t line = 5; check.findings.size() < 24; ++line) {
        // The literals are split because a hex escape takes in every hex digit that follows:
        // unsplit, the b and e of "ber" and the C would become part of the numbers.
        check.findings.push_back({line, 20, "warning", "W201", "field T: \x9A" "ber 45 \xF8" "C"});
    }
    check.findings.push_back({90, 1, "error", "E101", "the 25th finding, never shown"});
    return check;
}

}  // namespace

std::string standInThumbnail(std::string_view id, std::string_view name, const std::vector<double>& values) {
    // At most 24 bars, each the mean of its share of the days.
    const std::size_t bars = std::min<std::size_t>(values.size(), 24);
    const std::string ids(id);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 160 48\" width=\"240\" height=\"72\" "
                      "role=\"img\" aria-labelledby=\"" + ids + "-t " + ids + "-d\"><title id=\"" + ids + "-t\">Daily ETo, ";
    appendPcText(svg, name);
    char desc[96];
    std::snprintf(desc, sizeof desc, "%zu days of daily ETo, in mm; test stand-in chart", values.size());
    svg += "</title><desc id=\"" + ids + "-d\">" + desc + "</desc><rect width=\"160\" height=\"48\" fill=\"#f6f6f6\"/>";
    const double width = 160.0 / static_cast<double>(bars);
    for (std::size_t b = 0; b < bars; ++b) {
        // Whole-number bounds share the days out without gap or overlap: 365 days in 24 bars begin
        // with 0 to 15 and 15 to 30 and end with 349 to 365. There are never more bars than
        // values, so no share is empty and the mean below never divides by zero.
        const std::size_t from = b * values.size() / bars, to = (b + 1) * values.size() / bars;
        double sum = 0;
        for (std::size_t d = from; d < to; ++d) sum += values[d];
        // A mean of 8 mm would fill 44 of the 48 units, so 6.99, the most dailyValues gives,
        // reaches about 38.4.
        const double height = sum / static_cast<double>(to - from) / 8.0 * 44.0;
        char bar[128];
        std::snprintf(bar, sizeof bar, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#0072B2\"/>",
                      static_cast<double>(b) * width, 48.0 - height, width * 0.8, height);
        svg += bar;
    }
    return svg + "</svg>";
}

NetworkReport sampleNetwork(std::size_t generated) {
    NetworkReport report;
    report.runDate = "2024-05-17 06:30";
    report.horizonAngle = 2.5f;
    std::vector<ReportStation>& list = report.stations;

    list.push_back(station("north farm.csv", StationEnd::Ok, 7, 31.255L, "7/14/2003", "7/20/2003"));
    linkAll(list.back(), "north farm", true);

    list.push_back(station("<script>alert(1)</script>.csv", StationEnd::Ok, 2, 9.5L, "12/31/2003", "1/1/2004"));
    linkAll(list.back(), "<script>alert(1)</script>", false);

    list.push_back(station("a\"b&c.csv", StationEnd::RecordError, 2, 7.125L, "6/1/2004", "6/2/2004"));
    list.back().outcome.records = 55;
    list.back().outcome.error = RunError(ErrorNumber::TypeMismatch, 0);
    list.back().outcome.place = {"reading record", "a\"b&c.csv", 57, 56, "Hr", "4<0>0&\"'"};
    linkAll(list.back(), "a\"b&c", false);

    // Ends before the first record: no days and no dates, so linkAll is not called and addChart
    // leaves the chart out.
    list.push_back(station("50%#1?.csv", StationEnd::StartError, 0, 0.0L, "", ""));
    list.back().outcome.error = RunError(ErrorNumber::InputPastEndOfFile, 0);
    list.back().outcome.place = {"reading the header", "50%#1?.csv", 0, 0, std::nullopt, ""};

    list.push_back(station("St\x84" "dt \x01.csv", StationEnd::Ok, 3, 12.0L, "2004-03-01", "2004-03-03"));
    linkAll(list.back(), "St\x84" "dt \x01", true);
    list.back().outcome.check = CheckCounts{};

    list.push_back(station("checked <b>bold</b>.csv", StationEnd::Ok, 5, 20.004L, "8/1/2004", "8/5/2004"));
    linkAll(list.back(), "checked <b>bold</b>", true);
    list.back().outcome.check = plantedFindings();

    list.push_back(station("stopped.csv", StationEnd::Interrupted, 1, 3.2L, "5/5/2005", "5/5/2005"));
    list.back().outcome.records = 30;
    linkAll(list.back(), "stopped", false);

    list.push_back(station("full disk.csv", StationEnd::FileError, 4, 16.0L, "9/9/1999", "9/12/1999"));
    list.back().outcome.error = RunError(ErrorNumber::DiskFull, 0);
    list.back().outcome.place = {"writing", "out #1/full disk.hly", 0, 0, std::nullopt, ""};
    linkAll(list.back(), "full disk", false);

    unsigned state = 12345;
    for (std::size_t i = 1; i <= generated; ++i) {
        state = state * 1103515245u + 12345u;
        const std::uint64_t days = 1 + (state >> 16) % 365;
        state = state * 1103515245u + 12345u;
        const long double eto = static_cast<long double>(days) * (1.0L + static_cast<long double>((state >> 16) % 700) / 100.0L);
        char name[32], first[16], last[16];
        std::snprintf(name, sizeof name, "gen-%04zu.csv", i);
        std::snprintf(first, sizeof first, "%u/%u/%zu", 1 + (state >> 8) % 12, 1 + (state >> 4) % 28, 1990 + i % 30);
        std::snprintf(last, sizeof last, "12/31/%zu", 1990 + i % 30);
        list.push_back(station(name, StationEnd::Ok, days, eto, first, last));
        // Cuts ".csv" off the name. Stations with an even number get the tidy links as well, so
        // both forms occur.
        linkAll(list.back(), std::string_view(name, std::string_view(name).size() - 4), i % 2 == 0);
    }
    // The place in the list, counted from 1, is both chart id and seed, so ids stay unique and the
    // first generated station gets c9.
    for (std::size_t i = 0; i < list.size(); ++i) addChart(list[i], i + 1);
    return report;
}

void writeLinkedFiles(const NetworkReport& report, const std::filesystem::path& dir) {
    for (const ReportStation& s : report.stations) {
        for (const std::string* link : {&s.hourlyLink, &s.dailyLink, &s.tidyHourlyLink, &s.tidyDailyLink}) {
            if (link->empty()) continue;
            const std::filesystem::path path = dir / *link;
            // Done for each link, not once for dir, because a slash in a station's name adds a
            // directory of its own.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream file(path, std::ios::binary);
            file << "report of " << s.outcome.file << "\r\n";
            if (!file) throw std::runtime_error("cannot write " + path.string());
        }
    }
}

}  // namespace kova::test
