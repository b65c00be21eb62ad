// The files of a batch handed out to N workers, each taking the next file
// not yet begun; every file is run by one worker from start to end.
#pragma once

#include <cstddef>
#include <functional>

namespace kova {

// Calls `work(index)` once for every index below `count`, on `workers`
// threads (the calling one among them when there is one worker). Gives when
// every call has returned.
void runOnWorkers(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& work);

}  // namespace kova
