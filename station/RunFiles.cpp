#include "station/RunFiles.h"

namespace kova {

void RunFiles::open(const std::string& inputName, const std::string& hourlyName,
                    const std::string& dailyName, ScreenLines& screen) {
    input_.emplace(inputName);
    // The run needs the line of each record, not the place of every item.
    scanner_.emplace(*input_, FieldScanner::LineEnds::Undecided, FieldScanner::Places::LineEndsOnly);
    reader_.emplace(*scanner_);
    hourly_.emplace(hourlyName);
    daily_.emplace(dailyName);
    writer_.emplace(screen, *hourly_, *daily_);
}

void RunFiles::closeAll() {
    if (input_) input_->close();
    if (hourly_) hourly_->close();
    if (daily_) daily_->close();
}

void RunFiles::closeQuietly() noexcept {
    if (input_) input_->close();
    for (std::optional<ReportFile>* report : {&hourly_, &daily_}) {
        try {
            if (*report) (*report)->close();
        } catch (const RunError&) {
            // A report that fails to close is closed all the same.
        }
    }
}

}  // namespace kova
