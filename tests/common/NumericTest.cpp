/*
 * Pins the results of the arithmetic functions and the error number raised when an argument or
 * result is out of range. Limits are tried on both sides where the exact edge matters. Expected
 * values are compared for equality, not within a tolerance, and several are computed with the
 * standard library from the same formula, so a change in how a result is computed can fail a test
 * even when it is only a rounding apart. The last test checks a predicate against the conversion
 * whose errors it foretells.
 */
#include "common/Numeric.h"

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

#include "support/ExpectRunError.h"

namespace kova {
namespace {

// Compares singles bit by bit, since == takes 0.0 and -0.0 as equal and would miss a lost sign.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(ToSingle, RoundsToNearestAndOverflowsOnlyBeyondTheRoundingLimit) {
    EXPECT_EQ(toSingle(0.1L), 0.1f);
    EXPECT_EQ(bitsOf(toSingle(-0.0L)), bitsOf(-0.0f));
    // 2^128 - 2^104 is the largest single; up to 2^128 - 2^103 (excluded) rounds to it.
    const Ext largest = std::ldexp(1.0L, 128) - std::ldexp(1.0L, 104);
    EXPECT_EQ(toSingle(largest), std::numeric_limits<float>::max());
    // Just under the limit. The 1.0e20 needs more precision than a double has: near 2^128 doubles
    // lie 2^75 apart, so there it would vanish and leave the limit itself.
    EXPECT_EQ(toSingle(std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103) - 1.0e20L),
              std::numeric_limits<float>::max());
    // Exactly halfway between the largest single and 2^128. The tie goes to the even neighbour,
    // 2^128, which no single can hold.
    EXPECT_RUN_ERROR((void)toSingle(std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103)),
                     ErrorNumber::Overflow);
    EXPECT_RUN_ERROR((void)toSingle(-1.0e39L), ErrorNumber::Overflow);
}

// 2^-149 is the smallest subnormal single and stays. 2^-151 is a quarter of it, less than half,
// and rounds to zero.
TEST(ToSingle, UnderflowGivesSubnormalOrZeroWithoutError) {
    EXPECT_EQ(toSingle(std::ldexp(1.0L, -149)), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(toSingle(std::ldexp(1.0L, -151)), 0.0f);
}

// A zero divisor of either sign raises, and 0 / 0 gets the same error as 1 / 0.
TEST(Divide, ByZeroIsError11) {
    EXPECT_EQ(divide(1.0L, 4.0L), 0.25L);
    EXPECT_RUN_ERROR((void)divide(1.0L, 0.0L), ErrorNumber::DivisionByZero);
    EXPECT_RUN_ERROR((void)divide(0.0L, -0.0L), ErrorNumber::DivisionByZero);
}

TEST(Exponential, OverflowIsError6AndFarBelowGivesZero) {
    EXPECT_EQ(exponential(0.0L), 1.0L);
    EXPECT_RUN_ERROR((void)exponential(12000.0L), ErrorNumber::Overflow);
    EXPECT_EQ(exponential(-12000.0L), 0.0L);
}

struct PowerCase {
    Ext base;
    Ext exponent;
    Ext expected;
};

// Zero has no finite logarithm and a negative base no real one, so these results cannot simply
// come from e^(y ln x). An exponent of 0 gives 1 for a base of 0 too.
TEST(Power, SpecialCasesOfTheGeneralPower) {
    const PowerCase cases[] = {
        {0.0L, 0.0L, 1.0L},   {0.0L, 0.5L, 0.0L},   {0.0L, 3.0L, 0.0L},
        {-2.0L, 0.0L, 1.0L},  {-0.5L, 0.0L, 1.0L},  {1.0L, 7.5L, 1.0L},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(power(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
    }
}

// Equality holds the function to this very formula: repeated multiplication for whole exponents
// could differ in the last bits.
TEST(Power, IsEToTheYLnX) {
    for (const Ext x : {0.3L, 2.0L, 10.0L, 288.15L}) {
        for (const Ext y : {-10.0L, -5.0L, 0.5L, 2.0L, 4.0L, 5.26L}) {
            EXPECT_EQ(power(x, y), std::exp(y * std::log(x))) << x << "^" << y;
        }
    }
}

// The power is taken of the base without its sign, and an odd exponent puts the minus back: (-2)^3
// is -e^(3 ln 2).
TEST(Power, NegativeBaseNeedsAWholeExponentAndKeepsTheSignOfOddPowers) {
    EXPECT_EQ(power(-2.0L, 3.0L), -std::exp(3.0L * std::log(2.0L)));
    EXPECT_EQ(power(-2.0L, 2.0L), std::exp(2.0L * std::log(2.0L)));
    EXPECT_EQ(power(-2.0L, -1.0L), -std::exp(-1.0L * std::log(2.0L)));
    EXPECT_RUN_ERROR((void)power(-2.0L, 0.5L), ErrorNumber::IllegalFunctionCall);
    EXPECT_RUN_ERROR((void)power(-2.0L, 5.26L), ErrorNumber::IllegalFunctionCall);
    // 2^64 is whole yet refused, and as an illegal call rather than an overflow.
    EXPECT_RUN_ERROR((void)power(-2.0L, std::ldexp(1.0L, 64)), ErrorNumber::IllegalFunctionCall);
    EXPECT_RUN_ERROR((void)power(0.0L, -1.0L), ErrorNumber::IllegalFunctionCall);
}

TEST(Power, BeyondTheExtendedRangeIsError6) {
    EXPECT_RUN_ERROR((void)power(10.0L, 5000.0L), ErrorNumber::Overflow);
    EXPECT_EQ(power(10.0L, -5000.0L), 0.0L);
}

// The limit itself is already refused, on the negative side as well.
TEST(SineCosine, ArgumentOfTwoTo31OrMoreIsError5) {
    const Ext limit = 2147483648.0L;
    EXPECT_EQ(sine(1.0L), std::sin(1.0L));
    EXPECT_EQ(cosine(1.0L), std::cos(1.0L));
    EXPECT_NO_THROW((void)sine(limit - 1.0L));
    EXPECT_RUN_ERROR((void)sine(limit), ErrorNumber::IllegalFunctionCall);
    EXPECT_RUN_ERROR((void)cosine(-limit), ErrorNumber::IllegalFunctionCall);
}

// Negative zero does not count as negative; the comparison accepts a zero of either sign.
TEST(SquareRoot, OfANegativeNumberIsError5) {
    EXPECT_EQ(squareRoot(2.25L), 1.5L);
    EXPECT_EQ(squareRoot(-0.0L), 0.0L);
    EXPECT_RUN_ERROR((void)squareRoot(-1e-30L), ErrorNumber::IllegalFunctionCall);
}

// The range applies after rounding: -32768.5 goes to the even -32768 and fits, while 32767.5 goes
// to 32768 and overflows.
TEST(RoundToInt16, NearestWithTiesToEvenInside16Bits) {
    const std::pair<float, std::int16_t> table[] = {
        {0.5f, 0},     {1.5f, 2},      {23.5f, 24},         {24.5f, 24},          {-0.5f, 0},
        {-2.5f, -2},   {274.5f, 274},  {275.5f, 276},       {32767.4f, 32767},    {-32768.5f, -32768},
    };
    for (const auto& [value, expected] : table) {
        EXPECT_EQ(roundToInt16(value), expected) << value;
    }
    EXPECT_RUN_ERROR((void)roundToInt16(32767.5f), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR((void)roundToInt16(-32769.0f), ErrorNumber::Overflow);
    EXPECT_RUN_ERROR((void)roundToInt16(3.0e38f), ErrorNumber::Overflow);
}

}  // namespace
}  // namespace kova

namespace kova {
namespace {

// roundsToInt16 says beforehand whether roundToInt16 raises, at the edges too.
TEST(Numeric, RoundsToInt16TellsWhetherTheRoundingRaises) {
    for (const float value : {0.0f, -32768.0f, -32768.5f, -32768.51f, 32767.0f, 32767.49f, 32767.5f, 32768.0f,
                              -40000.0f, 1e30f, -1e30f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(value);
        bool raised = false;
        try {
            (void)roundToInt16(value);
        } catch (const RunError&) {
            raised = true;
        }
        // The predicate must be true exactly when the conversion returned; any RunError counts as
        // a raise, whatever its number.
        EXPECT_EQ(roundsToInt16(value), !raised);
    }
}

}  // namespace
}  // namespace kova
