// The run from start-up to the end, in its fixed order.
#pragma once

#include <optional>
#include <string>

#include "common/RunError.h"
#include "common/RunSettings.h"
#include "station/ReportOutput.h"
#include "station/RunSteps.h"
#include "station/StationRun.h"

namespace kova {

class Console;

class RunController {
public:
    explicit RunController(Console& console);

    // The whole run; gives the process exit status.
    int run();

private:
    void startUp();
    void recordLoop();
    void closing();

    void setUpScreen();
    std::string askHorizonQuestion();

    int handleError(const RunError& error);
    int recordErrorHandler(const RunError& error);
    int endAfterSignal(int signal);

    void enter(RunSection section) { position_.section = section; }
    void step(RunStep step) { position_.step = step; }

    Console& console_;
    RunPosition position_;
    StationRun station_;
    std::optional<ReportOutput> reports_;  // once the file names are formed
    RunSettings settings_;
};

}  // namespace kova
