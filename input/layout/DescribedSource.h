// A described file as a station's record source: the layout read once,
// then each weather file of the network read through it.
//
// The site comes from the layout (or from its stations table, by the run's
// station id), turned into the fixed layout's convention: longitude and
// standard meridian positive west. The header rows are read and matched in
// place of the heading line; then every non-blank row of the station is
// read into its hour, the hours pass through the gap filler, and each hour,
// the absent ones included, is handed out as a record: Sta the station id's
// number (0 when the id is not a whole number, or there is none), CalDate
// the month, Hr 1 to 24, DOY, and the four values, NaN for each one missing.
// The date field is the standard-time date as M/D/YYYY.
//
// A row that does not read stops the run at that row, with the hours before
// it handed out first: a stamp that does not read, or an hour out of order or
// repeated, raises 13; a row with too few columns 62; a value the model cannot
// hold its own error. The place tells the line, the column and why.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/ByteSource.h"
#include "input/RecordSource.h"
#include "input/layout/CsvRows.h"
#include "input/layout/DescribedRow.h"
#include "input/layout/GapFiller.h"
#include "input/layout/HeaderColumns.h"
#include "input/layout/Layout.h"
#include "input/layout/StationTable.h"

namespace kova {

class DescribedLayout final : public SourceOpener {
public:
    DescribedLayout(Layout layout, std::string path, std::vector<StationPlace> stations)
        : layout_(std::move(layout)), path_(std::move(path)), stations_(std::move(stations)) {}

    std::unique_ptr<RecordSource> open(const std::string& path, const std::string& stationId) const override;

    const Layout& layout() const noexcept { return layout_; }
    // The layout file's name, as given.
    const std::string& path() const noexcept { return path_; }
    // The stations table's rows; empty for a layout of one site.
    const std::vector<StationPlace>& stations() const noexcept { return stations_; }
    bool hasStationTable() const noexcept { return !layout_.stationsFile.empty(); }
    // The place of the run's station: the one site, or the table's row of `id`
    // (none when the table lacks it).
    std::optional<StationPlace> placeOf(std::string_view id) const;

private:
    Layout layout_;
    std::string path_;
    std::vector<StationPlace> stations_;
};

// The layout file read, and its stations table when it names one; every
// fault a line `FILE:LINE:COL: error: MESSAGE`.
// A station's site as the run takes it: its place's numbers each the single
// the fixed layout gives their shortest text, longitude and standard
// meridian turned positive west.
SiteParams siteOf(const StationPlace& place);

struct DescribedLayoutReading {
    std::shared_ptr<const DescribedLayout> layout;  // none when there are faults
    std::vector<std::string> faults;
};
DescribedLayoutReading readDescribedLayout(const std::string& path);

// What a weather file holds for the layout, found before any report is
// touched: its header's faults (at their places in the layout file) and,
// with a station column, its stations' ids in the order they first come,
// an id that the table lacks a fault naming it.
struct DataFileSurvey {
    std::vector<std::string> stationIds;
    std::vector<std::string> faults;
};
DataFileSurvey surveyDataFile(const DescribedLayout& layout, const std::string& path);

class DescribedSource final : public RecordSource {
public:
    DescribedSource(std::unique_ptr<ByteSource> bytes, const DescribedLayout& layout, std::string stationId);

    void readSiteHeader(SiteParams& site) override;
    std::string_view siteName() const noexcept override { return siteName_; }
    // The header rows, the last of them matched against the layout.
    void skipHeadingLine() override;
    bool atEndOfData() override;
    void readHourRecord(HourRecord& record, std::string& dateText) override;
    std::string_view dateField() const noexcept override { return dateField_; }
    RecordMarks recordMarks() const noexcept override { return marks_; }
    bool marksHours() const noexcept override { return true; }
    ReadPlace place() const override { return place_; }
    std::string recordFieldText(std::size_t) const override { return {}; }
    std::uint64_t bytesRead() const noexcept override { return counted_->count(); }
    void close() noexcept override { counted_->close(); }

private:
    // The bytes of the file, counted as they are read.
    class CountedBytes final : public ByteSource {
    public:
        explicit CountedBytes(std::unique_ptr<ByteSource> bytes) : bytes_(std::move(bytes)) {}
        std::size_t read(char* buffer, std::size_t capacity) override {
            const std::size_t got = bytes_->read(buffer, capacity);
            count_ += got;
            return got;
        }
        void close() noexcept override { bytes_->close(); }
        std::uint64_t count() const noexcept { return count_; }

    private:
        std::unique_ptr<ByteSource> bytes_;
        std::uint64_t count_ = 0;
    };

    void readRow();
    void stopAt(const RowFault& fault, std::optional<std::size_t> field, std::string text);

    const DescribedLayout& layout_;
    const std::string stationId_;
    StationPlace station_;
    float stationNumber_ = 0.0f;
    std::unique_ptr<CountedBytes> counted_;
    CsvLines lines_;
    CsvRow row_;
    HeaderColumns columns_;
    std::optional<DescribedRows> rows_;
    std::optional<GapFiller> filler_;
    std::optional<std::int64_t> previous_;
    std::deque<FilledHour> ready_;
    bool ended_ = false;
    // A row that stops the run, once the hours before it are handed out.
    struct Stop {
        ErrorNumber number;
        ReadPlace place;
    };
    std::optional<Stop> stop_;

    std::string siteName_;
    std::string dateField_;
    RecordMarks marks_;
    ReadPlace place_;
    std::uint64_t records_ = 0;
};

}  // namespace kova
