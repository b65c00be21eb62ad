// Standard error during a batch run: the error line of each failed file as
// it ends and, at a terminal, one progress line redrawn in place:
//   3/12 files, 1,204,113 records, 1.52 M records/s, 0:00:04 elapsed, 0:00:09 left
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "batch/StationJob.h"

namespace kova {

class Progress {
public:
    // `show` asks for the progress line; it is drawn only when standard
    // error is a terminal. `totalBytes`: the weather files' sizes together.
    Progress(bool show, std::uint64_t files, std::uint64_t totalBytes, const BatchCounters& counters);
    // Erases the progress line.
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // A line of its own, above the progress line.
    void print(const std::string& line);

    // The progress line's text at `elapsed` seconds.
    static std::string progressText(std::uint64_t filesDone, std::uint64_t files, std::uint64_t records,
                                    std::uint64_t bytes, std::uint64_t totalBytes, double elapsed);

private:
    void drawLoop();
    void draw();
    void erase();

    const bool drawn_;
    const std::uint64_t files_;
    const std::uint64_t totalBytes_;
    const BatchCounters& counters_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool shown_ = false;
    std::thread drawer_;
};

}  // namespace kova
