// The table of reusable results: what it keeps, what it lets go, and that a
// computation that raised leaves it as it was.
#include "common/ReuseTable.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace kova {
namespace {

// Keys that all fall on set 0, and a count of the computations.
struct Counted {
    ReuseTable<int, std::string, 4> table;
    int computed = 0;

    std::string find(int key) {
        return table.find(key, 0, [&] {
            ++computed;
            return "value " + std::to_string(key);
        });
    }
};

TEST(ReuseTable, KeepsTheTwoKeysAskedLastOfASet) {
    Counted c;
    EXPECT_EQ(c.find(1), "value 1");
    EXPECT_EQ(c.find(2), "value 2");
    EXPECT_EQ(c.computed, 2);
    EXPECT_EQ(c.find(2), "value 2");  // both kept
    EXPECT_EQ(c.find(1), "value 1");
    EXPECT_EQ(c.computed, 2);
    EXPECT_EQ(c.find(3), "value 3");  // 2 was asked least lately
    EXPECT_EQ(c.find(1), "value 1");
    EXPECT_EQ(c.computed, 3);
    EXPECT_EQ(c.find(2), "value 2");
    EXPECT_EQ(c.computed, 4);
    // Set numbers beyond the table's sets count by their low bits.
    EXPECT_EQ(c.table.find(1, 8, [] { return std::string("other"); }), "value 1");
}

TEST(ReuseTable, AComputationThatRaisedKeepsNothing) {
    Counted c;
    c.find(1);
    c.find(2);
    EXPECT_THROW(c.table.find(3, 0, []() -> std::string { throw std::runtime_error("failed"); }),
                 std::runtime_error);
    EXPECT_EQ(c.find(1), "value 1");
    EXPECT_EQ(c.find(2), "value 2");
    EXPECT_EQ(c.computed, 2);
    EXPECT_EQ(c.find(3), "value 3");
    EXPECT_EQ(c.computed, 3);
}

}  // namespace
}  // namespace kova
