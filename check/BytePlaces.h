// The place (line and column) of single bytes that the scanner passes over
// without a read of their own: a NUL, a line end, a 1Ah. Each read tells
// where it began and where its line began; a byte's place is settled once
// the reads have passed it. A fixed number of bytes is asked for, so the
// memory stays the same whatever the file's length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "check/Finding.h"

namespace kova {

class BytePlaces {
public:
    // The bytes whose places are asked for.
    enum class Mark : std::uint8_t { FirstNul, FirstCrLf, FirstCr, FirstLf, DataEnd };
    static constexpr std::size_t markCount = 5;

    // Asks for the place of the byte at `offset`; a second ask for the same mark is ignored.
    void ask(Mark mark, std::uint64_t offset) noexcept;

    // A read began at `place`, `offset` bytes into the file.
    void readAt(Place place, std::uint64_t offset) noexcept {
        if (offset > nextAsked_) settleBefore(place, offset);
        lastLine_ = place.line;
        lastLineStart_ = offset - (place.column - 1);
    }

    // After the last read: the scanner stands on `line`, which began at `lineStart`.
    void settleAtEnd(std::uint64_t line, std::uint64_t lineStart) noexcept;

    std::optional<Place> placeOf(Mark mark) const noexcept { return places_[static_cast<std::size_t>(mark)]; }

private:
    void settleBefore(Place place, std::uint64_t offset) noexcept;
    void updateNext() noexcept;

    std::array<std::optional<std::uint64_t>, markCount> asked_{};
    std::array<std::optional<Place>, markCount> places_{};
    std::uint64_t nextAsked_ = UINT64_MAX;  // the least offset asked and not yet settled
    std::uint64_t lastLine_ = 1;
    std::uint64_t lastLineStart_ = 0;
};

}  // namespace kova
