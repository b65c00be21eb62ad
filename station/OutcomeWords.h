// An outcome told in words, the same words on every face: the summary's
// column, the line of the diagnostics, the page's row and card. Each face
// gives its own form of the texts inside them (escaped for HTML, made
// printable for a terminal), and says how much of the error's place it tells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "station/StationOutcome.h"

namespace kova {

// "ok", "record error", "file error", "start-up error", "interrupted", "not
// started": the summary CSV's outcome column and the page's word.
std::string_view outcomeWord(StationEnd end) noexcept;

// The summary table's words for a station that a stop interrupted: what
// became of its files too, none of which were replaced.
inline constexpr std::string_view interruptedTableWords = "interrupted (earlier outputs kept)";

// How a face writes the texts inside the words.
struct OutcomeTextForm {
    // The system's own words: the error's message, what the run was doing, a field's name.
    void (*words)(std::string& out, std::string_view text);
    // A file's name as the run was given it or formed it.
    void (*name)(std::string& out, std::string_view name);
    // A field's text as read from the weather file, with its quotes.
    void (*fieldText)(std::string& out, std::string_view bytes);
};

// How much of the error's place the words tell.
enum class PlaceTold : std::uint8_t {
    // The line, or else what the run was doing and its file: "(line 57)",
    // "(writing out/st.hly)".
    LineOrDoing,
    // "(line 57, record 56, field Hr, text "40000")", or what the run was
    // doing in place of the record; a named field with its text, "" when none
    // was read.
    Whole,
    // The whole place but its line, for words that follow "FILE:LINE: "; a
    // field's text only when it was read.
    AfterLine,
};

// Whether the outcome's error struck at a line of its weather file.
bool errorAtLine(const StationOutcome& outcome) noexcept;

// "error 13: Type mismatch (line 57)": the error of a failed outcome and as
// much of its place as `told`, then the cause in another library's words
// when known ("(writing p-daily.png: the SVG could not be drawn: ...)");
// empty for an outcome that did not fail.
std::string errorWords(const StationOutcome& outcome, PlaceTold told, const OutcomeTextForm& form);

// The error's words for a failed outcome, with its place as `told`; the
// outcome's word for any other.
std::string outcomeText(const StationOutcome& outcome, PlaceTold told, const OutcomeTextForm& form);

}  // namespace kova
