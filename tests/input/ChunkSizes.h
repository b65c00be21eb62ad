// The ways a test hands its text to the scanner: all at once, and in chunks
// of a few bytes, so that every refill position is met.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kova::testing {

struct ChunkPlan {
    const char* name;
    std::vector<std::size_t> sizes;
};

inline const std::vector<ChunkPlan>& chunkPlans() {
    static const std::vector<ChunkPlan> plans = {
        {"whole", {}},
        {"bytes", {1}},
        {"pairs", {2}},
        {"uneven", {3, 1, 4, 1, 5, 9, 2, 6}},
    };
    return plans;
}

}  // namespace kova::testing
