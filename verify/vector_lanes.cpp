// The program's bisection on vector lanes: BasicBisection with vectors for its floats, so
// that every lane runs exactly the steps the program runs. Compiled once per instruction set
// (CMakeLists.txt sets WORTEL_LANES_ENTRY, the function's name, and WORTEL_LANES_WIDTH, the
// doubles in one of its vector registers), with contraction off like the program.
//
// Everything here but the entry function has internal linkage: the vector types are ours,
// so is every BasicBisection and std::array made of them, the program's scalar helpers are
// always inlined, and nothing else of the standard library's inline code is used. No code
// compiled for one instruction set can then be linked in where another runs; the
// lanes.isolated test checks the object files for it.
#include "vector_lanes.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "bisection.hpp"
#include "runaway.hpp"

#if !defined(WORTEL_LANES_ENTRY) || !defined(WORTEL_LANES_WIDTH)
#error "WORTEL_LANES_ENTRY and WORTEL_LANES_WIDTH must be set"
#endif

namespace {

using wortel::verify::block;

// The compilers' vector extensions: arithmetic, comparisons (a lane of all ones for true)
// and conversions lane by lane, IEEE as in scalar code; one register of doubles each.
constexpr std::size_t width = WORTEL_LANES_WIDTH;
using RawDoubles = double __attribute__((vector_size(width * sizeof(double))));
using RawFloats = float __attribute__((vector_size(width * sizeof(float))));
using RawMask = decltype(RawDoubles{} == RawDoubles{});  // 64-bit integer lanes
using RawBits = std::uint32_t __attribute__((vector_size(width * sizeof(std::uint32_t))));
using RawInt32s = std::int32_t __attribute__((vector_size(width * sizeof(std::int32_t))));

// A step is one long chain of dependent operations. Every operation below works on this many
// registers side by side: independent instructions that the processor overlaps while each
// waits on its last result, so that the chain's latency is paid once for all of them.
constexpr std::size_t registers = 2;
constexpr std::size_t lanes = width * registers;
constexpr std::size_t vectors = block / lanes;  // stepped in turn, a block in all
static_assert(vectors * lanes == block);

template <typename Raw>
struct Register {  // a type of this file, unlike the raw vector itself
    Raw raw;
};
template <typename Raw>
using Vector = std::array<Register<Raw>, registers>;

// op applied register by register.
template <typename Op, typename Raw, typename... More>
auto each(Op op, const Vector<Raw>& first, const Vector<More>&... more) {
    Vector<decltype(op(first[0].raw, more[0].raw...))> result{};
    for (std::size_t r = 0; r < registers; ++r) result[r].raw = op(first[r].raw, more[r].raw...);
    return result;
}

// What BasicBisection is made of, found by it through argument-dependent lookup.
//
// A lane's float is kept in a double lane, exactly: widening it is then nothing at all, the
// one rounding to float is a round trip through float, and float, double, mask and count
// lanes all have one width, so that no operation has to move lanes between sizes.
// Comparisons and blends of floats kept so give what they give on the floats themselves.
struct Mask {
    Vector<RawMask> lanes;
};
struct Floats {
    Vector<RawDoubles> lanes;  // each a float, exactly
};
struct Doubles {
    Vector<RawDoubles> lanes;
};
struct Count {
    Vector<RawMask> lanes;
    Count& operator++() {
        lanes = each([](RawMask count) { return count + 1; }, lanes);
        return *this;
    }
};

Mask operator!(const Mask& a) {
    return {each([](RawMask x) { return !x; }, a.lanes)};
}
Mask operator&&(const Mask& a, const Mask& b) {
    return {each([](RawMask x, RawMask y) { return x && y; }, a.lanes, b.lanes)};
}
Mask operator==(const Floats& a, const Floats& b) {
    return {each([](RawDoubles x, RawDoubles y) { return x == y; }, a.lanes, b.lanes)};
}
Mask operator<(const Floats& a, float b) {
    return {each([b](RawDoubles x) { return x < wortel::wide(b); }, a.lanes)};
}

// Each double rounded to float, and widened back: two instructions on every vector unit.
// On x86 they are written out, since g++ 12 makes more of the portable form: with AVX2 it
// widens the four floats in two halves, merging one into a register that it keeps from one
// vector's step to the next, a false dependency that chains the independent vectors into
// one; with AVX-512 it widens in two halves too. (The masked forms, with every lane kept:
// g++ 12's plain AVX-512 ones warn of the undefined register they start from.)
RawDoubles through_float(RawDoubles value) {
#if defined(__AVX512F__)
    static_assert(width == 8);
    return _mm512_maskz_cvtps_pd(0xff, _mm512_maskz_cvtpd_ps(0xff, value));
#elif defined(__AVX__)
    static_assert(width == 4);
    return _mm256_cvtps_pd(_mm256_cvtpd_ps(value));
#elif defined(__SSE2__)
    static_assert(width == 2);
    return _mm_cvtps_pd(_mm_cvtpd_ps(value));
#else
    return __builtin_convertvector(__builtin_convertvector(value, RawFloats), RawDoubles);
#endif
}

// The exact widening, and the one rounding to float.
Doubles wide(const Floats& value) { return {value.lanes}; }
Floats narrow(const Doubles& value) { return {each(through_float, value.lanes)}; }

Doubles operator+(const Doubles& a, const Doubles& b) {
    return {each([](RawDoubles x, RawDoubles y) { return x + y; }, a.lanes, b.lanes)};
}
Doubles operator-(const Doubles& a, const Doubles& b) {
    return {each([](RawDoubles x, RawDoubles y) { return x - y; }, a.lanes, b.lanes)};
}
Doubles operator*(const Doubles& a, const Doubles& b) {
    return {each([](RawDoubles x, RawDoubles y) { return x * y; }, a.lanes, b.lanes)};
}
Doubles operator/(const Doubles& a, double b) {
    return {each([b](RawDoubles x) { return x / b; }, a.lanes)};
}
Mask operator<=(const Doubles& a, double b) {
    return {each([b](RawDoubles x) { return x <= b; }, a.lanes)};
}
Mask operator>(const Doubles& a, double b) {
    return {each([b](RawDoubles x) { return x > b; }, a.lanes)};
}

// A blend: a in the lanes where the mask holds, b in the others.
template <typename Raw>
Vector<Raw> blend(const Mask& where, const Vector<Raw>& a, const Vector<Raw>& b) {
    return each([](RawMask m, Raw x, Raw y) { return m ? x : y; }, where.lanes, a, b);
}
Floats pick(const Mask& where, const Floats& a, const Floats& b) {
    return {blend(where, a.lanes, b.lanes)};
}
Floats pick(const Mask& where, float a, const Floats& b) {
    return {each([a](RawMask m, RawDoubles y) { return m ? wortel::wide(a) : y; }, where.lanes,
                 b.lanes)};
}
Count pick(const Mask& where, const Count& a, const Count& b) {
    return {blend(where, a.lanes, b.lanes)};
}
Mask pick(const Mask& where, const Mask& a, const Mask& b) {
    return {blend(where, a.lanes, b.lanes)};
}

Mask operator|(const Mask& a, const Mask& b) {
    return {each([](RawMask x, RawMask y) { return x | y; }, a.lanes, b.lanes)};
}

// Whether any lane holds: the registers folded into one, then its lanes.
bool any(const Mask& mask) {
    RawMask folded = mask.lanes[0].raw;
    for (std::size_t r = 1; r < registers; ++r) folded |= mask.lanes[r].raw;
    for (std::size_t lane = 0; lane < width; ++lane)
        if (folded[lane] != 0) return true;
    return false;
}

// Stores a vector's lanes at `to`: floats (each double lane holds one exactly), or 32-bit
// integers (the step counts and masks).
void store(float* to, const Floats& value) {
    for (std::size_t r = 0; r < registers; ++r) {
        const RawFloats floats = __builtin_convertvector(value.lanes[r].raw, RawFloats);
        std::memcpy(to + (r * width), &floats, sizeof floats);
    }
}
void store(std::int32_t* to, const Vector<RawMask>& value) {
    for (std::size_t r = 0; r < registers; ++r) {
        const RawInt32s ints = __builtin_convertvector(value[r].raw, RawInt32s);
        std::memcpy(to + (r * width), &ints, sizeof ints);
    }
}

using Bisections = wortel::BasicBisection<Floats, Count>;

Bisections start(std::uint32_t first_bits, std::uint32_t stride) {
    Floats wortelsq{};
    for (std::size_t r = 0; r < registers; ++r) {
        RawBits bits{};
        for (std::size_t lane = 0; lane < width; ++lane)
            bits[lane] = first_bits + static_cast<std::uint32_t>((r * width) + lane) * stride;
        RawFloats floats{};
        static_assert(sizeof floats == sizeof bits);
        std::memcpy(&floats, &bits, sizeof bits);
        wortelsq.lanes[r].raw = __builtin_convertvector(floats, RawDoubles);
    }
    return Bisections(wortelsq);
}

template <std::size_t... vector>
std::array<Bisections, vectors> start_all(std::uint32_t first_bits, std::uint32_t stride,
                                          std::index_sequence<vector...> /*vectors*/) {
    return {start(first_bits + (static_cast<std::uint32_t>(vector * lanes) * stride), stride)...};
}

}  // namespace

// Steps every vector's narrowing lanes, round after round, until no lane is narrowing or
// support::runaway_steps rounds have passed: a lane still narrowing then has not ended, and
// says so in its ending.
void wortel::verify::WORTEL_LANES_ENTRY(std::uint32_t first_bits, std::uint32_t stride,
                                        Endings& endings) {
    std::array<Bisections, vectors> all =
        start_all(first_bits, stride, std::make_index_sequence<vectors>{});
    for (int round = 0; round < support::runaway_steps; ++round) {
        Mask moving_anywhere{};
        for (Bisections& stored : all) {
            // Stepped in registers and stored whole: a blend stored lane by lane into memory
            // could not be forwarded to the next round's load, which would wait for it.
            Bisections bisections = stored;
            const Mask moving = bisections.narrowing();
            bisections.step(moving);
            moving_anywhere = moving_anywhere | moving;
            stored = bisections;
        }
        if (!any(moving_anywhere)) break;
    }
    for (std::size_t vector = 0; vector < vectors; ++vector) {
        const Bisections& end = all[vector];
        const std::size_t at = vector * lanes;
        store(&endings.xl[at], end.xl());
        store(&endings.xr[at], end.xr());
        store(&endings.xm[at], end.xm());
        store(&endings.fm[at], end.fm());
        store(&endings.wortel[at], end.wortel());
        store(&endings.onzekerheid[at], end.onzekerheid());
        store(&endings.steps[at], end.steps().lanes);
        store(&endings.stalled[at], end.stalled().lanes);
        store(&endings.narrowing[at], end.narrowing().lanes);
    }
}
