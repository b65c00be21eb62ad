/*
 * Decides whether a CSV field needs quotes, and appends it to a row with inner quotes doubled.
 */
#include "tidy/CsvField.h"

namespace kova {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool csvNeedsQuotes(std::string_view field) noexcept {
    // Must come first: front() and back() need at least one character.
    if (field.empty()) return false;
    if (isBlank(field.front()) || isBlank(field.back())) return true;
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

void appendCsvField(std::string& row, std::string_view field) {
    if (!csvNeedsQuotes(field)) {
        row.append(field);
        return;
    }
    row.push_back('"');
    // Each pass copies through the next quote, adds its twin and drops that part: a"b gives a""
    // and leaves b.
    for (std::size_t quote; (quote = field.find('"')) != std::string_view::npos;) {
        row.append(field.substr(0, quote + 1));
        row.push_back('"');
        field.remove_prefix(quote + 1);
    }
    row.append(field);
    row.push_back('"');
}

}  // namespace kova
