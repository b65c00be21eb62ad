// A small table of the results of a pure function, kept for reuse: a result is
// found again by its key, or computed and kept.
//
// Each key falls on one set of two slots (the caller gives the set by a
// number, of which the low bits count); a set holds the last two keys that
// were asked of it, the one asked last first, so that two keys that share a
// set do not push each other out. A result is kept only once its
// computation has returned: one that raised an error leaves the set as it
// was, so the next request for that key computes, and raises, again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace kova {

template <typename Key, typename Value, std::size_t slotBits>
class ReuseTable {
public:
    static_assert(slotBits >= 1);
    static constexpr std::size_t slotCount = std::size_t{1} << slotBits;
    static constexpr std::size_t setCount = slotCount / 2;

    ReuseTable() : sets_(std::make_unique<Set[]>(setCount)) {}

    // The result for `key`, from its set when the set holds that key,
    // otherwise from compute(), which is then kept in the set in place of
    // the key asked least lately.
    template <typename Compute>
    const Value& find(Key key, std::size_t setNumber, Compute compute) {
        Set& set = sets_[setNumber & (setCount - 1)];
        if (set.first.holds(key)) return set.first.value;
        if (set.second.holds(key)) {
            std::swap(set.first, set.second);
            return set.first.value;
        }
        Value value = compute();
        set.second = std::move(set.first);
        set.first.value = std::move(value);
        set.first.key = key;
        set.first.filled = true;
        return set.first.value;
    }

private:
    struct Slot {
        Value value{};
        Key key{};
        bool filled = false;
        bool holds(const Key& wanted) const { return filled && key == wanted; }
    };
    struct Set {
        Slot first;
        Slot second;
    };
    std::unique_ptr<Set[]> sets_;
};

// The set number of a 32-bit key: its upper bits after a multiplication by an
// odd constant near 2^32 / golden ratio, so that keys close together spread.
template <std::size_t slotBits>
constexpr std::size_t spreadSlot(std::uint32_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B1u) >> (32 - slotBits));
}

}  // namespace kova
