// The site header: its numbers against the earth, and the station's values
// derived from them as the run derives them.
//
// Latitude and longitude move the sun; the longitude and the standard
// meridian both count positive west of Greenwich, so a longitude written
// with the other sign stands far from its meridian and shifts every hour's
// sun by hours.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "check/FieldNumbers.h"
#include "check/FindingSink.h"
#include "common/SiteParams.h"
#include "model/SiteConstants.h"

namespace kova {

// The header's eight items as the checker read them.
struct HeaderRead {
    std::array<float, 8> values{};
    std::array<std::string, 8> texts;
    std::array<Place, 8> places{};
    std::array<bool, 8> converted{};  // read, and converted without an error
    std::array<FieldState, 8> states{};
};

struct HeaderCheck {
    // The item indices of the header.
    static constexpr std::size_t latitude = 1;
    static constexpr std::size_t longitude = 2;
    static constexpr std::size_t elevation = 3;
    static constexpr std::size_t meridian = 4;

    // The bounds.
    static constexpr float lowestElevation = -430.0f;  // m, the lowest land
    static constexpr float highestElevation = 8850.0f; // m, the highest summit
    static constexpr long double farFromMeridian = 25.0L;  // degrees

    // The texts of items 2 to 5, then their values against the earth.
    static void checkItems(HeaderRead& header, FindingSink& sink);

    // The site as the run derives it, when every item was read and the
    // derivation does not raise; otherwise the run stops before its first
    // record, and a raising derivation is a finding on line 1.
    static std::optional<SiteParams> deriveSite(const HeaderRead& header, const ModelConstants& constants,
                                                FindingSink& sink);
};

}  // namespace kova
