// Bytes on their way to a file descriptor, gathered so that they leave in as
// few write() calls as possible.
#pragma once

#include <string>
#include <string_view>

namespace kova {

class OutputBuffer {
public:
    static constexpr std::size_t flushSize = 64 * 1024;

    explicit OutputBuffer(int fd) : fd_(fd) { bytes_.reserve(flushSize + 4096); }

    int fd() const { return fd_; }
    std::string& bytes() { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    bool large() const { return bytes_.size() >= flushSize; }

    void append(std::string_view text) { bytes_.append(text); }
    void append(char c) { bytes_.push_back(c); }

    // Writes everything held; a refused write is the run's write error.
    void flush();
    // The same, for the last moments of the program: failures are dropped.
    void flushQuietly() noexcept;

private:
    int fd_;
    std::string bytes_;
};

}  // namespace kova
