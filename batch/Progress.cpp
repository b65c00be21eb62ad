#include "batch/Progress.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include <sys/ioctl.h>
#include <unistd.h>

namespace kova {
namespace {

// At most ten redraws a second.
constexpr auto redrawEvery = std::chrono::milliseconds(100);

// Seconds of the running phase before the time left is estimated.
constexpr double minimumRunningForEstimate = 1.0;

std::string clock(double seconds) {
    const auto whole = static_cast<std::uint64_t>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", static_cast<unsigned long long>(whole / 3600),
                  static_cast<unsigned long long>(whole / 60 % 60), static_cast<unsigned long long>(whole % 60));
    return text;
}

// Through stderr, so that a failed write stays known to the end of the
// command; standard error is unbuffered, each text goes out at once.
void writeAll(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

}  // namespace

Progress::Progress(bool show, std::uint64_t files, std::uint64_t totalBytes, const BatchCounters& counters)
    : drawn_(show && ::isatty(STDERR_FILENO) == 1), files_(files), totalBytes_(totalBytes), counters_(counters) {
    if (!drawn_) return;
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1) columns_ = size.ws_col;
    drawer_ = std::thread([this] { drawLoop(); });
}

Progress::~Progress() {
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    if (drawer_.joinable()) drawer_.join();
    const std::lock_guard lock(mutex_);
    erase();
}

void Progress::print(const std::string& line) {
    const std::lock_guard lock(mutex_);
    erase();
    writeAll(line + "\n");
}

std::string Progress::progressText(const Figures& f) {
    const std::string_view phase = f.checking == 0 ? "running" : f.bytes == 0 ? "checking" : "checking, running";
    std::string text(phase);
    text += ": ";
    if (f.totalBytes > 0) {
        text += std::to_string(std::min<std::uint64_t>(f.bytes, f.totalBytes) * 100 / f.totalBytes) + "%, ";
    }
    text += std::to_string(f.filesDone) + "/" + std::to_string(f.files) + " files";
    if (f.running > 0) {
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.2f M records/s", static_cast<double>(f.records) / f.running / 1e6);
        text += ", ";
        text += rate;
    }
    text += ", " + clock(f.elapsed) + " elapsed";
    // The rate of the first moments, and of the checker's pass, says little
    // of the run's: no estimate before a second of running.
    if (f.running >= minimumRunningForEstimate && f.bytes > 0 && f.totalBytes > f.bytes) {
        const double left = f.running * static_cast<double>(f.totalBytes - f.bytes) / static_cast<double>(f.bytes);
        text += ", " + clock(left) + " left";
    }
    return text;
}

void Progress::drawLoop() {
    std::unique_lock lock(mutex_);
    while (!done_) {
        if (wake_.wait_for(lock, redrawEvery, [this] { return done_; })) break;
        draw();
    }
}

void Progress::draw() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    Figures figures;
    figures.filesDone = counters_.filesDone.load();
    figures.files = files_;
    figures.checking = counters_.checking.load();
    figures.records = counters_.records.load();
    figures.bytes = counters_.bytes.load();
    figures.totalBytes = totalBytes_;
    figures.elapsed = std::chrono::duration<double>(now - start_).count();
    if (!firstRun_ && figures.bytes > 0) firstRun_ = now;
    if (firstRun_) figures.running = std::chrono::duration<double>(now - *firstRun_).count();
    // Carriage return, the text cut to the terminal's width (a line that
    // wrapped could not be drawn over), the rest of the line erased.
    std::string text = progressText(figures);
    if (text.size() >= columns_) text.resize(columns_ - 1);
    writeAll("\r" + text + "\x1b[K");
    shown_ = true;
}

void Progress::erase() {
    if (!shown_) return;
    writeAll("\r\x1b[K");
    shown_ = false;
}

}  // namespace kova
