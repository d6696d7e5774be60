// The arithmetic the digits rest on: double operations rounded once to double, a float
// conversion that really rounds, no fused multiply-add, and subnormal numbers kept. A 32-bit
// x86 build that does its floating point on the x87 unit (80-bit registers) fails the first
// four; a build that lets the compiler contract a*b-c into one instruction (ARM, POWER,
// RISC-V and IBM Z all have it) fails the fifth; one that sets the processor to flush
// subnormals to zero (what -ffast-math does at start-up) fails the last.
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

// Two narrowings side by side, each widened again, as the root and its uncertainty are: g++ 12's
// straight-line vectoriser packs the two double results into one register and drops both
// roundings to float (in C too, whatever -fexcess-precision says). The build turns that pass
// off for g++; this is the shape that it breaks.
struct Pair {
    double sum;
    double difference;
};
Pair halves(float l, float r) {
    return {wide(narrow((wide(r) + wide(l)) / 2.0)), wide(narrow((wide(r) - wide(l)) / 2.0))};
}

TEST(Arithmetic, NarrowsSideBySide) {
    // The exact half sum of these ends, 0x1.8d6c37p0, lies halfway between two floats: the
    // even one, 0x1.8d6c38p0, is what a float holds.
    const Pair pair = halves(at_run_time(0x1.8d69cep0f), at_run_time(0x1.8d6eap0f));
    EXPECT_EQ(pair.sum, 0x1.8d6c38p0);
    EXPECT_EQ(pair.difference, 0x1.348p-15);
}

TEST(Arithmetic, DoubleRangeIsIeee) {
    // x87 registers hold exponents far beyond a double's: there the product does not
    // overflow and the quotient brings it back.
    const double big = at_run_time(0x1p1000);
    EXPECT_EQ(big * big / big, std::numeric_limits<double>::infinity());
}

TEST(Arithmetic, MultiplyAddIsNotFused) {
    // (1 + 2^-30)^2 = 1 + 2^-29 + 2^-60: rounded to a double the product loses 2^-60, so
    // the difference is 2^-29. A fused multiply-subtract rounds only once and keeps it.
    const double x = at_run_time(1.0 + 0x1p-30);
    const double one = at_run_time(1.0);
    EXPECT_EQ((x * x) - one, 0x1p-29);
}

TEST(Arithmetic, KeepsSubnormals) {
    // Inputs below 2^-126 are subnormal floats, and so are the f values of tiny inputs.
    // Read as zero (denormals-are-zero), flushed to zero when made (flush-to-zero), or
    // lost when a double is rounded to float, they would be other numbers.
    const float tiny = at_run_time(0x1p-140f);
    EXPECT_GT(wide(tiny), 0.0);
    EXPECT_EQ(narrow(wide(tiny) * at_run_time(0.5)), 0x1p-141f);
    EXPECT_EQ(narrow(at_run_time(-0x1p-140)), -0x1p-140f);
}

}  // namespace
