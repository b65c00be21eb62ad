#include "input/layout/GapFiller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kova {
namespace {

// One quantity's values hour by hour: a number, `-` for missing; every hour
// has a row unless it is `.` (no row: a gap in the stamps). The other three
// quantities are always present.
struct Series {
    std::vector<std::string> values;
};

// What comes out for the quantity: `v` as present, `v*` as filled, `-` as
// missing, `~` as absent; and the most hours held at once.
struct Result {
    std::vector<std::string> values;
    std::size_t mostHeld = 0;
};

std::string shown(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

Result run(int fillHours, const std::vector<std::string>& values, Quantity quantity = Quantity::T) {
    Result result;
    std::int64_t expectedIndex = 100;
    GapFiller filler(fillHours, [&](const FilledHour& hour) {
        EXPECT_EQ(hour.hour.index, expectedIndex++);
        const QuantityReading& q = hour.quantities[static_cast<std::size_t>(quantity)];
        if (q.state == ValueState::Present) {
            result.values.push_back(shown(q.value) + (hour.isFilled(quantity) ? "*" : ""));
        } else {
            result.values.push_back(q.state == ValueState::Absent ? "~" : "-");
        }
    });
    std::int64_t index = 100;
    for (const std::string& v : values) {
        if (v != ".") {
            std::array<QuantityReading, quantityCount> quantities{};
            for (QuantityReading& q : quantities) {
                q.state = ValueState::Present;
                q.value = 1.0f;
            }
            QuantityReading& q = quantities[static_cast<std::size_t>(quantity)];
            if (v == "-") {
                q.state = ValueState::MissingText;
            } else {
                q.value = std::stof(v);
            }
            filler.add(standardHourAt(index), quantities, static_cast<std::uint64_t>(index));
        }
        ++index;
        result.mostHeld = std::max(result.mostHeld, filler.held());
    }
    filler.finish();
    EXPECT_EQ(filler.held(), 0u);
    return result;
}

using Values = std::vector<std::string>;

TEST(GapFiller, FillsShortGapsOnly) {
    const struct {
        int fillHours;
        Values in;
        Values out;
    } cases[] = {
        {0, {"1", "-", "3"}, {"1", "-", "3"}},
        {1, {"1", "-", "3"}, {"1", "2*", "3"}},
        {2, {"10", "-", "-", "16"}, {"10", "12*", "14*", "16"}},
        {1, {"10", "-", "-", "16"}, {"10", "-", "-", "16"}},           // longer than fill_hours
        {3, {"-", "-", "5", "6"}, {"-", "-", "5", "6"}},               // no value before
        {3, {"5", "6", "-", "-"}, {"5", "6", "-", "-"}},               // open at the end
        {2, {"1", "-", "3", "-", "-", "9"}, {"1", "2*", "3", "5*", "7*", "9"}},
        {2, {"4", ".", "8"}, {"4", "6*", "8"}},                        // an absent hour fills too
        {1, {"4", ".", ".", "8"}, {"4", "~", "~", "8"}},
        {2, {"0", "-", "1"}, {"0", "0.5*", "1"}},
        {3, {"0", "-", "-", "1"}, {"0", "0.333333*", "0.666667*", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in) + " fill " + std::to_string(c.fillHours));
        EXPECT_EQ(run(c.fillHours, c.in).values, c.out);
    }
}

TEST(GapFiller, EachQuantityFillsOnItsOwn) {
    for (const Quantity q : {Quantity::Rs, Quantity::U, Quantity::Td}) {
        EXPECT_EQ(run(1, {"1", "-", "3"}, q).values, (Values{"1", "2*", "3"}));
    }
}

TEST(GapFiller, AFilledValueIsStoredOnceAsASingle) {
    // 0.1 + (0.7 - 0.1) x 1/3, in extended precision from the two singles.
    const Result result = run(2, {"0.1", "-", "-", "0.7"});
    const long double a = 0.1f;
    const long double b = 0.7f;
    const float expected = static_cast<float>(a + (b - a) * 1.0L / 3.0L);
    EXPECT_EQ(result.values[1], shown(expected) + "*");
}

TEST(GapFiller, HoldsAtMostFillHoursPlusOne) {
    Values values = {"1"};
    for (int i = 0; i < 500; ++i) values.push_back(i % 7 == 0 ? "2" : "-");
    for (int i = 0; i < 1000; ++i) values.push_back(".");
    values.push_back("5");
    for (const int fill : {0, 1, 3, 6, 24}) {
        SCOPED_TRACE(fill);
        const Result result = run(fill, values);
        EXPECT_EQ(result.values.size(), values.size());
        EXPECT_LE(result.mostHeld, static_cast<std::size_t>(fill) + 1);
    }
}

}  // namespace
}  // namespace kova
