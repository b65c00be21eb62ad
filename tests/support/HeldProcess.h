// A process that a test did not start itself (a program in a terminal, known
// by its process id), held by a pidfd while it is known to run. A signal sent
// through it reaches that process, or nothing once the process has ended:
// never another process that was given the same id since. (The system calls
// are made directly: the C library's header for them lacks the C linkage
// that C++ needs.)
#pragma once

#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace kova::testing {

class HeldProcess {
public:
    // Nothing is held when no process `pid` runs.
    explicit HeldProcess(pid_t pid)
        : pid_(pid), fd_(pid > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)) : -1) {}
    ~HeldProcess() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;

    bool held() const { return fd_ >= 0; }
    pid_t pid() const { return pid_; }

    // True when the signal was sent; false when the process has ended (or none
    // was held).
    bool signal(int number) { return fd_ >= 0 && ::syscall(SYS_pidfd_send_signal, fd_, number, nullptr, 0) == 0; }
    // True while the process has not ended and been reaped.
    bool running() { return signal(0); }

private:
    pid_t pid_;
    int fd_;
};

}  // namespace kova::testing
