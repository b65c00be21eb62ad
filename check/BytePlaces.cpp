/*
 * Gives asked byte offsets a line and column by comparing them with where the reads and their
 * lines begin. An offset waits until a read starts beyond it or the end is reached, and the least
 * waiting offset is kept so that most reads cost one comparison.
 */
#include "check/BytePlaces.h"

namespace kova {

void BytePlaces::ask(Mark mark, std::uint64_t offset) noexcept {
    const std::size_t index = static_cast<std::size_t>(mark);
    if (asked_[index] || places_[index]) return;
    asked_[index] = offset;
    if (offset < nextAsked_) nextAsked_ = offset;
}

void BytePlaces::updateNext() noexcept {
    nextAsked_ = UINT64_MAX;
    for (const auto& asked : asked_) {
        if (asked && *asked < nextAsked_) nextAsked_ = *asked;
    }
}

// Bytes before this read are on its line from its line's start on, else on
// the line of the read before.
void BytePlaces::settleBefore(Place place, std::uint64_t offset) noexcept {
    // Columns count from 1: a read at offset 50 in column 11 has its line start at 40, and an
    // asked byte at 45 gets column 6.
    const std::uint64_t lineStart = offset - (place.column - 1);
    for (std::size_t index = 0; index < markCount; ++index) {
        const auto& asked = asked_[index];
        if (!asked || *asked >= offset) continue;
        if (*asked >= lineStart) {
            places_[index] = Place{place.line, *asked - lineStart + 1};
        } else {
            // The last line is still that of the read before, because readAt updates it only after
            // this call.
            places_[index] = Place{lastLine_, *asked >= lastLineStart_ ? *asked - lastLineStart_ + 1 : 1};
        }
        asked_[index].reset();
    }
    updateNext();
}

void BytePlaces::settleAtEnd(std::uint64_t line, std::uint64_t lineStart) noexcept {
    for (std::size_t index = 0; index < markCount; ++index) {
        const auto& asked = asked_[index];
        if (!asked) continue;
        if (*asked >= lineStart) {
            places_[index] = Place{line, *asked - lineStart + 1};
        } else {
            places_[index] = Place{lastLine_, *asked >= lastLineStart_ ? *asked - lastLineStart_ + 1 : 1};
        }
        asked_[index].reset();
    }
    nextAsked_ = UINT64_MAX;
}

}  // namespace kova
