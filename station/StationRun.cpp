#include "station/StationRun.h"

#include <utility>

#include "input/ScannedRecords.h"
#include "report/NumberText.h"

namespace kova {

void StationRun::initModel() {
    step(RunStep::InitModel);
    model_.emplace();
}

void StationRun::open(const RunSettings& settings, StationOutputs outputs) {
    step(RunStep::OpenFiles);
    settings_ = settings;
    outputs_ = std::move(outputs);
    source_ = openWeatherFile(settings_.inputFileName);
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
                                       siteRead_ = true;
    step(RunStep::BuildTitleLine);     titleLine_ = buildTitleLine(settings_.baseName, site_);
    step(RunStep::DeriveSiteValues);   model_->setSite(site_, horizonAngle, settings_.reference);
    step(RunStep::SkipHeadingLine);    source_->skipHeadingLine();
    step(RunStep::WriteFileHeadings);  for (StationOutput* output : outputs_) output->site(site_, source_->siteName(), titleLine_);
    position_.section = RunSection::RecordLoop;
}

bool StationRun::nextRecord() {
    step(RunStep::EndOfDataTest);
    if (source_->atEndOfData()) return false;
    step(RunStep::SetRecordTrap);
    recordTrapSet_ = true;
    processRecord();
    return true;
}

void StationRun::processRecord() {
    step(RunStep::ReadHourRecord);
    source_->readHourRecord(record_, dateText_);
    const HourStep hour = model_->step(record_, [this](ModelStage stage) { step(runStepOf(stage)); });
    const std::string_view dateField = source_->dateField();
    step(RunStep::WriteHourLines);
    for (StationOutput* output : outputs_) output->hour(record_, dateField, dateText_);
    if (hour.day) {
        step(RunStep::WriteDayLines);
        const float doy = record_[HourRecord::Doy];
        for (StationOutput* output : outputs_) output->day(*hour.day, dateField, dateText_, doy);
    }
}

void StationRun::close() {
    if (source_) source_->close();
    for (StationOutput* output : outputs_) output->close();
}

void StationRun::closeQuietly() noexcept {
    if (source_) source_->close();
    for (StationOutput* output : outputs_) output->closeQuietly();
}

}  // namespace kova
