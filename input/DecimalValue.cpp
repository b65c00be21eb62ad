#include "input/DecimalValue.h"

#include <array>
#include <bit>
#include <cmath>

#include "common/Numeric.h"
#include "common/RunError.h"

namespace kova {
namespace {

// 10^0 to 10^27, every one exact in extended precision (5^27 < 2^64).
constexpr int largestExactPower = 27;
constexpr std::array<Ext, largestExactPower + 1> exactPowersOfTen = [] {
    std::array<Ext, largestExactPower + 1> powers{};
    Ext power = 1.0L;
    for (Ext& entry : powers) {
        entry = power;
        power *= 10.0L;
    }
    return powers;
}();

// Digits of at most 19 places (below 10^19) times 10^309 or more are above the
// largest double; times 10^-344 or less, below half its smallest subnormal.
constexpr int overflowExponent = 309;
constexpr int underflowExponent = -344;

// An unsigned integer of up to 48 limbs of 32 bits: enough for 5^343 × 2^2.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value) {
        limbs_[0] = static_cast<std::uint32_t>(value);
        limbs_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = 2;
        trim();
    }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void multiplyByPowerOfFive(int exponent) {
        constexpr std::uint32_t fiveTo13 = 1220703125u;
        for (; exponent >= 13; exponent -= 13) multiply(fiveTo13);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= 5;
        multiply(rest);
    }

    void shiftLeft(int bits) {
        if (size_ == 0) return;
        const int limbShift = bits / 32;
        const int bitShift = bits % 32;
        limbs_[size_] = 0;
        for (int i = size_; i >= 0; --i) {
            std::uint32_t shifted = limbs_[i] << bitShift;
            if (bitShift != 0 && i > 0) shifted |= limbs_[i - 1] >> (32 - bitShift);
            limbs_[i + limbShift] = shifted;
        }
        for (int i = 0; i < limbShift; ++i) limbs_[i] = 0;
        size_ += limbShift + 1;
        trim();
    }

    int bitLength() const {
        return size_ == 0 ? 0 : (size_ - 1) * 32 + std::bit_width(limbs_[size_ - 1]);
    }

    bool bit(int index) const {
        const int limb = index / 32;
        return limb < size_ && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
    }

    bool anyBitBelow(int index) const {
        for (int i = 0; i < index; ++i) {
            if (bit(i)) return true;
        }
        return false;
    }

    // The 64 bits from `index` up.
    std::uint64_t bitsFrom(int index) const {
        std::uint64_t bits = 0;
        for (int k = 63; k >= 0; --k) bits = (bits << 1) | (bit(index + k) ? 1u : 0u);
        return bits;
    }

    bool isZero() const { return size_ == 0; }

    bool lessThan(const BigUnsigned& other) const {
        if (size_ != other.size_) return size_ < other.size_;
        for (int i = size_ - 1; i >= 0; --i) {
            if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i];
        }
        return false;
    }

    // *this - other, for other <= *this.
    void subtract(const BigUnsigned& other) {
        std::int64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
            if (i < other.size_) difference -= other.limbs_[i];
            borrow = difference < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(difference + borrow * 4294967296);
        }
        trim();
    }

private:
    void trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    }

    std::array<std::uint32_t, 48> limbs_{};
    int size_ = 0;
};

// top × 2^scale, with top rounded to nearest, ties to even, by the first bit
// below it (`half`) and whether any bit below that one is set (`sticky`).
Ext roundedExtended(std::uint64_t top, bool half, bool sticky, int scale) {
    if (half && (sticky || (top & 1u) != 0)) {
        ++top;
        if (top == 0) {  // carried out of the 64 bits
            top = std::uint64_t{1} << 63;
            ++scale;
        }
    }
    return std::ldexp(static_cast<Ext>(top), scale);
}

// digits × 10^exponent, 28 <= exponent < 309: the exact product digits × 5^e,
// rounded once to 64 bits, then scaled by 2^e.
Ext largePositiveValue(std::uint64_t digits, int exponent) {
    BigUnsigned product(digits);
    product.multiplyByPowerOfFive(exponent);
    const int length = product.bitLength();
    const int dropped = length - 64;  // at least 1: 5^28 alone needs 66 bits
    return roundedExtended(product.bitsFrom(dropped), product.bit(dropped - 1),
                           product.anyBitBelow(dropped - 1), dropped + exponent);
}

// digits × 10^exponent, -344 < exponent <= -28: the quotient
// digits × 2^j / 5^k (k = -exponent) to 66 or 67 bits by long division, with
// the remainder as sticky bit, rounded once to 64 bits, then scaled by 2^-(j+k).
Ext largeNegativeValue(std::uint64_t digits, int exponent) {
    const int k = -exponent;
    BigUnsigned divisor(1);
    divisor.multiplyByPowerOfFive(k);
    const int shift = divisor.bitLength() - std::bit_width(digits) + 66;
    constexpr int quotientBits = 67;
    // Starting one bit short of the divisor's length, 67 steps of doubling
    // give the quotient bits of digits × 2^shift / 5^k.
    BigUnsigned remainder(digits);
    remainder.shiftLeft(shift - quotientBits);
    unsigned __int128 quotient = 0;
    for (int step = 0; step < quotientBits; ++step) {
        remainder.shiftLeft(1);
        quotient <<= 1;
        if (!remainder.lessThan(divisor)) {
            remainder.subtract(divisor);
            quotient |= 1u;
        }
    }
    // The quotient's bits above the 64 kept: 2 or 3.
    const int dropped = std::bit_width(static_cast<std::uint64_t>(quotient >> 64));
    const unsigned __int128 one = 1;
    const std::uint64_t top = static_cast<std::uint64_t>(quotient >> dropped);
    const bool half = ((quotient >> (dropped - 1)) & one) != 0;
    const bool sticky = (quotient & ((one << (dropped - 1)) - 1)) != 0 || !remainder.isZero();
    return roundedExtended(top, half, sticky, dropped - shift - k);
}

}  // namespace

Ext nearestExtended(std::uint64_t digits, int exponent) {
    if (digits == 0) return 0.0L;
    if (exponent >= 0 && exponent <= largestExactPower) {
        return static_cast<Ext>(digits) * exactPowersOfTen[exponent];
    }
    if (exponent < 0 && exponent >= -largestExactPower) {
        return divide(static_cast<Ext>(digits), exactPowersOfTen[-exponent]);
    }
    return exponent > 0 ? largePositiveValue(digits, exponent) : largeNegativeValue(digits, exponent);
}

double decimalValue(std::uint64_t digits, int exponent) {
    if (digits == 0 || exponent <= underflowExponent) return 0.0;
    if (exponent >= overflowExponent) raiseError(ErrorNumber::Overflow);
    const double result = static_cast<double>(nearestExtended(digits, exponent));
    if (std::isinf(result)) [[unlikely]] {
        raiseError(ErrorNumber::Overflow);
    }
    return result;
}

}  // namespace kova
