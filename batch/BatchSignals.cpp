#include "batch/BatchSignals.h"

#include <csignal>

namespace kova {
namespace {

std::atomic<bool> stopFlag{false};
std::atomic<int> stopSignal{0};
struct sigaction earlierInt {};
struct sigaction earlierTerm {};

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
    ::sigaction(SIGINT, &action, &earlierInt);
    ::sigaction(SIGTERM, &action, &earlierTerm);
}

BatchSignals::~BatchSignals() {
    ::sigaction(SIGINT, &earlierInt, nullptr);
    ::sigaction(SIGTERM, &earlierTerm, nullptr);
}

const std::atomic<bool>& BatchSignals::stop() noexcept { return stopFlag; }

int BatchSignals::signal() noexcept { return stopSignal.load(); }

}  // namespace kova
