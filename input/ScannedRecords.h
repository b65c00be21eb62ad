// A record source over bytes, holding what reads them: the byte source (a
// weather file opened by name, or memory), its field scanner and the
// weather reader over the scanner.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "input/ByteSource.h"
#include "input/FieldScanner.h"
#include "input/RecordSource.h"
#include "input/WeatherReader.h"

namespace kova {

class ScannedRecords final : public RecordSource {
public:
    // The run needs the line of each record, not the place of every item.
    explicit ScannedRecords(std::unique_ptr<ByteSource> bytes)
        : bytes_(std::move(bytes)),
          scanner_(*bytes_, FieldScanner::LineEnds::Undecided, FieldScanner::Places::LineEndsOnly),
          reader_(scanner_) {}

    void readSiteHeader(SiteParams& site) override { reader_.readSiteHeader(site); }
    std::string_view siteName() const noexcept override { return reader_.siteName(); }
    void skipHeadingLine() override { reader_.skipHeadingLine(); }
    bool atEndOfData() override { return reader_.atEndOfData(); }
    void readHourRecord(HourRecord& record, std::string& dateText) override {
        reader_.readHourRecord(record, dateText);
    }
    std::string_view dateField() const noexcept override { return reader_.dateField(); }
    ReadPlace place() const override { return reader_.place(); }
    std::string recordFieldText(std::size_t field) const override { return reader_.recordFieldText(field); }
    std::uint64_t bytesRead() const noexcept override { return reader_.bytesRead(); }
    void close() noexcept override { reader_.close(); }

private:
    std::unique_ptr<ByteSource> bytes_;
    FieldScanner scanner_;
    WeatherReader reader_;
};

// The weather file `name`, opened for reading (raising as InputFile does).
std::unique_ptr<RecordSource> openWeatherFile(std::string_view name);

// The bytes of a weather file held in memory.
std::unique_ptr<RecordSource> weatherBytes(std::string bytes);

}  // namespace kova
