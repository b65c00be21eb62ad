/*
 * Turns a station's outcome into the label its charts print; the label stays empty when no stop is
 * to be marked.
 */
#include "charts/ChartStop.h"

#include <string>

#include "station/OutcomeWords.h"

namespace kova {

ChartStop chartStopOf(const StationOutcome& outcome) {
    ChartStop stop;
    // Tested first, so an interrupted run is labelled by its record count even if it also carries
    // an error.
    if (outcome.end == StationEnd::Interrupted) {
        stop.labelUtf8 = "interrupted after record " + std::to_string(outcome.records);
    } else if (outcome.failed() && outcome.error) {
        stop.labelUtf8 = errorAtLine(outcome) ? "stopped at line " + std::to_string(outcome.place.line) + ": "
                                              : std::string("stopped: ");
        stop.labelUtf8 += "error " + std::to_string(outcome.error->code()) + ", ";
        stop.labelUtf8 += outcome.error->message();
    }
    return stop;
}

}  // namespace kova
