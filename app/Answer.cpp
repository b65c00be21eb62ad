/*
 * Narrows a view of the typed line step by step and copies out only the part that is the answer.
 */
#include "app/Answer.h"

namespace kova {

std::optional<std::string> takeAnswer(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ');
    // A blank line gives an empty answer, not a refusal.
    if (start == std::string_view::npos) return std::string{};
    line.remove_prefix(start);

    if (line.front() == '"') {
        line.remove_prefix(1);
        const std::size_t close = line.find('"');
        if (close == std::string_view::npos) return std::string(line);
        if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
        return std::string(line.substr(0, close));
    }

    const std::size_t comma = line.find(',');
    if (comma != std::string_view::npos) return std::nullopt;
    // The first character is no blank here, so the search always succeeds and last + 1 cannot
    // wrap.
    const std::size_t last = line.find_last_not_of(' ');
    return std::string(line.substr(0, last + 1));
}

}  // namespace kova
