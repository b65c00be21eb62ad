#include "app/RunController.h"

#include <new>
#include <source_location>

#include "app/Console.h"
#include "app/ErrorReport.h"
#include "app/RunRules.h"
#include "app/Signals.h"
#include "model/HourlyEto.h"
#include "model/SolarGeometry.h"
#include "report/Headings.h"
#include "report/NumberText.h"

namespace kova {
namespace {

constexpr std::string_view fileNamePrompt = "Filename w/o ext. (.csv):    ";
constexpr std::string_view horizonText =
    "Horizon Sun Angle (default 15 deg) for nighttime calculations: ";
constexpr std::string_view finishText = "Press any key to finish";
constexpr std::string_view recordErrorText = "Error in the last line. Fix and start over!";
constexpr std::string_view dataFilePattern = "*.csv";

constexpr int brightWhite = 15;
constexpr int black = 0;

}  // namespace

RunController::RunController(Console& console) : console_(console) {}

int RunController::run() {
    try {
        startUp();
        recordLoop();
        closing();
        return 0;
    } catch (const RunError& error) {
        return handleError(error);
    } catch (const std::bad_alloc&) {
        // The memory ran out: the string storage is what holds the most.
        return handleError(RunError(ErrorNumber::OutOfStringSpace, siteOf(std::source_location::current())));
    } catch (const BreakRequested&) {
        return endAfterBreak(console_, files_);
    } catch (const StopRequested& stop) {
        return endAfterSignal(stop.signal());
    }
}

void RunController::startUp() {
    enter(RunSection::StartUp);
    step(RunStep::InitModel);          initModel(constants_, carry_, day_);
    step(RunStep::ScreenSetUp);        setUpScreen();
    step(RunStep::ListFiles);          console_.listFiles(dataFilePattern);
    step(RunStep::BlankLine);          console_.endLine();
    step(RunStep::AskFileName);        settings_.baseName = console_.askLine(fileNamePrompt);
    step(RunStep::FormFileNames);      formFileNames(settings_);
    step(RunStep::OpenFiles);          files_.open(settings_.inputFileName, settings_.hourlyFileName,
                                                   settings_.dailyFileName, console_);
    step(RunStep::AskHorizon);         const std::string horizonAnswer = askHorizonQuestion();
    step(RunStep::HorizonRule);        settings_.horizonAngle = horizonRule(horizonAnswer);
    step(RunStep::ReadSiteHeader);     files_.reader().readSiteHeader(site_);
    step(RunStep::BuildTitleLine);     titleLine_ = buildTitleLine(settings_.baseName, site_);
    step(RunStep::DeriveSiteValues);   deriveSiteValues(site_, constants_);
                                       model_.emplace(site_, constants_, settings_.horizonAngle);
    step(RunStep::SkipHeadingLine);    files_.reader().skipHeadingLine();
    step(RunStep::WriteFileHeadings);  files_.writer().writeFileHeadings(titleLine_);
}

// Each pass reads one hourly record, computes it, writes its lines and, when
// its hour is 24 or more, closes the day. From the first pass on, an error
// goes to the record-loop handler.
void RunController::recordLoop() {
    enter(RunSection::RecordLoop);
    for (;;) {
        step(RunStep::EndOfDataTest);
        if (files_.reader().atEndOfData()) break;
        step(RunStep::SetRecordTrap);
        recordTrapSet_ = true;
        processRecord();
        if (stopRequested()) throw StopRequested(stopSignal());
    }
}

void RunController::processRecord() {
    step(RunStep::ReadHourRecord);
    files_.reader().readHourRecord(record_, dateText_);
    step(RunStep::SolarGeometry);
    const SolarGeometry sun = model_->solarGeometry(record_);
    step(RunStep::RadiationBalance);
    const RadiationBalance radiation = model_->radiationBalance(record_, sun, carry_);
    step(RunStep::HourlyEto);
    const HourlyEto eto = model_->hourlyEto(record_, radiation);
    step(RunStep::AddHourToDay);
    addHourToDay(record_, radiation, eto, day_);
    step(RunStep::WriteHourLines);
    files_.writer().writeHourLines(record_, dateText_);
    if (sun.hourNumber >= 24) {
        step(RunStep::CloseDay);
        const DaySummary summary = closeDay(day_);
        step(RunStep::WriteDayLines);
        files_.writer().writeDayLines(summary, dateText_, record_[HourRecord::Doy]);
    }
}

void RunController::closing() {
    enter(RunSection::Closing);
    step(RunStep::PressAnyKey);
    console_.writeText(finishText);
    console_.endLine();
    step(RunStep::WaitFinalKey);
    (void)console_.waitKey();
    step(RunStep::CloseFiles);
    files_.closeAll();
}

// Colours, a clear screen, the legend on the bottom row, the cursor home.
void RunController::setUpScreen() {
    console_.setColours(brightWhite, black);
    console_.clearScreen();
    console_.placeCursor(console_.legendRow(), 1);
    console_.writeText(hourlyHeading);
    console_.endLine();
    console_.placeCursor(1, 1);
}

// The answer is typed on the same line as the text, after an empty prompt.
std::string RunController::askHorizonQuestion() {
    console_.writeText(horizonText);
    return console_.askLine("");
}

int RunController::handleError(const RunError& error) {
    if (recordTrapSet_) return recordErrorHandler();
    return errorReport(console_, files_, error, section_, step_);
}

// The record-loop handler: the message, one key, every line written so far
// kept. An error here is not trapped again.
int RunController::recordErrorHandler() {
    enter(RunSection::ErrorHandler);
    step(RunStep::ErrorHandler);
    try {
        console_.endLine();
        console_.writeText(recordErrorText);
        console_.endLine();
        (void)console_.waitKey();
        files_.closeAll();
        return 0;
    } catch (const RunError& error) {
        return errorReport(console_, files_, error, section_, step_);
    } catch (const StopRequested& stop) {
        return endAfterSignal(stop.signal());
    }
}

// A signal from outside ends the run as cleanly as it can: every line written
// so far is written out and kept.
int RunController::endAfterSignal(int signal) {
    files_.closeQuietly();
    return 128 + signal;
}

}  // namespace kova
