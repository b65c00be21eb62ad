// Signals that end the run.
//
// SIGTERM, SIGHUP, SIGINT (from outside: the console's own Ctrl+C arrives as
// a key) and SIGQUIT ask the run to stop: the handler only notes the signal,
// and a blocking key read it interrupts returns, after which the console
// throws StopRequested. Between records the run polls stopRequested(), closes
// its files and ends with 128 plus the signal number; further stop signals
// change nothing.
//
// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT and SIGPIPE end the process as
// they always would; their handler only puts the terminal back first.
// Signals that were ignored when the program started stay ignored.
#pragma once

#include <csignal>
#include <exception>

namespace kova {

class StopRequested : public std::exception {
public:
    explicit StopRequested(int signal) noexcept : signal_(signal) {}
    int signal() const noexcept { return signal_; }
    const char* what() const noexcept override { return "stop requested by a signal"; }

private:
    int signal_;
};

// Installs the stop handlers (without SA_RESTART, so that blocking reads are
// interrupted) and the crash handlers. Calling it again changes nothing.
void installStopSignals();

bool stopRequested() noexcept;
// The signal that asked the run to stop; 0 when none did.
int stopSignal() noexcept;

// The function that puts the terminal back; the handlers above call it before
// the process ends on a signal. It must use async-signal-safe calls only.
using EmergencyRestore = void (*)() noexcept;
void setEmergencyRestore(EmergencyRestore restore) noexcept;

// The signals that ask the run to stop, for blocking them around a wait.
void addStopSignals(sigset_t& set) noexcept;

}  // namespace kova
