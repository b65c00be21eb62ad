// The measured values against what the air and the sun allow: Rs against
// the clear-sky radiation of its hour at the site, the sun's being down, the
// temperatures and the wind against plausible bounds, and a value that a
// dead sensor keeps for a day or more. The run computes whatever it reads,
// so these only warn; a bound broken on hours of many days in a row is one
// finding for the period (check/PeriodFindings.h).
#pragma once

#include <array>
#include <cstdint>

#include "check/FieldNumbers.h"
#include "check/FindingSink.h"
#include "check/ModelCheck.h"
#include "check/PeriodFindings.h"
#include "common/HourRecord.h"

namespace kova {

// One record's measured fields, as the checker read them.
struct RecordMeasures {
    std::uint64_t line = 0;
    const HourRecord* values = nullptr;
    const RecordPlaces* places = nullptr;
    std::array<FieldState, 8> states{};
    const HourSun* hour = nullptr;  // none when the site's values are unknown
    DayOfRecord day;
};

class PhysicalRanges {
public:
    // The bounds, in the fields' units.
    static constexpr float lowestT = -50.0f;       // degC
    static constexpr float highestT = 60.0f;       // degC
    static constexpr float highestU = 30.0f;       // m s-1
    // Rs may exceed the clear-sky radiation by 20 %, as under broken cloud
    // (the sun through a gap, and the clouds' sides lit), and by 20 W m-2
    // more, for the twilight and the low sun of the hours of sunrise and sunset.
    static constexpr long double clearSkyFactor = 1.2L;
    static constexpr long double clearSkyMargin = 20.0L;  // W m-2
    // The sun is below the horizon all hour (check/ClearSky.h).
    static constexpr float nightAltitude = allHourNightAltitude;  // degrees
    // A sensor's zero drifts by a few W m-2, and the twilight gives as much:
    // Rs at night is a fault only above this.
    static constexpr float nightMargin = 10.0f;  // W m-2
    // Rs of 0 is no fault while the sun stands lower than this at the hour's
    // middle: a polar night, or the low sun of its edges.
    static constexpr float lowSunAltitude = 5.0f;  // degrees
    // A value kept unchanged this many records in a row is a sensor's fault.
    static constexpr std::uint64_t flatRecords = 24;

    PhysicalRanges(FindingSink& sink, const EditorLines& editorLines)
        : sink_(sink), editorLines_(editorLines), periods_(sink, editorLines) {}

    void record(const RecordMeasures& measures);

    // A record whose fields are not what they seem: every run of one value ends.
    void interrupt();

    // At the end of the data: the last runs end, and every period is told.
    void finish() {
        interrupt();
        periods_.finish();
    }

private:
    // A run of one value in one field.
    struct Flat {
        std::uint32_t bits = 0;
        float value = 0.0f;
        std::uint64_t count = 0;
        std::uint64_t firstLine = 0;
        std::uint64_t lastLine = 0;
        Place place;
        bool sunUp = false;  // some record of the run had the sun higher than lowSunAltitude (for Rs)
        bool sunKnown = true;
    };

    void checkRs(const RecordMeasures& measures);
    void follow(std::size_t field, const RecordMeasures& measures);
    void endRun(std::size_t field);

    FindingSink& sink_;
    const EditorLines& editorLines_;
    PeriodFindings periods_;
    std::array<Flat, 8> flats_{};
};

}  // namespace kova
