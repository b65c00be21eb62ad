// How one weather file's run ended, and what it gave: a summary row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/RunError.h"
#include "station/ErrorPlace.h"

namespace kova {

enum class StationEnd : std::uint8_t {
    NotStarted,   // the run was interrupted before this file began
    Ok,           // the data end reached, both reports closed
    RecordError,  // a record's data stopped the run; the lines before it kept
    FileError,    // a file or device failed after the first record
    StartError,   // the run stopped before its first record
    Interrupted,  // a signal stopped the run in this file; only whole lines kept
};

// The checker's counts of a station, with `kova run --check`.
struct CheckTally {
    std::uint64_t errors = 0;
    std::uint64_t warnings = 0;
    std::uint64_t notes = 0;
    std::string codes;  // the most frequent codes, most frequent first, blank-separated
};

struct StationOutcome {
    std::string file;  // the weather file as named
    StationEnd end = StationEnd::NotStarted;
    std::optional<RunError> error;
    ErrorPlace place;
    std::uint64_t records = 0;  // hourly lines written
    std::uint64_t days = 0;     // daily lines written
    long double etoSum = 0;     // the closed days' ETo [mm]
    std::string firstDate;      // the date fields as read, of the first and last record written
    std::string lastDate;
    std::uint64_t bytes = 0;    // the weather file's size when the run began
    std::optional<CheckTally> check;

    bool failed() const noexcept {
        return end == StationEnd::RecordError || end == StationEnd::FileError || end == StationEnd::StartError;
    }
};

// The outcome's column of the summary CSV: "ok", "record error", "file
// error", "start-up error", "interrupted", "not started".
std::string_view outcomeWord(StationEnd end) noexcept;

// "ok", "error 13: Type mismatch (line 57)", "interrupted", "not started".
std::string outcomeText(const StationOutcome& outcome);

}  // namespace kova
