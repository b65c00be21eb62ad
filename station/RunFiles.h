// The three files of a run, held open from start-up to the end: the weather
// file with its reader, and the two reports with their writer.
#pragma once

#include <optional>
#include <string>

#include "input/FieldScanner.h"
#include "input/InputFile.h"
#include "input/WeatherReader.h"
#include "report/ReportFile.h"
#include "report/ReportWriter.h"
#include "report/ScreenLines.h"

namespace kova {

class RunFiles {
public:
    RunFiles() = default;
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    // In this order: the weather file, then the hourly report, then the daily
    // one. A report is created, or emptied, only once the files before it are
    // open.
    void open(const std::string& inputName, const std::string& hourlyName,
              const std::string& dailyName, ScreenLines& screen);

    // Which of the three files an error in opening them struck: the first one
    // that is not open.
    enum class Which : unsigned char { Input, Hourly, Daily };
    Which firstUnopened() const noexcept {
        return !input_ ? Which::Input : !hourly_ ? Which::Hourly : Which::Daily;
    }
    // Whether a write to the report, or its closing, has failed.
    bool hourlyFailed() const noexcept { return hourly_ && hourly_->hasFailed(); }
    bool dailyFailed() const noexcept { return daily_ && daily_->hasFailed(); }
    bool readerReady() const noexcept { return reader_.has_value(); }

    WeatherReader& reader() { return *reader_; }
    const WeatherReader& reader() const { return *reader_; }
    ReportWriter& writer() { return *writer_; }

    // Closes the weather file, the hourly report and the daily report, in that
    // order, writing out what the reports still hold. The first failure is
    // raised; a file closed before it stays closed, so calling again closes
    // the rest.
    void closeAll();

    // Closes whatever is still open, writing out what it can, raising nothing.
    void closeQuietly() noexcept;

private:
    std::optional<InputFile> input_;
    std::optional<FieldScanner> scanner_;
    std::optional<WeatherReader> reader_;
    std::optional<ReportFile> hourly_;
    std::optional<ReportFile> daily_;
    std::optional<ReportWriter> writer_;
};

}  // namespace kova
