// Where the field scanner's bytes come from: a file, or memory in tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kova {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills up to `capacity` bytes of `buffer` and gives their count. 0 means
    // the physical end of the data; a failure raises the file error instead.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;

    // The bytes from `offset` (counted from 0) on, again, without moving
    // where read() stands: for a text an error must show after it was read.
    // 0 when there are none, or the source cannot give them again.
    virtual std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t capacity) {
        (void)offset, (void)buffer, (void)capacity;
        return 0;
    }

    // Nothing more is read.
    virtual void close() noexcept {}

protected:
    ByteSource() = default;
    ByteSource(const ByteSource&) = default;
    ByteSource& operator=(const ByteSource&) = default;
};

}  // namespace kova
