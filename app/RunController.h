// The run from start-up to the end, in its fixed order.
#pragma once

#include <optional>
#include <string>

#include "app/RunFiles.h"
#include "app/RunSteps.h"
#include "common/HourRecord.h"
#include "common/RunError.h"
#include "common/RunSettings.h"
#include "common/SiteParams.h"
#include "model/DailySummary.h"
#include "model/HourModel.h"
#include "model/RadiationBalance.h"
#include "model/SiteConstants.h"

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
    void processRecord();
    void closing();

    void setUpScreen();
    std::string askHorizonQuestion();

    int handleError(const RunError& error);
    int recordErrorHandler();
    int endAfterSignal(int signal);

    void enter(RunSection section) { section_ = section; }
    void step(RunStep step) { step_ = step; }

    Console& console_;
    RunFiles files_;

    ModelConstants constants_;
    std::optional<HourModel> model_;  // once the site values are derived
    ModelCarry carry_;
    DayAccumulator day_;
    RunSettings settings_;
    SiteParams site_;
    HourRecord record_;
    std::string dateText_;
    std::string titleLine_;

    RunSection section_ = RunSection::StartUp;
    RunStep step_ = RunStep::InitModel;
    bool recordTrapSet_ = false;
};

}  // namespace kova
