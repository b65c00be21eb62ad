// Weather files run to their reports, one call per file, exactly as
// `kova run` runs each of its files: the same NAME.hly and NAME.dly, byte
// for byte, and the same summary row.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kova/Errors.h"
#include "kova/Horizon.h"

namespace kova {

struct RunOptions {
    // The sun angle below which an hour counts as night, degrees: a number
    // from 1 to 89, taken as `kova run --horizon` takes the number's
    // shortest decimal text.
    double horizon = defaultHorizon;
    // The reference surface: "short" (the grass, ETo) or "tall" (alfalfa,
    // ETr), as `kova run --reference` takes it.
    std::string reference = "short";
    // Where the reports go, created when missing; empty: beside the file.
    std::string outDir;
    bool tidy = false;  // NAME-hourly.csv and NAME-daily.csv too
    bool plot = false;  // NAME-daily.svg and NAME-hourly.svg too
    // The path of a layout file that describes the weather file, as
    // `kova run --layout` takes it; empty: the fixed layout. With a layout
    // the tidy files and the summary carry the filled and missing values.
    std::string layout;
    // For a layout with a stations table, the station of the file to run
    // (its outputs named NAME-ID); empty: the file's one station.
    std::string station;
    // When given and raised (by another thread), the run stops between records
    // or at a read of the file; its files are removed, those of an earlier
    // run kept, and the outcome is "interrupted".
    const std::atomic<bool>* stop = nullptr;
};

// The angle, a single, that `kova run --horizon` takes from the shortest
// decimal text of `degrees` (the digits that read back to the same double:
// 15 for 15.0, 22.3 for 22.3). Outside 1 to 89, or not a finite number,
// raises BadArgument.
float horizonAngle(double degrees);

// A file's row of the run's summary.
struct RunSummary {
    std::string file;                   // the weather file as named
    std::string reference = "short";    // the run's reference surface: "short" or "tall"
    std::string outcome;                // "ok", "record error", "file error", "start-up error", "interrupted"
    std::optional<StationError> error;  // how the run ended, when not normally
    std::uint64_t records = 0;          // lines of the hourly report
    std::uint64_t days = 0;             // lines of the daily report
    long double eto = 0;                // the written days' ETo (ETr for the tall reference), summed [mm]
    std::string firstDate;              // the date fields of the first and last hour written,
    std::string lastDate;               // as read (8-bit PC text)
    // With a layout, the values filled by interpolation and those missing,
    // over the four quantities, as the summary's columns filled and missing.
    bool described = false;
    std::uint64_t filled = 0;
    std::uint64_t missing = 0;

    bool failed() const noexcept { return error.has_value(); }
};

// Runs the weather file at `path` (its name ends in .csv, in any case) to
// its reports. A file that is missing raises FileMissing; a horizon outside
// the rule, a reference other than "short" or "tall", a path that is a directory or no weather file's name,
// BadArgument; an output directory that cannot be created,
// std::filesystem::filesystem_error; in each case before anything is
// written. With a layout, a layout file that is missing raises FileMissing;
// a fault of the layout or of the file's header, a file of several stations
// without `station`, or a station it lacks, BadArgument with each fault's
// line and column or the file's ids, before anything is written. Whatever
// happens in the run itself is told in the summary.
RunSummary runFile(const std::string& path, const RunOptions& options = {});

// The weather files that `paths` name, as `kova run` takes them: files whose
// names end in .csv (any case) and directories, each standing for every such
// file directly inside it (dot files left out, in byte order of the names);
// each file once, where first named. A path that does not exist raises
// FileMissing; a name that is no weather file's, a directory without one,
// or no path at all, BadArgument.
std::vector<std::string> stationFiles(const std::vector<std::string>& paths);

}  // namespace kova
