// One HTML page over a batch run: what the page is given, as plain data, and
// the function that turns it into the page's text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/DefaultHorizon.h"
#include "common/Reference.h"
#include "station/StationOutcome.h"

namespace kova {

struct ReportStation {
    StationOutcome outcome;  // with the checker's counts and first findings when it ran
    // The station's reports, relative to the page's directory, as the file
    // system names them (bytes); empty when not written.
    std::string hourlyLink, dailyLink, tidyHourlyLink, tidyDailyLink;
    // Its charts (--plot), the same way; empty when not drawn.
    std::string dailyChartLink, hourlyChartLink;
    // A small inline SVG of the daily ETo (or ETr), drawn by the charts, with its
    // <title> and <desc>. Taken as it is: it escapes its own texts, keeps its
    // element ids unique in the page, and styles by presentation attributes
    // (fill="..."), since the page's policy refuses style attributes and any
    // <style> but the page's own. Empty: no chart.
    std::string chartSvg;
};

struct NetworkReport {
    std::string runDate;  // as the page shows it, UTF-8
    std::string version;  // "kova 1.4.0"; not shown when empty
    // The command's words as given (bytes, shown in the PC character set);
    // not shown when empty.
    std::vector<std::string> commandLine;
    float horizonAngle = defaultHorizonAngle;  // degrees
    // The run's reference surface: the page names the sums' evapotranspiration
    // for it, and states the tall one beside the horizon.
    Reference reference = Reference::Short;
    std::vector<ReportStation> stations;  // in the order run
};

// The findings shown per station; the rest are counted.
inline constexpr std::size_t shownFindings = 20;

// The whole page: HTML5, its styles and script inline, nothing fetched.
// Station and file names, date texts, field texts and findings' messages
// are bytes in the PC character set, shown as such.
std::string writeNetworkPage(const NetworkReport& report);

}  // namespace kova
