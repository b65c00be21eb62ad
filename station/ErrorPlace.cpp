/*
 * Works out where a run's error struck by asking the run's source and outputs about their state
 * after the fact. An opening failure is looked for first, then a failed output, and what remains
 * is told at the reader's place in the weather file. The answers depend on which files are open or
 * failed, so the place is formed before the run is closed.
 */
#include "station/ErrorPlace.h"

#include "common/HourRecord.h"
#include "common/Numeric.h"
#include "input/RecordSource.h"
#include "model/BlamedField.h"
#include "station/StationRun.h"

namespace kova {
namespace {

bool isModelStep(RunStep step) { return modelStageOf(step).has_value(); }

}  // namespace

bool isDataError(ErrorNumber number) noexcept {
    switch (number) {
    case ErrorNumber::IllegalFunctionCall:
    case ErrorNumber::Overflow:
    case ErrorNumber::DivisionByZero:
    case ErrorNumber::TypeMismatch:
    case ErrorNumber::InputPastEndOfFile: return true;
    default: return false;
    }
}

ErrorPlace placeOfError(const StationRun& run, const RunError& error, const RunPosition& position) {
    const RunSettings& settings = run.settings();
    ErrorPlace place;
    place.file = settings.inputFileName;
    const RunStep step = position.step;

    // Opening goes in order, so a missing source means the weather file itself failed. Otherwise
    // the first output that names an unopened file is the one struck.
    if (step == RunStep::OpenFiles) {
        if (run.source() == nullptr) {
            place.doing = "opening the weather file";
            return place;
        }
        for (const StationOutput* output : run.outputs()) {
            if (const std::string_view file = output->unopenedFile(); !file.empty()) {
                place.doing = "creating";
                place.file = file;
                return place;
            }
        }
        return place;
    }
    // A data error skips the outputs and is put down to the weather file. For other errors the
    // first output with a failed file is named; when none has one, the reader's place below is
    // told instead.
    if (!isDataError(error.number())) {
        for (const StationOutput* output : run.outputs()) {
            if (const std::string_view file = output->failedFile(); !file.empty()) {
                place.doing = step == RunStep::CloseFiles || step == RunStep::ErrorHandler ? "closing" : "writing";
                place.file = file;
                return place;
            }
        }
    }
    if (run.source() == nullptr) return place;

    const RecordSource& reader = *run.source();
    const ReadPlace read = reader.place();
    switch (step) {
    case RunStep::ReadSiteHeader: place.doing = "reading the header"; break;
    case RunStep::SkipHeadingLine: place.doing = "skipping the heading line"; break;
    case RunStep::DeriveSiteValues: place.doing = "deriving the site values"; break;
    case RunStep::BuildTitleLine:
    case RunStep::WriteFileHeadings: place.doing = "writing the headings"; break;
    case RunStep::EndOfDataTest:
    case RunStep::ReadHourRecord: place.doing = "reading"; break;
    case RunStep::WriteHourLines:
    case RunStep::WriteDayLines: place.doing = "writing"; break;
    default: place.doing = isModelStep(step) ? "computing" : "reading"; break;
    }
    place.line = read.line;
    place.record = read.record;
    place.column = read.column;
    place.why = read.why;

    // The site values come from the header, so the line is 1 whatever line the reader has reached.
    // Returning here leaves textKnown false.
    if (step == RunStep::DeriveSiteValues) {
        place.line = 1;
        place.field = headerItemNames[3];  // the elevation: the pressure's power fails
        return place;
    }
    // The index counts within the header while no record has begun, and within a record after
    // that: index 3 at record 0 is headerItemNames[3], at record 5 recordFieldNames[3].
    if (read.field) {
        place.field = read.record == 0 ? headerItemNames[*read.field] : recordFieldNames[*read.field];
        place.text = read.text;
        place.textKnown = true;
    } else if (read.record > 0 && isModelStep(step)) {
        // The reader blames no field, so the fault came out of the computing. The field is picked
        // from the record's values, the error and the stage, and may be none; its text comes from
        // the reader.
        const ModelStage stage = *modelStageOf(step);
        if (const std::optional<HourRecord::Slot> field = blamedField(run.record(), error.number(), stage)) {
            place.field = recordFieldNames[*field];
            place.text = reader.recordFieldText(*field);
            place.textKnown = true;
        }
    }
    return place;
}

std::string fileErrorLine(const RunError& error, const ErrorPlace& place) {
    std::string line(error.message());
    if (!place.doing.empty()) {
        line += ' ';
        line += place.doing;
    }
    if (!place.file.empty()) {
        line += ' ';
        line += place.file;
    }
    return line;
}

}  // namespace kova
