/*
 * Gives a described file to the model as hour records, and holds the layout, station and survey
 * steps that come before. For a run, readSiteHeader picks the station and skipHeadingLine sets up
 * the row reader and the GapFiller; both must be done before the first hour is asked for. From
 * then on atEndOfData pulls rows through the filler into the queue ready_, and readHourRecord
 * takes one hour from its front. A fault in a row is kept in stop_ and raised only after the hours
 * before it have been handed out.
 */
#include "input/layout/DescribedSource.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "input/DateText.h"
#include "input/InputFile.h"
#include "input/NumberParse.h"
#include "input/layout/LayoutFile.h"

namespace kova {
namespace {

// Put in the record for a missing value; being NaN, it turns arithmetic done with it into NaN. The
// marks say which slots hold it.
constexpr float noValue = std::numeric_limits<float>::quiet_NaN();

// A layout's number as the single the fixed layout gives its shortest text:
// the same site then has the same stored values whichever the layout.
float siteSingle(double value) {
    // The shortest text of a double takes at most 24 characters, so 32 are enough and the error
    // code can be left aside.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    (void)error;
    return parseSingle(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// A whole-number id as the Sta slot holds it; 0 for any other id.
float stationNumberOf(std::string_view id) {
    // Nine digits are at most 999999999, which fits an int. The whole id must be digits to count,
    // so "12a" gives 0 and not 12.
    if (id.empty() || id.size() > 9) return 0.0f;
    int value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (error != std::errc() || end != id.data() + id.size()) return 0.0f;
    return static_cast<float>(value);
}

// Gives each kind of row fault the number the run stops with. A value fault brings its own number
// from the conversion that failed, and Overflow is used if it has none.
ErrorNumber faultNumber(const RowFault& fault) {
    switch (fault.kind) {
    case RowFaultKind::TooFewColumns: return ErrorNumber::InputPastEndOfFile;
    case RowFaultKind::Value: return fault.error.value_or(ErrorNumber::Overflow);
    case RowFaultKind::Stamp:
    case RowFaultKind::Order: break;
    }
    return ErrorNumber::TypeMismatch;
}

// Reads the header rows; false, with `fault` set, when the file ends first.
bool readHeader(CsvLines& lines, const Layout& layout, CsvRow& header, std::string& fault) {
    std::string_view line;
    for (int i = 0; i < layout.file.headerRows; ++i) {
        if (!lines.next(line)) {
            fault = "the file ends before its " + std::to_string(layout.file.headerRows) + " header rows";
            return false;
        }
    }
    // Only the last of the header rows is split and later matched to the layout; the ones above it
    // are read past.
    if (const auto split = splitCsvRow(line, lines.lineNumber(), layout.file.delimiter, header)) {
        fault = std::to_string(lines.lineNumber()) + ":" + std::to_string(split->column) + ": " + split->message;
        return false;
    }
    return true;
}

}  // namespace

std::optional<StationPlace> DescribedLayout::placeOf(std::string_view id) const {
    // Without a stations table the layout's one site serves for whatever id is asked, so this path
    // never returns nullopt. It needs layout_.site to be set.
    if (!hasStationTable()) {
        StationPlace place;
        const SiteValues& site = *layout_.site;
        place.name = site.name;
        place.latitude = site.latitude;
        place.longitude = site.longitude;
        place.elevation = site.elevation;
        place.utcOffset = site.utcOffset;
        return place;
    }
    for (const StationPlace& station : stations_) {
        if (station.id == id) return station;
    }
    return std::nullopt;
}

std::unique_ptr<RecordSource> DescribedLayout::open(const std::string& path, const std::string& stationId) const {
    return std::make_unique<DescribedSource>(std::make_unique<InputFile>(path), *this, stationId);
}

// The signs of longitude and meridian are turned, so west is positive in the result when east is
// positive in the place. An offset of -8 hours gives the meridian -15 * -8 = 120, and +1 hour
// gives -15.
SiteParams siteOf(const StationPlace& place) {
    SiteParams site;
    site.latitude = siteSingle(place.latitude);
    site.longitude = siteSingle(-place.longitude);
    site.elevation = siteSingle(place.elevation);
    site.standardMeridian = siteSingle(-15.0 * place.utcOffset);
    return site;
}

DescribedLayoutReading readDescribedLayout(const std::string& path) {
    DescribedLayoutReading reading;
    LayoutReading read = readLayoutFile(path);
    for (const LayoutFault& fault : read.faults) reading.faults.push_back(layoutFaultLine(path, fault));
    if (!read.ok()) return reading;
    std::vector<StationPlace> stations;
    if (!read.layout.stationsFile.empty()) {
        std::filesystem::path table(read.layout.stationsFile);
        // A relative path is taken from the layout file's folder, not from the working directory:
        // a layout conf/a naming s.csv reads conf/s.csv.
        if (table.is_relative()) table = std::filesystem::path(path).parent_path() / table;
        StationTableReading rows = readStationTable(table.string());
        reading.faults = std::move(rows.faults);
        if (!reading.faults.empty()) return reading;
        stations = std::move(rows.stations);
    }
    reading.layout = std::make_shared<const DescribedLayout>(std::move(read.layout), path, std::move(stations));
    return reading;
}

// Finds what can be known before a run: whether the header fits the layout and, with a stations
// table, which stations the file holds. In that case it goes through the whole file, listing the
// ids in the order they first appear.
DataFileSurvey surveyDataFile(const DescribedLayout& layout, const std::string& path) {
    DataFileSurvey survey;
    const Layout& rules = layout.layout();
    try {
        InputFile file(path);
        CsvLines lines(file);
        CsvRow header;
        std::string why;
        if (!readHeader(lines, rules, header, why)) {
            survey.faults.push_back(path + ": error: " + why);
            return survey;
        }
        const HeaderMatch match = matchHeader(rules, header);
        for (const LayoutFault& fault : match.faults) {
            survey.faults.push_back(layoutFaultLine(layout.path(), fault) + " (in " + path + ")");
        }
        if (!match.ok() || !layout.hasStationTable()) return survey;
        const DescribedRows rows(rules, match.columns);
        std::set<std::string, std::less<>> seen;
        std::string_view line;
        CsvRow row;
        while (lines.next(line)) {
            if (isBlankRow(line, rules.file.delimiter)) continue;
            // A row that cannot be split is passed over here without a fault; checkDescribedFile
            // and readRow each report it with its line and column.
            if (splitCsvRow(line, lines.lineNumber(), rules.file.delimiter, row)) continue;
            const std::string_view id = rows.stationId(row);
            if (seen.contains(id)) continue;
            // Noted before the table is searched, so an unknown station gives one fault, at its
            // first row, and not one for each of its rows.
            seen.emplace(id);
            if (!layout.placeOf(id)) {
                survey.faults.push_back(path + ":" + std::to_string(lines.lineNumber()) + ":" +
                                        std::to_string(row.column(match.columns.station)) + ": error: station \"" +
                                        std::string(id) + "\" is not in the stations table " +
                                        rules.stationsFile);
                continue;
            }
            survey.stationIds.emplace_back(id);
        }
    } catch (const RunError& error) {
        survey.faults.push_back(path + ": error: " + std::string(error.message()));
    }
    return survey;
}

DescribedSource::DescribedSource(std::unique_ptr<ByteSource> bytes, const DescribedLayout& layout,
                                 std::string stationId)
    : layout_(layout),
      stationId_(std::move(stationId)),
      counted_(std::make_unique<CountedBytes>(std::move(bytes))),
      lines_(*counted_) {}

void DescribedSource::readSiteHeader(SiteParams& site) {
    const std::optional<StationPlace> place = layout_.placeOf(stationId_);
    // place_ is filled in before the error is raised, here and in the other methods, as the error
    // number alone does not say where or why reading stopped.
    if (!place) {
        // The survey before the run names the id; a file changed since.
        place_.why = "station \"" + stationId_ + "\" is not in the stations table";
        raiseError(ErrorNumber::TypeMismatch);
    }
    station_ = *place;
    siteName_ = station_.name;
    stationNumber_ = stationNumberOf(stationId_);
    const SiteParams derived = siteOf(station_);
    // Just these four fields are set; the rest of the caller's site stays as it was.
    site.latitude = derived.latitude;
    site.longitude = derived.longitude;
    site.elevation = derived.elevation;
    site.standardMeridian = derived.standardMeridian;
}

void DescribedSource::skipHeadingLine() {
    const Layout& layout = layout_.layout();
    CsvRow header;
    std::string why;
    if (!readHeader(lines_, layout, header, why)) {
        place_.line = lines_.lineNumber();
        place_.why = why;
        raiseError(ErrorNumber::InputPastEndOfFile);
    }
    HeaderMatch match = matchHeader(layout, header);
    if (!match.ok()) {
        place_.line = header.line();
        place_.why = match.faults.front().message;
        raiseError(ErrorNumber::TypeMismatch);
    }
    columns_ = match.columns;
    // The row reader keeps references to the layout and to columns_, so it is given the member and
    // not the local match, which ends with this call.
    rows_.emplace(layout, columns_);
    filler_.emplace(layout.file.fillHours, [this](const FilledHour& hour) { ready_.push_back(hour); });
}

// Ends the reading at a fault without raising it. finish lets the filler hand over what it still
// holds, so the good hours before the fault reach the model first; readHourRecord raises the fault
// when the queue is empty.
void DescribedSource::stopAt(const RowFault& fault, std::optional<std::size_t> field, std::string text) {
    Stop stop{faultNumber(fault), {}};
    stop.place.line = fault.place.line;
    stop.place.column = fault.place.column;
    stop.place.field = field;
    stop.place.text = std::move(text);
    stop.place.why = fault.message;
    stop_ = std::move(stop);
    filler_->finish();
    ended_ = true;
}

// Takes one line from the file. That may add no hour to ready_, as with a blank line or another
// station's row, or several at once when the filler closes a gap.
void DescribedSource::readRow() {
    const Layout& layout = layout_.layout();
    std::string_view line;
    if (!lines_.next(line)) {
        filler_->finish();
        ended_ = true;
        return;
    }
    if (isBlankRow(line, layout.file.delimiter)) return;
    if (const auto split = splitCsvRow(line, lines_.lineNumber(), layout.file.delimiter, row_)) {
        stopAt(RowFault{RowFaultKind::Stamp, {lines_.lineNumber(), split->column}, split->message, std::nullopt},
               std::nullopt, {});
        return;
    }
    // Rows of other stations are left out before their time is read, so previous_ and the order
    // test concern this station alone.
    if (columns_.station != noColumn && rows_->stationId(row_) != stationId_) return;
    const StationClock clock{station_.utcOffset, station_.windHeight.value_or(layout.columns.windHeight.value_or(2.0))};
    const RowReading reading = rows_->read(row_, clock, previous_);
    if (reading.fault) {
        const RowFault& fault = *reading.fault;
        std::optional<std::size_t> field;
        std::string text;
        // The fault gives a column and not an index, so the field is found by where it begins.
        // Column 0 stands for the whole line and leaves the text empty.
        for (std::size_t i = 0; i < row_.size(); ++i) {
            if (row_.column(i) == fault.place.column && fault.place.column != 0) text = trimBlanks(row_.field(i));
        }
        if (fault.kind == RowFaultKind::Stamp || fault.kind == RowFaultKind::Order) field = HourRecord::Hr;
        if (fault.kind == RowFaultKind::Value) {
            // A value fault has the same place as its quantity's reading, which gives the slot.
            // This needs the record's slots from Rs on to stand in the order of Quantity.
            for (std::size_t q = 0; q < quantityCount; ++q) {
                if (reading.quantities[q].place == fault.place) field = HourRecord::Rs + q;
            }
        }
        stopAt(fault, field, std::move(text));
        return;
    }
    previous_ = reading.hour.index;
    filler_->add(reading.hour, reading.quantities, row_.line());
}

// Reads on until an hour is ready or the data has ended, since one row may give none. With a fault
// waiting the answer is false, so that the caller asks for one more record and readHourRecord can
// raise it.
bool DescribedSource::atEndOfData() {
    while (ready_.empty() && !ended_) readRow();
    return ready_.empty() && !stop_;
}

void DescribedSource::readHourRecord(HourRecord& record, std::string& dateText) {
    // No rows are read here: atEndOfData must be called before each record to fill the queue. An
    // empty queue means either a fault kept for now, placed at the record after the last one
    // given, or a read past the end.
    if (ready_.empty()) {
        if (stop_) {
            place_ = stop_->place;
            place_.record = records_ + 1;
            raiseError(stop_->number);
        }
        raiseError(ErrorNumber::InputPastEndOfFile);
    }
    const FilledHour hour = ready_.front();
    ready_.pop_front();
    ++records_;
    const StandardHour& h = hour.hour;
    // The date is written month first and without leading zeros, so 4 July 2021 becomes 7/4/2021,
    // and the CalDate slot below gets 7.
    dateField_ = std::to_string(h.date.month) + '/' + std::to_string(h.date.day) + '/' + std::to_string(h.date.year);
    formDateText(dateField_, dateText);
    record[HourRecord::Sta] = stationNumber_;
    record[HourRecord::CalDate] = static_cast<float>(h.date.month);
    record[HourRecord::Hr] = static_cast<float>(h.hour);
    record[HourRecord::Doy] = static_cast<float>(h.dayOfYear);
    // The marks start afresh for each record; otherwise a value missing in one hour would still be
    // marked in the next.
    marks_ = RecordMarks{};
    marks_.filled = hour.filled;
    for (std::size_t q = 0; q < quantityCount; ++q) {
        const QuantityReading& reading = hour.quantities[q];
        const auto slot = static_cast<HourRecord::Slot>(HourRecord::Rs + q);
        if (reading.state == ValueState::Present) {
            record[slot] = reading.value;
        } else {
            record[slot] = noValue;
            marks_.missing = static_cast<std::uint8_t>(marks_.missing | markOf(slot));
        }
    }
    place_ = ReadPlace{};
    place_.record = records_;
    place_.line = hour.line;
}

}  // namespace kova
