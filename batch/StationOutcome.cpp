/*
 * Puts a station's ending into words: outcomeWord gives the bare kind, outcomeText adds the
 * error's number, message and place.
 */
#include "batch/StationOutcome.h"

namespace kova {

std::string_view outcomeWord(StationEnd end) noexcept {
    switch (end) {
    case StationEnd::NotStarted: return "not started";
    case StationEnd::Ok: return "ok";
    case StationEnd::RecordError: return "record error";
    case StationEnd::FileError: return "file error";
    case StationEnd::StartError: return "start-up error";
    case StationEnd::Interrupted: return "interrupted";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

std::string outcomeText(const StationOutcome& outcome) {
    switch (outcome.end) {
    case StationEnd::NotStarted: return "not started";
    case StationEnd::Ok: return "ok";
    case StationEnd::Interrupted: return "interrupted";
    case StationEnd::RecordError:
    case StationEnd::FileError:
    case StationEnd::StartError: break;
    }
    // The three failing ends arrive here, and each must have `error` set, since it is read
    // unconditionally.
    std::string text = "error " + std::to_string(outcome.error->code()) + ": " + std::string(outcome.error->message());
    // A line above 0 wins over the action and file; with neither, the message stands alone.
    if (outcome.place.line > 0) {
        text += " (line " + std::to_string(outcome.place.line) + ")";
    } else if (!outcome.place.doing.empty()) {
        text += " (" + std::string(outcome.place.doing) + " " + outcome.place.file + ")";
    }
    return text;
}

}  // namespace kova
