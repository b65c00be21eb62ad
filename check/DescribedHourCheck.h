// The values of a described file's hours checked as the fixed layout's
// records are: each station's site against the earth, each hour through the
// run's station model (the errors the run would raise, and the sun), its
// values against the physical ranges, and its Rs against the clock. An
// hour's values are those the run takes, converted to the fixed layout's
// units; each finding stands at the row's line and the value's column. A
// missing value has no range to break (the counts tell it), and a filled one
// is not in the file: neither is held against the ranges. An hour lacking a
// value passes the model as the run passes it, computing nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "check/ClockTiming.h"
#include "check/EditorLines.h"
#include "check/FindingSink.h"
#include "check/ModelCheck.h"
#include "check/PhysicalRanges.h"
#include "check/StationCheck.h"
#include "input/layout/DescribedCheck.h"

namespace kova {

class DescribedHourCheck final : public DescribedHourWatch {
public:
    explicit DescribedHourCheck(const CheckOptions& options) : options_(options) {}

    void station(std::string_view id, const SiteParams& site, std::uint64_t line) override;
    void hour(std::string_view id, const FilledHour& hour) override;

    // Every station's last runs and periods told, and the findings added to
    // `found` in line order (after its own on the same line); those of a code
    // past the kept ones counted in its omitted.
    void finish(DescribedFindings& found);

private:
    struct Station {
        Station(FindingSink& sink, const EditorLines& lines) : ranges(sink, lines), clock(sink) {}
        ModelCheck model;
        PhysicalRanges ranges;
        ClockTiming clock;
        std::string dayName;
    };

    const CheckOptions options_;
    FindingSink sink_;
    // A described file's lines are counted as an editor counts them: no shift.
    EditorLines editorLines_;
    std::map<std::string, std::unique_ptr<Station>, std::less<>> stations_;
};

}  // namespace kova
