// Where the field scanner's bytes come from: a file, or memory in tests.
#pragma once

#include <cstddef>

namespace kova {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Fills up to `capacity` bytes of `buffer` and gives their count. 0 means
    // the physical end of the data; a failure raises the file error instead.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;

protected:
    ByteSource() = default;
    ByteSource(const ByteSource&) = default;
    ByteSource& operator=(const ByteSource&) = default;
};

}  // namespace kova
