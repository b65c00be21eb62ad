/*
 * Reads the stations table into a list of stations and a list of faults, going on after a bad row
 * so that one reading reports as many faults as it can. The first row that splits is the header,
 * which fixes where each known column stands; the rows after it are read through that mapping. A
 * row with a fault gives no station, so a caller has to look at the faults to know whether the
 * list is whole.
 */
#include "input/layout/StationTable.h"

#include <array>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

#include "input/StringSource.h"
#include "input/layout/CsvRows.h"
#include "input/layout/FieldValue.h"

namespace kova {
namespace {

// The order matters: the reader takes its columns by their position here, and those before
// wind_height are the required ones.
constexpr std::array<std::string_view, 7> tableColumns = {"id",        "name",       "latitude",   "longitude",
                                                          "elevation", "utc_offset", "wind_height"};
constexpr std::size_t windHeightColumn = 6;
// The largest size, so that the test of a position against a row's size also fails for a column
// the header lacks.
constexpr std::size_t noColumnInTable = static_cast<std::size_t>(-1);

std::string faultAt(const std::string& path, std::uint64_t line, std::uint32_t column, const std::string& message) {
    std::string text = path;
    if (line > 0) text += ':' + std::to_string(line) + ':' + std::to_string(column);
    return text + ": error: " + message;
}

// The sign is taken off because from_chars refuses a leading plus. A number beyond the range of a
// double, or one with text left over, gives none.
std::optional<double> readNumber(std::string_view text) {
    text = trimBlanks(text);
    if (!isStrictNumber(text)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

StationTableReading readStationTable(const std::string& path) {
    StationTableReading reading;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reading.faults.push_back(faultAt(path, 0, 0, "the stations table cannot be read"));
        return reading;
    }
    std::ostringstream text;
    text << file.rdbuf();
    StringSource bytes(text.str());
    CsvLines lines(bytes);
    std::string_view line;
    CsvRow row;
    std::array<std::size_t, tableColumns.size()> at;
    at.fill(noColumnInTable);
    // One more than the last required column. With the columns in the order of tableColumns it is
    // 6, so a row of six fields reads without its wind height.
    std::size_t needed = 0;
    bool header = true;
    std::set<std::string, std::less<>> ids;
    while (lines.next(line)) {
        if (isBlankRow(line, ',')) continue;
        if (const auto fault = splitCsvRow(line, lines.lineNumber(), ',', row)) {
            reading.faults.push_back(faultAt(path, lines.lineNumber(), fault->column, fault->message));
            continue;
        }
        if (header) {
            header = false;
            for (std::size_t i = 0; i < row.size(); ++i) {
                for (std::size_t c = 0; c < tableColumns.size(); ++c) {
                    // Names match exactly, case included, and other columns are passed over. If a
                    // name stands twice, the later column is taken.
                    if (trimBlanks(row.field(i)) == tableColumns[c]) at[c] = i;
                }
            }
            for (std::size_t c = 0; c < windHeightColumn; ++c) {
                if (at[c] == noColumnInTable) {
                    reading.faults.push_back(faultAt(path, lines.lineNumber(), 1,
                                                     "the stations table has no column " + std::string(tableColumns[c])));
                } else {
                    needed = std::max(needed, at[c] + 1);
                }
            }
            // All missing columns are reported before the reading ends. A fault from a row above
            // the header ends it here too.
            if (!reading.faults.empty()) return reading;
            continue;
        }
        if (row.size() < needed) {
            reading.faults.push_back(faultAt(path, lines.lineNumber(), 1,
                                             "the row holds " + std::to_string(row.size()) + " columns, the header " +
                                                 std::to_string(needed)));
            continue;
        }
        StationPlace station;
        station.id = std::string(trimBlanks(row.field(at[0])));
        station.name = std::string(trimBlanks(row.field(at[1])));
        bool good = true;
        // Reports a bad number and marks the row, but lets the reading go on, so that a row with
        // two bad numbers gives two faults.
        const auto number = [&](std::size_t c, double& out) {
            const std::optional<double> value = readNumber(row.field(at[c]));
            if (!value) {
                reading.faults.push_back(faultAt(path, lines.lineNumber(), row.column(at[c]),
                                                 std::string(tableColumns[c]) + " \"" +
                                                     std::string(trimBlanks(row.field(at[c]))) + "\" is not a number"));
                good = false;
                return;
            }
            out = *value;
        };
        number(2, station.latitude);
        number(3, station.longitude);
        number(4, station.elevation);
        number(5, station.utcOffset);
        // A missing column, a short row and a blank field all leave the wind height unset, without
        // a fault.
        if (at[windHeightColumn] < row.size() && !trimBlanks(row.field(at[windHeightColumn])).empty()) {
            double height = 0.0;
            number(windHeightColumn, height);
            station.windHeight = height;
        }
        if (station.id.empty()) {
            reading.faults.push_back(faultAt(path, lines.lineNumber(), row.column(at[0]), "a station without its id"));
            good = false;
        } else if (!ids.insert(station.id).second) {
            reading.faults.push_back(faultAt(path, lines.lineNumber(), row.column(at[0]),
                                             "station " + station.id + " is in the table twice"));
            good = false;
        }
        if (good) reading.stations.push_back(std::move(station));
    }
    // Still set when the file is empty or no row in it could be split.
    if (header) reading.faults.push_back(faultAt(path, 0, 0, "the stations table has no header row"));
    return reading;
}

}  // namespace kova
