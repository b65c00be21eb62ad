// One weather file run to its two reports, from opening the files to closing
// them: the site header, the heading line, then record after record, each
// computed, written and, at an hour of 24 or more, closing its day.
//
// The interactive program and the batch command both run a file through
// this; they differ only in what they ask, show and report around it. Every
// step writes itself into the owner's RunPosition before it begins, so an
// error is always known by the step that met it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/HourRecord.h"
#include "common/RunError.h"
#include "common/RunSettings.h"
#include "common/SiteParams.h"
#include "model/StationModel.h"
#include "report/ScreenLines.h"
#include "station/RunFiles.h"
#include "station/RunSteps.h"

namespace kova {

class StationListener;

class StationRun {
public:
    // `screen` receives the screen lines; `listener`, when given, each hour
    // and day after its lines.
    StationRun(RunPosition& position, ScreenLines& screen, StationListener* listener = nullptr);

    // The model's constants and start state.
    void initModel();

    // The weather file, then the hourly report, then the daily one.
    void open(const RunSettings& settings);

    // The site header, the title line, the station's derived values, the
    // heading line skipped, the reports' headings written; the record loop's
    // part of the run begins.
    void start(float horizonAngle);

    // The next record read, computed and written, and its day closed when
    // its hour ends one; false, with nothing read, at the data end. From
    // the first call on, an error belongs to the record loop.
    bool nextRecord();

    // All three files closed, what the reports hold written out.
    void close() { files_.closeAll(); }
    void closeQuietly() noexcept { files_.closeQuietly(); }

    bool recordTrapSet() const noexcept { return recordTrapSet_; }
    RunFiles& files() noexcept { return files_; }
    const RunFiles& files() const noexcept { return files_; }
    const RunSettings& settings() const noexcept { return settings_; }
    const SiteParams& site() const noexcept { return site_; }
    // The record being computed, or last computed.
    const HourRecord& record() const noexcept { return record_; }

    // Records written to the hourly report, days to the daily one.
    std::uint64_t recordsWritten() const noexcept { return recordsWritten_; }
    std::uint64_t daysWritten() const noexcept { return daysWritten_; }

private:
    void processRecord();
    void step(RunStep step) noexcept { position_.step = step; }

    RunPosition& position_;
    ScreenLines& screen_;
    StationListener* listener_;
    RunFiles files_;

    std::optional<StationModel> model_;  // from the model's start on
    RunSettings settings_;
    SiteParams site_;
    HourRecord record_;
    std::string dateText_;
    std::string titleLine_;
    bool recordTrapSet_ = false;
    std::uint64_t recordsWritten_ = 0;
    std::uint64_t daysWritten_ = 0;
};

}  // namespace kova
