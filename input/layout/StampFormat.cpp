/*
 * Compiles a date and time format into a list of pieces, then matches text against that list.
 * parseStampFormat merges blanks, keeps other characters as literals and turns each directive into
 * a number piece, recording its part in a bit mask. readStamp walks the pieces over the text,
 * fills a copy of the caller's parts, checks their ranges and hands the copy back only on success.
 * Both report failure as a message, and an empty one from readStamp means success.
 */
#include "input/layout/StampFormat.h"

#include "common/CalendarDate.h"

namespace kova {

namespace {

constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }
constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

constexpr std::string_view partName(StampPart part) noexcept {
    switch (part) {
        case StampPart::Year: return "year";
        case StampPart::Month: return "month";
        case StampPart::Day: return "day";
        case StampPart::Hour: return "hour";
        case StampPart::Minute: return "minute";
        case StampPart::Second: return "second";
    }
    return "";
}

constexpr int fullWidth(StampPart part) noexcept { return part == StampPart::Year ? 4 : 2; }
// A year needs its four digits; the other parts may drop a leading zero.
constexpr int leastWidth(StampPart part) noexcept { return part == StampPart::Year ? 4 : 1; }

std::optional<StampPart> directivePart(char c) noexcept {
    switch (c) {
        case 'Y': return StampPart::Year;
        case 'm': return StampPart::Month;
        case 'd': return StampPart::Day;
        case 'H': return StampPart::Hour;
        case 'M': return StampPart::Minute;
        case 'S': return StampPart::Second;
        default: return std::nullopt;
    }
}

int& partSlot(StampParts& parts, StampPart part) noexcept {
    switch (part) {
        case StampPart::Year: return parts.year;
        case StampPart::Month: return parts.month;
        case StampPart::Day: return parts.day;
        case StampPart::Hour: return parts.hour;
        case StampPart::Minute: return parts.minute;
        case StampPart::Second: break;
    }
    return parts.second;
}

std::string quoted(char c) { return std::string("'") + c + "'"; }

// The checks of each part's range once all are read; empty when all hold.
std::string checkRanges(const StampFormat& format, const StampParts& parts) {
    // Parts are tested only where the format holds them, as the caller's values for the rest may
    // not be set yet.
    if (format.holds(StampPart::Year) && parts.year < 1) return "year 0";
    if (format.holds(StampPart::Month) && (parts.month < 1 || parts.month > 12)) {
        return "month " + std::to_string(parts.month);
    }
    if (format.holds(StampPart::Day)) {
        // With year and month known the day is held to that month, so 29 February passes in 2024
        // and fails in 2023. Without them 31 is the limit.
        const int last = format.holds(StampPart::Year) && format.holds(StampPart::Month)
                             ? daysInMonth(parts.year, parts.month)
                             : 31;
        if (parts.day < 1 || parts.day > last) return "day " + std::to_string(parts.day);
    }
    if (format.holds(StampPart::Hour) && parts.hour > 24) return "hour " + std::to_string(parts.hour);
    if (parts.minute > 59) return "minute " + std::to_string(parts.minute);
    if (parts.second > 59) return "second " + std::to_string(parts.second);
    // Hour 24 stands for the end of a day: 24:00 passes, 24:30 does not.
    if (parts.hour == 24 && (parts.minute != 0 || parts.second != 0)) return "hour 24 past the full hour";
    return {};
}

}  // namespace

StampFormatReading parseStampFormat(std::string_view text) {
    StampFormatReading reading;
    StampFormat format;
    format.text = std::string(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%') {
            if (isBlank(c)) {
                if (format.pieces.empty() || format.pieces.back().kind != StampPiece::Kind::Blanks) {
                    // Year is only a filler here: `part` has a meaning for number pieces alone.
                    format.pieces.push_back({StampPiece::Kind::Blanks, StampPart::Year, 0});
                }
            } else {
                format.pieces.push_back({StampPiece::Kind::Literal, StampPart::Year, c});
            }
            continue;
        }
        // Steps past the % to its letter, which the loop's own increment then passes.
        if (++i == text.size()) {
            reading.fault = "the format ends in a lone %";
            return reading;
        }
        if (text[i] == '%') {
            format.pieces.push_back({StampPiece::Kind::Literal, StampPart::Year, '%'});
            continue;
        }
        const std::optional<StampPart> part = directivePart(text[i]);
        if (!part) {
            reading.fault = std::string("unknown directive %") + text[i] +
                            " (the directives are %Y %m %d %H %M %S and %%)";
            return reading;
        }
        // A part given twice would have its first value overwritten by the second.
        if (format.holds(*part)) {
            reading.fault = std::string("%") + text[i] + " twice";
            return reading;
        }
        // Sets the bit numbered by the part's enumerator value.
        format.parts = static_cast<std::uint8_t>(format.parts | (1U << static_cast<int>(*part)));
        format.pieces.push_back({StampPiece::Kind::Number, *part, 0});
    }
    reading.format = std::move(format);
    return reading;
}

std::string readStamp(const StampFormat& format, std::string_view text, StampParts& parts) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // Starts from the caller's values, so that a date column and an hour column can fill one
    // StampParts in two calls.
    StampParts read = parts;
    std::size_t at = 0;
    const auto& pieces = format.pieces;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const StampPiece& piece = pieces[p];
        // Places count from 1 in the trimmed text: with "%Y-%m", the text "2024/07" gives
        // "expected '-' at 5".
        const auto where = [at] { return " at " + std::to_string(at + 1); };
        switch (piece.kind) {
            case StampPiece::Kind::Literal:
                if (at == text.size() || text[at] != piece.literal) return "expected " + quoted(piece.literal) + where();
                ++at;
                break;
            case StampPiece::Kind::Blanks:
                if (at == text.size() || !isBlank(text[at])) return "expected a blank" + where();
                while (at < text.size() && isBlank(text[at])) ++at;
                break;
            case StampPiece::Kind::Number: {
                // The run of directives starting here and the digits before
                // the next non-digit: the later ones take their full width.
                std::size_t runEnd = p;
                // Digits with no separator are shared out from the right. For "%m%d" and "704"
                // there are 3 digits, the day takes its full 2, and the month is left with 1:
                // month 7, day 4.
                int restWidth = 0;
                while (runEnd + 1 < pieces.size() && pieces[runEnd + 1].kind == StampPiece::Kind::Number) {
                    ++runEnd;
                    restWidth += fullWidth(pieces[runEnd].part);
                }
                std::size_t digits = 0;
                while (at + digits < text.size() && isDigit(text[at + digits])) ++digits;
                const int width = static_cast<int>(digits) - restWidth;
                // Catches too few digits, where the width may be negative, and too many. It also
                // bounds a value to four digits, so the sum below cannot overflow.
                if (width < leastWidth(piece.part) || width > fullWidth(piece.part)) {
                    return "expected the " + std::string(partName(piece.part)) + where();
                }
                for (std::size_t q = p; q <= runEnd; ++q) {
                    const int w = q == p ? width : fullWidth(pieces[q].part);
                    int value = 0;
                    for (int k = 0; k < w; ++k) value = value * 10 + (text[at++] - '0');
                    partSlot(read, pieces[q].part) = value;
                }
                // The whole run has been read, so the loop goes on with the piece after it.
                p = runEnd;
                break;
            }
        }
    }
    // Text left over once the pieces are used up is a fault.
    if (at != text.size()) return "unexpected " + quoted(text[at]) + " at " + std::to_string(at + 1);
    std::string fault = checkRanges(format, read);
    // On a fault the caller's parts stay untouched.
    if (fault.empty()) parts = read;
    return fault;
}

}  // namespace kova
