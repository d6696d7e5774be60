// The ways the verifier can run its bisections: vector lanes for each instruction set this
// build knows, and the scalar lanes that run anywhere. Each path runs a block of inputs and
// reports how each run ended; the verifier checks those endings and the tests hold every
// path to the program's own loop, bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bisection.hpp"

namespace wortel::verify {

// How one bisection ended: the state it left, its two results, and whether it still wanted
// another step (a run that did not end within the bound).
struct Ending {
    float xl;
    float xr;
    float xm;
    float fm;
    float wortel;
    float onzekerheid;
    int steps;
    bool stalled;
    bool narrowing;
};

inline Ending ending_of(const Bisection& end) {
    return {end.xl(),          end.xr(),    end.xm(),      end.fm(),       end.wortel(),
            end.onzekerheid(), end.steps(), end.stalled(), end.narrowing()};
}

// Inputs per run of a path: the bit patterns first_bits, first_bits + stride, ...
inline constexpr std::size_t block = 64;

// How the runs of a block ended, field by field: index i of each holds input i's.
struct Endings {
    // NOLINTBEGIN(cppcoreguidelines-avoid-c-arrays): plain arrays, into which the vector lanes
    // store whole registers without calling into the standard library (vector_lanes.cpp).
    float xl[block];
    float xr[block];
    float xm[block];
    float fm[block];
    float wortel[block];
    float onzekerheid[block];
    std::int32_t steps[block];
    std::int32_t stalled[block];    // 0 for false
    std::int32_t narrowing[block];  // 0 for false
    // NOLINTEND(cppcoreguidelines-avoid-c-arrays)

    Ending operator[](std::size_t i) const {
        return {xl[i],    xr[i],           xm[i],
                fm[i],    wortel[i],       onzekerheid[i],
                steps[i], stalled[i] != 0, narrowing[i] != 0};
    }
    void set(std::size_t i, const Ending& ending) {
        xl[i] = ending.xl;
        xr[i] = ending.xr;
        xm[i] = ending.xm;
        fm[i] = ending.fm;
        wortel[i] = ending.wortel;
        onzekerheid[i] = ending.onzekerheid;
        steps[i] = ending.steps;
        stalled[i] = ending.stalled ? 1 : 0;
        narrowing[i] = ending.narrowing ? 1 : 0;
    }
};

using RunBlock = void (*)(std::uint32_t first_bits, std::uint32_t stride, Endings& endings);

struct Path {
    const char* name;
    bool (*runs_here)();  // whether this processor has the path's instructions
    RunBlock run;         // fills the endings of `block` inputs
};

// Every path of this build, the fastest first; the last, the scalar lanes, runs anywhere.
const std::vector<Path>& paths();
// The first of them that this processor runs.
const Path& fastest_path();

// The vector lanes, one function per instruction set, each compiled from vector_lanes.cpp;
// a build defines those of its processor (see CMakeLists.txt).
void run_avx512(std::uint32_t first_bits, std::uint32_t stride, Endings& endings);
void run_avx2(std::uint32_t first_bits, std::uint32_t stride, Endings& endings);
void run_sse2(std::uint32_t first_bits, std::uint32_t stride, Endings& endings);
void run_neon(std::uint32_t first_bits, std::uint32_t stride, Endings& endings);
void run_simd128(std::uint32_t first_bits, std::uint32_t stride, Endings& endings);

}  // namespace wortel::verify
