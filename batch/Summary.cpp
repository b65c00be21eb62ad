/*
 * Writes the station outcomes twice, as an aligned table for people and as CSV for programs. The
 * table is first gathered whole as text, since no column's width is known until every row has been
 * seen; the CSV goes out row by row. Both add the check columns when at least one station was
 * checked, and then give unchecked stations blank cells, so that all rows have the same number of
 * fields.
 */
#include "batch/Summary.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "check/ShownText.h"
#include "common/Cp437.h"
#include "report/OutputColumns.h"
#include "common/Utf8Text.h"
#include "station/OutcomeWords.h"
#include "tidy/CsvField.h"

namespace kova {
namespace {

std::string csvField(const std::string& text) {
    std::string field;
    appendCsvField(field, text);
    return field;
}

void appendAsItIs(std::string& out, std::string_view text) { out += text; }

// The terminal table's form of an outcome's words: its texts as they are,
// names as a terminal shows them (no control byte passes).
constexpr OutcomeTextForm tableForm{appendAsItIs, appendShownName, appendAsItIs};

std::string shownName(std::string_view name) {
    std::string shown;
    appendShownName(shown, name);
    return shown;
}

// The codes as the summary writes them: "hour-gap missing-value".
std::string codesText(const CheckCounts& counts) {
    std::string text;
    for (const std::string& code : counts.topCodes) {
        if (!text.empty()) text += ' ';
        text += code;
    }
    return text;
}

// Whether any station was checked: the check columns are shown then.
bool anyChecked(const std::vector<StationOutcome>& outcomes) {
    return std::any_of(outcomes.begin(), outcomes.end(), [](const StationOutcome& o) { return o.check.has_value(); });
}

// The daily column whose sum the summary gives.
constexpr std::size_t sumColumn = columnIndex(dayColumns, columns::etoName);
// One index serves both column tables, so the tall table must hold ETr at the very position where
// the short one holds ETo. A reordering of either stops the build here.
static_assert(tallDayColumns[sumColumn].name == columns::etrName);

}  // namespace

std::string etoText(long double sum) {
    char text[64];
    // The L is required for a long double argument. A sum of 1234.5 becomes "1234.50".
    std::snprintf(text, sizeof text, "%.2Lf", sum);
    return text;
}

void writeSummaryTable(std::ostream& out, const std::vector<StationOutcome>& outcomes, Reference reference) {
    const bool checked = anyChecked(outcomes);
    using Row = std::vector<std::string>;
    std::vector<Row> rows;
    const std::string sumHeading = std::string(dayColumnsFor(reference)[sumColumn].heading) + " mm";
    rows.push_back({"file", "outcome", "records", "days", sumHeading, "first date", "last date"});
    // These become columns 7 to 10, after the seven above. isNumber below goes by these positions,
    // so a column added or moved must be changed there too.
    if (checked) rows.front().insert(rows.front().end(), {"errors", "warnings", "notes", "codes"});
    for (const StationOutcome& o : outcomes) {
        // An interrupted station takes the table's own fixed words; every other end goes through
        // outcomeText with the terminal form, which makes file names fit to show.
        const std::string outcome = o.end == StationEnd::Interrupted ? std::string(interruptedTableWords)
                                                                      : outcomeText(o, PlaceTold::LineOrDoing, tableForm);
        Row row = {shownName(o.file), outcome, std::to_string(o.records), std::to_string(o.days),
                   etoText(o.etoSum), pcTextAsUtf8(o.firstDate), pcTextAsUtf8(o.lastDate)};
        if (checked) {
            if (o.check) {
                row.insert(row.end(), {std::to_string(o.check->errors), std::to_string(o.check->warnings),
                                       std::to_string(o.check->notes), codesText(*o.check)});
            } else {
                // Four blanks keep the row as long as the heading row.
                row.insert(row.end(), {"", "", "", ""});
            }
        }
        rows.push_back(std::move(row));
    }
    // The counts stand right-aligned: records, days, ETo and the checker's three.
    const auto isNumber = [](std::size_t column) { return (column >= 2 && column <= 4) || (column >= 7 && column <= 9); };
    // Columns are as wide as their widest text in characters, not bytes.
    std::vector<std::size_t> width(rows.front().size(), 0);
    // The heading row is measured too, so a column is never narrower than its heading.
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], utf8Length(row[i]));
    }
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The width is the maximum over all rows, this one included, so the subtraction cannot
            // go below zero. In a column 7 wide, "42" gets five blanks, placed before it because
            // it is a number.
            const std::string pad(width[i] - utf8Length(row[i]), ' ');
            if (i > 0) line += "  ";
            line += isNumber(i) ? pad + row[i] : row[i] + pad;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
}

bool writeSummaryCsv(const std::string& path, const std::vector<StationOutcome>& outcomes, Reference reference) {
    // Binary mode keeps the line ends exactly as written below, with no translation of "\n".
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    const bool checked = anyChecked(outcomes);
    file << (reference == Reference::Tall ? tallSummaryCsvHeader : summaryCsvHeader) << (checked ? summaryCsvCheckColumns : "") << "\r\n";
    for (const StationOutcome& o : outcomes) {
        // The four error columns are filled only for a failed station that holds an error;
        // otherwise they stay empty but keep their commas. Line and record are also left empty
        // when they are 0, meaning not known.
        const bool failed = o.failed() && o.error;
        // Text fields pass through csvField, so that a comma or quote in a file name or message
        // cannot shift the columns.
        file << csvField(fileNameAsUtf8(o.file)) << ',' << csvField(std::string(outcomeWord(o.end))) << ','
             << (failed ? std::to_string(o.error->code()) : "") << ','
             << csvField(failed ? std::string(o.error->message()) : "") << ','
             << (failed && o.place.line > 0 ? std::to_string(o.place.line) : "") << ','
             << (failed && o.place.record > 0 ? std::to_string(o.place.record) : "") << ',' << o.records << ','
             << o.days << ',' << etoText(o.etoSum) << ',' << csvField(pcTextAsUtf8(o.firstDate)) << ','
             << csvField(pcTextAsUtf8(o.lastDate));
        if (checked && o.check) {
            file << ',' << o.check->errors << ',' << o.check->warnings << ',' << o.check->notes << ','
                 << csvField(codesText(*o.check));
        } else if (checked) {
            // One comma for each of the four check columns.
            file << ",,,,";
        }
        file << "\r\n";
    }
    // Buffered bytes may fail only when they are flushed, so the state is tested after this; the
    // destructor could not report it.
    file.flush();
    return static_cast<bool>(file);
}

}  // namespace kova
