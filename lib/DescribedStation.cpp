/*
 * Checks a layout against one weather file and settles which station the run is for, stopping at
 * the first check that fails. With a layout given, its path is tested first, then the survey's
 * findings, and the station last, so a wrong id is reported only for a layout and header that the
 * survey accepted.
 */
#include "lib/DescribedStation.h"

#include <algorithm>
#include <vector>

#include "input/layout/LayoutLoader.h"
#include "kova/Errors.h"
#include "lib/StationErrors.h"

namespace kova {
namespace {

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    // The newline goes before each line but the first, so "a" and "b" give "a\nb" with nothing
    // trailing.
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string idList(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "\"" : ", \"") + id + "\"";
    return text;
}

}  // namespace

std::optional<DescribedStation> describedStation(const std::string& layoutPath, const std::string& path,
                                                 const std::string& station) {
    if (layoutPath.empty()) {
        if (station.empty()) return std::nullopt;
        throw BadArgument("station \"" + station + "\" is one of a layout's stations table, and no layout is given");
    }
    requireFile(layoutPath);
    const LayoutSurvey survey = surveyLayout(layoutPath, {path});
    if (!survey.unavailable.empty()) throw BadArgument(survey.unavailable);
    if (!survey.faults.empty()) throw BadArgument(joinedLines(survey.faults));
    DescribedStation described{survey.layout, {}};
    if (!survey.stationTable) {
        if (!station.empty()) {
            throw BadArgument("station \"" + station + "\": the layout " + layoutPath +
                              " describes one site, without a stations table");
        }
        return described;
    }
    // The survey was asked about one path, so the first list of ids is this file's.
    const std::vector<std::string>& ids = survey.stationIds.front();
    if (station.empty()) {
        // Without a choice only a single id can be taken; none and several both raise, with
        // different messages.
        if (ids.size() != 1) {
            throw BadArgument(ids.empty() ? path + " holds no station's rows"
                                          : path + " holds the stations " + idList(ids) + ": pick one with station=");
        }
        described.stationId = ids.front();
    } else if (std::find(ids.begin(), ids.end(), station) == ids.end()) {
        throw BadArgument(path + " holds no station \"" + station + "\"; its stations are " + idList(ids));
    } else {
        described.stationId = station;
    }
    return described;
}

}  // namespace kova
