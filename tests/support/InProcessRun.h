// The run's own reading and model over a weather file's bytes, in process:
// the site header, the station's values, the heading line, then each record
// read, computed and added to its day, as the record loop does, with the
// reports left out. Tells whether the run ends with an error, which, and at
// which line (the record's first line, as the reader places it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/HourRecord.h"
#include "common/RunError.h"
#include "common/SiteParams.h"
#include "input/FieldScanner.h"
#include "input/StringSource.h"
#include "input/WeatherReader.h"
#include "model/DailySummary.h"
#include "model/HourModel.h"
#include "model/HourlyEto.h"
#include "model/RadiationBalance.h"
#include "model/SiteConstants.h"
#include "model/SolarGeometry.h"

namespace kova::test {

struct RunEnd {
    ErrorNumber number = ErrorNumber::InputPastEndOfFile;
    std::uint64_t line = 0;
};

inline std::optional<RunEnd> runToFirstError(std::string bytes, float horizonAngle = 15.0f) {
    StringSource source(std::move(bytes));
    FieldScanner scanner(source);
    WeatherReader reader(scanner);
    ModelConstants constants;
    ModelCarry carry;
    DayAccumulator day;
    initModel(constants, carry, day);
    SiteParams site;
    std::optional<HourModel> model;
    try {
        reader.readSiteHeader(site);
    } catch (const RunError& error) {
        return RunEnd{error.number(), reader.place().line};
    }
    try {
        deriveSiteValues(site, constants);
    } catch (const RunError& error) {
        return RunEnd{error.number(), 1};  // the header's line: the elevation fails
    }
    model.emplace(site, constants, horizonAngle);
    try {
        reader.skipHeadingLine();
        HourRecord record;
        std::string dateText;
        while (!reader.atEndOfData()) {
            reader.readHourRecord(record, dateText);
            const SolarGeometry sun = model->solarGeometry(record);
            const RadiationBalance radiation = model->radiationBalance(record, sun, carry);
            const HourlyEto eto = model->hourlyEto(record, radiation);
            addHourToDay(record, radiation, eto, day);
            if (sun.hourNumber >= 24) (void)closeDay(day);
        }
    } catch (const RunError& error) {
        return RunEnd{error.number(), reader.place().line};
    }
    return std::nullopt;
}

}  // namespace kova::test
