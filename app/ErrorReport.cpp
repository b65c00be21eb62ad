#include "app/ErrorReport.h"

#include <cstdio>
#include <string>

#include "app/Console.h"
#include "station/StationRun.h"

namespace kova {
namespace {

constexpr std::string_view moduleName = "KOVA    ";  // padded to eight characters

std::string reportLine(const RunError& error, RunSection section, RunStep step) {
    char address[10];
    std::snprintf(address, sizeof address, "%04X:%04X", static_cast<unsigned>(step),
                  static_cast<unsigned>(error.site()));
    std::string line(error.message());
    line += " in line ";
    line += std::to_string(static_cast<int>(section));
    line += " of module ";
    line += moduleName;
    line += " at address ";
    line += address;
    return line;
}

// The files closed, then the key wait that only a user at the terminal gets.
void finishReport(Console& console, StationRun& run) {
    run.closeQuietly();
    if (!console.bothAreTerminal()) return;
    try {
        console.reportLineEnd();
        console.writeReportText("Hit any key to return to system");
        console.pauseBriefly();
        console.flushKeyboard();
        (void)console.waitKey();
        console.flushKeyboard();
        console.reportLineEnd();
    } catch (const RunError&) {
        // The keyboard failed while the run was ending anyway.
    }
}

}  // namespace

int errorReport(Console& console, StationRun& run, const RunError& error, RunSection section,
                RunStep step) {
    console.reportLineEnd();
    console.writeReportText(reportLine(error, section, step));
    console.reportLineEnd();
    finishReport(console, run);
    return 255;
}

int endAfterBreak(Console& console, StationRun& run) {
    finishReport(console, run);
    return 0;
}

}  // namespace kova
