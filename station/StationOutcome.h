// How one weather file's run ended and what it gave, with the checker's
// counts when it ran first: one row of the summary, one station of the page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// One thing the checker found in a weather file.
struct CheckFinding {
    std::uint64_t line = 0;    // from 1
    std::uint64_t column = 0;  // from 1; 0 when the finding is about the whole line
    std::string severity;      // "error", "warning", "note"
    std::string code;
    std::string message;       // may quote a field's bytes as read
};

// The checker's counts for one weather file, its most frequent codes and its
// first findings, with `kova run --check`.
struct CheckCounts {
    std::uint64_t errors = 0;
    std::uint64_t warnings = 0;
    std::uint64_t notes = 0;
    std::vector<std::string> topCodes;   // the most frequent codes, most frequent first
    std::vector<CheckFinding> findings;  // in line order, the first of them
};

struct StationOutcome {
    std::string file;  // the weather file as named
    StationEnd end = StationEnd::NotStarted;
    std::optional<RunError> error;
    ErrorPlace place;
    std::string reason;         // the error's cause in another library's words, when it gave them
    std::uint64_t records = 0;  // hourly lines written
    std::uint64_t days = 0;     // daily lines written
    long double etoSum = 0;     // the closed days' ETo [mm]
    std::string firstDate;      // the date fields as read, of the first and last record written
    std::string lastDate;
    std::uint64_t bytes = 0;    // the weather file's size when the run began
    std::optional<CheckCounts> check;  // when the checker ran

    bool failed() const noexcept {
        return end == StationEnd::RecordError || end == StationEnd::FileError || end == StationEnd::StartError;
    }
};

}  // namespace kova
