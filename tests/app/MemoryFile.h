// A file in memory standing in for standard input or output: it is no
// terminal, and what was written to it can be read back.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace kova::testing {

class MemoryFile {
public:
    explicit MemoryFile(std::string_view contents = {}) : fd_(memfd_create("kova-test", 0)) {
        if (fd_ < 0) throw std::runtime_error("memfd_create failed");
        if (!contents.empty() &&
            ::write(fd_, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size())) {
            throw std::runtime_error("write to memory file failed");
        }
        lseek(fd_, 0, SEEK_SET);
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int fd() const { return fd_; }

    std::string contents() const {
        std::string all;
        char buffer[4096];
        off_t at = 0;
        for (ssize_t n; (n = pread(fd_, buffer, sizeof buffer, at)) > 0; at += n) all.append(buffer, n);
        return all;
    }

private:
    int fd_;
};

}  // namespace kova::testing
