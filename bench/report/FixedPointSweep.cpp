// kova-fixedpoint-sweep: holds the fast rounding for a field's decimal places
// (toFixedPoint) to the digit route (toDecimalDigits, then roundDigits) for
// every single of magnitude below 2^40, both signs, 0 to 4 places, on every
// core. About 40 core-minutes; --exact takes toDecimalDigitsExact as the
// digit route's conversion, slower again.
//
// Prints the singles checked, those the fast rounding declined and the
// mismatches (the first few in full); exits 1 on any mismatch.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "report/DecimalDigits.h"
#include "report/FixedPoint.h"

int main(int argc, char** argv) {
    const bool exact = argc > 1 && std::strcmp(argv[1], "--exact") == 0;
    constexpr std::uint32_t end = 0x53800000u;  // the bits of 2^40
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> checked{0};
    std::atomic<std::uint64_t> declined{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex printing;

    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            std::uint64_t mine[3] = {0, 0, 0};
            for (std::uint64_t bits = t; bits < end; bits += threads) {
                const float magnitude = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                for (const float value : {magnitude, -magnitude}) {
                    const kova::DecimalDigits digits =
                        exact ? kova::toDecimalDigitsExact(value) : kova::toDecimalDigits(value);
                    for (int decimals = 0; decimals <= kova::FixedPoint::maxDecimals; ++decimals) {
                        kova::FixedPoint fast;
                        if (!kova::toFixedPoint(value, decimals, fast)) {
                            ++mine[1];
                            continue;
                        }
                        ++mine[0];
                        const kova::FixedPoint reference = kova::fixedPointOfDigits(digits, decimals);
                        if (!(fast == reference)) {
                            if (++mine[2] <= 5) {
                                const std::lock_guard<std::mutex> lock(printing);
                                std::printf("mismatch: %a at %d places: %llu, the digits give %llu\n",
                                            static_cast<double>(value), decimals,
                                            static_cast<unsigned long long>(fast.scaled),
                                            static_cast<unsigned long long>(reference.scaled));
                            }
                        }
                    }
                }
            }
            checked += mine[0];
            declined += mine[1];
            mismatches += mine[2];
        });
    }
    for (std::thread& thread : pool) thread.join();
    std::printf("checked %llu, declined %llu, mismatches %llu\n",
                static_cast<unsigned long long>(checked.load()),
                static_cast<unsigned long long>(declined.load()),
                static_cast<unsigned long long>(mismatches.load()));
    return mismatches.load() == 0 ? 0 : 1;
}
