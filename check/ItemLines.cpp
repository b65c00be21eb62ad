/*
 * Counts the items on each line and tells how a wrong count moves the records after it.
 * countTextItems splits raw text, headingLine judges the site header, and countLine judges one
 * line by count_ and updates shift_, the running offset between lines and records. finish handles
 * a last line whose count is still pending.
 */
#include "check/ItemLines.h"

#include <string>

#include "check/Wording.h"

namespace kova {

// Empty text is one item, and a trailing comma starts another, so "a," has two. A comma inside
// quotes does not split, and an unclosed quote takes the rest of the text as one item.
std::size_t countTextItems(std::string_view text) noexcept {
    std::size_t count = 0;
    std::size_t at = 0;
    for (;;) {
        ++count;
        while (at < text.size() && text[at] == ' ') ++at;
        if (at < text.size() && text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            if (close == std::string_view::npos) return count;
            at = close + 1;
            while (at < text.size() && text[at] == ' ') ++at;
            if (at == text.size()) return count;
            // The comma is optional after a closing quote: in "a" b the b starts a second item.
            if (text[at] == ',') ++at;
            continue;
        }
        const std::size_t comma = text.find(',', at);
        if (comma == std::string_view::npos) return count;
        at = comma + 1;
    }
}

void ItemLines::headingLine(Place place, std::string_view text) {
    std::uint64_t items = headerItemsOnFirstLine_;
    if (place.line == 1) {
        items += countTextItems(text);
        headingReadAsRecord_ = true;
    }
    if (items == itemsPerLine) return;
    const Place where = place.line == 1 ? place : Place{1, 1};
    sink_.add(FindingCode::ItemsPerLine, where, [&] {
        std::string message = "the site header has " + counted(items, "item", "items") + " on its line, not 8: ";
        if (items > itemsPerLine) {
            message += "the items after the eighth are skipped as the heading line, and line 2, the heading line, "
                       "is read as the first record";
        } else {
            message += "the run takes the other " + std::to_string(itemsPerLine - items) +
                       " from the next line";
            // The site's values end with the meridian, the fifth item, so a header line with five
            // items already holds them.
            message += items >= 5 ? " (they play no part)" : ", so the site's values are wrong";
        }
        return message;
    });
}

void ItemLines::countLine() {
    if (count_ == itemsPerLine) return;
    // Adding 8 * 8 changes no remainder and keeps the sum from falling below zero. From step 0 a
    // line of 7 gives 63 % 8 = 7, and a line of 9 after it gives 72 % 8 = 0, in step again.
    shift_ = (shift_ + count_ + itemsPerLine * itemsPerLine - itemsPerLine) % itemsPerLine;
    everOutOfStep_ = everOutOfStep_ || shift_ != 0;
    const std::uint64_t items = count_;
    const bool empty = items == 1 && lastItemEmpty_;
    const bool backInStep = shift_ == 0;
    sink_.add(FindingCode::ItemsPerLine, Place{line_, 1}, [&] {
        std::string message;
        if (empty) {
            message = "an empty line is one empty item to the run";
        } else {
            message = "the line has " + counted(items, "item", "items") + ", not 8";
            message += items < itemsPerLine ? ": the record takes its next item from the next line"
                                            : ": the items after the eighth begin the next record";
        }
        message += backInStep ? ", and the records after it are back in step"
                              : ", and every record after it is read out of step";
        return message;
    });
}

void ItemLines::finish(bool lastRecordCutShort) {
    if (count_ == 0) return;
    // A last record cut short gets no item finding here if it began its own line; if it began
    // within a line, that line is still counted.
    if (lastRecordCutShort && recordStartsLine_) return;
    countLine();
    count_ = 0;
}

}  // namespace kova
