// How the charts and the network page name a run's evapotranspiration in
// words: by its column's heading where room is short ("ETo", "ETr"), and
// where there is room with the tall reference's surface said beside it,
// "ETr (tall reference)", so that no reader takes it for the grass's ETo.
#pragma once

#include <string>
#include <string_view>

#include "common/Reference.h"
#include "report/ConstantText.h"
#include "report/OutputColumns.h"

namespace kova {

struct ReferenceWords {
    std::string_view heading;  // "ETo", "ETr": a table's heading, an axis with little room
    std::string_view surface;  // "", "tall reference": said beside the heading where there is room
    std::string_view name;     // "ETo", "ETr (tall reference)": in titles and sentences
};

namespace reference_words {
inline constexpr std::string_view tallSurface = "tall reference";
inline constexpr std::string_view shortHeading = dayColumns[columnIndex(dayColumns, columns::etoName)].heading;
inline constexpr std::string_view tallHeading = tallDayColumns[columnIndex(tallDayColumns, columns::etrName)].heading;
}  // namespace reference_words

inline constexpr ReferenceWords shortReferenceWords{reference_words::shortHeading, {}, reference_words::shortHeading};
inline constexpr ReferenceWords tallReferenceWords{
    reference_words::tallHeading, reference_words::tallSurface, joinedText<[] {
        return std::array<std::string_view, 4>{reference_words::tallHeading, " (", reference_words::tallSurface, ")"};
    }>};

constexpr const ReferenceWords& referenceWords(Reference reference) noexcept {
    return reference == Reference::Tall ? tallReferenceWords : shortReferenceWords;
}

// The quantity with what a label says of it in parentheses: "ETo (mm/day)",
// or "ETr (tall reference, mm/day)".
inline std::string namedWith(const ReferenceWords& words, std::string_view details) {
    std::string text(words.heading);
    text += " (";
    if (!words.surface.empty()) {
        text += words.surface;
        text += ", ";
    }
    text += details;
    text += ')';
    return text;
}

// The heading with a unit, where room is short: "ETr (mm/day)".
inline std::string headingWith(const ReferenceWords& words, std::string_view unit) {
    return std::string(words.heading) + " (" + std::string(unit) + ")";
}

static_assert(shortReferenceWords.name == "ETo" && tallReferenceWords.name == "ETr (tall reference)");

}  // namespace kova
