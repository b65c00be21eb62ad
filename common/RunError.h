// The numbered errors of a run.
//
// Every failure anywhere in the program is one of these numbers with its fixed
// message. The failing step calls raiseError, which never returns to it: the
// RunError travels up to the run controller, which decides by the phase of the
// run whether the record-loop handler or the error report deals with it.
#pragma once

#include <cstdint>
#include <exception>
#include <source_location>
#include <string_view>

namespace kova {

enum class ErrorNumber : std::int16_t {
    IllegalFunctionCall = 5,
    Overflow = 6,
    DivisionByZero = 11,
    TypeMismatch = 13,
    OutOfStringSpace = 14,
    DeviceFault = 25,
    FileNotFound = 53,
    DeviceIoError = 57,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

// The fixed message of an error number, as the user sees it.
std::string_view errorMessage(ErrorNumber number);

class RunError : public std::exception {
public:
    // `site` identifies the place that raised the error; the same place
    // always gives the same value.
    RunError(ErrorNumber number, std::uint16_t site) noexcept : number_(number), site_(site) {}

    ErrorNumber number() const noexcept { return number_; }
    std::int16_t code() const noexcept { return static_cast<std::int16_t>(number_); }
    std::string_view message() const noexcept { return errorMessage(number_); }
    std::uint16_t site() const noexcept { return site_; }
    const char* what() const noexcept override { return message().data(); }

private:
    ErrorNumber number_;
    std::uint16_t site_;
};

// A 16-bit identification of a place in the source: a hash of the file's
// base name and the line. Stable from build to build.
std::uint16_t siteOf(const std::source_location& where) noexcept;

[[noreturn]] void raiseError(ErrorNumber number,
                             std::source_location where = std::source_location::current());

}  // namespace kova
