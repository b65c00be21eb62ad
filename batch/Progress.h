// Standard error during a batch run: the error line of each failed file as
// it ends and, at a terminal, one progress line redrawn in place:
//   running: 41%, 3/12 files, 1.52 M records/s, 0:00:04 elapsed, 0:00:09 left
// (the share of the weather files' bytes run, then the files done).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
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

    // What the progress line tells at one moment.
    struct Figures {
        std::uint64_t filesDone = 0;
        std::uint64_t files = 0;
        std::uint64_t checking = 0;    // files in the checker's pass now
        std::uint64_t records = 0;     // records run
        std::uint64_t bytes = 0;       // weather file bytes run
        std::uint64_t totalBytes = 0;  // the weather files' sizes together
        double elapsed = 0;            // seconds since the batch began
        double running = 0;            // seconds since the first byte was run; 0 before
    };

    // The phase, the bytes and files done, the records' rate, the time
    // elapsed and, once the running phase has lasted long enough to
    // tell, the time left at its rate.
    static std::string progressText(const Figures& figures);

private:
    void drawLoop();
    void draw();
    void erase();

    const bool drawn_;
    std::size_t columns_ = 80;  // the terminal's width
    const std::uint64_t files_;
    const std::uint64_t totalBytes_;
    const BatchCounters& counters_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> firstRun_;  // when bytes were first seen run
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool shown_ = false;
    std::thread drawer_;
};

}  // namespace kova
