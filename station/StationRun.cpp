/*
 * Drives one weather file through the station model. Each record is read into record_, handed to
 * the model, and then told to the outputs in list order from that same record_, followed by the
 * day it closes. initModel() and one of the open() calls must come before start(), which uses
 * model_ and source_ without testing them; nextRecord() is then called until it gives false. The
 * caller's position_ holds the last step set, which is how an exception is traced to its place.
 */
#include "station/StationRun.h"

#include <limits>
#include <utility>

#include "input/ScannedRecords.h"
#include "report/NumberText.h"

namespace kova {
namespace {

constexpr float noValue = std::numeric_limits<float>::quiet_NaN();

// A day of fewer than 24 hours of values is no day's total: its ten values
// are left empty, its count of hours kept.
void dropPartialTotals(DaySummary& day) {
    // With hours at 23 all ten values become NaN; at 24 they stay.
    if (day.hours >= 24) return;
    for (float* value : {&day.Rs, &day.Tx, &day.Tn, &day.U2, &day.Td, &day.Rn, &day.G, &day.H, &day.LE, &day.ETo}) {
        *value = noValue;
    }
}

}  // namespace

void StationRun::initModel() {
    step(RunStep::InitModel);
    model_.emplace();
}

void StationRun::open(const RunSettings& settings, StationOutputs outputs) {
    step(RunStep::OpenFiles);
    settings_ = settings;
    outputs_ = std::move(outputs);
    // The weather file comes before openOutputs(), so one that cannot be opened raises before an
    // output has created or emptied its files.
    source_ = settings_.layout ? settings_.layout->open(settings_.inputFileName, settings_.stationId)
                               : openWeatherFile(settings_.inputFileName);
    openOutputs();
}

void StationRun::open(std::unique_ptr<RecordSource> source, const RunSettings& settings, StationOutputs outputs) {
    step(RunStep::OpenFiles);
    settings_ = settings;
    outputs_ = std::move(outputs);
    source_ = std::move(source);
    openOutputs();
}

void StationRun::openOutputs() {
    for (StationOutput* output : outputs_) output->open();
}

void StationRun::start(float horizonAngle) {
    settings_.horizonAngle = horizonAngle;
    step(RunStep::ReadSiteHeader);     source_->readSiteHeader(site_);
                                       // Set after the header call returns, so it stays false when
                                       // the header raises halfway.
                                       siteRead_ = true;
    step(RunStep::BuildTitleLine);     titleLine_ = buildTitleLine(settings_.baseName, site_);
    step(RunStep::DeriveSiteValues);   model_->setSite(site_, horizonAngle, settings_.reference);
    step(RunStep::SkipHeadingLine);    source_->skipHeadingLine();
    step(RunStep::WriteFileHeadings);  for (StationOutput* output : outputs_) output->site(site_, source_->siteName(), titleLine_);
    // Whether the source tells missing and filled values is the source's
    // for the whole run: asked once.
    marksHours_ = source_->marksHours();
    position_.section = RunSection::RecordLoop;
}

bool StationRun::nextRecord() {
    step(RunStep::EndOfDataTest);
    // The end is tested before the trap is set, so a file without records leaves recordTrapSet_
    // false.
    if (source_->atEndOfData()) return false;
    step(RunStep::SetRecordTrap);
    recordTrapSet_ = true;
    processRecord();
    return true;
}

void StationRun::processRecord() {
    step(RunStep::ReadHourRecord);
    source_->readHourRecord(record_, dateText_);
    const bool marked = marksHours_;
    const RecordMarks marks = marked ? source_->recordMarks() : RecordMarks{};
    std::optional<DaySummary> day;
    if (marks.missing != 0) {
        // An hour lacking an input gets no values; the carry stays as it was.
        for (const HourRecord::Slot slot : {HourRecord::Rn, HourRecord::G, HourRecord::H, HourRecord::Le,
                                            HourRecord::Eto}) {
            record_[slot] = noValue;
        }
        step(RunStep::AddHourToDay);
        // The model is still given the hour, so a record without values can close its day.
        day = model_->skipHour(record_[HourRecord::Hr]);
    } else {
        // The model reports its stages through the callback, so an error inside it is known by
        // stage.
        day = model_->step(record_, [this](ModelStage stage) { step(runStepOf(stage)); }).day;
    }
    // A source that does not mark hours keeps the totals of a short day.
    if (day && marked) dropPartialTotals(*day);
    const std::string_view dateField = source_->dateField();
    step(RunStep::WriteHourLines);
    if (marked) {
        for (StationOutput* output : outputs_) output->hourMarks(marks);
    }
    for (StationOutput* output : outputs_) output->hour(record_, dateField, dateText_);
    if (day) {
        step(RunStep::WriteDayLines);
        const float doy = record_[HourRecord::Doy];
        for (StationOutput* output : outputs_) output->day(*day, dateField, dateText_, doy);
    }
}

void StationRun::close() {
    // source_ is still null when open() raised before filling it.
    if (source_) source_->close();
    for (StationOutput* output : outputs_) output->close();
}

void StationRun::closeQuietly() noexcept {
    if (source_) source_->close();
    for (StationOutput* output : outputs_) output->closeQuietly();
}

}  // namespace kova
