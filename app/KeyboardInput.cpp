#include "app/KeyboardInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "app/Signals.h"
#include "common/FileErrors.h"

namespace kova {

// The stop signals are blocked from the check of the flag until ppoll()
// atomically lets them in again, so that one arriving just before the wait
// still ends it.
KeyboardInput::Result KeyboardInput::next(int timeoutMs) {
    for (;;) {
        if (start_ < end_) return {Status::Byte, buffer_[start_++]};

        sigset_t blocked;
        sigset_t previous;
        sigemptyset(&blocked);
        addStopSignals(blocked);
        sigprocmask(SIG_BLOCK, &blocked, &previous);
        if (stopRequested()) {
            sigprocmask(SIG_SETMASK, &previous, nullptr);
            return {Status::Stopped};
        }
        pollfd ready{fd_, POLLIN, 0};
        timespec limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
        const int polled = ::ppoll(&ready, 1, timeoutMs < 0 ? nullptr : &limit, &previous);
        const int pollError = errno;
        sigprocmask(SIG_SETMASK, &previous, nullptr);

        if (polled < 0) {
            if (pollError == EINTR) continue;  // the flag is looked at again above
            raiseError(readError(pollError));
        }
        if (polled == 0) return {Status::TimedOut};

        const ssize_t count = ::read(fd_, buffer_, sizeof buffer_);
        if (count > 0) {
            start_ = 0;
            end_ = static_cast<std::size_t>(count);
            continue;
        }
        if (count == 0) return {Status::EndOfInput};
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
        if (stopRequested()) return {Status::Stopped};
        raiseError(readError(errno));
    }
}

}  // namespace kova
