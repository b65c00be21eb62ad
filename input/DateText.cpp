/*
 * Pads a date field on the left, then cuts it from the left to a fixed width.
 */
#include "input/DateText.h"

namespace kova {

void formDateText(std::string_view rawDate, std::string& dateText) {
    constexpr std::size_t width = 11;
    std::size_t length = rawDate.size();
    while (length > 0 && rawDate[length - 1] == ' ') --length;
    dateText.assign(5, ' ');
    dateText.append(rawDate.substr(0, length));
    // 8 characters make 13, so 2 padding spaces go; 3 make 8 and stay uncut.
    if (dateText.size() > width) dateText.erase(0, dateText.size() - width);
}

}  // namespace kova
