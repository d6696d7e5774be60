// The arithmetic the digits rest on: double operations rounded once to double, and a float
// conversion that really rounds. A 32-bit x86 build that does its floating point on the x87
// unit (80-bit registers) fails these; SSE2 arithmetic passes them, as every 64-bit target
// does.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "bisection.hpp"

namespace {

using wortel::narrow;
using wortel::wide;

// Opaque to the optimiser, so that the operations happen at run time on this processor.
template <typename T>
T at_run_time(T value) {
    volatile T opaque = value;
    return opaque;
}

TEST(Arithmetic, EvaluatesWithoutExcessPrecision) { EXPECT_EQ(FLT_EVAL_METHOD, 0); }

TEST(Arithmetic, DoubleSumIsRoundedOnce) {
    // 1 + 2^-53 + 2^-64 lies just above the midpoint of 1 and the next double, so it rounds
    // up. Rounded first to 64 bits it becomes exactly that midpoint, which then rounds to
    // even, down to 1.
    const double sum = at_run_time(1.0) + at_run_time(0x1p-53 + 0x1p-64);
    EXPECT_EQ(sum, 1.0 + 0x1p-52);
}

TEST(Arithmetic, NarrowRoundsToFloat) {
    // (1 + 2^-23)^2 = 1 + 2^-22 + 2^-46 is exact in a double; as a float it is 1 + 2^-22,
    // and must compare so in every later expression, not only once stored.
    const float x = at_run_time(1.0f + 0x1p-23f);
    const float square = narrow(wide(x) * wide(x));
    EXPECT_TRUE(wide(square) == 1.0 + 0x1p-22);
    EXPECT_TRUE(wide(square) - 1.0 == 0x1p-22);
}

TEST(Arithmetic, DoubleRangeIsIeee) {
    // x87 registers hold exponents far beyond a double's: there the product does not
    // overflow and the quotient brings it back.
    const double big = at_run_time(0x1p1000);
    EXPECT_EQ(big * big / big, std::numeric_limits<double>::infinity());
}

}  // namespace
