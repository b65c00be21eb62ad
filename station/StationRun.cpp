#include "station/StationRun.h"

#include "report/NumberText.h"
#include "station/StationListener.h"

namespace kova {

StationRun::StationRun(RunPosition& position, ScreenLines& screen, StationListener* listener)
    : position_(position), screen_(screen), listener_(listener) {}

void StationRun::initModel() {
    step(RunStep::InitModel);
    model_.emplace();
}

void StationRun::open(const RunSettings& settings) {
    step(RunStep::OpenFiles);
    settings_ = settings;
    files_.open(settings_.inputFileName, settings_.hourlyFileName, settings_.dailyFileName, screen_);
}

void StationRun::start(float horizonAngle) {
    settings_.horizonAngle = horizonAngle;
    step(RunStep::ReadSiteHeader);     files_.reader().readSiteHeader(site_);
    step(RunStep::BuildTitleLine);     titleLine_ = buildTitleLine(settings_.baseName, site_);
    step(RunStep::DeriveSiteValues);   model_->setSite(site_, horizonAngle);
    step(RunStep::SkipHeadingLine);    files_.reader().skipHeadingLine();
    step(RunStep::WriteFileHeadings);  files_.writer().writeFileHeadings(titleLine_);
    if (listener_ != nullptr) listener_->siteRead(site_, files_.reader().siteName());
    position_.section = RunSection::RecordLoop;
}

bool StationRun::nextRecord() {
    step(RunStep::EndOfDataTest);
    if (files_.reader().atEndOfData()) return false;
    step(RunStep::SetRecordTrap);
    recordTrapSet_ = true;
    processRecord();
    return true;
}

void StationRun::processRecord() {
    WeatherReader& reader = files_.reader();
    step(RunStep::ReadHourRecord);
    reader.readHourRecord(record_, dateText_);
    const HourStep hour = model_->step(record_, [this](ModelStage stage) { step(runStepOf(stage)); });
    step(RunStep::WriteHourLines);
    files_.writer().writeHourLines(record_, dateText_);
    ++recordsWritten_;
    if (listener_ != nullptr) listener_->hourWritten(record_, reader.dateField(), dateText_);
    if (hour.day) {
        step(RunStep::WriteDayLines);
        files_.writer().writeDayLines(*hour.day, dateText_, record_[HourRecord::Doy]);
        ++daysWritten_;
        if (listener_ != nullptr) {
            listener_->dayWritten(*hour.day, reader.dateField(), record_[HourRecord::Doy]);
        }
    }
}

}  // namespace kova
