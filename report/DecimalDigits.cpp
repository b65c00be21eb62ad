#include "report/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace kova {

namespace {

using U128 = unsigned __int128;

// A single's magnitude as a significand times a power of two.
struct BinaryValue {
    bool negative;
    std::uint32_t significand;  // below 2^24
    int binaryExponent;         // magnitude = significand * 2^binaryExponent
};

BinaryValue decompose(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t biased = (bits >> 23) & 0xFFu;
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    BinaryValue v{};
    v.negative = (bits >> 31) != 0;
    if (biased == 0) {
        v.significand = fraction;  // subnormal: no hidden bit
        v.binaryExponent = -149;
    } else {
        // The top biased exponent (infinity, not-a-number) is read on the
        // same scale as the finite ones; no such value reaches a report.
        v.significand = fraction | 0x800000u;
        v.binaryExponent = static_cast<int>(biased) - 150;
    }
    return v;
}

DecimalDigits zeroDigits(bool negative) {
    DecimalDigits zero;
    zero.negative = negative;
    return zero;
}

constexpr std::array<std::uint64_t, 20> tens = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The decimal length of a positive q.
int decimalLength(std::uint64_t q) {
    // 1233 / 4096 is just below log10(2): t is the length or one less.
    const int t = ((64 - std::countl_zero(q)) * 1233) >> 12;
    return q < tens[static_cast<std::size_t>(t)] ? t : t + 1;
}

// q / 10^k for k of 0 to 16, each a division by a constant.
std::uint64_t divideByPowerOfTen(std::uint64_t q, int k) {
    switch (k) {
    case 0: return q;
    case 1: return q / 10u;
    case 2: return q / 100u;
    case 3: return q / 1000u;
    case 4: return q / 10000u;
    case 5: return q / 100000u;
    case 6: return q / 1000000u;
    case 7: return q / 10000000u;
    case 8: return q / 100000000u;
    case 9: return q / 1000000000u;
    case 10: return q / 10000000000u;
    case 11: return q / 100000000000u;
    case 12: return q / 1000000000000u;
    case 13: return q / 10000000000000u;
    case 14: return q / 100000000000000u;
    case 15: return q / 1000000000000000u;
    case 16: return q / 10000000000000000u;
    default: return q / tens[static_cast<std::size_t>(k)];
    }
}

// q times 10^exponent, q from 0 to 10^16 with `length` decimal digits, with
// trailing zeros dropped into the exponent.
DecimalDigits normalized(bool negative, std::uint64_t q, int exponent, int length) {
    if (q == 0) return zeroDigits(negative);
    while (q % 10 == 0) {
        q /= 10;
        ++exponent;
        --length;
    }
    DecimalDigits d;
    d.negative = negative;
    d.digits = q;
    d.count = static_cast<std::int16_t>(length);
    d.exponent = exponent;
    return d;
}

// The rounding rule on digit characters, a text of any length: keep the
// first `keep`, and when the first dropped one is 5 or more add one to what
// is kept. At most maxDigits digits may be kept.
DecimalDigits shortenDigitText(bool negative, std::string_view text, int exponent, int keep) {
    const int length = static_cast<int>(text.size());
    keep = std::clamp(keep, 0, std::min(length, DecimalDigits::maxDigits));
    char kept[DecimalDigits::maxDigits];
    std::copy_n(text.data(), keep, kept);
    int used = keep;
    exponent += length - keep;

    if (keep < length && text[static_cast<std::size_t>(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++kept[i];
        } else {
            // All nines, or nothing kept: 1 followed by `keep` zeros.
            kept[0] = '1';
            used = 1;
            exponent += keep;
        }
    }
    std::uint64_t q = 0;
    for (int i = 0; i < used; ++i) q = q * 10 + static_cast<std::uint64_t>(kept[i] - '0');
    return normalized(negative, q, exponent, q == 0 ? 1 : decimalLength(q));
}

// ---------------------------------------------------------------------------
// Fast conversion: exact integer arithmetic in 128 bits.
//
// A single is m * 2^e with m below 2^24. For e >= 0 it is the integer m * 2^e,
// always below 2^128. For e = -s < 0 it is (m * 5^s) / 10^s, and m * 5^s fits
// in 128 bits for s up to 44, which covers every magnitude from about 5e-7
// upwards. Dividing m * 5^s by 10^k is dividing m * 5^(s-k) by 2^k, a shift
// whose last bit shifted out tells whether the remainder is half or more.

constexpr int maxFastFives = 44;

constexpr std::array<U128, maxFastFives + 1> powersOfFive = [] {
    std::array<U128, maxFastFives + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

constexpr std::array<U128, 39> powersOfTen = [] {
    std::array<U128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// m * 5^k for m below 2^24: two 64-bit products, since the high half of 5^k
// is below 2^39.
U128 timesPowerOfFive(std::uint32_t m, int k) {
    const U128 p = powersOfFive[static_cast<std::size_t>(k)];
    const auto low = static_cast<std::uint64_t>(p);
    const auto high = static_cast<std::uint64_t>(p >> 64);
    return U128{m} * low + (U128{std::uint64_t{m} * high} << 64);
}

int bitLength(U128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

// The decimal length of a positive x.
int decimalLength128(U128 x) {
    const int t = (bitLength(x) * 1233) >> 12;
    return x < powersOfTen[static_cast<std::size_t>(t)] ? t : t + 1;
}

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// ---------------------------------------------------------------------------
// Exact conversion: every decimal digit of m * 2^e, in a big number of base
// 10^9 limbs (least significant first), then the rounding rule on the text.

constexpr std::uint32_t limbBase = 1'000'000'000u;
constexpr int maxLimbs = 16;  // 5^149 * 2^24 has 112 digits, 2^129 has 39

struct DecimalBig {
    std::array<std::uint32_t, maxLimbs> limbs{};
    int size = 1;

    void multiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            auto& limb = limbs[static_cast<std::size_t>(i)];
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % limbBase);
            carry = product / limbBase;
        }
        while (carry != 0) {
            limbs[static_cast<std::size_t>(size++)] = static_cast<std::uint32_t>(carry % limbBase);
            carry /= limbBase;
        }
    }
};

}  // namespace

char* DecimalDigits::writeDigits(char* out) const {
    std::uint64_t q = digits;
    char* p = out + count;
    while (p - out >= 2) {
        const auto pair = static_cast<std::size_t>(q % 100) * 2;
        q /= 100;
        *--p = digitPairs[pair + 1];
        *--p = digitPairs[pair];
    }
    if (p != out) *--p = static_cast<char>('0' + q);
    return out + count;
}

std::string DecimalDigits::text() const {
    char buffer[maxDigits];
    return std::string(buffer, writeDigits(buffer));
}

DecimalDigits roundDigits(DecimalDigits d, int keep) {
    keep = std::max(keep, 0);
    if (keep >= d.count) return d;
    const int dropped = d.count - keep;
    const std::uint64_t kept = divideByPowerOfTen(d.digits, dropped);
    const std::uint64_t rest = d.digits - kept * tens[static_cast<std::size_t>(dropped)];
    // The first dropped digit is 5 or more exactly when the rest is at least
    // 5 followed by dropped - 1 zeros.
    const bool up = rest >= 5 * tens[static_cast<std::size_t>(dropped - 1)];
    const std::uint64_t rounded = kept + (up ? 1 : 0);
    // A carry out of the kept digits adds one: 999 becomes 1000.
    const int length = rounded == tens[static_cast<std::size_t>(keep)] ? keep + 1 : keep;
    return normalized(d.negative, rounded, d.exponent + dropped, length);
}

DecimalDigits toDecimalDigitsExact(float value) {
    const double widened = value;  // exact
    if (widened == 0.0) return zeroDigits(false);
    const BinaryValue v = decompose(value);

    DecimalBig big;
    big.limbs[0] = v.significand;
    int exponent = 0;
    if (v.binaryExponent >= 0) {
        for (int twos = v.binaryExponent; twos > 0; twos -= 16) {
            big.multiplyBy(1u << std::min(twos, 16));
        }
    } else {
        exponent = v.binaryExponent;
        for (int fives = -v.binaryExponent; fives > 0; fives -= 13) {
            std::uint32_t factor = 1;
            for (int i = 0; i < std::min(fives, 13); ++i) factor *= 5;
            big.multiplyBy(factor);
        }
    }

    char text[maxLimbs * 9];
    int length = 0;
    for (int i = big.size - 1; i >= 0; --i) {
        char group[9];
        std::uint32_t limb = big.limbs[static_cast<std::size_t>(i)];
        for (int j = 8; j >= 0; --j) {
            group[j] = static_cast<char>('0' + limb % 10);
            limb /= 10;
        }
        int first = 0;
        if (i == big.size - 1) {
            while (first < 8 && group[first] == '0') ++first;
        }
        for (int j = first; j < 9; ++j) text[length++] = group[j];
    }
    return shortenDigitText(v.negative, std::string_view(text, static_cast<std::size_t>(length)),
                            exponent, DecimalDigits::maxDigits);
}

DecimalDigits toDecimalDigits(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if ((bits & 0x7FFFFFFFu) == 0) return zeroDigits(false);
    if ((bits & 0x7F800000u) == 0x7F800000u) return toDecimalDigitsExact(value);

    BinaryValue v = decompose(value);
    const int trailing = std::countr_zero(v.significand);
    v.significand >>= trailing;
    v.binaryExponent += trailing;

    std::uint64_t q = 0;
    int exponent = 0;
    int length = DecimalDigits::maxDigits;
    if (v.binaryExponent >= 0) {
        const U128 n = U128{v.significand} << v.binaryExponent;
        const int excess = decimalLength128(n) - DecimalDigits::maxDigits;
        if (excess <= 0) {
            q = static_cast<std::uint64_t>(n);
            length += excess;
        } else {
            const U128 unit = powersOfTen[static_cast<std::size_t>(excess)];
            const U128 quotient = n / unit;
            const U128 remainder = n - quotient * unit;
            q = static_cast<std::uint64_t>(quotient) + (remainder >= unit / 2 ? 1 : 0);
            exponent = excess;
        }
    } else {
        const int fives = -v.binaryExponent;
        if (fives > maxFastFives) return toDecimalDigitsExact(value);
        const U128 n = timesPowerOfFive(v.significand, fives);
        const int excess = decimalLength128(n) - DecimalDigits::maxDigits;
        if (excess <= 0) {
            q = static_cast<std::uint64_t>(n);
            exponent = -fives;
            length += excess;
        } else {
            // n / 10^excess = m * 5^(fives - excess) / 2^excess
            const U128 scaled = timesPowerOfFive(v.significand, fives - excess);
            q = static_cast<std::uint64_t>(scaled >> excess) +
                static_cast<std::uint64_t>((scaled >> (excess - 1)) & 1u);
            exponent = excess - fives;
        }
    }
    // Rounding up 9999999999999999 would carry into a 17th digit. No single
    // lies that close below a power of ten, but the count stays right if one did.
    if (q == tens[DecimalDigits::maxDigits]) ++length;
    return normalized(v.negative, q, exponent, length);
}

}  // namespace kova
