// The progress line's text: its phase, the files and bytes done, and the
// time left only once the running phase can tell it.
#include <gtest/gtest.h>

#include "batch/Progress.h"

namespace kova {
namespace {

TEST(Progress, TheLineNamesItsPhaseAndEstimatesFromTheRunningPhaseOnly) {
    using F = Progress::Figures;
    struct Case {
        const char* what;
        F figures;
        const char* text;
    };
    const Case cases[] = {
        {"the checker's pass, nothing run yet", F{0, 12, 3, 0, 0, 1000, 2.0, 0.0},
         "checking: 0%, 0/12 files, 0:00:02 elapsed"},
        {"checking and running at once, too soon to tell", F{1, 12, 2, 40000, 100, 1000, 3.0, 0.5},
         "checking, running: 10%, 1/12 files, 0.08 M records/s, 0:00:03 elapsed"},
        {"running for two seconds: the time left at the running rate", F{3, 12, 0, 1204113, 250, 1000, 9.0, 2.0},
         "running: 25%, 3/12 files, 0.60 M records/s, 0:00:09 elapsed, 0:00:06 left"},
        {"every byte run", F{12, 12, 0, 5000000, 1000, 1000, 10.0, 8.0},
         "running: 100%, 12/12 files, 0.62 M records/s, 0:00:10 elapsed"},
        {"empty files", F{0, 2, 0, 0, 0, 0, 0.0, 0.0}, "running: 0/2 files, 0:00:00 elapsed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Progress::progressText(c.figures), c.text);
    }
}

}  // namespace
}  // namespace kova
