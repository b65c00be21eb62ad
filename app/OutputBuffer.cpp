/*
 * Sends the gathered bytes to the descriptor, carrying on after partial writes and interruptions
 * and waiting when it is not ready. Both ways of flushing empty the buffer even on failure; they
 * differ only in whether the error is raised.
 */
#include "app/OutputBuffer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "common/FileErrors.h"

namespace kova {
namespace {

// Writes all of `bytes`; gives the errno of a failure, 0 when all went out.
int writeAll(int fd, const char* bytes, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written > 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, -1);
        } else {
            // A write that takes nothing leaves errno unset, so it counts as a full device.
            return written == 0 ? ENOSPC : errno;
        }
    }
    return 0;
}

}  // namespace

void OutputBuffer::flush() {
    if (bytes_.empty()) return;
    const int error = writeAll(fd_, bytes_.data(), bytes_.size());
    // Cleared before the error is raised, so a later flush cannot send these bytes twice.
    bytes_.clear();
    if (error != 0) raiseError(writeError(error));
}

void OutputBuffer::flushQuietly() noexcept {
    if (bytes_.empty()) return;
    (void)writeAll(fd_, bytes_.data(), bytes_.size());
    bytes_.clear();
}

}  // namespace kova
