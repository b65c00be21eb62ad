#include "common/DefaultHorizon.h"

#include <gtest/gtest.h>

#include "input/HorizonAngle.h"

namespace kova {
namespace {

// The text a command line starts from is the angle itself, read by the rule
// every face reads a horizon by.
TEST(DefaultHorizon, ItsTextReadsAsTheAngle) {
    EXPECT_EQ(readHorizonAngle(defaultHorizonText), defaultHorizonAngle);
}

}  // namespace
}  // namespace kova
