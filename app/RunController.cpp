#include "app/RunController.h"

#include <new>
#include <source_location>

#include "app/Console.h"
#include "app/ErrorReport.h"
#include "app/RunRules.h"
#include "app/Signals.h"
#include "report/Headings.h"
#include "station/ErrorPlace.h"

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

// The exit status after a file or a device failed while the records were
// read or written.
constexpr int fileFailureStatus = 1;

RunController::RunController(Console& console) : console_(console), station_(position_) {}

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
        return endAfterBreak(console_, station_);
    } catch (const StopRequested& stop) {
        return endAfterSignal(stop.signal());
    }
}

void RunController::startUp() {
    enter(RunSection::StartUp);
                                       station_.initModel();
    step(RunStep::ScreenSetUp);        setUpScreen();
    step(RunStep::ListFiles);          console_.listFiles(dataFilePattern);
    step(RunStep::BlankLine);          console_.endLine();
    step(RunStep::AskFileName);        settings_.baseName = console_.askLine(fileNamePrompt);
    step(RunStep::FormFileNames);      formFileNames(settings_);
                                       reports_.emplace(console_, settings_.hourlyFileName, settings_.dailyFileName);
                                       station_.open(settings_, {&*reports_});
    step(RunStep::AskHorizon);         const std::string horizonAnswer = askHorizonQuestion();
    step(RunStep::HorizonRule);        settings_.horizonAngle = horizonRule(horizonAnswer);
                                       station_.start(settings_.horizonAngle);
}

// Each pass reads one hourly record, computes it, writes its lines and, when
// its hour is 24 or more, closes the day. From the first pass on, an error
// goes to the record-loop handler.
void RunController::recordLoop() {
    enter(RunSection::RecordLoop);
    while (station_.nextRecord()) {
        if (stopRequested()) throw StopRequested(stopSignal());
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
    station_.close();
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
    if (station_.recordTrapSet()) return recordErrorHandler(error);
    return errorReport(console_, station_, error, position_.section, position_.step);
}

// The record-loop handler: the message, one key, every line written so far
// kept. An error in a record's data is "Error in the last line" and ends
// the run normally; a file or device that failed is named with its own
// message, since the weather file is not at fault, and the run ends with a
// failure status. An error here is not trapped again.
int RunController::recordErrorHandler(const RunError& error) {
    const bool fromData = isDataError(error.number());
    const std::string fileLine =
        fromData ? std::string() : fileErrorLine(error, placeOfError(station_, error, position_));
    enter(RunSection::ErrorHandler);
    step(RunStep::ErrorHandler);
    try {
        console_.endLine();
        console_.writeText(fromData ? recordErrorText : std::string_view(fileLine));
        console_.endLine();
        (void)console_.waitKey();
        if (fromData) {
            station_.close();
            return 0;
        }
        station_.closeQuietly();
        return fileFailureStatus;
    } catch (const RunError& error) {
        return errorReport(console_, station_, error, position_.section, position_.step);
    } catch (const StopRequested& stop) {
        return endAfterSignal(stop.signal());
    }
}

// A signal from outside ends the run as cleanly as it can: every line written
// so far is written out and kept.
int RunController::endAfterSignal(int signal) {
    station_.closeQuietly();
    return 128 + signal;
}

}  // namespace kova
