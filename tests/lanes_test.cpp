// Every path the verifier can run its bisections on must end each input exactly where the
// program's own loop ends it, or the sweep would check something that does not ship. Each
// path this processor runs is held to wortel::bisect, field by field and bit for bit; a
// path it cannot run is reported as skipped.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bisection.hpp"
#include "float_bits.hpp"
#include "runaway.hpp"
#include "vector_lanes.hpp"

namespace wortel::verify {
// A path by its name, in test names and messages.
void PrintTo(const Path& path, std::ostream* out) { *out << path.name; }
}  // namespace wortel::verify

namespace {

using wortel::from_bits;
using wortel::to_bits;
using wortel::verify::block;
using wortel::verify::Ending;
using wortel::verify::Path;

// The same float, where any NaN stands for any NaN: which NaN an operation makes is not
// the same on every processor, nor in scalar and vector code.
::testing::AssertionResult same_float(float lanes, float alone) {
    if (std::isnan(lanes) && std::isnan(alone)) return ::testing::AssertionSuccess();
    if (to_bits(lanes) == to_bits(alone)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << lanes << " instead of " << alone;
}

void expect_same(const Ending& lanes, const Ending& alone, std::uint32_t bits) {
    SCOPED_TRACE(::testing::Message() << "input " << std::hexfloat << from_bits(bits) << " (bits 0x"
                                      << std::hex << bits << ")");
    EXPECT_TRUE(same_float(lanes.xl, alone.xl)) << "xl";
    EXPECT_TRUE(same_float(lanes.xr, alone.xr)) << "xr";
    EXPECT_TRUE(same_float(lanes.xm, alone.xm)) << "xm";
    EXPECT_TRUE(same_float(lanes.fm, alone.fm)) << "fm";
    EXPECT_TRUE(same_float(lanes.wortel, alone.wortel)) << "wortel";
    EXPECT_TRUE(same_float(lanes.onzekerheid, alone.onzekerheid)) << "onzekerheid";
    EXPECT_EQ(lanes.steps, alone.steps);
    EXPECT_EQ(lanes.stalled, alone.stalled);
    EXPECT_EQ(lanes.narrowing, alone.narrowing);
}

struct Blocks {
    const char* what;
    std::vector<std::uint32_t> firsts;  // the first input of each block, by bit pattern
    std::uint32_t stride;
};

// Consecutive floats at the edges of every range, where the step counts and the ways of
// ending change; then blocks whose inputs are far apart, so that one vector holds inputs of
// every range and its lanes end many steps apart.
const std::array<Blocks, 3> blocks = {{
    {"the edges of the ranges",
     {
         0x00000000,       // +0 and the smallest subnormals
         0x007fffe0,       // subnormals into normals
         0x3f800000 - 32,  // up to 1 and past it
         0x49800000 - 32,  // up to 1048576 and past it
         0x7f7fffe0,       // the largest floats, +infinity, the first NaNs
         0x7fffffc0,       // the last positive NaNs
         0x80000000,       // -0 and negative subnormals
         0xbf800000 - 32,  // -1
         0xff7fffe0,       // the most negative floats, -infinity, negative NaNs
         0xffffffff - 63,  // the last NaNs
     },
     1},
    {"257 blocks spread over every bit pattern", {}, 1},
    {"inputs of every range in one vector", {0, 0x00400000, 0x7f7fffc0}, 0x01000193},
}};

std::vector<std::uint32_t> firsts_of(const Blocks& kind) {
    if (!kind.firsts.empty()) return kind.firsts;
    std::vector<std::uint32_t> firsts;
    for (std::uint32_t spread = 0; spread <= 256; ++spread) firsts.push_back(spread * 0x00ffffffU);
    return firsts;
}

class EveryPath : public ::testing::TestWithParam<Path> {};

TEST_P(EveryPath, EndsEachInputLikeTheProgramsLoop) {
    const Path& path = GetParam();
    if (!path.runs_here())
        GTEST_SKIP() << "this processor does not run the " << path.name << " lanes";
    for (const Blocks& kind : blocks) {
        SCOPED_TRACE(kind.what);
        for (const std::uint32_t first : firsts_of(kind)) {
            wortel::verify::Endings endings{};
            path.run(first, kind.stride, endings);
            for (std::uint32_t lane = 0; lane < block; ++lane) {
                const std::uint32_t bits = first + (lane * kind.stride);
                const Ending alone = wortel::verify::ending_of(
                    wortel::bisect(from_bits(bits), wortel::support::bounded));
                expect_same(endings[lane], alone, bits);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, EveryPath, ::testing::ValuesIn(wortel::verify::paths()),
                         [](const ::testing::TestParamInfo<Path>& param) {
                             return std::string(param.param.name);
                         });

// The verifier takes the fastest path this processor runs, and the scalar lanes run anywhere.
TEST(Lanes, FastestPathRunsHere) {
    EXPECT_TRUE(wortel::verify::fastest_path().runs_here());
    EXPECT_STREQ(wortel::verify::paths().back().name, "scalar");
}

}  // namespace
