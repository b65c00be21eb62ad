#include "batch/BatchSignals.h"

#include <csignal>
#include <iterator>

namespace kova {
namespace {

std::atomic<bool> stopFlag{false};
std::atomic<int> stopSignal{0};
// The signals that stop a batch run: Ctrl+C, a polite kill, and the
// terminal going away (a hang-up is no reason to leave a report cut).
constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction earlier[std::size(stopSignals)] {};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void noteStop(int signal) {
    int none = 0;
    stopSignal.compare_exchange_strong(none, signal);
    stopFlag.store(true);
}

}  // namespace

BatchSignals::BatchSignals() {
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(stopSignals); ++i) {
        ::sigaction(stopSignals[i], nullptr, &earlier[i]);
        // Started under nohup, the run keeps going when the terminal goes.
        if (stopSignals[i] == SIGHUP && earlier[i].sa_handler == SIG_IGN) continue;
        ::sigaction(stopSignals[i], &action, nullptr);
    }
}

BatchSignals::~BatchSignals() {
    for (std::size_t i = 0; i < std::size(stopSignals); ++i) ::sigaction(stopSignals[i], &earlier[i], nullptr);
}

const std::atomic<bool>& BatchSignals::stop() noexcept { return stopFlag; }

int BatchSignals::signal() noexcept { return stopSignal.load(); }

}  // namespace kova
