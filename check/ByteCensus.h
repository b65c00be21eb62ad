// The weather file's bytes handed on to the scanner unchanged, with a count
// taken on the way of what the scanner passes over in silence: NUL bytes,
// which it drops; the first 1Ah byte, at which the data end; and the kinds
// of line end met (CR LF, CR alone, LF alone), of which the first decides
// how the whole file is read. Only bytes before the first 1Ah are counted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "check/Finding.h"
#include "input/ByteSource.h"

namespace kova {

class ByteCensus final : public ByteSource {
public:
    enum class LineEnd : std::uint8_t { CrLf, Cr, Lf };
    static constexpr std::size_t lineEndKinds = 3;

    struct Tally {
        std::uint64_t count = 0;
        std::uint64_t first = 0;  // the file offset of the first, when count > 0
    };

    explicit ByteCensus(ByteSource& source) : source_(source) {}

    std::size_t read(char* buffer, std::size_t capacity) override;

    // Reads, and counts, whatever the scanner left unread, so that the
    // whole length of the file is known.
    void readToEnd();

    // The place of the byte at `offset` as an editor counts lines (every LF,
    // CR LF and lone CR ends one); the offsets asked must not go back, and
    // must be of bytes handed on already.
    Place editorPlaceOf(std::uint64_t offset);
    // No more places will be asked (the line ends still to come are not kept).
    void stopFollowingLines() noexcept {
        followLines_ = false;
        lineStarts_.clear();
    }

    // The bytes handed on so far (all of them after readToEnd).
    std::uint64_t bytesSeen() const noexcept { return seen_; }
    // The file offset of the first 1Ah, when one has been seen.
    std::optional<std::uint64_t> dataEndMark() const noexcept { return dataEndMark_; }
    const Tally& nulBytes() const noexcept { return nuls_; }
    // A CR is counted when the byte after it is known (or the data end).
    const Tally& lineEnds(LineEnd kind) const noexcept { return lineEnds_[static_cast<std::size_t>(kind)]; }

private:
    void take(const unsigned char* bytes, std::size_t count);
    void settleCarriageReturn(bool lineFeedFollows) noexcept;
    static void tally(Tally& tally, std::uint64_t offset) noexcept;

    ByteSource& source_;
    std::uint64_t seen_ = 0;
    std::optional<std::uint64_t> dataEndMark_;
    Tally nuls_;
    std::array<Tally, lineEndKinds> lineEnds_{};
    std::optional<std::uint64_t> openCarriageReturn_;  // a CR whose next byte is not yet seen

    void lineStartsAt(std::uint64_t offset) {
        if (followLines_) lineStarts_.push_back(offset);
    }
    // Where the editor's lines begin, of the bytes handed on and not yet asked about.
    std::deque<std::uint64_t> lineStarts_;
    bool followLines_ = true;
    std::uint64_t editorLine_ = 1;
    std::uint64_t editorLineStart_ = 0;
};

}  // namespace kova
