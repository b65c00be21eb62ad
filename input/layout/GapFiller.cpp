/*
 * Holds back hours in a ring until each quantity's gap is either filled or given up, then passes
 * them to the sink in order. add turns skipped stamps into absent hours and sends every hour
 * through push, which tracks one open run and one last real value per quantity. A value closes a
 * run through fillRun, an overlong run or finish gives it up through settleRun, and release hands
 * out what is settled at the front.
 */
#include "input/layout/GapFiller.h"

#include "common/Numeric.h"

namespace kova {

GapFiller::GapFiller(int fillHours, Sink sink)
    : fillHours_(fillHours), sink_(std::move(sink)), ring_(static_cast<std::size_t>(fillHours) + 1) {}

void GapFiller::add(const StandardHour& hour, const std::array<QuantityReading, quantityCount>& quantities,
                    std::uint64_t line, std::uint32_t timeColumn) {
    if (last_) {
        for (std::int64_t index = *last_ + 1; index < hour.index; ++index) {
            FilledHour absent;
            absent.hour = standardHourAt(index);
            for (QuantityReading& q : absent.quantities) q.state = ValueState::Absent;
            push(absent);
        }
    }
    FilledHour row;
    row.hour = hour;
    row.quantities = quantities;
    row.line = line;
    row.timeColumn = timeColumn;
    push(row);
}

void GapFiller::finish() {
    for (std::size_t q = 0; q < quantityCount; ++q) settleRun(q);
    release();
}

GapFiller::Held& GapFiller::at(std::int64_t index) {
    // Works because push receives consecutive hours, so distance in index equals distance in
    // slots. The index must be of an hour still held.
    const std::int64_t offset = index - ring_[first_].hour.hour.index;
    return ring_[(first_ + static_cast<std::size_t>(offset)) % ring_.size()];
}

void GapFiller::push(const FilledHour& hour) {
    last_ = hour.hour.index;
    Held& slot = ring_[(first_ + count_) % ring_.size()];
    slot.hour = hour;
    slot.undecided = 0;
    ++count_;
    for (std::size_t q = 0; q < quantityCount; ++q) {
        const QuantityReading& reading = hour.quantities[q];
        Run& run = runs_[q];
        if (reading.state == ValueState::Present) {
            const Anchor after{reading.value, hour.hour.index};
            if (run.start && !run.decided) fillRun(q, after);
            run = {};
            anchors_[q] = after;
            continue;
        }
        if (!run.start) {
            run.start = hour.hour.index;
            // With no earlier value there is nothing to interpolate from, so a gap at the start is
            // given up at once and holds no hour back.
            run.decided = !anchors_[q];
        }
        // Must come before the marking below: with fillHours 2, the third missing hour gives up
        // the run and is itself never marked undecided.
        if (hour.hour.index - *run.start + 1 > fillHours_) settleRun(q);
        if (!run.decided) slot.undecided = static_cast<std::uint8_t>(slot.undecided | (1U << q));
    }
    release();
}

// The open gap of quantity q stays missing.
void GapFiller::settleRun(std::size_t q) {
    Run& run = runs_[q];
    if (!run.start || run.decided) return;
    run.decided = true;
    if (count_ == 0) return;
    const std::int64_t front = ring_[first_].hour.hour.index;
    for (std::int64_t index = std::max(*run.start, front); index <= *last_; ++index) {
        Held& held = at(index);
        held.undecided = static_cast<std::uint8_t>(held.undecided & ~(1U << q));
    }
}

// The open gap of quantity q, every hour of it held, filled up to the value `after`.
void GapFiller::fillRun(std::size_t q, const Anchor& after) {
    // The anchor exists, since a run without one is decided from its start.
    const Anchor& before = *anchors_[q];
    const Ext span = static_cast<Ext>(after.index - before.index);
    for (std::int64_t index = *runs_[q].start; index < after.index; ++index) {
        Held& held = at(index);
        // v = a + (b - a) (t - ta) / (tb - ta)
        const Ext a = before.value;
        const Ext b = after.value;
        const Ext elapsed = static_cast<Ext>(index - before.index);
        QuantityReading& reading = held.hour.quantities[q];
        // Values 4 at hour 10 and 10 at hour 13 give 4 + 6 * 1 / 3 = 6 at hour 11 and 8 at hour
        // 12.
        reading.value = toSingle(a + (b - a) * elapsed / span);
        reading.state = ValueState::Present;
        held.hour.filled = static_cast<std::uint8_t>(held.hour.filled | (1U << q));
        held.undecided = static_cast<std::uint8_t>(held.undecided & ~(1U << q));
    }
}

void GapFiller::release() {
    // Stops at the first undecided hour, even if later ones are settled, to keep time order. The
    // sink's reference is to a slot that is reused later.
    while (count_ > 0 && ring_[first_].undecided == 0) {
        sink_(ring_[first_].hour);
        first_ = (first_ + 1) % ring_.size();
        --count_;
    }
}

}  // namespace kova
