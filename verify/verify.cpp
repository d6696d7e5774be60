// Runs the solver on every float input (or a range or a sample of them) and checks what
// must hold for each. Prints the first failure and exits 1; otherwise prints how many
// inputs it checked, the most steps any input took per range, and its throughput.
//
//   wortel-verify                        all 4294967296 bit patterns
//   wortel-verify --range FIRST LAST     the bit patterns FIRST..LAST (hex 0x... or decimal)
//   wortel-verify --every N              every N-th bit pattern
//   wortel-verify --threads T            T threads instead of one per core
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bisection.hpp"
#include "lanes.hpp"

namespace {

using wortel::Bisection;
using wortel::from_bits;
using wortel::to_bits;
using wortel::wide;
using wortel::verify::lane_count;

constexpr float limit = 1048576.0f;  // 1024 squared: up to here the width reaches eps
constexpr int max_steps = 34;        // the most steps any input up to the limit may take
constexpr int runaway_steps = 300;   // more than this and the loop has not ended

enum Range { nan, minus_infinity, negative, zero, up_to_one, up_to_limit, above_limit, infinity };
constexpr std::array<const char*, 8> range_names = {
    "NaN", "-infinity", "negative", "zero", "(0, 1]", "(1, 1048576]", "above 1048576", "+infinity"};

Range range_of(float w) {
    if (std::isnan(w)) return nan;
    if (std::isinf(w)) return w < 0.0f ? minus_infinity : infinity;
    if (w == 0.0f) return zero;
    if (w < 0.0f) return negative;
    if (w <= 1.0f) return up_to_one;
    return w <= limit ? up_to_limit : above_limit;
}

bool same(float a, float b) { return to_bits(a) == to_bits(b); }

bool holds_root(float w, const Bisection& end) {
    // The square of a float is exact in a double, so this compares exactly.
    return wide(end.xl()) * wide(end.xl()) < wide(w) && wide(w) <= wide(end.xr()) * wide(end.xr());
}

// What the run of input w that ended in `end` got wrong, or nullptr. `one` is the end of
// input 1, which every negative input must reproduce.
const char* failure(float w, const Bisection& end, const Bisection& one) {
    if (end.narrowing()) return "the loop did not end";
    switch (range_of(w)) {
        case up_to_one:
        case up_to_limit:
            if (end.stalled()) return "the early end fired for an input up to 1048576";
            if (!holds_root(w, end)) return "the final bracket misses the root";
            if (wide(end.xr()) - wide(end.xl()) > wide(wortel::eps)) return "wider than eps";
            if (end.steps() > max_steps) return "more than 34 steps";
            if (wide(end.onzekerheid()) > 0.00005) return "uncertainty above 0.00005";
            return nullptr;
        case above_limit:
            if (!holds_root(w, end)) return "the final bracket misses the root";
            // The bracket can narrow no further than two neighbouring floats.
            if (!end.stalled() ||
                end.xr() != std::nextafter(end.xl(), std::numeric_limits<float>::infinity())) {
                return "the final bracket is not two neighbouring floats";
            }
            return nullptr;
        case zero:
            // xl stays 0 (every product is zero) while xr closes in on it: [0, 2^-14].
            if (end.steps() != 14 || !same(end.xl(), 0.0f) || end.xr() != 0x1p-14f ||
                end.wortel() != 0x1p-15f || end.onzekerheid() != 0x1p-15f) {
                return "zero does not end on [0, 2^-14]";
            }
            return nullptr;
        case negative:
        case minus_infinity:
            // f is positive everywhere: every step moves xl, exactly as for the input 1.
            if (end.steps() != 14 || !same(end.xl(), one.xl()) || !same(end.xr(), one.xr()) ||
                !same(end.wortel(), one.wortel()) || !same(end.onzekerheid(), one.onzekerheid())) {
                return "a negative input does not end like the input 1";
            }
            return nullptr;
        case infinity:
            if (end.steps() != 1 || !std::isinf(end.xl()) || !std::isinf(end.xr()) ||
                !std::isinf(end.wortel()) || !std::isnan(end.onzekerheid())) {
                return "+infinity does not take exactly one step to [inf, inf]";
            }
            return nullptr;
        case nan:
            if (end.steps() != 0 || !std::isnan(end.wortel()) || !std::isnan(end.onzekerheid())) {
                return "NaN does not end at once with NaN results";
            }
            return nullptr;
    }
    return "unknown range";
}

struct Tally {
    std::array<std::uint64_t, range_names.size()> inputs{};
    std::array<int, range_names.size()> most_steps{};

    void add(const Tally& other) {
        for (std::size_t r = 0; r < range_names.size(); ++r) {
            inputs[r] += other.inputs[r];
            most_steps[r] = std::max(most_steps[r], other.most_steps[r]);
        }
    }
};

struct Sweep {
    std::uint32_t first = 0;
    std::uint32_t stride = 1;
    std::uint64_t count = std::uint64_t{1} << 32;  // inputs: first, first + stride, ...

    std::atomic<std::uint64_t> next{0};  // index of the next batch to hand out
    std::atomic<bool> failed{false};
    std::mutex mutex;  // guards what follows
    Tally tally;
    std::string first_failure;
};

// Batches of this many inputs go to one thread at a time: small enough to even out the
// work (negative inputs take 14 steps, the largest up to 89), large enough to cost nothing.
constexpr std::uint64_t batch = 1 << 16;

void work(Sweep& sweep, const Bisection& one) {
    Tally tally;
    for (std::uint64_t start = sweep.next.fetch_add(batch); start < sweep.count && !sweep.failed;
         start = sweep.next.fetch_add(batch)) {
        const std::uint64_t end = std::min(start + batch, sweep.count);
        for (std::uint64_t index = start; index < end; index += lane_count) {
            const auto first_bits = static_cast<std::uint32_t>(sweep.first + index * sweep.stride);
            const auto lanes = wortel::verify::run_lanes(first_bits, sweep.stride, runaway_steps);
            for (std::size_t lane = 0; lane < lane_count && index + lane < end; ++lane) {
                const float w =
                    from_bits(first_bits + static_cast<std::uint32_t>(lane) * sweep.stride);
                const Bisection& bisection = lanes[lane];
                if (const char* what = failure(w, bisection, one)) {
                    char line[200];
                    std::snprintf(line, sizeof line, "input %a (bits 0x%08" PRIx32 "): %s", wide(w),
                                  to_bits(w), what);
                    const std::lock_guard<std::mutex> lock(sweep.mutex);
                    if (!sweep.failed.exchange(true)) sweep.first_failure = line;
                    return;
                }
                const Range range = range_of(w);
                ++tally.inputs[range];
                tally.most_steps[range] = std::max(tally.most_steps[range], bisection.steps());
            }
        }
    }
    const std::lock_guard<std::mutex> lock(sweep.mutex);
    sweep.tally.add(tally);
}

bool parse(const char* text, std::uint64_t max, std::uint64_t& value) {
    char* rest = nullptr;
    const unsigned long long parsed = std::strtoull(text, &rest, 0);
    if (rest == text || *rest != '\0' || parsed > max) return false;
    value = parsed;
    return true;
}

int usage() {
    std::fputs(
        "usage: wortel-verify [--range FIRST LAST] [--every N] [--threads T]\n"
        "  checks the solver on the float bit patterns FIRST..LAST (all by default),\n"
        "  every N-th of them, on T threads (one per core by default)\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t first = 0, last = 0xffffffff, every = 1;
    std::uint64_t threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--range" && i + 2 < argc) {
            if (!parse(argv[++i], 0xffffffff, first) || !parse(argv[++i], 0xffffffff, last) ||
                last < first) {
                return usage();
            }
        } else if (option == "--every" && i + 1 < argc) {
            if (!parse(argv[++i], 0xffffffff, every) || every == 0) return usage();
        } else if (option == "--threads" && i + 1 < argc) {
            if (!parse(argv[++i], 256, threads) || threads == 0) return usage();
        } else {
            return usage();
        }
    }

    Sweep sweep;
    sweep.first = static_cast<std::uint32_t>(first);
    sweep.stride = static_cast<std::uint32_t>(every);
    sweep.count = (last - first) / every + 1;
    const Bisection one = wortel::bisect(1.0f, [](float, float) {});

    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (std::uint64_t t = 0; t < threads; ++t)
        pool.emplace_back(work, std::ref(sweep), std::cref(one));
    for (std::thread& thread : pool) thread.join();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;

    if (sweep.failed) {
        std::printf("FAILED: %s\n", sweep.first_failure.c_str());
        return 1;
    }
    std::uint64_t checked = 0;
    std::printf("%-14s %12s %11s\n", "range", "inputs", "most steps");
    for (std::size_t r = 0; r < range_names.size(); ++r) {
        checked += sweep.tally.inputs[r];
        std::printf("%-14s %12" PRIu64 " %11d\n", range_names[r], sweep.tally.inputs[r],
                    sweep.tally.most_steps[r]);
    }
    std::printf("checked %" PRIu64 " inputs in %.1f s on %" PRIu64
                " threads: %.1f million inputs per second\n",
                checked, seconds.count(), threads,
                static_cast<double>(checked) / seconds.count() / 1e6);
    if (checked != sweep.count) {
        std::printf("FAILED: expected %" PRIu64 " inputs\n", sweep.count);
        return 1;
    }
    return 0;
}
