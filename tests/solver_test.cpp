// Properties of the bisection that no single golden run shows: they must hold for every
// input, so they are checked over a spread of inputs across each range.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "bisection.hpp"
#include "float_bits.hpp"
#include "lanes.hpp"
#include "runaway.hpp"

namespace {

using wortel::Bisection;
using wortel::from_bits;
using wortel::to_bits;
using wortel::wide;

// The root lies in the bracket: xl*xl < w <= xr*xr, exact because the square of a float
// is exact in a double.
::testing::AssertionResult holds_root(float wortelsq, float xl, float xr) {
    if (wide(xl) * wide(xl) < wide(wortelsq) && wide(wortelsq) <= wide(xr) * wide(xr)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "[" << xl << ", " << xr << "] misses the root of " << wortelsq;
}

// Runs one input and checks after every step that the root stays inside, that each end
// only moves inwards, and that the step's midpoint and f there are what moved an end.
Bisection bisect_checked(float wortelsq) {
    float last_xl = 0.0f;
    float last_xr = std::numeric_limits<float>::infinity();
    return wortel::bisect(wortelsq, [&](const Bisection& step) {
        wortel::support::bounded(step);
        const float xl = step.xl();
        const float xr = step.xr();
        EXPECT_GE(xl, last_xl) << "input " << wortelsq;
        EXPECT_LE(xr, last_xr) << "input " << wortelsq;
        EXPECT_TRUE(holds_root(wortelsq, xl, xr));
        EXPECT_TRUE(xl == step.xm() || xr == step.xm()) << "input " << wortelsq;
        EXPECT_EQ(step.fm(), wortel::narrow((wide(step.xm()) * wide(step.xm())) - wide(wortelsq)))
            << "input " << wortelsq;
        // f(xl) is taken at the left end before the step, and its sign against f(xm) says
        // which end went to xm.
        EXPECT_EQ(step.fl(), wortel::narrow((wide(last_xl) * wide(last_xl)) - wide(wortelsq)))
            << "input " << wortelsq;
        EXPECT_EQ(wide(step.fl()) * wide(step.fm()) <= 0.0 ? xr : xl, step.xm())
            << "input " << wortelsq;
        last_xl = xl;
        last_xr = xr;
    });
}

// Every k-th float between two inputs, both included.
template <typename Check>
void for_spread(float from, float to, std::uint32_t count, Check check) {
    const std::uint32_t first = to_bits(from);
    const std::uint32_t last = to_bits(to);
    const std::uint32_t stride = ((last - first) / count) + 1;
    for (std::uint32_t bits = first; bits < last; bits += stride) {
        check(from_bits(bits));
        if (::testing::Test::HasFailure()) return;
    }
    check(to);
}

TEST(Bisection, ConvergesUpToTheLimit) {
    for_spread(std::numeric_limits<float>::denorm_min(), 1048576.0f, 200000, [](float w) {
        const Bisection end = bisect_checked(w);
        EXPECT_FALSE(end.stalled()) << "input " << w;
        EXPECT_LE(wide(end.xr()) - wide(end.xl()), wide(wortel::eps)) << "input " << w;
        EXPECT_LE(end.steps(), 34) << "input " << w;
        EXPECT_LE(end.onzekerheid(), 0.00005f) << "input " << w;
    });
}

TEST(Bisection, AboveTheLimitEndsOnNeighbouringFloats) {
    for_spread(1048576.125f, std::numeric_limits<float>::max(), 200000, [](float w) {
        const Bisection end = bisect_checked(w);
        EXPECT_TRUE(end.stalled()) << "input " << w;
        EXPECT_EQ(std::nextafter(end.xl(), std::numeric_limits<float>::infinity()), end.xr())
            << "input " << w;
    });
}

TEST(Bisection, NegativeInputsEndLikeOne) {
    const Bisection one = wortel::bisect(1.0f, wortel::support::bounded);
    ASSERT_EQ(one.steps(), 14);
    const std::array<float, 6> negatives = {-std::numeric_limits<float>::denorm_min(),
                                            -1e-30f,
                                            -4.0f,
                                            -1048577.0f,
                                            -std::numeric_limits<float>::max(),
                                            -std::numeric_limits<float>::infinity()};
    for (const float w : negatives) {
        const Bisection end = wortel::bisect(w, wortel::support::bounded);
        EXPECT_EQ(end.steps(), one.steps()) << "input " << w;
        EXPECT_EQ(end.xl(), one.xl()) << "input " << w;
        EXPECT_EQ(end.xr(), one.xr()) << "input " << w;
        EXPECT_EQ(end.wortel(), one.wortel()) << "input " << w;
        EXPECT_EQ(end.onzekerheid(), one.onzekerheid()) << "input " << w;
    }
}

// How the loop ends for each kind of input: on the width, at most eps or NaN, or, above
// 1048576 only, on the step that could not narrow the bracket. +infinity's one step moves xl
// onto the infinite midpoint, so it ends on the NaN width that follows, not on a stall.
TEST(Bisection, HowEachKindOfInputEnds) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float wortelsq;
        int steps;
        bool stalled;
    };
    const std::array<Case, 10> cases = {{
        {std::numeric_limits<float>::quiet_NaN(), 0, false},
        {inf, 1, false},
        {-inf, 14, false},
        {-2.0f, 14, false},
        {0.0f, 14, false},
        {2.0f, 15, false},
        {1048576.0f, 34, false},
        {1048576.125f, 34, true},
        {5000000.0f, 35, true},
        {std::numeric_limits<float>::max(), 88, true},
    }};
    for (const Case& run : cases) {
        const Bisection end = wortel::bisect(run.wortelsq, wortel::support::bounded);
        EXPECT_FALSE(end.narrowing()) << "input " << run.wortelsq;
        EXPECT_EQ(end.steps(), run.steps) << "input " << run.wortelsq;
        EXPECT_EQ(end.stalled(), run.stalled) << "input " << run.wortelsq;
    }
}

// The verifier runs the solver side by side in lanes; each lane must end exactly where the
// program's own loop ends, or the sweep would check something that does not ship.
TEST(Lanes, EndLikeTheProgramsLoop) {
    using wortel::verify::lane_count;
    // 257 batches spread over every bit pattern: all signs, magnitudes and NaNs.
    for (std::uint32_t batch = 0; batch <= 256; ++batch) {
        const std::uint32_t first = batch * 0x00ffffffU;
        const auto lanes = wortel::verify::run_lanes(first, 1);
        for (std::uint32_t lane = 0; lane < lane_count; ++lane) {
            const Bisection alone =
                wortel::bisect(from_bits(first + lane), wortel::support::bounded);
            const Bisection& side_by_side = lanes[lane];
            EXPECT_EQ(to_bits(side_by_side.xl()), to_bits(alone.xl())) << first + lane;
            EXPECT_EQ(to_bits(side_by_side.xr()), to_bits(alone.xr())) << first + lane;
            EXPECT_EQ(side_by_side.steps(), alone.steps()) << first + lane;
            EXPECT_EQ(side_by_side.stalled(), alone.stalled()) << first + lane;
        }
    }
}

}  // namespace
