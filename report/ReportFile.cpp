/*
 * Gathers lines in a 64 KiB buffer and passes them to a POSIX descriptor, keeping count of which
 * bytes form whole lines. A line goes through put into the buffer, and drain empties the buffer to
 * the file whenever it fills and once more at closing. The offsets in pendingEnds_ link the two
 * sides: writeLine adds a line's end, and drain moves the ends it has reached into storedWhole_
 * and linesStored_. On closing, and when the disk is full, the file is cut back to storedWhole_. A
 * descriptor of -1 marks a closed or moved-from report.
 */
#include "report/ReportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "common/FileErrors.h"

namespace kova {

ReportFile::ReportFile(std::string_view name, LineEnd lineEnd) : ReportFile(name, lineEnd, {}) {}

ReportFile::ReportFile(std::string_view name, LineEnd lineEnd, std::string_view stagedPath)
    : lineEnd_(lineEnd == LineEnd::CrLf ? "\r\n" : "\n") {
    if (isBadFileName(name)) raiseError(ErrorNumber::BadFileName);
    // With a staged path the open below never touches `name`, so a directory there has to be
    // looked for separately.
    if (!stagedPath.empty()) {
        struct stat status {};
        if (::stat(std::string(name).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            raiseError(openError(EISDIR, FileUse::Writing));
        }
    }
    const std::string path(stagedPath.empty() ? name : stagedPath);
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) raiseError(openError(errno, FileUse::Writing));
    fd_ = fd;
    buffer_ = std::make_unique<char[]>(bufferSize);
}

ReportFile::~ReportFile() {
    // Drain comes before the cut, so that only a line still incomplete after the last attempt is
    // removed; its failure is dropped because a destructor must not throw.
    if (fd_ >= 0) {
        (void)drain();
        cutToWholeLines();
        release();
    }
}

ReportFile::ReportFile(ReportFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      failed_(std::exchange(other.failed_, false)),
      lineEnd_(other.lineEnd_),
      buffer_(std::move(other.buffer_)),
      held_(std::exchange(other.held_, 0)),
      stored_(std::exchange(other.stored_, 0)),
      storedWhole_(std::exchange(other.storedWhole_, 0)),
      linesStored_(std::exchange(other.linesStored_, 0)),
      pendingEnds_(std::move(other.pendingEnds_)) {}

ReportFile& ReportFile::operator=(ReportFile&& other) noexcept {
    if (this != &other) {
        // The file held so far is finished as in the destructor before its descriptor is
        // overwritten.
        if (fd_ >= 0) {
            (void)drain();
            cutToWholeLines();
            release();
        }
        fd_ = std::exchange(other.fd_, -1);
        failed_ = std::exchange(other.failed_, false);
        lineEnd_ = other.lineEnd_;
        buffer_ = std::move(other.buffer_);
        held_ = std::exchange(other.held_, 0);
        stored_ = std::exchange(other.stored_, 0);
        storedWhole_ = std::exchange(other.storedWhole_, 0);
        linesStored_ = std::exchange(other.linesStored_, 0);
        pendingEnds_ = std::move(other.pendingEnds_);
    }
    return *this;
}

void ReportFile::writeLine(std::string_view text) {
    if (fd_ < 0) {
        failed_ = true;
        raiseError(ErrorNumber::DeviceIoError);
    }
    put(text.data(), text.size());
    put(lineEnd_.data(), lineEnd_.size());
    // The sum is the line's end offset even if put drained on the way, since draining only moves
    // bytes from held_ to stored_.
    pendingEnds_.push_back(stored_ + held_);
}

void ReportFile::close() {
    if (fd_ < 0) return;
    std::optional<ErrorNumber> failure = drain();
    // Also the part of a line whose writing failed half way and was not
    // given again.
    cutToWholeLines();
    // The descriptor is given up before anything can raise, so the report counts as closed even on
    // failure. The first failure is the one reported.
    const int fd = std::exchange(fd_, -1);
    held_ = 0;
    // A close interrupted by a signal has still released the descriptor.
    if (::close(fd) != 0 && errno != EINTR && !failure) failure = writeError(errno);
    if (failure) {
        failed_ = true;
        raiseError(*failure);
    }
}

void ReportFile::put(const char* bytes, std::size_t size) {
    // With 65530 bytes held, a 10-byte line puts in 6, drains, then puts in 4. If an earlier
    // failure left the buffer full, room is 0 and the drain is tried again before more is copied.
    while (size > 0) {
        const std::size_t room = bufferSize - held_;
        const std::size_t part = std::min(size, room);
        std::memcpy(buffer_.get() + held_, bytes, part);
        held_ += part;
        bytes += part;
        size -= part;
        if (held_ == bufferSize) {
            if (const std::optional<ErrorNumber> failure = drain()) {
                if (*failure == ErrorNumber::DiskFull) {
                    cutToWholeLines();
                    release();
                }
                failed_ = true;
                raiseError(*failure);
            }
        }
    }
}

std::optional<ErrorNumber> ReportFile::drain() {
    std::size_t written = 0;
    std::optional<ErrorNumber> failure;
    while (written < held_) {
        const ssize_t n = ::write(fd_, buffer_.get() + written, held_ - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Nothing stored of what was given: the disk has no room.
            failure = n == 0 ? ErrorNumber::DiskFull : writeError(errno);
            break;
        }
    }
    // The unwritten rest moves to the front, so a later drain resumes at the exact byte where this
    // one stopped.
    std::memmove(buffer_.get(), buffer_.get() + written, held_ - written);
    held_ -= written;
    stored_ += written;
    // With ends 10, 25 and 40 and stored_ at 30, two lines become whole, storedWhole_ is 25 and 40
    // stays pending. An end equal to stored_ counts as whole.
    const auto whole = std::upper_bound(pendingEnds_.begin(), pendingEnds_.end(), stored_);
    if (whole != pendingEnds_.begin()) {
        storedWhole_ = *(whole - 1);
        linesStored_ += static_cast<std::uint64_t>(whole - pendingEnds_.begin());
        pendingEnds_.erase(pendingEnds_.begin(), whole);
    }
    return failure;
}

// Call this only just before closing: ftruncate leaves the write position where it was, so a later
// write would leave a gap.
void ReportFile::cutToWholeLines() noexcept {
    // A device that cannot be cut (such as /dev/full) holds nothing anyway.
    if (stored_ > storedWhole_ && ::ftruncate(fd_, static_cast<off_t>(storedWhole_)) == 0) {
        stored_ = storedWhole_;
    }
}

// Discards held bytes unwritten, so callers drain first.
void ReportFile::release() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    held_ = 0;
    pendingEnds_.clear();
}

}  // namespace kova
