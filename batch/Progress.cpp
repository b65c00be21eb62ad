#include "batch/Progress.h"

#include <cstdio>

#include <unistd.h>

namespace kova {
namespace {

// At most ten redraws a second.
constexpr auto redrawEvery = std::chrono::milliseconds(100);

std::string grouped(std::uint64_t value) {
    std::string digits = std::to_string(value);
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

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
    if (drawn_) drawer_ = std::thread([this] { drawLoop(); });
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

std::string Progress::progressText(std::uint64_t filesDone, std::uint64_t files, std::uint64_t records,
                                   std::uint64_t bytes, std::uint64_t totalBytes, double elapsed) {
    std::string text = std::to_string(filesDone) + "/" + std::to_string(files) + " files, " + grouped(records) +
                       " records";
    if (elapsed > 0) {
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.2f M records/s", static_cast<double>(records) / elapsed / 1e6);
        text += ", ";
        text += rate;
    }
    text += ", " + clock(elapsed) + " elapsed";
    if (bytes > 0 && totalBytes > bytes) {
        const double left = elapsed * static_cast<double>(totalBytes - bytes) / static_cast<double>(bytes);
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
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::string text =
        progressText(counters_.filesDone.load(), files_, counters_.records.load(), counters_.bytes.load(),
                     totalBytes_, elapsed);
    // Carriage return, the text, the rest of the line erased.
    writeAll("\r" + text + "\x1b[K");
    shown_ = true;
}

void Progress::erase() {
    if (!shown_) return;
    writeAll("\r\x1b[K");
    shown_ = false;
}

}  // namespace kova
