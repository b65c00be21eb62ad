#include "app/Signals.h"

#include <atomic>
#include <csignal>
#include <vector>

namespace kova {
namespace {

constexpr int stopSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE};

volatile std::sig_atomic_t pendingStop = 0;
std::atomic<EmergencyRestore> restoreTerminal{nullptr};
bool installed = false;
struct sigaction previousAction[NSIG];

void restoreTerminalNow() {
    if (const EmergencyRestore restore = restoreTerminal.load()) restore();
}

// Hands `signal` on to whatever handled it before (the default action, or a
// sanitizer's report): a fault comes back when the handler returns, a raised
// signal is raised again.
void restoreAndPassOn(int signal) {
    restoreTerminalNow();
    sigaction(signal, &previousAction[signal], nullptr);
    raise(signal);
}

// The first signal is the one the run ends with. Later ones change nothing:
// a hangup often comes twice (from the shell and from the terminal), and the
// run must still close its files.
void onStopSignal(int signal) {
    if (pendingStop == 0) pendingStop = signal;
}

void onCrashSignal(int signal) { restoreAndPassOn(signal); }

// A signal ignored when the program started (as under nohup) stays ignored.
void installUnlessIgnored(int signal, const struct sigaction& action) {
    if (sigaction(signal, nullptr, &previousAction[signal]) != 0) return;
    if (previousAction[signal].sa_handler == SIG_IGN) return;
    sigaction(signal, &action, nullptr);
}

// A stack of its own, so that the terminal is put back after a stack overflow too.
void useAlternateStack() {
    static std::vector<char> stack(64 * 1024);
    stack_t alternate{};
    alternate.ss_sp = stack.data();
    alternate.ss_size = stack.size();
    sigaltstack(&alternate, nullptr);
}

}  // namespace

void installStopSignals() {
    if (installed) return;
    installed = true;
    useAlternateStack();

    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    for (const int signal : stopSignals) sigaddset(&stop.sa_mask, signal);
    stop.sa_flags = 0;  // no SA_RESTART: a blocking read returns at once
    for (const int signal : stopSignals) installUnlessIgnored(signal, stop);

    struct sigaction crash {};
    crash.sa_handler = onCrashSignal;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : crashSignals) installUnlessIgnored(signal, crash);
}

bool stopRequested() noexcept { return pendingStop != 0; }

int stopSignal() noexcept { return pendingStop; }

void setEmergencyRestore(EmergencyRestore restore) noexcept { restoreTerminal = restore; }

void addStopSignals(sigset_t& set) noexcept {
    for (const int signal : stopSignals) sigaddset(&set, signal);
}

}  // namespace kova
