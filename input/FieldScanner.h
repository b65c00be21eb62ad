// Reads a weather file one comma-separated item, or one line, at a time.
//
// A text item skips leading spaces, may be quoted, and ends at a comma, a line
// end or the data end; a number item also ends at a space, and its text goes
// through NumberParse; a line ends only at a line end or the data end. A line
// end ends an item exactly like a comma does, so the scanner keeps no count of
// items per line.
//
// The data end is the physical end or the first byte 1Ah, whichever comes
// first; NUL bytes are dropped wherever they stand. The first CR or LF met
// outside a quoted item decides the kind of line end for the whole file:
//   - CR first: a CR ends a line and takes one LF after it along; a LF alone
//     ends nothing (it is dropped from a text item, kept in a number item or a
//     line, and a CR right after it is dropped or kept likewise);
//   - LF first: a LF outside a quoted item is a whole line end on its own and
//     takes nothing after it along; a CR keeps the meaning it has above.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "input/ByteSource.h"

namespace kova {

class FieldScanner {
public:
    enum class LineEnds : std::uint8_t { Undecided, CarriageReturn, LineFeed };
    // How the last text item was written: unquoted, or quoted with its
    // closing quote found, or quoted with the data end before any closing quote.
    enum class Quoting : std::uint8_t { None, Closed, Open };

    // The longest item or line the string storage holds, counted as collected
    // (the opening quote of a quoted item counts); one more raises 5.
    static constexpr std::size_t maxTextLength = 32767;
    // The bytes asked of the source at each refill.
    static constexpr std::size_t bufferSize = 65536;

    // What the scanner notes of each read: the place of every item, or only
    // the line ends met (the place of a text item read in one pass is then
    // not noted, and itemLine/itemColumn tell the last item read otherwise).
    enum class Places : std::uint8_t { EveryItem, LineEndsOnly };

    // `lineEnds`: the kind of line end already decided, for a scanner that
    // begins part way through a file.
    explicit FieldScanner(ByteSource& source, LineEnds lineEnds = LineEnds::Undecided,
                          Places places = Places::EveryItem);
    FieldScanner(const FieldScanner&) = delete;
    FieldScanner& operator=(const FieldScanner&) = delete;

    // Each read raises 62 when no byte (for an item: nothing but spaces) is
    // left before the data end. The views stay valid until the next read.
    std::string_view readTextItemView();
    std::string_view readLineView();
    std::string readTextItem() { return std::string(readTextItemView()); }
    std::string readLine() { return std::string(readLineView()); }
    float readNumberItem();

    // True when the data end comes before any further byte; consumes nothing.
    bool atEnd();

    LineEnds lineEnds() const noexcept { return lineEnds_; }
    // Where the bytes come from.
    ByteSource& source() const noexcept { return source_; }

    // Where the last read began: its line, counted from 1 by the scanner's own
    // line ends (so a CR LF, a CR, or in a LF file a LF outside quotes, ends a
    // line; a line end inside quotes does not), and its column, the byte
    // offset from the start of that line counted from 1. For an item, the
    // first byte after its leading spaces; for a read that found the data
    // end, the place of the end.
    std::uint64_t itemLine() const noexcept { return itemLine_ + 1; }
    std::uint64_t itemColumn() const noexcept { return itemOffset_ - itemLineStart_ + 1; }
    // The byte offset in the file at which the last read began, counted from 0.
    std::uint64_t itemOffset() const noexcept { return itemOffset_; }
    // The text of the last read, as collected; valid until the next read,
    // also when its conversion raised.
    std::string_view lastText() const noexcept { return result_; }
    // The line ends met so far, and the bytes consumed so far (NULs included).
    std::uint64_t lineEndsMet() const noexcept { return lineEndsMet_; }
    std::uint64_t offset() const noexcept { return consumedBefore_ + position_; }
    // The file offset at which the line the scanner stands in began.
    std::uint64_t lineStartOffset() const noexcept { return lineStart_; }
    Quoting lastQuoting() const noexcept { return quoting_; }

private:
    enum class Kind : std::uint8_t { Text, Number, Line };
    enum class Finish : std::uint8_t { Comma, CarriageReturn, LineFeed, DataEnd, Space, Quote };
    static constexpr std::size_t noPiece = static_cast<std::size_t>(-1);

    void startRead() noexcept;
    bool readPlainTextItem();
    void refill();
    int nextByte();
    void pushBack() noexcept { --position_; }
    int peekInPiece();
    int nextStop(std::uint8_t stops);
    void dropByte();
    void holdPiece(std::size_t end);
    std::string_view collected(std::size_t end);
    void decideLineEnds(LineEnds met) noexcept;
    void markItemStart() noexcept;
    // A line end ends at the position (after its CR, or its LF).
    void countLineEnd() noexcept {
        ++lineEndsMet_;
        lineStart_ = consumedBefore_ + position_;
    }

    template <Kind kind>
    Finish collectUnquoted(std::size_t& end);
    template <Kind kind>
    bool followLineFeeds();
    Finish collectQuoted(std::size_t& end);

    void finishItem(Finish finish);
    void finishLineEnd();
    void finishAfterTerminator();

    ByteSource& source_;
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t fill_ = 0;
    bool ended_ = false;
    LineEnds lineEnds_ = LineEnds::Undecided;
    const bool placesEveryItem_;
    Quoting quoting_ = Quoting::None;

    // Where the reads stand in the file.
    std::uint64_t consumedBefore_ = 0;  // the file offset of buffer_[0]
    std::uint64_t lineEndsMet_ = 0;
    std::uint64_t lineStart_ = 0;       // the file offset at which the current line begins
    std::uint64_t itemLine_ = 0;
    std::uint64_t itemOffset_ = 0;
    std::uint64_t itemLineStart_ = 0;

    // The text being collected: one piece of the buffer from pieceStart_ on,
    // moved into text_ as soon as a byte is dropped or the buffer refilled.
    std::size_t pieceStart_ = noPiece;
    bool textHeld_ = false;
    std::string text_;

    // The last read's result; copied into text_ before a refill overwrites it.
    std::string_view result_;
    bool resultInBuffer_ = false;
};

}  // namespace kova
