// One station's run: a record source through the station model to a list of
// outputs, from opening them to closing them: the site header, the heading
// line, then record after record, each computed, told to every output and,
// at an hour of 24 or more, closing its day.
//
// The interactive program, the batch command and the library all run a file
// through this; they differ only in their outputs and in what they ask, show
// and report around it. Every step writes itself into the owner's
// RunPosition before it begins, so an error is always known by the step that
// met it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/HourRecord.h"
#include "common/RunError.h"
#include "common/RunSettings.h"
#include "common/SiteParams.h"
#include "input/RecordSource.h"
#include "model/StationModel.h"
#include "station/RunSteps.h"
#include "station/StationOutput.h"

namespace kova {

class StationRun {
public:
    explicit StationRun(RunPosition& position) : position_(position) {}

    // The model's constants and start state.
    void initModel();

    // The run opened from its settings: the weather file they name, read as
    // records, then each output's files, in the list's order. The outputs
    // stay the caller's and must outlive the run.
    void open(const RunSettings& settings, StationOutputs outputs);
    // The same, over records whose source is already open (bytes in memory).
    void open(std::unique_ptr<RecordSource> source, const RunSettings& settings, StationOutputs outputs);

    // The site header, the title line, the station's derived values, the
    // heading line skipped, the outputs told the site; the record loop's part
    // of the run begins.
    void start(float horizonAngle);

    // The next record read, computed and told to the outputs, and its day
    // closed when its hour ends one; false, with nothing read, at the data
    // end. From the first call on, an error belongs to the record loop.
    bool nextRecord();

    // The weather file closed, then each output, what they hold written out;
    // the first failure raises, and calling again closes the rest.
    void close();
    void closeQuietly() noexcept;

    bool recordTrapSet() const noexcept { return recordTrapSet_; }
    const RunSettings& settings() const noexcept { return settings_; }
    // The source, once open; none before.
    const RecordSource* source() const noexcept { return source_.get(); }
    const StationOutputs& outputs() const noexcept { return outputs_; }
    // Whether the site header has been read whole, and its values as read
    // and derived.
    bool siteRead() const noexcept { return siteRead_; }
    const SiteParams& site() const noexcept { return site_; }
    // The record being computed, or last computed.
    const HourRecord& record() const noexcept { return record_; }

private:
    void openOutputs();
    void processRecord();
    void step(RunStep step) noexcept { position_.step = step; }

    RunPosition& position_;
    std::unique_ptr<RecordSource> source_;
    StationOutputs outputs_;

    std::optional<StationModel> model_;  // from the model's start on
    RunSettings settings_;
    SiteParams site_;
    HourRecord record_;
    std::string dateText_;
    std::string titleLine_;
    bool siteRead_ = false;
    bool recordTrapSet_ = false;
    bool marksHours_ = false;  // the source tells each hour's missing and filled values
};

}  // namespace kova
