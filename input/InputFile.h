// The weather file, opened for reading by name and read with POSIX read(2).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "input/ByteSource.h"

namespace kova {

class InputFile final : public ByteSource {
public:
    // Opens the file. A name no file may carry raises 64, a directory 75, any
    // other failure the open error of the file system's reason.
    explicit InputFile(std::string_view name);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    // A read interrupted by a signal is made again; a closed file reports the end.
    // Under a ReadStop whose flag is raised, throws ReadStopped instead.
    std::size_t read(char* buffer, std::size_t capacity) override;
    // Read by offset (pread(2)) from the file's own descriptor; 0 on any
    // failure, or for a file that cannot be read by offset.
    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t capacity) override;

    void close() noexcept override;
    bool isOpen() const noexcept { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

// What a read throws once the flag of its thread's ReadStop is raised. Not a
// RunError: a run stopped by its user has met no error.
struct ReadStopped {};

// While one lives, every read of an InputFile on the thread that made it
// first looks at `stop`, so that a raised flag ends a run even inside one
// long record (a megabyte-long line, a run of NUL bytes) at the next read of
// the file's buffer. Scopes nest; the innermost one counts.
class ReadStop {
public:
    explicit ReadStop(const std::atomic<bool>& stop) noexcept;
    ~ReadStop();
    ReadStop(const ReadStop&) = delete;
    ReadStop& operator=(const ReadStop&) = delete;

private:
    const std::atomic<bool>* outer_;
};

}  // namespace kova
