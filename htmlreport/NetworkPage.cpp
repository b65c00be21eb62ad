/*
 * Builds the whole network report as one HTML string: a head with its content policy, a block of
 * facts, a table with a row per station, a card per station, and the script. The stations are
 * tallied first, because the facts and the choice of table columns need the totals before any row
 * is written. The append helpers add to the string they are given, in page order, and file names,
 * dates and field texts are escaped on the way in. Rows and cards are tied together by a station
 * number that both loops count alike.
 */
#include "htmlreport/NetworkReport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "htmlreport/HtmlText.h"
#include "htmlreport/PageAssets.h"
#include "htmlreport/Sha256.h"
#include "report/ReferenceWords.h"
#include "station/OutcomeWords.h"

namespace kova {
namespace {

// The L in the format must match the long double argument. The result is rounded, so 3.14159 gives
// "3.14".
std::string twoDecimals(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2Lf", value);
    return text;
}

// The shortest decimal that reads back as the same single: "15", "2.5".
std::string angleText(float degrees) {
    // to_chars writes no terminating null, so the string is built from the two pointers. A failed
    // conversion gives an empty string.
    char text[32];
    const auto [end, problem] = std::to_chars(text, text + sizeof text, degrees);
    return problem == std::errc() ? std::string(text, end) : std::string();
}

// The outcome's look beside its word: its icon, its row's class and its rank.
struct OutcomeLook {
    const char* icon;   // beside the word, never alone
    const char* kind;   // the row's class
    int rank;           // sort key: the worse, the higher
};

// The three kinds of failure share an icon and a class, and only the rank and the outcome's word
// tell them apart. The rank goes into the table cell as its sort value, so changing a number here
// changes the order of a sorted table.
OutcomeLook lookOf(StationEnd end) {
    switch (end) {
    case StationEnd::Ok: return {"\u2714", "ok", 0};
    case StationEnd::Interrupted: return {"\u25A0", "stopped", 1};
    case StationEnd::NotStarted: return {"\u25CB", "stopped", 2};
    case StationEnd::FileError: return {"\u2716", "failed", 3};
    case StationEnd::RecordError: return {"\u2716", "failed", 4};
    case StationEnd::StartError: return {"\u2716", "failed", 5};
    }
    // Empty strings rather than null, because the callers append these pointers straight to a
    // string.
    return {"", "", 0};
}

// The surrounding quotes are written as references like those inside the text, so the result also
// fits a quoted attribute value.
void appendFieldText(std::string& out, std::string_view bytes) {
    out += "&quot;";
    appendPcText(out, bytes);
    out += "&quot;";
}

// The page's form of an outcome's words: escaped, file names and field
// texts in the PC character set.
constexpr OutcomeTextForm pageForm{appendHtmlEscaped, appendFileName, appendFieldText};

// "error 13: Type mismatch (line 57, record 56, field Hr, text "40000")",
// escaped; empty for a file that did not fail.
std::string errorDetail(const StationOutcome& outcome) {
    return errorWords(outcome, PlaceTold::Whole, pageForm);
}

// A date text's sort key "YYYYMMDD" when it reads as M/D/YYYY or YYYY-M-D
// (any separators); empty when it reads as neither, and it sorts as text.
std::string dateKey(std::string_view date) {
    // The digits are gathered into groups and everything else only separates them, so "7/4/2023"
    // gives the groups 7, 4 and 2023.
    std::string_view groups[4];
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < date.size()) {
        if (date[at] < '0' || date[at] > '9') {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < date.size() && date[at] >= '0' && date[at] <= '9') ++at;
        // A fourth group means the text is more than a date, as in "2023-07-04 13:00". The test
        // comes before the group is stored.
        if (count == 3) return {};
        groups[count++] = date.substr(start, at - start);
    }
    if (count != 3) return {};
    const auto number = [](std::string_view digits) {
        unsigned value = 0;
        for (const char c : digits) value = value * 10 + static_cast<unsigned>(c - '0');
        return value;
    };
    std::string_view year, month, day;
    // The four-digit group shows which order is meant: first for year, month, day, last for month,
    // day, year. With the other groups held to two digits, the number conversion below cannot
    // overflow.
    if (groups[0].size() == 4 && groups[1].size() <= 2 && groups[2].size() <= 2) {
        year = groups[0], month = groups[1], day = groups[2];
    } else if (groups[2].size() == 4 && groups[0].size() <= 2 && groups[1].size() <= 2) {
        month = groups[0], day = groups[1], year = groups[2];
    } else {
        return {};
    }
    const unsigned m = number(month), d = number(day);
    // Month and day are checked only against their widest ranges, whatever the month's length.
    if (m < 1 || m > 12 || d < 1 || d > 31) return {};
    char key[16];
    // Zero padding makes text order the same as date order: "7/4/2023" becomes "20230704", which
    // sorts before "20231001". Four year digits, four more and the null take 9 of the 16 bytes.
    std::snprintf(key, sizeof key, "%s%02u%02u", std::string(year).c_str(), m, d);
    return key;
}

// Totals over all stations, with one counter for each way a station can end. The check counter
// counts stations with at least one check error, not the errors themselves.
struct Tally {
    std::uint64_t ok = 0, recordError = 0, startError = 0, fileError = 0, interrupted = 0, notStarted = 0;
    std::uint64_t records = 0;
    bool checked = false;  // some station carries the checker's counts
    std::uint64_t withCheckErrors = 0;
};

// One pass over the stations. A new StationEnd value needs a counter and a case here, or its
// stations appear under no outcome in the facts.
Tally tallyOf(const std::vector<ReportStation>& stations) {
    Tally tally;
    for (const ReportStation& station : stations) {
        switch (station.outcome.end) {
        case StationEnd::Ok: ++tally.ok; break;
        case StationEnd::RecordError: ++tally.recordError; break;
        case StationEnd::StartError: ++tally.startError; break;
        case StationEnd::FileError: ++tally.fileError; break;
        case StationEnd::Interrupted: ++tally.interrupted; break;
        case StationEnd::NotStarted: ++tally.notStarted; break;
        }
        tally.records += station.outcome.records;
        if (station.outcome.check) {
            // A single checked station is enough to give the whole table its check columns.
            tally.checked = true;
            if (station.outcome.check->errors > 0) ++tally.withCheckErrors;
        }
    }
    return tally;
}

// Both term and value go in unescaped, so the caller must pass finished HTML. When bad and wide
// are both set, bad wins.
void appendFact(std::string& out, std::string_view term, const std::string& value, bool bad = false,
                bool wide = false) {
    out += bad ? "<div class=\"bad\"><dt>" : wide ? "<div class=\"wide\"><dt>" : "<div><dt>";
    out += term;
    out += "</dt><dd>";
    out += value;
    out += "</dd></div>\n";
}

// Record and start-up errors are listed even at zero, so that their absence is stated, while file
// errors, interrupted and not started appear only when there are some.
void appendFacts(std::string& out, const NetworkReport& report, const Tally& tally) {
    out += "<dl class=\"facts\">\n";
    std::string date;
    appendHtmlEscaped(date, report.runDate);
    appendFact(out, "Run", date, false, true);
    if (!report.version.empty()) {
        std::string version;
        appendHtmlEscaped(version, report.version);
        appendFact(out, "Version", version);
    }
    if (!report.commandLine.empty()) {
        // Each word as a shell would read it back: in single quotes when it
        // holds anything but plain characters; the words are the command
        // line's, UTF-8 where they are valid, as file names are.
        std::string command = "<code>";
        for (std::size_t i = 0; i < report.commandLine.size(); ++i) {
            if (i > 0) command += ' ';
            const std::string& word = report.commandLine[i];
            // An empty word counts as not plain, so it shows as a pair of quotes instead of
            // vanishing from the command.
            const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                                       "0123456789-_./=:,+@%") == std::string::npos;
            if (plain) {
                appendFileName(command, word);
            } else {
                command += '\'';
                std::size_t at = 0;
                // A single quote cannot stand inside single quotes, so each one closes the
                // quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'. The
                // pieces between the quotes are converted one at a time.
                for (std::size_t quote; (quote = word.find('\'', at)) != std::string::npos; at = quote + 1) {
                    appendFileName(command, std::string_view(word).substr(at, quote - at));
                    command += "'\\''";
                }
                appendFileName(command, std::string_view(word).substr(at));
                command += '\'';
            }
        }
        command += "</code>";
        appendFact(out, "Command", command, false, true);
    }
    appendFact(out, "Horizon angle", angleText(report.horizonAngle) + "\u00B0");
    // The short reference goes without saying, as it does on the command line.
    if (report.reference != Reference::Short) {
        appendFact(out, "Reference", std::string(referenceWords(report.reference).name));
    }
    appendFact(out, "Stations", std::to_string(report.stations.size()));
    appendFact(out, "Ended normally", std::to_string(tally.ok));
    appendFact(out, "Record error", std::to_string(tally.recordError), tally.recordError > 0);
    appendFact(out, "Start-up error", std::to_string(tally.startError), tally.startError > 0);
    if (tally.fileError > 0) appendFact(out, "File error", std::to_string(tally.fileError), true);
    if (tally.interrupted > 0) appendFact(out, "Interrupted", std::to_string(tally.interrupted));
    if (tally.notStarted > 0) appendFact(out, "Not started", std::to_string(tally.notStarted));
    appendFact(out, "Records", std::to_string(tally.records));
    if (tally.checked) {
        appendFact(out, "With check errors", std::to_string(tally.withCheckErrors), tally.withCheckErrors > 0);
    }
    out += "</dl>\n";
}

// The sums' headings name the quantity shortly: "ETo (mm)", "ETr (mm)".
void appendTableHead(std::string& out, bool checked, const ReferenceWords& words) {
    // The headings must match the cells appendRow writes, in number and order: eight fixed
    // columns, then four more when checked is set. Outcome is marked numeric because its cells
    // carry the rank as their sort value.
    out += "<thead><tr><th scope=\"col\">Station</th><th scope=\"col\" data-type=\"num\">Outcome</th>"
           "<th scope=\"col\" data-type=\"num\">Records</th><th scope=\"col\" data-type=\"num\">Days</th>"
           "<th scope=\"col\">First date</th><th scope=\"col\">Last date</th>"
           "<th scope=\"col\" data-type=\"num\">";
    out += headingWith(words, "mm");
    out += "</th><th scope=\"col\" data-type=\"num\">Mean ";
    out += headingWith(words, "mm/day");
    out += "</th>";
    if (checked) {
        out += "<th scope=\"col\" data-type=\"num\">Check errors</th><th scope=\"col\" data-type=\"num\">Check warnings</th>"
               "<th scope=\"col\" data-type=\"num\">Check notes</th><th scope=\"col\">Check codes</th>";
    }
    out += "</tr></thead>\n";
}

// An empty path means there is no such file and writes nothing. The target needs no HTML escaping,
// since linkHref leaves only letters, digits, slashes, percent signs and a few plain marks. The
// label goes in as given, so it must already be HTML.
void appendLink(std::string& out, const std::string& path, std::string_view label) {
    if (path.empty()) return;
    out += "<a href=\"";
    out += linkHref(path);
    out += "\">";
    out += label;
    out += "</a>";
}

// The text goes in unescaped; callers pass formatted numbers or a dash.
void appendNumberCell(std::string& out, const std::string& text) {
    out += "<td class=\"num\">";
    out += text;
    out += "</td>";
}

// The cell shows the date as the file wrote it and sorts by the key: "7/4/2023" is shown while
// data-v holds 20230704. A missing date shows a dash with an empty sort value, and an unrecognised
// one gets no data-v at all.
void appendDateCell(std::string& out, const std::string& date) {
    if (date.empty()) {
        out += "<td data-v=\"\">\u2014</td>";
        return;
    }
    const std::string key = dateKey(date);
    if (key.empty()) {
        out += "<td>";
    } else {
        out += "<td data-v=\"" + key + "\">";
    }
    appendPcText(out, date);
    out += "</td>";
}

// The checked flag describes the whole report, not this station, and must be the value given to
// appendTableHead.
void appendRow(std::string& out, const ReportStation& station, std::size_t number, bool checked) {
    const StationOutcome& o = station.outcome;
    const OutcomeLook look = lookOf(o.end);
    // appendCard builds the same id from the same number; if the two differ, the link from the row
    // leads nowhere.
    const std::string id = "st-" + std::to_string(number);
    // Escaped once and used twice, as the sort value in an attribute and as the visible link text,
    // which works because quotes are escaped too.
    const std::string name = fileNameText(o.file);

    out += "<tr class=\"";
    out += look.kind;
    out += "\"><th scope=\"row\" data-v=\"" + name + "\"><a href=\"#" + id + "\">" + name + "</a>";
    // The span is written only when at least one link will fill it. A link added below must be
    // added to this condition as well, or it is lost for stations that have no other.
    if (!station.hourlyLink.empty() || !station.dailyLink.empty() || !station.tidyHourlyLink.empty() ||
        !station.tidyDailyLink.empty() || !station.dailyChartLink.empty() || !station.hourlyChartLink.empty()) {
        out += "<span class=\"files\">";
        appendLink(out, station.hourlyLink, ".hly");
        appendLink(out, station.dailyLink, ".dly");
        appendLink(out, station.tidyHourlyLink, "hourly CSV");
        appendLink(out, station.tidyDailyLink, "daily CSV");
        appendLink(out, station.dailyChartLink, "daily chart");
        appendLink(out, station.hourlyChartLink, "hourly chart");
        out += "</span>";
    }
    out += "</th><td data-v=\"" + std::to_string(look.rank) + "\"><span class=\"icon\" aria-hidden=\"true\">";
    out += look.icon;
    out += "</span> ";
    out += outcomeWord(o.end);
    if (const std::string detail = errorDetail(o); !detail.empty()) {
        out += "<span class=\"why\">" + detail + "</span>";
    }
    out += "</td>";
    appendNumberCell(out, std::to_string(o.records));
    appendNumberCell(out, std::to_string(o.days));
    appendDateCell(out, o.firstDate);
    appendDateCell(out, o.lastDate);
    appendNumberCell(out, twoDecimals(o.etoSum));
    // The mean divides by the days counted, so 12.5 mm over 5 days gives 2.50. With no days there
    // is no mean, and a dash stands in place of a division by zero.
    appendNumberCell(out, o.days > 0 ? twoDecimals(o.etoSum / static_cast<long double>(o.days)) : "\u2014");
    if (checked) {
        if (o.check) {
            const CheckCounts& check = *o.check;
            appendNumberCell(out, std::to_string(check.errors));
            appendNumberCell(out, std::to_string(check.warnings));
            appendNumberCell(out, std::to_string(check.notes));
            out += "<td class=\"codes\">";
            // Each code whole on its line: codes hold hyphens.
            for (std::size_t i = 0; i < check.topCodes.size(); ++i) {
                if (i > 0) out += ' ';
                out += "<span class=\"code\">";
                appendPcText(out, check.topCodes[i]);
                out += "</span>";
            }
            out += "</td>";
        } else {
            // A station without check results still fills all four columns, so that its row keeps
            // the width of the others.
            out += "<td class=\"num\">\u2014</td><td class=\"num\">\u2014</td><td class=\"num\">\u2014</td><td class=\"codes\"></td>";
        }
    }
    out += "</tr>\n";
}

// Only a count of exactly 1 takes the singular, so zero reads "0 errors".
std::string countText(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The counts are shown in either case. Without listed findings they stand in a plain paragraph,
// since there would be nothing to unfold; otherwise they become the summary of a table that opens
// on request.
void appendFindings(std::string& out, const CheckCounts& check) {
    const std::string counts = countText(check.errors, "error", "errors") + ", " +
                               countText(check.warnings, "warning", "warnings") + ", " +
                               countText(check.notes, "note", "notes");
    if (check.findings.empty()) {
        out += "<p>Check: " + counts + ".</p>\n";
        return;
    }
    out += "<details><summary>Check: " + counts + "</summary>\n<table class=\"findings\"><thead><tr>"
           "<th scope=\"col\">Line</th><th scope=\"col\">Severity</th><th scope=\"col\">Code</th>"
           "<th scope=\"col\">Message</th></tr></thead><tbody>\n";
    // Long lists are cut at shownFindings to bound the size of the page.
    const std::size_t shown = std::min(check.findings.size(), shownFindings);
    for (std::size_t i = 0; i < shown; ++i) {
        const CheckFinding& finding = check.findings[i];
        out += "<tr><td>" + std::to_string(finding.line);
        if (finding.column > 0) out += ":" + std::to_string(finding.column);
        out += "</td><td>";
        appendPcText(out, finding.severity);
        out += "</td><td>";
        appendPcText(out, finding.code);
        out += "</td><td>";
        appendPcText(out, finding.message);
        out += "</td></tr>\n";
    }
    out += "</tbody></table>\n";
    // The total comes from the counts and not from the length of the list, so the note also tells
    // of findings that were counted but are not in the list.
    const std::uint64_t total = check.errors + check.warnings + check.notes;
    if (total > shown) out += "<p>The first " + std::to_string(shown) + " of " + std::to_string(total) + " findings.</p>\n";
    out += "</details>\n";
}

// Writes the detail section that the station's table row links to. It repeats the outcome and sums
// in sentence form, then adds the chart and the check findings.
void appendCard(std::string& out, const ReportStation& station, std::size_t number, const ReferenceWords& words) {
    const StationOutcome& o = station.outcome;
    const OutcomeLook look = lookOf(o.end);
    out += "<section class=\"card ";
    out += look.kind;
    out += "\" id=\"st-" + std::to_string(number) + "\">\n<h3>";
    appendFileName(out, o.file);
    out += "</h3>\n<p class=\"";
    out += look.kind;
    out += "\"><span class=\"icon\" aria-hidden=\"true\">";
    out += look.icon;
    out += "</span> ";
    out += outcomeWord(o.end);
    if (const std::string detail = errorDetail(o); !detail.empty()) out += ": " + detail;
    out += "</p>\n<p class=\"figures\">" + countText(o.records, "record", "records") + ", " +
           countText(o.days, "day", "days");
    // The first date decides for both: when it is empty, the last date is left out as well.
    if (!o.firstDate.empty()) {
        out += ", ";
        appendPcText(out, o.firstDate);
        out += " to ";
        appendPcText(out, o.lastDate);
    }
    out += ", " + std::string(words.name) + " " + twoDecimals(o.etoSum) + " mm</p>\n";
    if (station.chartSvg.empty()) {
        out += "<p class=\"nochart\">No daily " + std::string(words.name) + " to draw.</p>\n";
    } else {
        // The chart goes in unescaped as markup, so chartSvg must hold a complete SVG element
        // ready to stand inside the page.
        out += station.chartSvg;
        out += '\n';
    }
    if (o.check) appendFindings(out, *o.check);
    out += "</section>\n";
}

}  // namespace

// Returns the finished page and writes no file. The order of the steps is the order of the page.
std::string writeNetworkPage(const NetworkReport& report) {
    const Tally tally = tallyOf(report.stations);
    std::string out;
    // Only an estimate to save reallocations; the string still grows when charts or findings need
    // more.
    out.reserve(16384 + report.stations.size() * 1536);

    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src ";
    // The policy admits the script and the style by hash alone, so inline handlers, style
    // attributes and outside resources are refused by the browser.
    out += cspHashSource(pageScript);
    out += "; style-src ";
    out += cspHashSource(pageStyle);
    out += "; base-uri 'none'; form-action 'none'\">\n<title>Network report";
    if (!report.runDate.empty()) {
        out += ", ";
        appendHtmlEscaped(out, report.runDate);
    }
    out += "</title>\n<style>";
    // The text must follow the opening tag and meet the closing one with nothing added, not even a
    // line break, because the browser hashes the exact content of the element. The same holds for
    // the script below.
    out += pageStyle;
    out += "</style>\n</head>\n<body>\n<header>\n<h1>Network report</h1>\n";
    appendFacts(out, report, tally);
    out += "</header>\n<main>\n<h2 id=\"summary\">Stations</h2>\n<p class=\"note\" id=\"summary-note\">One row per "
           "weather file, in the order run.<span class=\"sort-hint\"> Select a column heading to sort.</span></p>\n"
           "<div class=\"scroll\" tabindex=\"0\" role=\"region\" aria-labelledby=\"summary\">\n<table id=\"stations\" aria-labelledby=\"summary\" aria-describedby=\"summary-note\">\n";
    const ReferenceWords& words = referenceWords(report.reference);
    appendTableHead(out, tally.checked, words);
    out += "<tbody>\n";
    // Numbers start at 1 and follow the order of report.stations, and the card loop must count the
    // same way for the row links to meet their cards.
    for (std::size_t i = 0; i < report.stations.size(); ++i) appendRow(out, report.stations[i], i + 1, tally.checked);
    out += "</tbody>\n</table>\n</div>\n<h2 id=\"details\">Station details</h2>\n<div class=\"cards\">\n";
    for (std::size_t i = 0; i < report.stations.size(); ++i) appendCard(out, report.stations[i], i + 1, words);
    out += "</div>\n</main>\n<script>";
    // The script stands after the table and the cards, so these elements exist by the time it
    // runs.
    out += pageScript;
    out += "</script>\n</body>\n</html>\n";
    return out;
}

}  // namespace kova
