/*
 * Opens a file by name with POSIX calls and hands out its bytes, turning failed calls into raised
 * errors. The constructor stores the descriptor once its checks have passed; after that, -1 stands
 * for no file in moves, reads and closing. A thread-local pointer links the sequential read to the
 * innermost ReadStop, which restores the outer one when it ends; reading by offset does not look
 * at it.
 */
#include "input/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "common/FileErrors.h"
#include "common/RunError.h"

namespace kova {
namespace {

// The flag of the innermost ReadStop of this thread; none outside them.
thread_local const std::atomic<bool>* readStopFlag = nullptr;

}  // namespace

ReadStop::ReadStop(const std::atomic<bool>& stop) noexcept : outer_(readStopFlag) { readStopFlag = &stop; }

// Restoring the saved pointer is right only if scopes end in reverse order, on the thread that
// made them.
ReadStop::~ReadStop() { readStopFlag = outer_; }

InputFile::InputFile(std::string_view name) {
    if (isBadFileName(name)) raiseError(ErrorNumber::BadFileName);
    const std::string path(name);
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) raiseError(openError(errno, FileUse::Reading, path));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        // close may overwrite errno, so the reason is kept first.
        const int err = errno;
        ::close(descriptor);
        raiseError(readError(err));
    }
    // Opening a directory with O_RDONLY succeeds, so it has to be caught here.
    if (S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        raiseError(ErrorNumber::PathFileAccessError);
    }
    // A throwing constructor runs no destructor, hence the explicit closes above.
    descriptor_ = descriptor;
}

InputFile::InputFile(InputFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

InputFile::~InputFile() { close(); }

std::size_t InputFile::read(char* buffer, std::size_t capacity) {
    if (descriptor_ < 0) return 0;
    // Looked at once per call; a retry after EINTR does not look again.
    if (readStopFlag != nullptr && readStopFlag->load(std::memory_order_relaxed)) throw ReadStopped{};
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer, capacity);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) raiseError(readError(errno));
    }
}

std::size_t InputFile::readAt(std::uint64_t offset, char* buffer, std::size_t capacity) {
    if (descriptor_ < 0) return 0;
    for (;;) {
        const ssize_t count = ::pread(descriptor_, buffer, capacity, static_cast<off_t>(offset));
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) return 0;
    }
}

void InputFile::close() noexcept {
    if (descriptor_ >= 0) {
        // A file only read has nothing to lose at closing; Linux frees the
        // descriptor even when close reports an interruption.
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

}  // namespace kova
