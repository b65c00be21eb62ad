// How a station's run ended when it did not end normally, and the
// exceptions of the library's calls: a file that is not there, an argument
// that the run does not take, an output this build cannot write.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace kova {

// The numbered error that ended a run, and where it struck. Texts from the
// weather file (`text`) are 8-bit PC text as read; pcTextToUtf8 shows them.
struct StationError {
    int number = 0;           // kova's error number: 13
    std::string message;      // its fixed message: "Type mismatch"
    std::string doing;        // what the run was doing: "reading", "computing", "creating"...
    std::string file;         // the file it concerns: the weather file, or a report it could not write
    std::uint64_t line = 0;   // the weather file's line where the failing record begins, from 1; 0 when none
    std::uint64_t record = 0; // the failing record, from 1; 0 before the first record
    std::string field;        // the record field (Sta, CalDate, Hr, DOY, Rs, T, U, Td) or header
                              // item (name, latitude, ...) it came from; empty when none
    std::string text;         // that field's text as read
    bool textKnown = false;   // whether `text` is the field's text (a value derived from the
                              // header, such as the pressure from the elevation, has none)
};

// The run stopped with `error` before it could give what was asked.
class StationFailure : public std::runtime_error {
public:
    explicit StationFailure(StationError error);
    const StationError& error() const noexcept { return error_; }

private:
    StationError error_;
};

// No file or directory at `path`; nothing was read or written.
class FileMissing : public std::runtime_error {
public:
    explicit FileMissing(std::string path);
    const std::string& path() const noexcept { return path_; }

private:
    std::string path_;
};

// An argument the run does not take (a horizon angle outside 1 to 89
// degrees, a path that is no weather file); nothing was read or written.
class BadArgument : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace kova
