// The hours of one station in time order, with the short gaps of each
// quantity filled.
//
// A gap is a run of hours in which one quantity has no value, between two
// hours that have one. A gap of at most `fillHours` hours is filled by
// linear interpolation in time between the values on either side, each
// filled value stored as a single and marked; a longer gap, one at the start
// of the data, or one still open at its end stays missing. Hours for which no
// row stands (the stamps skip them) are added as absent hours, all four
// quantities missing, and fill like any other.
//
// Whether an hour's gap is filled is known at most fillHours + 1 hours after
// it, so the filler holds no more than that many hours: each hour is handed
// to the sink as soon as all its values are settled, in time order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "input/layout/DescribedRow.h"
#include "input/layout/StandardHour.h"

namespace kova {

struct FilledHour {
    StandardHour hour;
    std::array<QuantityReading, quantityCount> quantities;  // by Quantity
    std::uint8_t filled = 0;   // bit 1 << Quantity of each filled value
    std::uint64_t line = 0;    // of the hour's row; 0 for an absent hour
    std::uint32_t timeColumn = 0;  // of the row's hour (or stamp) field; 0 when not told
    bool isFilled(Quantity quantity) const noexcept { return (filled >> static_cast<int>(quantity)) & 1U; }
};

class GapFiller {
public:
    using Sink = std::function<void(const FilledHour&)>;

    // fillHours 0 fills nothing: every hour goes on at once.
    GapFiller(int fillHours, Sink sink);

    // The station's next hour; its index must be after the last one's. The
    // hours between the two are added as absent first.
    void add(const StandardHour& hour, const std::array<QuantityReading, quantityCount>& quantities,
             std::uint64_t line, std::uint32_t timeColumn = 0);

    // The end of the station's rows: every hour still held goes on as it stands.
    void finish();

    // Hours held, for the tests of the bound.
    std::size_t held() const noexcept { return count_; }

private:
    struct Held {
        FilledHour hour;
        std::uint8_t undecided = 0;  // bit per quantity whose gap is not yet settled
    };
    struct Run {
        std::optional<std::int64_t> start;  // first hour of the open gap
        bool decided = false;               // the open gap stays missing
    };
    struct Anchor {
        float value = 0.0f;
        std::int64_t index = 0;
    };

    void push(const FilledHour& hour);
    Held& at(std::int64_t index);
    void settleRun(std::size_t q);
    void fillRun(std::size_t q, const Anchor& after);
    void release();

    int fillHours_;
    Sink sink_;
    std::vector<Held> ring_;  // fillHours + 1 hours, the first at first_
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::optional<std::int64_t> last_;
    std::array<std::optional<Anchor>, quantityCount> anchors_;
    std::array<Run, quantityCount> runs_;
};

}  // namespace kova
