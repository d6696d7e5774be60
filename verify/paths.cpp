// The table of paths, and the choice among them at run time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lanes.hpp"
#include "vector_lanes.hpp"

namespace wortel::verify {
namespace {

bool anywhere() { return true; }

#if defined(__x86_64__) || defined(__i386__)
// What the processor reports, and the operating system has enabled (gcc's run-time checks
// read both). Each first makes sure the checks are set up, as code that may run before main
// must: the benchmark registers its paths from a static initializer. __builtin_cpu_supports
// gives an int in g++ and clang 14, a bool in clang 19: the cast says what each returns.
// NOLINTBEGIN(readability-redundant-casting)
bool has_avx512() {
    __builtin_cpu_init();
    return static_cast<bool>(__builtin_cpu_supports("avx512f"));
}
bool has_avx2() {
    __builtin_cpu_init();
    return static_cast<bool>(__builtin_cpu_supports("avx2"));
}
bool has_sse2() {
    __builtin_cpu_init();
    return static_cast<bool>(__builtin_cpu_supports("sse2"));
}
// NOLINTEND(readability-redundant-casting)
#endif

// The scalar lanes, a block at a time.
void run_scalar(std::uint32_t first_bits, std::uint32_t stride, Endings& endings) {
    for (std::size_t at = 0; at < block; at += lane_count) {
        const Lanes lanes =
            run_lanes(first_bits + (static_cast<std::uint32_t>(at) * stride), stride);
        for (std::size_t lane = 0; lane < lane_count; ++lane)
            endings.set(at + lane, ending_of(lanes[lane]));
    }
}

}  // namespace

const std::vector<Path>& paths() {
    static const std::vector<Path> all = {
#if defined(WORTEL_LANES_AVX512)
        {"avx512", has_avx512, run_avx512},
#endif
#if defined(WORTEL_LANES_AVX2)
        {"avx2", has_avx2, run_avx2},
#endif
#if defined(WORTEL_LANES_SSE2)
        {"sse2", has_sse2, run_sse2},
#endif
#if defined(WORTEL_LANES_NEON)
        {"neon", anywhere, run_neon},  // every AArch64 processor has it
#endif
#if defined(WORTEL_LANES_SIMD128)
        {"simd128", anywhere, run_simd128},  // a runtime without it cannot load the module
#endif
        {"scalar", anywhere, run_scalar},
    };
    return all;
}

const Path& fastest_path() {
    const std::vector<Path>& all = paths();
    const auto found =
        std::find_if(all.begin(), all.end(), [](const Path& path) { return path.runs_here(); });
    return found != all.end() ? *found : all.back();
}

}  // namespace wortel::verify
