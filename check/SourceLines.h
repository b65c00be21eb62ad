// The text of the lines a report shows under its findings, read again from
// the file once its check is done (the places come from the check; this is
// only what is shown). Lines are counted as an editor counts them, as the
// places are; a line is kept up to its first 200 bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kova {

struct SourceLines {
    static constexpr std::size_t longestKept = 200;
    std::map<std::uint64_t, std::string> texts;

    const std::string* find(std::uint64_t line) const {
        const auto at = texts.find(line);
        return at == texts.end() ? nullptr : &at->second;
    }
};

// The lines of `wanted` of the file; a file that cannot be read gives none.
SourceLines readSourceLines(const std::string& path, std::vector<std::uint64_t> wanted);

}  // namespace kova
