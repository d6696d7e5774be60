// Time per input of the solver, over ranges of inputs that take different numbers of steps:
// one bisection at a time as the program runs it (bisect), eight side by side in scalar lanes
// (lanes), and a block at a time on each path of the verifier that this processor runs
// (paths/NAME: the vector lanes, and the scalar lanes again as the verifier calls them).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bisection.hpp"
#include "float_bits.hpp"
#include "lanes.hpp"
#include "runaway.hpp"
#include "vector_lanes.hpp"

namespace {

using wortel::verify::lane_count;

struct Range {
    // cppcheck-suppress unusedStructMember ; read where the benchmarks are registered
    const char* name;
    float from;
    float to;
};

// Negative inputs take 14 steps, like everything up to 1; steps grow with the root after
// that, to 34 at 1048576 and 88 near the largest float.
constexpr std::array<Range, 4> ranges = {{
    {"negative", -3.0e38f, -1.0e-38f},
    {"up_to_1", 1.0e-38f, 1.0f},
    {"up_to_1048576", 1.0f, 1048576.0f},
    {"above_1048576", 1048576.0f, 3.0e38f},
}};

// 4096 inputs spread evenly, by bit pattern, over the range: batches of `size` consecutive
// floats, the way the verifier walks them.
std::vector<std::uint32_t> batch_starts(const Range& range, std::uint32_t size = lane_count) {
    const std::uint32_t from = wortel::to_bits(range.from);
    const std::uint32_t to = wortel::to_bits(range.to);
    const std::uint32_t low = from < to ? from : to;
    const std::uint32_t span = (from < to ? to - from : from - to) - size;
    const std::uint32_t batches = 4096 / size;
    std::vector<std::uint32_t> starts;
    starts.reserve(batches);
    for (std::uint32_t i = 0; i < batches; ++i) starts.push_back(low + (span / batches * i));
    return starts;
}

void one_at_a_time(benchmark::State& state, const Range& range) {
    const std::vector<std::uint32_t> starts = batch_starts(range);
    std::int64_t inputs = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
        for (const std::uint32_t start : starts) {
            for (std::uint32_t lane = 0; lane < lane_count; ++lane) {
                // The bound costs a compare per step, and ends a loop that would not end. Not
                // const: the compiler may still reason about a const value handed to
                // DoNotOptimize (which Benchmark 1.8 and later deprecate for that reason).
                auto end =
                    wortel::bisect(wortel::from_bits(start + lane), wortel::support::bounded);
                benchmark::DoNotOptimize(end);
                steps += end.steps();
            }
        }
        inputs += static_cast<std::int64_t>(starts.size() * lane_count);
    }
    state.SetItemsProcessed(inputs);
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(inputs);
}

void side_by_side(benchmark::State& state, const Range& range) {
    const std::vector<std::uint32_t> starts = batch_starts(range);
    std::int64_t inputs = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
        for (const std::uint32_t start : starts) {
            auto lanes = wortel::verify::run_lanes(start, 1);  // not const: as above
            benchmark::DoNotOptimize(lanes);
        }
        inputs += static_cast<std::int64_t>(starts.size() * lane_count);
    }
    state.SetItemsProcessed(inputs);
}

void path_blocks(benchmark::State& state, const Range& range, const wortel::verify::Path& path) {
    using wortel::verify::block;
    const std::vector<std::uint32_t> starts = batch_starts(range, block);
    wortel::verify::Endings endings{};
    std::int64_t inputs = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
        for (const std::uint32_t start : starts) {
            path.run(start, 1, endings);
            benchmark::DoNotOptimize(endings);
        }
        inputs += static_cast<std::int64_t>(starts.size() * block);
    }
    state.SetItemsProcessed(inputs);
}

// Benchmark 1.7 takes the name as a const char*, 1.8 and later as a std::string (where the
// c_str() is redundant): the c_str() serves both.
// NOLINTBEGIN(readability-redundant-string-cstr)
const bool registered = [] {
    for (const Range& range : ranges) {
        benchmark::RegisterBenchmark((std::string("bisect/") + range.name).c_str(), one_at_a_time,
                                     range);
        benchmark::RegisterBenchmark((std::string("lanes/") + range.name).c_str(), side_by_side,
                                     range);
        for (const wortel::verify::Path& path : wortel::verify::paths()) {
            if (!path.runs_here()) continue;
            benchmark::RegisterBenchmark(
                (std::string("paths/") + path.name + "/" + range.name).c_str(), path_blocks, range,
                path);
        }
    }
    return true;
}();
// NOLINTEND(readability-redundant-string-cstr)

}  // namespace

BENCHMARK_MAIN();
