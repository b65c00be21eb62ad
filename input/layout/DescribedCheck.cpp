/*
 * Runs a whole described file through the row reader and gathers findings instead of stopping at
 * the first bad row. A survey comes first, and its faults end the check; after that each row is
 * split, matched to its station and read, and the hour goes to that station's own GapFiller. The
 * filler's callback counts filled and missing values and passes the hour to the watch. The counts
 * become one note per station once the fillers are finished.
 */
#include "input/layout/DescribedCheck.h"

#include <algorithm>
#include <map>

#include "input/InputFile.h"

namespace kova {
namespace {

constexpr std::array<const char*, quantityCount> quantityNames = {"rs", "t", "u", "td"};

// A repeated hour and an hour out of order share the kind Order, and only the start of the message
// tells them apart. The text compared here must stay in step with the one hourOrderFault writes.
std::string_view codeOf(const RowFault& fault) {
    switch (fault.kind) {
    case RowFaultKind::TooFewColumns: return "short-row";
    case RowFaultKind::Stamp: return "bad-stamp";
    case RowFaultKind::Value: return "bad-value";
    case RowFaultKind::Order: break;
    }
    return fault.message.starts_with("a second row") ? "repeated-hour" : "hour-order";
}

// One station's hours: their order, gaps and counts.
struct StationHours {
    std::optional<std::int64_t> previous;
    std::optional<GapFiller> filler;
    std::array<std::uint64_t, quantityCount> filled{};
    std::array<std::uint64_t, quantityCount> missing{};
    std::uint64_t firstLine = 0;
};

}  // namespace

DescribedFindings checkDescribedFile(const DescribedLayout& layout, const std::string& path,
                                     DescribedHourWatch* watch) {
    DescribedFindings out;
    const Layout& rules = layout.layout();
    const DataFileSurvey survey = surveyDataFile(layout, path);
    if (!survey.faults.empty()) {
        out.faults = survey.faults;
        return out;
    }
    try {
        InputFile file(path);
        CsvLines lines(file);
        std::string_view line;
        // The results of these header steps are not tested, because the survey has already read
        // the same header and its faults would have ended the check above.
        for (int i = 0; i < rules.file.headerRows; ++i) lines.next(line);
        CsvRow header;
        splitCsvRow(line, lines.lineNumber(), rules.file.delimiter, header);
        const HeaderMatch match = matchHeader(rules, header);
        DescribedRows rows(rules, match.columns);
        std::map<std::string, StationHours, std::less<>> stations;
        CsvRow row;
        while (lines.next(line)) {
            if (isBlankRow(line, rules.file.delimiter)) continue;
            if (const auto split = splitCsvRow(line, lines.lineNumber(), rules.file.delimiter, row)) {
                out.findings.push_back({lines.lineNumber(), split->column, "error", "short-row", split->message});
                continue;
            }
            const std::string id(rows.stationId(row));
            const std::optional<StationPlace> place = layout.placeOf(id);
            if (!place) continue;  // the survey found every id in the table
            // The callback below keeps references to this entry's key and value. They stay valid
            // as further stations are added, because a std::map does not move its entries.
            auto [at, fresh] = stations.try_emplace(id);
            StationHours& hours = at->second;
            if (fresh) {
                hours.firstLine = row.line();
                if (watch != nullptr) watch->station(at->first, siteOf(*place), row.line());
                hours.filler.emplace(rules.file.fillHours, [&hours, watch, &id = at->first](const FilledHour& hour) {
                    for (std::size_t q = 0; q < quantityCount; ++q) {
                        if (hour.isFilled(static_cast<Quantity>(q))) ++hours.filled[q];
                        if (hour.quantities[q].state != ValueState::Present) ++hours.missing[q];
                    }
                    if (watch != nullptr) watch->hour(id, hour);
                });
            }
            // The station's own wind height goes before the layout's, and 2 m stands in when
            // neither gives one.
            const StationClock clock{place->utcOffset,
                                     place->windHeight.value_or(rules.columns.windHeight.value_or(2.0))};
            // A row with a fault leaves hours.previous as it was, so the next row is held against
            // the last good one. The hour of the bad row can then show up as a gap as well.
            const RowReading reading = rows.read(row, clock, hours.previous);
            if (reading.fault) {
                out.findings.push_back({reading.fault->place.line, reading.fault->place.column, "error",
                                        std::string(codeOf(*reading.fault)), reading.fault->message});
                continue;
            }
            // With a previous index of 100 and a row at 104, the hours 101 to 103 have no row, and
            // the gap is 3.
            if (hours.previous && reading.hour.index > *hours.previous + 1) {
                const std::int64_t gap = reading.hour.index - *hours.previous - 1;
                out.findings.push_back({row.line(), 0, "warning", "hour-gap",
                                        std::to_string(gap) + (gap == 1 ? " hour" : " hours") +
                                            " without a row before the hour ending " + hourEndText(reading.hour)});
            }
            hours.previous = reading.hour.index;
            const std::size_t timeField = match.columns.stamp != noColumn ? match.columns.stamp : match.columns.hour;
            hours.filler->add(reading.hour, reading.quantities, row.line(),
                              timeField == noColumn ? 0 : row.column(timeField));
        }
        for (auto& [id, hours] : stations) {
            // finish comes before the counts are read, so that hours the filler hands over at the
            // end are counted too.
            hours.filler->finish();
            std::string message = id.empty() ? std::string() : "station " + id + ": ";
            for (std::size_t q = 0; q < quantityCount; ++q) {
                if (q > 0) message += ", ";
                message += std::string(quantityNames[q]) + " " + std::to_string(hours.filled[q]) + " filled, " +
                           std::to_string(hours.missing[q]) + " missing";
            }
            out.findings.push_back({hours.firstLine, 0, "note", "value-counts", message});
        }
    } catch (const RunError& error) {
        out.faults.push_back(path + ": error: " + std::string(error.message()));
    }
    // Each count note carries its station's first line and so sorts to that place. The sort is
    // stable, and the notes were added last, so a note follows the other findings of the same
    // line.
    std::stable_sort(out.findings.begin(), out.findings.end(),
                     [](const DescribedFinding& a, const DescribedFinding& b) { return a.line < b.line; });
    return out;
}

}  // namespace kova
