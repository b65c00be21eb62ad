// The items the run reads, counted line by line.
//
// The run reads by item count, not by line, so a line with other than eight
// items shifts every record after it. The lines are the scanner's own (an
// item whose line differs from the one before begins a new line), so they are
// the lines the run sees: a CR LF, a CR, or in a LF file a LF, outside quotes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "check/FindingSink.h"

namespace kova {

// The items of a line of text read as text items: commas outside quotes part
// them; a quoted item ends at its closing quote, and what follows that begins
// the next item. An empty text is one empty item.
std::size_t countTextItems(std::string_view text) noexcept;

class ItemLines {
public:
    static constexpr std::size_t itemsPerLine = 8;

    explicit ItemLines(FindingSink& sink) : sink_(sink) {}

    // A site header item read, on `line`.
    void headerItem(std::uint64_t line) noexcept {
        if (line == 1) ++headerItemsOnFirstLine_;
    }
    // The heading line read, from `place`: when it began on line 1, its text is
    // the rest of the header's line. Says the header line's count.
    void headingLine(Place place, std::string_view text);
    // True when line 2, the heading line, is read as the first record.
    bool headingReadAsRecord() const noexcept { return headingReadAsRecord_; }

    // A record item read at `place`; `field` counts from 0 within the record.
    void recordItem(Place place, std::size_t field, bool empty) noexcept {
        if (place.line != line_) startLine(place.line);
        if (field == 0) {
            recordLine_ = place.line;
            recordStartsLine_ = count_ == 0;
            recordOnOneLine_ = true;
        } else if (place.line != recordLine_) {
            recordOnOneLine_ = false;
        }
        lastItemEmpty_ = empty;
        ++count_;
    }

    // True once a line has put the records out of step: from then on a line
    // of 8 items may be no record of its own.
    bool everOutOfStep() const noexcept { return everOutOfStep_; }

    // True when the last record is a line of its own: its first item begins
    // a line and all eight are on it.
    bool recordAligned() const noexcept { return recordStartsLine_ && recordOnOneLine_; }

    // At the end of the data: the last line is counted, unless it is all the
    // beginning of a record that the data end cut short (the run's error there
    // says so).
    void finish(bool lastRecordCutShort);

private:
    void startLine(std::uint64_t line) noexcept {
        if (count_ != 0) countLine();
        line_ = line;
        count_ = 0;
    }
    void countLine();

    FindingSink& sink_;
    std::uint64_t headerItemsOnFirstLine_ = 0;
    bool headingReadAsRecord_ = false;

    std::uint64_t line_ = 0;   // the line being counted
    std::uint64_t count_ = 0;  // its items so far
    bool lastItemEmpty_ = false;
    std::uint64_t shift_ = 0;  // items out of step after the lines counted so far, modulo 8
    bool everOutOfStep_ = false;

    std::uint64_t recordLine_ = 0;
    bool recordStartsLine_ = false;
    bool recordOnOneLine_ = false;
};

}  // namespace kova
