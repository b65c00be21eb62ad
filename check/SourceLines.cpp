/*
 * Reads the file once in blocks and gathers the text of the wanted lines, walking the sorted line
 * numbers and the file together; an empty or unreadable request gives an empty result.
 */
#include "check/SourceLines.h"

#include <algorithm>
#include <fstream>

namespace kova {

SourceLines readSourceLines(const std::string& path, std::vector<std::uint64_t> wanted) {
    SourceLines lines;
    if (wanted.empty()) return lines;
    std::sort(wanted.begin(), wanted.end());
    std::ifstream in(path, std::ios::binary);
    if (!in) return lines;
    std::uint64_t line = 1;
    std::size_t next = 0;  // the next wanted line's index
    std::string* text = nullptr;
    // Numbers already behind are skipped, so duplicates and a 0 do no harm. An empty wanted line
    // still gets its entry. Once the last wanted line has ended, `next` reaches the end and
    // reading stops.
    const auto startLine = [&] {
        while (next < wanted.size() && wanted[next] < line) ++next;
        text = next < wanted.size() && wanted[next] == line ? &lines.texts[line] : nullptr;
    };
    startLine();
    char buffer[65536];
    // Kept across blocks, since a CR LF pair may be split between two.
    bool carriageReturn = false;
    while (next < wanted.size()) {
        in.read(buffer, sizeof buffer);
        const auto count = static_cast<std::size_t>(in.gcount());
        if (count == 0) break;
        for (std::size_t at = 0; at < count && next < wanted.size(); ++at) {
            const char c = buffer[at];
            if (carriageReturn) {
                carriageReturn = false;
                if (c == '\n') continue;  // the LF of a CR LF
            }
            if (c == '\r' || c == '\n') {
                carriageReturn = c == '\r';
                ++line;
                startLine();
                continue;
            }
            if (text != nullptr && text->size() < SourceLines::longestKept) *text += c;
        }
    }
    return lines;
}

}  // namespace kova
