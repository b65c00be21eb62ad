/*
 * Puts a station's outcome into words: a failure becomes its error's number and message with a
 * bracketed detail, anything else its plain outcome word. Texts from outside pass through the
 * caller's form, while fixed words and numbers are added as they are.
 */
#include "station/OutcomeWords.h"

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
    // Reached only by a value outside the enumerators; without a default case, a compiler can warn
    // when a new one is left out.
    return "";
}

bool errorAtLine(const StationOutcome& outcome) noexcept {
    return outcome.place.line > 0 && outcome.place.file == outcome.file;
}

std::string errorWords(const StationOutcome& outcome, PlaceTold told, const OutcomeTextForm& form) {
    if (!outcome.failed() || !outcome.error) return {};
    const ErrorPlace& place = outcome.place;
    const bool atLine = errorAtLine(outcome);
    std::string text = "error " + std::to_string(outcome.error->code()) + ": ";
    form.words(text, outcome.error->message());

    std::string detail;
    const auto next = [&detail]() -> std::string& {
        if (!detail.empty()) detail += ", ";
        return detail;
    };
    if (told == PlaceTold::LineOrDoing) {
        if (atLine) {
            next() += "line " + std::to_string(place.line);
        } else if (!place.doing.empty()) {
            form.words(next(), place.doing);
            detail += ' ';
            form.name(detail, place.file);
        }
    } else {
        if (atLine && told == PlaceTold::Whole) next() += "line " + std::to_string(place.line);
        if (atLine && place.record > 0) {
            next() += "record " + std::to_string(place.record);
        } else if (!place.doing.empty()) {
            form.words(next(), place.doing);
            if (place.file != outcome.file) {
                detail += ' ';
                form.name(detail, place.file);
            }
        }
        if (place.field) {
            next() += "field ";
            form.words(detail, *place.field);
            // An unread text is still told as empty for Whole, but left out for AfterLine.
            if (place.textKnown || told == PlaceTold::Whole) {
                next() += "text ";
                form.fieldText(detail, place.text);
            }
        }
    }
    if (!outcome.reason.empty()) {
        if (!detail.empty()) detail += ": ";
        form.words(detail, outcome.reason);
    }
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

std::string outcomeText(const StationOutcome& outcome, PlaceTold told, const OutcomeTextForm& form) {
    // Empty words also come from a failed outcome that holds no error, which then gets its outcome
    // word.
    if (std::string words = errorWords(outcome, told, form); !words.empty()) return words;
    return std::string(outcomeWord(outcome.end));
}

}  // namespace kova
