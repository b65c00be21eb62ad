// The files of a batch handed out to N workers, each taking the next file
// not yet begun; every file is run by one worker from start to end.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace kova {

// Starts a thread running the function given; throws std::system_error when
// it cannot, as std::jthread does.
using ThreadStarter = std::function<std::jthread(const std::function<void()>&)>;

// Calls `work(index)` once for every index below `count`, on up to `workers`
// threads, the calling one among them. A thread that cannot be started
// leaves its files to the others: the work goes on with the threads there
// are, down to the calling one alone. Gives when every call has returned.
// `start` makes the threads (empty: std::jthread itself).
void runOnWorkers(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& work,
                  const ThreadStarter& start = {});

}  // namespace kova
