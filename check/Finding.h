// What the checker says about a weather file: one finding at a place, of a
// kind named by a short code that never changes, with a severity fixed by
// the code.
//
//   error    the run will stop here, or will read every later record wrong;
//   warning  the run goes on, but its numbers are probably wrong;
//   note     worth knowing, often right as it is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kova {

enum class Severity : std::uint8_t { Error, Warning, Note };

// Every kind of finding, in the order of the documentation's table.
enum class FindingCode : std::uint8_t {
    // Errors: the items and lines.
    ItemsPerLine,
    UnclosedQuote,
    // Errors: what the run raises.
    EmptyLastLine,
    EndsEarly,
    TooLong,
    NumberOverflow,
    TypeMark,
    AboveAtmosphere,
    HourOverflow,
    DayOverflow,
    TemperaturePole,
    ModelError,
    Unreadable,
    // Warnings: the fields' numbers.
    MissingValue,
    NotANumber,
    TrailingText,
    // Warnings: hours and days.
    HourNotWhole,
    HourRange,
    HourGap,
    HourRepeat,
    HourBack,
    DayNumber,
    DateMismatch,
    DayOpenAtEnd,
    // Warnings: the bytes.
    CtrlZ,
    NulByte,
    MixedLineEnds,
    // Warnings: physical ranges.
    RsNegative,
    RsAboveClearSky,
    RsAtNight,
    TRange,
    TdAboveT,
    URange,
    FlatValue,
    // Warnings: the clock.
    ClockOffset,
    // Warnings: the site header.
    LatitudeRange,
    LongitudeRange,
    MeridianRange,
    LongitudeMeridian,
    ElevationRange,
    // Notes.
    MeridianNot15,
    DayLength,
    DateCut,
};

inline constexpr std::size_t findingCodeCount = static_cast<std::size_t>(FindingCode::DateCut) + 1;

struct CodeInfo {
    std::string_view name;  // as printed in brackets
    Severity severity;
};

const CodeInfo& codeInfo(FindingCode code) noexcept;

std::string_view severityName(Severity severity) noexcept;

// Where a finding is: the line of the weather file and the byte column in
// it, both counted from 1. The checks count lines as the run does (by the
// scanner's own line ends); a report's finding stands at the line an editor
// counts (check/EditorLines.h).
struct Place {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    friend auto operator<=>(const Place&, const Place&) = default;
};

// A finding that stands for a fault lasting over days: its place is the
// first line the fault is found on.
struct Period {
    std::uint64_t lastLine = 0;  // the last line it is found on
    std::uint64_t days = 0;      // the calendar days from the first to the last
};

struct Finding {
    Finding() = default;
    Finding(Place at, FindingCode kind, std::string text, std::optional<Period> lasting = std::nullopt)
        : place(at), code(kind), message(std::move(text)), period(lasting) {}

    Place place;
    FindingCode code = FindingCode::ItemsPerLine;
    // Bytes as they stand in the file where the message quotes it; the
    // report's writer makes them fit for the screen or for JSON.
    std::string message;
    std::optional<Period> period;
    // In a file's report: the line as the run counts it, where its errors
    // are placed (the place is the editor's).
    std::uint64_t runLine = 0;
    // The field the finding concerns, when one ("T", "latitude"), and its value
    // as written or read.
    std::string_view field;
    std::string value;
};

// The field a finding concerns.
struct FindingField {
    std::string_view field;  // a name that lives as long as the program
    std::string_view value;
};

}  // namespace kova
