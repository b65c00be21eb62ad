/*
 * Cuts a byte stream into lines and a line into fields, copying text only where a view will not
 * do. CsvLines searches one buffer and hands out views into it; splitCsvRow then fills a CsvRow
 * with views of that line, or with the row's own copies where a field was quoted. A line and the
 * row split from it must therefore be used before the next line is asked for, since a refill moves
 * the buffer's bytes.
 */
#include "input/layout/CsvRows.h"

#include <cstring>

namespace kova {

namespace {

constexpr std::size_t readSize = 1 << 16;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

constexpr bool isBlank(char c) noexcept { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view trimBlanks(std::string_view text) noexcept {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool CsvLines::refill() {
    if (atEnd_) return false;
    // The bytes before start_ belong to lines already handed out and are dropped. The unfinished
    // line moves to the front, and the new bytes are read in behind it.
    buffer_.erase(0, start_);
    start_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + readSize);
    const std::size_t count = source_.read(buffer_.data() + kept, readSize);
    buffer_.resize(kept + count);
    if (count == 0) atEnd_ = true;
    return count != 0;
}

bool CsvLines::next(std::string_view& line) {
    std::size_t searched = start_;
    for (;;) {
        // A CR ends its line at once, as the byte after it may not be read yet. The LF of a CR LF
        // is skipped here, once the buffer holds it; otherwise it would be handed out as an empty
        // line.
        if (afterCr_ && start_ < buffer_.size()) {
            afterCr_ = false;
            if (buffer_[start_] == '\n') ++start_;
            searched = start_;
        }
        const char* begin = buffer_.data() + searched;
        const std::size_t left = buffer_.size() - searched;
        // The first LF, then a CR before it: each byte looked at once.
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', left));
        const std::size_t beforeLf = lf ? static_cast<std::size_t>(lf - begin) : left;
        const char* cr = static_cast<const char*>(std::memchr(begin, '\r', beforeLf));
        const char* end = cr ? cr : lf;
        if (end) {
            const std::size_t endAt = static_cast<std::size_t>(end - buffer_.data());
            line = std::string_view(buffer_).substr(start_, endAt - start_);
            start_ = endAt + 1;
            afterCr_ = *end == '\r';
            break;
        }
        searched = buffer_.size();
        // refill moves the line's start to 0, so the length already searched is kept as an offset
        // from it and the search goes on from there.
        const std::size_t offset = searched - start_;
        if (!refill()) {
            if (start_ == buffer_.size()) return false;
            line = std::string_view(buffer_).substr(start_);
            start_ = buffer_.size();
            break;
        }
        searched = start_ + offset;
    }
    if (++lineNumber_ == 1 && line.starts_with(byteOrderMark)) line.remove_prefix(byteOrderMark.size());
    return true;
}

void CsvRow::addOwned(std::string_view text, std::uint32_t column) {
    // clear resets only the count of texts in use, so the strings of earlier rows are taken again
    // before a new one is made.
    if (quotedUsed_ == quoted_.size()) quoted_.emplace_back();
    std::string& kept = quoted_[quotedUsed_++];
    kept.assign(text);
    add(kept, column);
}

std::optional<CsvFault> splitCsvRow(std::string_view line, std::uint64_t lineNumber, char delimiter, CsvRow& row) {
    row.clear(lineNumber);
    std::size_t at = 0;
    std::string unquoted;
    for (;;) {
        const std::size_t fieldStart = at;
        std::size_t first = at;
        while (first < line.size() && isBlank(line[first])) ++first;
        if (first < line.size() && line[first] == '"') {
            unquoted.clear();
            std::size_t i = first + 1;
            for (;;) {
                if (i == line.size()) {
                    return CsvFault{static_cast<std::uint32_t>(first + 1), "the quote opened here is not closed on its line"};
                }
                if (line[i] == '"') {
                    // A doubled quote gives one quote and the field goes on: "a""b" reads as a"b.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        unquoted.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                unquoted.push_back(line[i++]);
            }
            while (i < line.size() && isBlank(line[i])) ++i;
            if (i < line.size() && line[i] != delimiter) {
                return CsvFault{static_cast<std::uint32_t>(i + 1), "text after the closing quote of a field"};
            }
            row.addOwned(unquoted, static_cast<std::uint32_t>(fieldStart + 1));
            at = i;
        } else {
            const std::size_t end = line.find(delimiter, at);
            const std::size_t stop = end == std::string_view::npos ? line.size() : end;
            row.add(line.substr(at, stop - at), static_cast<std::uint32_t>(fieldStart + 1));
            at = stop;
        }
        // A delimiter that ends the line leads to one more pass, which adds an empty field: with a
        // comma, "a," has two fields. An empty line has one.
        if (at == line.size()) return std::nullopt;
        ++at;  // the delimiter
    }
}

bool isBlankRow(std::string_view line, char delimiter) noexcept {
    for (const char c : line) {
        if (!isBlank(c) && c != delimiter) return false;
    }
    return true;
}

}  // namespace kova
