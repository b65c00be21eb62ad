// Where the run stands: its part (shown as the line number of the error
// report) and the step within it (shown, with the place that raised the error,
// as the report's address, so the same failure always prints the same
// address).
#pragma once

#include <cstdint>
#include <optional>

#include "model/StationModel.h"

namespace kova {

enum class RunSection : int {
    StartUp = 0,
    RecordLoop = 1000,
    Closing = 4000,
    ErrorHandler = 5000,
};

enum class RunStep : std::uint16_t {
    InitModel = 0x0001,
    ScreenSetUp = 0x0002,
    ListFiles = 0x0003,
    BlankLine = 0x0004,
    AskFileName = 0x0005,
    FormFileNames = 0x0006,
    OpenFiles = 0x0007,
    AskHorizon = 0x0008,
    HorizonRule = 0x0009,
    ReadSiteHeader = 0x000A,
    BuildTitleLine = 0x000B,
    DeriveSiteValues = 0x000C,
    SkipHeadingLine = 0x000D,
    WriteFileHeadings = 0x000E,
    EndOfDataTest = 0x0F01,
    SetRecordTrap = 0x0F02,
    ReadHourRecord = 0x0F03,
    SolarGeometry = 0x0F04,
    RadiationBalance = 0x0F05,
    HourlyEto = 0x0F06,
    AddHourToDay = 0x0F07,
    WriteHourLines = 0x0F08,
    CloseDay = 0x0F09,
    WriteDayLines = 0x0F0A,
    PressAnyKey = 0x0010,
    WaitFinalKey = 0x0011,
    CloseFiles = 0x0012,
    ErrorHandler = 0x0013,
};

// The part and step a run has reached; the run's owner keeps it, and every
// step that the station's run takes writes itself into it.
struct RunPosition {
    RunSection section = RunSection::StartUp;
    RunStep step = RunStep::InitModel;
};

// The run's step for a stage of the station model's hour.
constexpr RunStep runStepOf(ModelStage stage) noexcept {
    switch (stage) {
    case ModelStage::SolarGeometry: return RunStep::SolarGeometry;
    case ModelStage::RadiationBalance: return RunStep::RadiationBalance;
    case ModelStage::HourlyEto: return RunStep::HourlyEto;
    case ModelStage::AddHourToDay: return RunStep::AddHourToDay;
    case ModelStage::CloseDay: return RunStep::CloseDay;
    }
    return RunStep::SolarGeometry;
}

// The station model's stage for a step of the run, when the step is one.
constexpr std::optional<ModelStage> modelStageOf(RunStep step) noexcept {
    switch (step) {
    case RunStep::SolarGeometry: return ModelStage::SolarGeometry;
    case RunStep::RadiationBalance: return ModelStage::RadiationBalance;
    case RunStep::HourlyEto: return ModelStage::HourlyEto;
    case RunStep::AddHourToDay: return ModelStage::AddHourToDay;
    case RunStep::CloseDay: return ModelStage::CloseDay;
    default: return std::nullopt;
    }
}

}  // namespace kova
