/*
 * Checks what a raised error carries and which file names are refused. Messages are looked up by
 * error number and compared in full, so a changed letter fails. The site is checked by raising the
 * same error from one place twice and from another place once. File names are judged from their
 * text alone, with no file created.
 */
#include "common/RunError.h"

#include <gtest/gtest.h>

#include "common/FileErrors.h"

namespace kova {
namespace {

TEST(RunError, EveryNumberHasItsFixedMessage) {
    const std::pair<ErrorNumber, std::string_view> table[] = {
        {ErrorNumber::IllegalFunctionCall, "Illegal function call"},
        {ErrorNumber::Overflow, "Overflow"},
        {ErrorNumber::DivisionByZero, "Division by zero"},
        {ErrorNumber::TypeMismatch, "Type mismatch"},
        {ErrorNumber::OutOfStringSpace, "Out of string space"},
        {ErrorNumber::DeviceFault, "Device fault"},
        {ErrorNumber::FileNotFound, "File not found"},
        {ErrorNumber::DeviceIoError, "Device I/O error"},
        {ErrorNumber::DiskFull, "Disk full"},
        {ErrorNumber::InputPastEndOfFile, "Input past end of file"},
        {ErrorNumber::BadFileName, "Bad file name"},
        {ErrorNumber::TooManyFiles, "Too many files"},
        {ErrorNumber::DeviceUnavailable, "Device unavailable"},
        {ErrorNumber::PermissionDenied, "Permission denied"},
        {ErrorNumber::DiskNotReady, "Disk not ready"},
        {ErrorNumber::DiskMediaError, "Disk-media error"},
        {ErrorNumber::PathFileAccessError, "Path/File access error"},
        {ErrorNumber::PathNotFound, "Path not found"},
    };
    for (const auto& [number, message] : table) {
        EXPECT_EQ(errorMessage(number), message);
    }
}

TEST(RunError, CarriesNumberAndASiteFixedByTheRaisingPlace) {
    // Both calls below pass through this one raise, so they must report the same site. The raise
    // written out later has the same error number but another place, and must differ.
    auto raiseHere = [] { raiseError(ErrorNumber::Overflow); };
    std::uint16_t first = 0;
    std::uint16_t second = 0;
    try { raiseHere(); } catch (const RunError& e) { first = e.site(); EXPECT_EQ(e.code(), 6); }
    try { raiseHere(); } catch (const RunError& e) { second = e.site(); }
    EXPECT_EQ(first, second);
    try {
        raiseError(ErrorNumber::Overflow);
    } catch (const RunError& e) {
        EXPECT_NE(e.site(), first);
    }
}

// The base name is what stands between the last slash and the last dot. In ..csv it is a single
// dot and in .north.csv it is .north, so both are fine; in weather/.csv it is empty, and the
// directory before it does not help. Commas, quotes, colons and brackets are allowed.
TEST(FileErrors, BadNamesAreControlCharactersWildcardsAndEmptyBaseNames) {
    struct Case {
        const char* name;
        bool bad;
    };
    const Case cases[] = {
        {"north farm 2003.csv", false},
        {"a-very-long-station-name.csv", false},
        {"\"+,:;<=>[]|.csv", false},
        {"north.2003.csv", false},
        {".north.csv", false},
        {"../weather/north.csv", false},
        {"..csv", false},
        {"no*rth.csv", true},
        {"north?.csv", true},
        {"north\t.csv", true},
        {"north\x1b[2J.csv", true},
        {"north\x7f.csv", true},
        {".csv", true},
        {"weather/.csv", true},
        {"/.hly", true},
    };
    for (const Case& c : cases) EXPECT_EQ(isBadFileName(c.name), c.bad) << c.name;
}

}  // namespace
}  // namespace kova
