#include "batch/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace kova {

void runOnWorkers(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& work,
                  const ThreadStarter& start) {
    std::atomic<std::size_t> next{0};
    const std::function<void()> worker = [&] {
        for (std::size_t index = next++; index < count; index = next++) work(index);
    };
    const std::size_t threads = std::min<std::size_t>(std::max(workers, 1u), count);
    std::vector<std::jthread> helpers;
    for (std::size_t i = 1; i < threads; ++i) {
        try {
            helpers.push_back(start ? start(worker) : std::jthread(worker));
        } catch (const std::system_error&) {
            // No more threads to be had (a process or memory limit): the
            // files go to the workers there are.
            break;
        }
    }
    worker();
}

}  // namespace kova
