// One output of a station's run: the reports, a tidy file, the values kept
// for charts or arrays, the outcome's counts. The run tells each output, in
// the order of its list, the site once the header is read, every hour once
// computed and every day it closes; the outputs are built by whoever starts
// the run and opened by it, after the weather file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/HourRecord.h"
#include "common/RunError.h"
#include "common/SiteParams.h"
#include "model/DailySummary.h"
#include "station/StationOutcome.h"

namespace kova {

// An output's failure after the run had ended: its error and the file it
// struck, and the cause in the words of the library that failed, when it
// gave them.
struct OutputFailure {
    RunError error;
    std::string file;
    std::string reason = {};
};

class StationOutput {
public:
    virtual ~StationOutput() = default;

    // Creates, or empties, the files the output writes as the run goes, once
    // the weather file and the outputs before it are open. An error raises.
    virtual void open() {}
    // The file that open() was creating when it raised; empty once open, or
    // for an output whose files are made elsewhere.
    virtual std::string_view unopenedFile() const noexcept { return {}; }

    // The site header read and the station's values derived; `siteName` is
    // the station's name as the header gives it, `titleLine` heads the
    // reports.
    virtual void site(const SiteParams& site, std::string_view siteName, std::string_view titleLine) {
        (void)site, (void)siteName, (void)titleLine;
    }

    // An hour computed: `dateField` is the record's date field as read,
    // `dateText` its form in the reports.
    virtual void hour(const HourRecord& record, std::string_view dateField, std::string_view dateText) {
        (void)record, (void)dateField, (void)dateText;
    }

    // The day closed by the record with `dateField` and `dateText`, `doy` its
    // day number as read.
    virtual void day(const DaySummary& summary, std::string_view dateField, std::string_view dateText,
                     float doy) {
        (void)summary, (void)dateField, (void)dateText, (void)doy;
    }

    // The run's own closing: what must be whole when the run ends is written
    // out; the first failure raises, and calling again closes the rest.
    virtual void close() {}
    // The same, raising nothing.
    virtual void closeQuietly() noexcept {}
    // A file of this output whose writing or closing failed; empty when none.
    virtual std::string_view failedFile() const noexcept { return {}; }

    // The run has ended, as `outcome` tells, before any output's finish().
    virtual void ended(const StationOutcome& outcome) { (void)outcome; }

    // After the run, however it ended, what is written from the whole of it;
    // a failure is the output's own and ends nothing else. Gives the first.
    virtual std::optional<OutputFailure> finish() { return std::nullopt; }

protected:
    StationOutput() = default;
    StationOutput(const StationOutput&) = default;
    StationOutput& operator=(const StationOutput&) = default;
};

// The outputs of one run, in the order they are told; whoever builds the
// list keeps the outputs alive for the run.
using StationOutputs = std::vector<StationOutput*>;

}  // namespace kova
