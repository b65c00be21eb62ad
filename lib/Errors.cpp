/*
 * Builds the what() text of the library's exceptions and keeps the structured value beside it.
 */
#include "kova/Errors.h"

#include <utility>

namespace kova {
namespace {

// "st.csv:57: error 13: Type mismatch", "st.hly: error 61: Disk full".
std::string describe(const StationError& error) {
    std::string text = error.file;
    if (error.line > 0) text += ':' + std::to_string(error.line);
    text += ": error " + std::to_string(error.number) + ": " + error.message;
    return text;
}

}  // namespace

// The base is initialized before error_, so describe() reads the error before it is moved from.
StationFailure::StationFailure(StationError error) : std::runtime_error(describe(error)), error_(std::move(error)) {}

FileMissing::FileMissing(std::string path)
    : std::runtime_error("no such file or directory: " + path), path_(std::move(path)) {}

}  // namespace kova
