// How many workers a run has, and a run that cannot start them all.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "batch/BatchOptions.h"
#include "batch/WorkerPool.h"

namespace kova {
namespace {

// With a limit of 1055 open files, 1055 - 32 = 1023 are left, and 1023 / 8 is rounded down to 127.
// A limit of 20 is less than the 32 kept back and must still give one worker, not a wrapped-round
// huge number.
TEST(Workers, TheCountIsHeldToTheFilesTheCapAndTheOpenFileLimit) {
    constexpr std::uint64_t noLimit = UINT64_MAX;
    struct Case {
        const char* what;
        // 0 means that no number was asked for, and the count of processors is used.
        unsigned asked;
        unsigned processors;
        std::size_t files;
        std::uint64_t openFiles;
        unsigned workers;
    };
    const Case cases[] = {
        {"as asked", 4, 15, 10, noLimit, 4},
        {"the processors by default", 0, 15, 100, noLimit, 15},
        {"one per file", 8, 15, 3, noLimit, 3},
        {"at most 256", 15000, 15, 100000, noLimit, 256},
        {"256 processors and more", 0, 1024, 100000, noLimit, 256},
        {"beyond any unsigned file count", 4000000000u, 15, SIZE_MAX, noLimit, 256},
        {"8 open files each, 32 kept back", 300, 15, 300, 1024, 124},
        {"the same at 1055", 300, 15, 300, 1055, 127},
        {"a small open-file limit", 40, 15, 40, 128, 12},
        {"no room at all still one", 8, 15, 8, 20, 1},
        {"no files still one", 8, 15, 0, noLimit, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(workerCount(c.asked, c.processors, c.files, c.openFiles), c.workers) << c.what;
    }
}

// A starter that gives `threads` threads and then fails as std::jthread does
// when the system has none left.
ThreadStarter failingAfter(std::size_t threads) {
    // The count is held by a shared pointer so that copies of the starter go on with one count
    // instead of each starting again from 0.
    auto started = std::make_shared<std::size_t>(0);
    return [started, threads](const std::function<void()>& body) {
        // The count is compared before it goes up: with 3 threads to be had, the calls that see 0,
        // 1 and 2 start one, and the fourth sees 3 and throws.
        if ((*started)++ >= threads) {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::jthread(body);
    };
}

TEST(Workers, AThreadThatCannotBeStartedLeavesItsFilesToTheOthers) {
    for (const std::size_t threads : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(std::to_string(threads) + " threads to be had");
        std::mutex mutex;
        std::map<std::size_t, int> calls;
        std::set<std::thread::id> workers;
        runOnWorkers(
            50, 8,
            [&](std::size_t index) {
                // The body runs on several threads at once, and both the map and the set are
                // shared between them.
                const std::lock_guard lock(mutex);
                ++calls[index];
                workers.insert(std::this_thread::get_id());
            },
            failingAfter(threads));
        // Read without the lock, which relies on runOnWorkers returning only when its threads are
        // done.
        ASSERT_EQ(calls.size(), 50u);
        for (const auto& [index, count] : calls) EXPECT_EQ(count, 1) << index;
        // The one more is the calling thread, which takes files too. Fewer is also right, as a
        // thread may find no file left to take.
        EXPECT_LE(workers.size(), threads + 1);
        if (threads == 0) {
            EXPECT_EQ(workers, std::set<std::thread::id>{std::this_thread::get_id()});
        }
    }
}

}  // namespace
}  // namespace kova
