#include "check/ClockTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "check/Wording.h"

namespace kova {
namespace {

constexpr long double hoursPerRadian = 12.0L / std::numbers::pi_v<long double>;

// The hour angle brought into -pi to pi [rad].
long double withinOneTurn(long double omega) { return std::remainder(omega, 2.0L * std::numbers::pi_v<long double>); }

bool inDays(int day, int from, int to) { return day >= from && day <= to; }

// Whether a period's ends fall at the seasons a daylight-saving clock changes
// in: spring (north: March or April; south: September or October) and autumn
// (north: October or November; south: March or April). An end at the file's
// end counts as either; one end at least must be the clock's own.
bool keepsDaylightTime(int startDay, bool startAtFileStart, int endDay, bool endAtFileEnd) {
    if (startAtFileStart && endAtFileEnd) return false;
    const bool northStart = startAtFileStart || inDays(startDay, 60, 120);
    const bool northEnd = endAtFileEnd || inDays(endDay, 274, 334);
    const bool southStart = startAtFileStart || inDays(startDay, 244, 305);
    const bool southEnd = endAtFileEnd || inDays(endDay, 60, 120);
    return (northStart && northEnd) || (southStart && southEnd);
}

// "1", "0.5", "1.5": the offset in half hours.
std::string shownHours(long double hours) {
    const long double halves = std::nearbyint(hours * 2.0L);
    return shownRounded(halves / 2.0L, std::fmod(halves, 2.0L) == 0.0L ? 0 : 1);
}

}  // namespace

void ClockTiming::hour(const DayOfRecord& day, int dayNumber, Place place, float rs, float hourAngle) {
    if (!dayOpen_ || day.sequence != days_.back().sequence) {
        closeDay();
        Day next;
        next.sequence = day.sequence;
        next.dayNumber = dayNumber;
        next.firstPlace = place;
        next.name.assign(day.name);
        days_.push_back(std::move(next));
        dayOpen_ = true;
    }
    Day& today = days_.back();
    ++today.hours;
    today.lastLine = place.line;
    if (rs < leastRs) return;
    const long double fromNoon = withinOneTurn(hourAngle) * hoursPerRadian;
    today.weight += rs;
    today.weightedHours += static_cast<long double>(rs) * fromNoon;
}

// A day too dark or too short to tell is dropped.
void ClockTiming::closeDay() {
    if (dayOpen_ && !isUsable(days_.back())) days_.pop_back();
    dayOpen_ = false;
}

void ClockTiming::finish() {
    closeDay();
    // Each day's estimate: the median of the days' centres within the window.
    std::vector<long double> estimates(days_.size());
    std::vector<long double> window;
    std::size_t low = 0;
    std::size_t high = 0;
    for (std::size_t index = 0; index < days_.size(); ++index) {
        while (days_[low].sequence < days_[index].sequence - windowDays) ++low;
        while (high < days_.size() && days_[high].sequence <= days_[index].sequence + windowDays) ++high;
        window.clear();
        for (std::size_t at = low; at < high; ++at) window.push_back(days_[at].centre());
        std::sort(window.begin(), window.end());
        const std::size_t middle = window.size() / 2;
        estimates[index] = window.size() % 2 == 1 ? window[middle] : (window[middle - 1] + window[middle]) / 2.0L;
    }
    // The periods: days in a row whose estimates are off the same way.
    const auto sideOf = [&](std::size_t index) {
        return estimates[index] >= offAt ? 1 : (estimates[index] <= -offAt ? -1 : 0);
    };
    std::size_t first = 0;
    while (first < days_.size()) {
        const int side = sideOf(first);
        std::size_t last = first;
        while (last + 1 < days_.size() && sideOf(last + 1) == side &&
               days_[last + 1].sequence - days_[last].sequence <= windowDays) {
            ++last;
        }
        if (side != 0 && days_[last].sequence - days_[first].sequence + 1 >= shortestPeriod) {
            tell(first, last);
        }
        first = last + 1;
    }
}

void ClockTiming::tell(std::size_t first, std::size_t last) {
    long double weight = 0.0L;
    long double weightedHours = 0.0L;
    for (std::size_t at = first; at <= last; ++at) {
        weight += days_[at].weight;
        weightedHours += days_[at].weightedHours;
    }
    const long double centre = weightedHours / weight;
    const Day& start = days_[first];
    const Day& end = days_[last];
    const auto days = static_cast<std::uint64_t>(end.sequence - start.sequence + 1);
    const bool late = centre > 0.0L;
    const std::string offset = shownHours(std::fabs(centre));
    const std::string dates = "from " + start.name + " to " + end.name + ", " + counted(days, "day", "days");
    const std::string measured = "(Rs centre " + shownRounded(std::fabs(centre), 1) + " h " +
                                 (late ? "after" : "before") + " solar noon)";
    std::string message;
    if (late && offset == "1" && keepsDaylightTime(start.dayNumber, first == 0, end.dayNumber, last + 1 == days_.size())) {
        message = "the clock keeps daylight-saving time " + dates + ' ' + measured +
                  ": the run takes its hours as standard time, 1 h late";
    } else {
        message = "the clock runs " + offset + " h " + (late ? "late " : "early ") + dates + ' ' + measured +
                  ": the run's sun is " + offset + " h off on these days";
    }
    Finding finding{start.firstPlace, FindingCode::ClockOffset, std::move(message), Period{end.lastLine, days}};
    sink_.add(std::move(finding));
}

}  // namespace kova
