/*
 * Checks the header's numbers against bounds and against one another, then derives the station's
 * values to see whether that raises an error. checkItems must run before deriveSite: it stores
 * each item's state in the header, and deriveSite reads the elevation's state from there. A value
 * is judged only when it was converted and its state is Number, so a missing or unreadable field
 * causes no further findings about the number read from it.
 */
#include "check/HeaderCheck.h"

#include <cmath>

#include "check/Wording.h"
#include "input/WeatherReader.h"

namespace kova {
namespace {

constexpr long double fullCircle = 360.0L;

// The bounds themselves are inside the range. A NaN compares false both times and so is not
// reported.
bool outside(float value, float low, float high) { return value < low || value > high; }

// The angle between two longitudes, 0 to 180 degrees.
long double angleBetween(float a, float b) {
    // fmod drops whole turns, and the next line folds the rest to the shorter way round: 350 and
    // -15 are 365 apart, which gives 5; -105 and 105 are 210 apart, which gives 150.
    const long double apart = std::fmod(std::fabs(static_cast<long double>(a) - static_cast<long double>(b)), fullCircle);
    return apart > fullCircle / 2 ? fullCircle - apart : apart;
}

// The value is a view into header.texts, so the header must stay alive until the sink has copied
// it.
FindingField headerField(const HeaderRead& header, std::size_t item) {
    return FindingField{headerItemNames[item], header.texts[item]};
}

}  // namespace

void HeaderCheck::checkItems(HeaderRead& header, FindingSink& sink) {
    for (std::size_t item = latitude; item <= meridian; ++item) {
        // A skipped item keeps its default state, which is Number, the enum's zero; later tests
        // must therefore look at converted as well.
        if (!header.converted[item]) continue;
        header.states[item] = checkFieldText(headerItemNames[item], header.texts[item], header.values[item],
                                             header.places[item], sink);
    }
    const auto usable = [&](std::size_t item) {
        return header.converted[item] && header.states[item] == FieldState::Number;
    };
    const auto& v = header.values;
    if (usable(latitude) && outside(v[latitude], -90.0f, 90.0f)) {
        sink.add(FindingCode::LatitudeRange, header.places[latitude], headerField(header, latitude), [&] {
            return "latitude " + shownNumber(v[latitude]) + " is outside -90 to 90 degrees";
        });
    }
    // The range admits both ways of writing a longitude: 255 and -105 are the same meridian, and
    // angleBetween treats them alike.
    for (const std::size_t item : {longitude, meridian}) {
        if (usable(item) && outside(v[item], -180.0f, 360.0f)) {
            sink.add(item == longitude ? FindingCode::LongitudeRange : FindingCode::MeridianRange,
                     header.places[item], headerField(header, item), [&] {
                         return std::string(headerItemNames[item]) + ' ' + shownNumber(v[item]) +
                                " is outside -180 to 360 degrees";
                     });
        }
    }
    // A missing value read as 0 would give a false distance, so both must be usable.
    if (usable(longitude) && usable(meridian)) {
        const long double apart = angleBetween(v[longitude], v[meridian]);
        if (apart > farFromMeridian) {
            sink.add(FindingCode::LongitudeMeridian, header.places[longitude], headerField(header, longitude), [&] {
                return "longitude " + shownNumber(v[longitude]) + " is " + shownRounded(apart, 1) +
                       " degrees from the standard meridian " + shownNumber(v[meridian]) +
                       ": both count positive west of Greenwich, and a sign fault shows so; the sun would be "
                       "hours off";
            });
        }
    }
    // A negative multiple such as -75 leaves -0, which equals 0 and passes; 82.5 leaves 7.5 and
    // gets the note.
    if (usable(meridian) && std::fmod(static_cast<long double>(v[meridian]), 15.0L) != 0.0L) {
        sink.add(FindingCode::MeridianNot15, header.places[meridian], headerField(header, meridian), [&] {
            return "the standard meridian " + shownNumber(v[meridian]) +
                   " is not a multiple of 15 degrees (right for a few time zones)";
        });
    }
}

std::optional<SiteParams> HeaderCheck::deriveSite(const HeaderRead& header, const ModelConstants& constants,
                                                  FindingSink& sink) {
    // The elevation's range is checked here and not in checkItems, so that a height at which the
    // derivation fails gets that finding alone, without a range warning beside it.
    const auto checkElevation = [&](float elevationValue) {
        if (header.converted[elevation] && header.states[elevation] == FieldState::Number &&
            outside(elevationValue, lowestElevation, highestElevation)) {
            sink.add(FindingCode::ElevationRange, header.places[elevation], headerField(header, elevation), [&] {
                return "elevation " + shownNumber(elevationValue) + " m is outside -430 to 8850 m";
            });
        }
    };
    // All eight items must be converted, though only four go into the site. When one is not, the
    // elevation is still checked before giving up.
    for (const bool converted : header.converted) {
        if (converted) continue;
        checkElevation(header.values[elevation]);
        return std::nullopt;
    }
    SiteParams site;
    site.latitude = header.values[latitude];
    site.longitude = header.values[longitude];
    site.elevation = header.values[elevation];
    site.standardMeridian = header.values[meridian];
    try {
        deriveSiteValues(site, constants);
    } catch (const RunError& error) {
        const Place where = header.places[elevation].line == 1 ? header.places[elevation] : Place{1, 1};
        const bool illegal = error.number() == ErrorNumber::IllegalFunctionCall;
        sink.add(illegal ? FindingCode::AboveAtmosphere : FindingCode::ModelError, where, [&] {
            return "elevation " + shownNumber(site.elevation) + " m makes the station's pressure fail" +
                   std::string(illegal ? " (it stands above the atmosphere)" : "") +
                   ": the run stops before its first record with " + errorText(error);
        });
        return std::nullopt;
    }
    checkElevation(site.elevation);
    return site;
}

}  // namespace kova
