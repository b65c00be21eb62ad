// Bytes from memory, handed out in chunks of the sizes given, in turn, so that
// a test can put the scanner's refills at any position of a text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "input/ByteSource.h"

namespace kova {

class StringSource final : public ByteSource {
public:
    // No chunk sizes: every read hands out as much as the caller can take.
    explicit StringSource(std::string text, std::vector<std::size_t> chunkSizes = {})
        : text_(std::move(text)), chunkSizes_(std::move(chunkSizes)) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        if (position_ == text_.size()) {
            ++readsAtEnd_;
            return 0;
        }
        std::size_t count = std::min(capacity, text_.size() - position_);
        if (!chunkSizes_.empty()) {
            count = std::min(count, std::max<std::size_t>(1, chunkSizes_[nextChunk_]));
            nextChunk_ = (nextChunk_ + 1) % chunkSizes_.size();
        }
        std::memcpy(buffer, text_.data() + position_, count);
        position_ += count;
        return count;
    }

    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t capacity) override {
        if (offset >= text_.size()) return 0;
        const std::size_t count = std::min<std::size_t>(capacity, text_.size() - offset);
        std::memcpy(buffer, text_.data() + offset, count);
        return count;
    }

    // How often the end was reported: a reader asks once and then no more.
    std::size_t readsAtEnd() const noexcept { return readsAtEnd_; }

private:
    std::string text_;
    std::vector<std::size_t> chunkSizes_;
    std::size_t position_ = 0;
    std::size_t nextChunk_ = 0;
    std::size_t readsAtEnd_ = 0;
};

}  // namespace kova
