// Bytes from the keyboard or from whatever stands in for it, read through a
// buffer. A wait for the next byte can be bounded, and a stop signal ends it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kova {

class KeyboardInput {
public:
    enum class Status { Byte, TimedOut, EndOfInput, Stopped };
    struct Result {
        Status status;
        std::uint8_t byte = 0;
    };

    explicit KeyboardInput(int fd) : fd_(fd) {}

    int fd() const { return fd_; }
    bool hasBuffered() const { return start_ < end_; }

    // The next byte; waits at most `timeoutMs` (forever when negative).
    // A refused read is the run's read error.
    Result next(int timeoutMs = -1);
    // Forgets the bytes read but not yet taken.
    void discard() { start_ = end_ = 0; }

private:
    int fd_;
    std::uint8_t buffer_[4096];
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

}  // namespace kova
