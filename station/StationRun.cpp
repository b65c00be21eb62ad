#include "station/StationRun.h"

#include "model/HourlyEto.h"
#include "model/SolarGeometry.h"
#include "report/NumberText.h"
#include "station/StationListener.h"

namespace kova {

StationRun::StationRun(RunPosition& position, ScreenLines& screen, StationListener* listener)
    : position_(position), screen_(screen), listener_(listener) {}

void StationRun::initModel() {
    step(RunStep::InitModel);
    kova::initModel(constants_, carry_, day_);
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
    step(RunStep::DeriveSiteValues);   deriveSiteValues(site_, constants_);
                                       model_.emplace(site_, constants_, horizonAngle);
    step(RunStep::SkipHeadingLine);    files_.reader().skipHeadingLine();
    step(RunStep::WriteFileHeadings);  files_.writer().writeFileHeadings(titleLine_);
    if (listener_ != nullptr) listener_->siteRead(site_);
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
    ++recordsWritten_;
    if (listener_ != nullptr) listener_->hourWritten(record_, reader.dateField(), dateText_);
    if (sun.hourNumber >= 24) {
        step(RunStep::CloseDay);
        const DaySummary summary = closeDay(day_);
        step(RunStep::WriteDayLines);
        files_.writer().writeDayLines(summary, dateText_, record_[HourRecord::Doy]);
        ++daysWritten_;
        if (listener_ != nullptr) {
            listener_->dayWritten(summary, reader.dateField(), record_[HourRecord::Doy]);
        }
    }
}

}  // namespace kova
