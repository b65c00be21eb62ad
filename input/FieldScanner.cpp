#include "input/FieldScanner.h"

#include <array>

#include "common/RunError.h"
#include "input/NumberParse.h"

namespace kova {
namespace {

constexpr unsigned char nul = 0x00;
constexpr unsigned char lineFeed = 0x0A;
constexpr unsigned char carriageReturn = 0x0D;
constexpr unsigned char endOfData = 0x1A;
constexpr unsigned char space = 0x20;
constexpr unsigned char quote = 0x22;
constexpr unsigned char comma = 0x2C;

// What nextByte and peekInPiece give at the data end.
constexpr int dataEnd = -1;

// The bytes that interrupt a run of ordinary characters, one bit for each
// manner of collecting.
constexpr std::uint8_t stopsText = 1;
constexpr std::uint8_t stopsNumber = 2;
constexpr std::uint8_t stopsLine = 4;
constexpr std::uint8_t stopsQuoted = 8;

constexpr std::array<std::uint8_t, 256> stopTable = [] {
    std::array<std::uint8_t, 256> table{};
    table[nul] = stopsText | stopsNumber | stopsLine | stopsQuoted;
    table[endOfData] = stopsText | stopsNumber | stopsLine | stopsQuoted;
    table[carriageReturn] = stopsText | stopsNumber | stopsLine;
    table[lineFeed] = stopsText | stopsNumber | stopsLine;
    table[comma] = stopsText | stopsNumber;
    table[space] = stopsNumber;
    table[quote] = stopsQuoted;
    return table;
}();

// The text item as the reader gets it: leading spaces, tabs and LFs removed;
// then either what follows an opening quote up to the next quote, untrimmed,
// or the rest without its trailing spaces.
std::string_view trimTextItem(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t' || text[first] == '\n')) {
        ++first;
    }
    text.remove_prefix(first);
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
        return text.substr(0, text.find('"'));
    }
    std::size_t length = text.size();
    while (length > 0 && text[length - 1] == ' ') --length;
    return text.substr(0, length);
}

}  // namespace

FieldScanner::FieldScanner(ByteSource& source, LineEnds lineEnds, Places places)
    : source_(source),
      buffer_(std::make_unique<unsigned char[]>(bufferSize)),
      lineEnds_(lineEnds),
      placesEveryItem_(places == Places::EveryItem) {
    text_.reserve(maxTextLength + 1);
}

void FieldScanner::startRead() noexcept {
    text_.clear();
    textHeld_ = false;
    pieceStart_ = noPiece;
    result_ = {};
    resultInBuffer_ = false;
    quoting_ = Quoting::None;
}

void FieldScanner::refill() {
    if (pieceStart_ != noPiece) {
        holdPiece(fill_);
        pieceStart_ = 0;
    } else if (resultInBuffer_) {
        text_.assign(result_);
        result_ = text_;
        resultInBuffer_ = false;
    }
    consumedBefore_ += fill_;
    fill_ = source_.read(reinterpret_cast<char*>(buffer_.get()), bufferSize);
    position_ = 0;
    if (fill_ == 0) ended_ = true;
}

// The next byte, NULs dropped; dataEnd at the physical end or a 1Ah, and from
// then on.
int FieldScanner::nextByte() {
    for (;;) {
        if (ended_) return dataEnd;
        if (position_ == fill_) {
            refill();
            continue;
        }
        const unsigned char byte = buffer_[position_++];
        if (byte == endOfData) {
            ended_ = true;
            return dataEnd;
        }
        if (byte != nul) return byte;
    }
}

// The byte at the position while a piece is collected, not consumed; NULs
// before it are dropped from the piece.
int FieldScanner::peekInPiece() {
    for (;;) {
        if (ended_) return dataEnd;
        if (position_ == fill_) {
            refill();
            continue;
        }
        const unsigned char byte = buffer_[position_];
        if (byte == endOfData) {
            ended_ = true;
            return dataEnd;
        }
        if (byte != nul) return byte;
        dropByte();
    }
}

void FieldScanner::dropByte() {
    holdPiece(position_);
    ++position_;
    pieceStart_ = position_;
}

void FieldScanner::holdPiece(std::size_t end) {
    const std::size_t length = end - pieceStart_;
    if (text_.size() + length > maxTextLength) [[unlikely]] {
        raiseError(ErrorNumber::IllegalFunctionCall);
    }
    text_.append(reinterpret_cast<const char*>(buffer_.get()) + pieceStart_, length);
    textHeld_ = true;
}

// The whole collected text, the piece ending at `end` included.
std::string_view FieldScanner::collected(std::size_t end) {
    std::string_view text;
    if (textHeld_) {
        holdPiece(end);
        text = text_;
        resultInBuffer_ = false;
    } else {
        const std::size_t length = end - pieceStart_;
        if (length > maxTextLength) [[unlikely]] {
            raiseError(ErrorNumber::IllegalFunctionCall);
        }
        text = {reinterpret_cast<const char*>(buffer_.get()) + pieceStart_, length};
        resultInBuffer_ = true;
    }
    pieceStart_ = noPiece;
    return text;
}

void FieldScanner::decideLineEnds(LineEnds met) noexcept {
    if (lineEnds_ == LineEnds::Undecided) lineEnds_ = met;
}

// The read begins at the position: the byte there is its first.
void FieldScanner::markItemStart() noexcept {
    itemLine_ = lineEndsMet_;
    itemOffset_ = consumedBefore_ + position_;
    itemLineStart_ = lineStart_;
}

// The next byte that `stops` names, at the position and not consumed; the
// buffer is refilled and NULs are dropped from the piece on the way; dataEnd
// at the physical end or a 1Ah.
int FieldScanner::nextStop(std::uint8_t stops) {
    for (;;) {
        const unsigned char* const data = buffer_.get();
        const std::size_t fill = fill_;
        std::size_t at = position_;
        while (at != fill && (stopTable[data[at]] & stops) == 0) ++at;
        position_ = at;
        if (at == fill) {
            refill();
            if (ended_) return dataEnd;
            continue;
        }
        const unsigned char byte = data[at];
        if (byte == nul) {
            dropByte();
            continue;
        }
        if (byte == endOfData) {
            ended_ = true;
            return dataEnd;
        }
        return byte;
    }
}

template <FieldScanner::Kind kind>
FieldScanner::Finish FieldScanner::collectUnquoted(std::size_t& end) {
    constexpr std::uint8_t stops = kind == Kind::Text     ? stopsText
                                   : kind == Kind::Number ? stopsNumber
                                                          : stopsLine;
    for (;;) {
        const int byte = nextStop(stops);
        end = position_;
        switch (byte) {
        case dataEnd: return Finish::DataEnd;
        case comma:
            ++position_;
            return Finish::Comma;
        case space:  // ends only a number item
            ++position_;
            return Finish::Space;
        case carriageReturn:
            decideLineEnds(LineEnds::CarriageReturn);
            ++position_;
            countLineEnd();
            return Finish::CarriageReturn;
        default:  // lineFeed
            decideLineEnds(LineEnds::LineFeed);
            if (lineEnds_ == LineEnds::LineFeed) {
                ++position_;
                countLineEnd();
                return Finish::LineFeed;
            }
            if (!followLineFeeds<kind>()) {
                end = position_;
                return Finish::DataEnd;
            }
            break;
        }
    }
}

// A LF where CR ends the lines: dropped from a text item, kept in a number item
// or a line; so is one CR right after it, and collection goes on after that.
// False when the data end comes first.
template <FieldScanner::Kind kind>
bool FieldScanner::followLineFeeds() {
    for (;;) {
        if constexpr (kind == Kind::Text) {
            dropByte();
        } else {
            ++position_;
        }
        const int next = peekInPiece();
        if (next == dataEnd) return false;
        if (next == lineFeed) continue;
        if (next == carriageReturn) {
            if constexpr (kind == Kind::Line) {
                ++position_;
            } else {
                dropByte();
            }
        }
        return true;
    }
}

FieldScanner::Finish FieldScanner::collectQuoted(std::size_t& end) {
    const int byte = nextStop(stopsQuoted);
    end = position_;
    if (byte == dataEnd) return Finish::DataEnd;
    ++position_;  // the closing quote, not collected
    return Finish::Quote;
}

void FieldScanner::finishItem(Finish finish) {
    switch (finish) {
    case Finish::CarriageReturn: finishLineEnd(); break;
    case Finish::Space:
    case Finish::Quote: finishAfterTerminator(); break;
    case Finish::Comma:
    case Finish::LineFeed:
    case Finish::DataEnd: break;
    }
}

// After a CR: one LF is taken along; any other byte begins the next read.
void FieldScanner::finishLineEnd() {
    const int next = nextByte();
    if (next == lineFeed) {
        lineStart_ = consumedBefore_ + position_;
    } else if (next != dataEnd) {
        pushBack();
    }
}

// After a closing quote, or the space that ended a number item: spaces are
// skipped; a comma or a line end is taken; any other byte begins the next item.
void FieldScanner::finishAfterTerminator() {
    int next = nextByte();
    while (next == space) next = nextByte();
    switch (next) {
    case dataEnd:
    case comma: return;
    case carriageReturn:
        decideLineEnds(LineEnds::CarriageReturn);
        countLineEnd();
        finishLineEnd();
        return;
    case lineFeed:
        decideLineEnds(LineEnds::LineFeed);
        if (lineEnds_ == LineEnds::LineFeed) {
            countLineEnd();
            return;
        }
        pushBack();
        return;
    default: pushBack(); return;
    }
}

// The common item, unquoted, its first byte an ordinary one and its comma or
// CR LF in the buffer, read in one pass; false, with nothing consumed, for
// any other, which the general collection then reads.
bool FieldScanner::readPlainTextItem() {
    if (ended_) return false;
    const unsigned char* const data = buffer_.get();
    const std::size_t start = position_;
    if (start == fill_) return false;
    const unsigned char first = data[start];
    if ((stopTable[first] & stopsText) != 0 || first == space || first == quote) return false;
    std::size_t at = start + 1;
    while (at != fill_ && (stopTable[data[at]] & stopsText) == 0) ++at;
    // An item beyond the string storage is the general collection's to refuse.
    if (at == fill_ || at - start > maxTextLength) return false;
    std::size_t next;
    if (data[at] == comma) {
        next = at + 1;
    } else if (data[at] == carriageReturn && at + 1 != fill_ && data[at + 1] == lineFeed) {
        decideLineEnds(LineEnds::CarriageReturn);
        next = at + 2;
    } else {
        return false;
    }
    startRead();
    if (placesEveryItem_) markItemStart();
    result_ = trimTextItem({reinterpret_cast<const char*>(data) + start, at - start});
    resultInBuffer_ = true;
    position_ = next;
    if (next == at + 2) countLineEnd();
    return true;
}

std::string_view FieldScanner::readTextItemView() {
    if (readPlainTextItem()) return result_;
    startRead();
    int byte = nextByte();
    while (byte == space) byte = nextByte();
    if (byte == dataEnd) {
        markItemStart();
        raiseError(ErrorNumber::InputPastEndOfFile);
    }
    --position_;
    markItemStart();
    ++position_;
    std::size_t end = 0;
    Finish finish;
    if (byte == quote) {
        pieceStart_ = position_ - 1;  // the opening quote is collected
        finish = collectQuoted(end);
        quoting_ = finish == Finish::Quote ? Quoting::Closed : Quoting::Open;
    } else {
        pushBack();
        pieceStart_ = position_;
        finish = collectUnquoted<Kind::Text>(end);
    }
    result_ = trimTextItem(collected(end));
    finishItem(finish);
    return result_;
}

float FieldScanner::readNumberItem() {
    startRead();
    int byte = nextByte();
    while (byte == space) byte = nextByte();
    if (byte == dataEnd) {
        markItemStart();
        raiseError(ErrorNumber::InputPastEndOfFile);
    }
    pushBack();
    markItemStart();
    pieceStart_ = position_;
    std::size_t end = 0;
    const Finish finish = collectUnquoted<Kind::Number>(end);
    result_ = collected(end);
    finishItem(finish);
    return parseSingle(result_);
}

std::string_view FieldScanner::readLineView() {
    startRead();
    if (nextByte() == dataEnd) {
        markItemStart();
        raiseError(ErrorNumber::InputPastEndOfFile);
    }
    pushBack();
    markItemStart();
    pieceStart_ = position_;
    std::size_t end = 0;
    const Finish finish = collectUnquoted<Kind::Line>(end);
    result_ = collected(end);
    finishItem(finish);
    return result_;
}

bool FieldScanner::atEnd() {
    if (nextByte() == dataEnd) return true;
    pushBack();
    return false;
}

}  // namespace kova
