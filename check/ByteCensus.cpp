/*
 * Counts NULs and line ends while the bytes pass from the source to the reader, and stops counting
 * at the first 1Ah. A CR at the end of one piece is carried over to the next, since only the byte
 * after it tells CR from CR LF. Line starts are queued on the way and used up from the front when
 * a place is asked for, which is why the offsets asked can only go forward.
 */
#include "check/ByteCensus.h"

#include <vector>

namespace kova {
namespace {

constexpr unsigned char nul = 0x00;
constexpr unsigned char lineFeed = 0x0A;
constexpr unsigned char carriageReturn = 0x0D;
constexpr unsigned char endOfData = 0x1A;

constexpr std::array<bool, 256> noticed = [] {
    std::array<bool, 256> table{};
    table[nul] = table[lineFeed] = table[carriageReturn] = table[endOfData] = true;
    return table;
}();

}  // namespace

void ByteCensus::tally(Tally& tally, std::uint64_t offset) noexcept {
    if (tally.count++ == 0) tally.first = offset;
}

void ByteCensus::settleCarriageReturn(bool lineFeedFollows) noexcept {
    if (!openCarriageReturn_) return;
    tally(lineEnds_[static_cast<std::size_t>(lineFeedFollows ? LineEnd::CrLf : LineEnd::Cr)],
          *openCarriageReturn_);
    // With the CR at offset 9, the next line starts at 11 if an LF follows and at 10 if not.
    lineStartsAt(*openCarriageReturn_ + (lineFeedFollows ? 2 : 1));
    openCarriageReturn_.reset();
}

std::size_t ByteCensus::read(char* buffer, std::size_t capacity) {
    const std::size_t count = source_.read(buffer, capacity);
    take(reinterpret_cast<const unsigned char*>(buffer), count);
    return count;
}

void ByteCensus::take(const unsigned char* bytes, std::size_t count) {
    const std::uint64_t base = seen_;
    // Advances even after the 1Ah, so the length covers the whole file although the tallies have
    // stopped.
    seen_ += count;
    if (dataEndMark_) return;
    std::size_t at = 0;
    // A CR that ended the last piece is settled by this piece's first byte.
    if (openCarriageReturn_) {
        // A count of 0 means that nothing follows, so a CR still open is then settled as a lone
        // one.
        const bool lineFeedFollows = count > 0 && bytes[0] == lineFeed;
        settleCarriageReturn(lineFeedFollows);
        // This LF was counted with its CR and must not be counted again as a line end of its own.
        if (lineFeedFollows) at = 1;
    }
    for (; at < count; ++at) {
        while (at < count && !noticed[bytes[at]]) ++at;
        if (at == count) break;
        const std::uint64_t offset = base + at;
        switch (bytes[at]) {
        case nul: tally(nuls_, offset); break;
        case lineFeed:
            tally(lineEnds_[static_cast<std::size_t>(LineEnd::Lf)], offset);
            lineStartsAt(offset + 1);
            break;
        case carriageReturn:
            if (at + 1 == count) {
                openCarriageReturn_ = offset;
            } else if (bytes[at + 1] == lineFeed) {
                tally(lineEnds_[static_cast<std::size_t>(LineEnd::CrLf)], offset);
                lineStartsAt(offset + 2);
                ++at;
            } else {
                tally(lineEnds_[static_cast<std::size_t>(LineEnd::Cr)], offset);
                lineStartsAt(offset + 1);
            }
            break;
        default:  // endOfData
            dataEndMark_ = offset;
            return;
        }
    }
}

Place ByteCensus::editorPlaceOf(std::uint64_t offset) {
    while (!lineStarts_.empty() && lineStarts_.front() <= offset) {
        ++editorLine_;
        editorLineStart_ = lineStarts_.front();
        lineStarts_.pop_front();
    }
    return Place{editorLine_, offset - editorLineStart_ + 1};
}

void ByteCensus::readToEnd() {
    std::vector<char> buffer(65536);
    // The last read, which gives 0, also settles a CR that ended the file.
    while (read(buffer.data(), buffer.size()) != 0) {
    }
}

}  // namespace kova
