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

using RunBlock = void (*)(std::uint32_t first_bits, std::uint32_t stride, Ending* endings);

struct Path {
    const char* name;
    bool (*runs_here)();  // whether this processor has the path's instructions
    RunBlock run;         // writes `block` endings
};

// Every path of this build, the fastest first; the last, the scalar lanes, runs anywhere.
const std::vector<Path>& paths();
// The first of them that this processor runs.
const Path& fastest_path();

// The vector lanes, one function per instruction set, each compiled from vector_lanes.cpp;
// a build defines those of its processor (see CMakeLists.txt).
void run_avx512(std::uint32_t first_bits, std::uint32_t stride, Ending* endings);
void run_avx2(std::uint32_t first_bits, std::uint32_t stride, Ending* endings);
void run_sse2(std::uint32_t first_bits, std::uint32_t stride, Ending* endings);
void run_neon(std::uint32_t first_bits, std::uint32_t stride, Ending* endings);
void run_simd128(std::uint32_t first_bits, std::uint32_t stride, Ending* endings);

}  // namespace wortel::verify
