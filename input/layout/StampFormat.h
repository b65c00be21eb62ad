// Time stamps read by a strptime-like format.
//
// A format is text with directives: %Y a four-digit year; %m a month and %d
// a day of one or two digits; %H an hour (0 to 24, 24 only on the full
// hour); %M minutes and %S seconds (0 to 59); %% a percent sign. A blank in
// the format matches one or more blanks (space, tab) of the stamp; any other
// character matches itself. In a run of directives with no literal between
// them (`%H%M`) all but the first take their full width (four digits for %Y,
// two for the others) and the first takes the digits that remain, so `0100`,
// `100` and `2400` all read under `%H%M`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kova {

enum class StampPart : std::uint8_t { Year, Month, Day, Hour, Minute, Second };
inline constexpr int stampPartCount = 6;

struct StampPiece {
    enum class Kind : std::uint8_t { Literal, Blanks, Number };
    Kind kind = Kind::Literal;
    StampPart part = StampPart::Year;  // with Kind::Number
    char literal = 0;                  // with Kind::Literal
};

// A format parsed once.
struct StampFormat {
    std::string text;
    std::vector<StampPiece> pieces;
    std::uint8_t parts = 0;  // bit 1 << StampPart of each directive held
    bool holds(StampPart part) const noexcept { return (parts >> static_cast<int>(part)) & 1U; }
};

// The format, or the reason it is none ("unknown directive %q", "%Y twice").
struct StampFormatReading {
    std::optional<StampFormat> format;
    std::string fault;
};
StampFormatReading parseStampFormat(std::string_view text);

// The parts a stamp gave; those its format does not hold stay -1 (minutes
// and seconds 0).
struct StampParts {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = -1;
    int minute = 0;
    int second = 0;
};

// Reads `text`, blanks on either side put aside, into `parts` (only the
// parts the format holds are written). Gives an empty text when it reads,
// otherwise what does not fit ("month 13", "expected '/' at 3").
std::string readStamp(const StampFormat& format, std::string_view text, StampParts& parts);

}  // namespace kova
