// Runs the solver on every float input (or a range or a sample of them) and checks what
// must hold for each. Prints the first failure and exits 1; otherwise prints how many
// inputs it checked, the most steps any input took per range, how often the step count was
// the textbook estimate (and how often it was one fewer or one more), and its throughput.
//
//   wortel-verify                        all 4294967296 bit patterns
//   wortel-verify --range FIRST LAST     the bit patterns FIRST..LAST (hex 0x... or decimal)
//   wortel-verify --every N              every N-th bit pattern
//   wortel-verify --threads T            T threads instead of one per core
//   wortel-verify --lanes NAME           runs the bisections on these lanes (avx512, avx2,
//                                        sse2, neon, simd128 or scalar, as built) instead
//                                        of the fastest that the processor runs
//   wortel-verify --read-back            checks the reader instead: each float's shortest
//                                        spelling and its %.9g spelling, as a user would
//                                        type them, must read back as that same float
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "arguments.hpp"
#include "bisection.hpp"
#include "float_bits.hpp"
#include "reader.hpp"
#include "vector_lanes.hpp"

namespace {

using wortel::from_bits;
using wortel::to_bits;
using wortel::wide;
using wortel::verify::Ending;

constexpr float limit = 1048576.0f;  // 1024 squared: up to here the width reaches eps
constexpr int max_steps = 34;        // the most steps any input up to the limit may take

enum Range : std::uint8_t {
    nan,
    minus_infinity,
    negative,
    zero,
    up_to_one,
    up_to_limit,
    above_limit,
    infinity
};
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

// The textbook's estimate of the steps, ceil(log2(w0 / eps)) for the start width
// w0 = max(w, 1) of a finite w: the least n with eps * 2^n >= w0, worked out exactly on the
// floats' bits, so that no logarithm's rounding can move it. With w0 = m * 2^e and
// eps = c * 2^-14 (m and c in [1, 2), c = 1.6384 a float too), eps * 2^n >= w0 holds from
// n = e + 14 on where c >= m, and from e + 15 on where c < m: the two significands compare as
// their 23 stored bits.
int estimated_steps(float w) {
    constexpr std::uint32_t significand = 0x7fffff;
    const std::uint32_t bits = to_bits(std::max(w, 1.0f));
    const int exponent = static_cast<int>(bits >> 23) - 127;
    return exponent + 14 + ((bits & significand) > (to_bits(wortel::eps) & significand) ? 1 : 0);
}

bool holds_root(float w, const Ending& end) {
    // The square of a float is exact in a double, so this compares exactly.
    return wide(end.xl) * wide(end.xl) < wide(w) && wide(w) <= wide(end.xr) * wide(end.xr);
}

// Each check below returns what the run of input w that ended in `end` got wrong, or nullptr.

// 0 < w <= 1048576: the width reaches eps, within the step bound and within one step of the
// textbook's estimate (the rounded midpoints move the width by a hair a step), and the root
// stays inside.
const char* converged_failure(float w, const Ending& end) {
    if (!holds_root(w, end)) return "the final bracket misses the root";
    if (wide(end.xr) - wide(end.xl) > wide(wortel::eps)) return "wider than eps";
    if (end.steps > max_steps) return "more than 34 steps";
    if (std::abs(end.steps - estimated_steps(w)) > 1) return "more than one step off the estimate";
    if (wide(end.onzekerheid) > 0.00005) return "uncertainty above 0.00005";
    return nullptr;
}

// Finite w above 1048576: the bracket narrows no further than two neighbouring floats.
const char* stalled_failure(float w, const Ending& end) {
    if (!holds_root(w, end)) return "the final bracket misses the root";
    if (end.xr != std::nextafter(end.xl, std::numeric_limits<float>::infinity())) {
        return "the final bracket is not two neighbouring floats";
    }
    return nullptr;
}

// Zero: xl stays 0 (every product is zero) while xr closes in on it, to [0, 2^-14].
const char* zero_failure(const Ending& end) {
    if (end.steps != 14 || !same(end.xl, 0.0f) || end.xr != 0x1p-14f || end.wortel != 0x1p-15f ||
        end.onzekerheid != 0x1p-15f) {
        return "zero does not end on [0, 2^-14]";
    }
    return nullptr;
}

// Negative numbers and -infinity: f is positive everywhere, so every step moves xl, exactly
// as for the input 1, whose end is `one`.
const char* negative_failure(const Ending& end, const Ending& one) {
    if (end.steps != 14 || !same(end.xl, one.xl) || !same(end.xr, one.xr) ||
        !same(end.wortel, one.wortel) || !same(end.onzekerheid, one.onzekerheid)) {
        return "a negative input does not end like the input 1";
    }
    return nullptr;
}

// +infinity: one step, whose midpoint is infinite; then the width is NaN.
const char* infinity_failure(const Ending& end) {
    if (end.steps != 1 || !std::isinf(end.xl) || !std::isinf(end.xr) || !std::isinf(end.wortel) ||
        !std::isnan(end.onzekerheid)) {
        return "+infinity does not take exactly one step to [inf, inf]";
    }
    return nullptr;
}

// NaN: the first loop test fails.
const char* nan_failure(const Ending& end) {
    if (end.steps != 0 || !std::isnan(end.wortel) || !std::isnan(end.onzekerheid)) {
        return "NaN does not end at once with NaN results";
    }
    return nullptr;
}

// w is of range `range`.
const char* failure(float w, Range range, const Ending& end, const Ending& one) {
    if (end.narrowing) return "the loop did not end";
    // Only above 1048576 does the loop end because a step could not narrow the bracket.
    // Every other input ends on its width: at most eps, or NaN (a NaN input, or the
    // infinite bracket after the one step of +infinity, whose ends did move).
    if (end.stalled != (range == above_limit)) {
        return end.stalled ? "the early end fired for an input that ends on its width"
                           : "the run above 1048576 did not end on the step that stalled";
    }
    switch (range) {
        case up_to_one:
        case up_to_limit:
            return converged_failure(w, end);
        case above_limit:
            return stalled_failure(w, end);
        case zero:
            return zero_failure(end);
        case negative:
        case minus_infinity:
            return negative_failure(end, one);
        case infinity:
            return infinity_failure(end);
        case nan:
            return nan_failure(end);
    }
    return "unknown range";
}

// Whether `text`, read as the program reads its number, is w and nothing but w.
bool reads_back(std::string_view text, float w) {
    std::size_t used = 0;
    const wortel::Reading reading = wortel::read_number(text, used);
    return reading.outcome == wortel::Reading::number && used == text.size() &&
           wortel::reads_as(reading.value, w);
}

#if defined(__cpp_lib_to_chars)
// w's shortest spelling that reads back exactly, as std::to_chars and most languages print
// it; and its nine significant digits, enough for every float (%.9g, the same digits).
std::string_view shortest(float w, std::array<char, 64>& text) {
    const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), w);
    return {text.data(), static_cast<std::size_t>(end.ptr - text.data())};
}
std::string_view nine_digits(float w, std::array<char, 64>& text) {
    const std::to_chars_result end =
        std::to_chars(text.data(), text.data() + text.size(), w, std::chars_format::general, 9);
    return {text.data(), static_cast<std::size_t>(end.ptr - text.data())};
}
#else
// A C++ library without std::to_chars for floats (Emscripten's libc++): the fewest
// significant digits of %g that the C library's own strtof reads back as w.
std::string_view nine_digits(float w, std::array<char, 64>& text) {
    const int length = std::snprintf(text.data(), text.size(), "%.9g", wide(w));
    return {text.data(), static_cast<std::size_t>(length)};
}
std::string_view shortest(float w, std::array<char, 64>& text) {
    for (int digits = 1; digits < 9; ++digits) {
        const int length = std::snprintf(text.data(), text.size(), "%.*g", digits, wide(w));
        if (same(std::strtof(text.data(), nullptr), w)) {
            return {text.data(), static_cast<std::size_t>(length)};
        }
    }
    return nine_digits(w, text);
}
#endif

// The reader on the two spellings of w that a user is most likely to type.
const char* read_back_failure(float w) {
    std::array<char, 64> text{};
    if (!reads_back(shortest(w, text), w))
        return "its shortest spelling reads back as something else";
    if (!reads_back(nine_digits(w, text), w))
        return "its %.9g spelling reads back as something else";
    return nullptr;
}

// The steps a run took against the estimate: fewer, as many, more.
enum Against : std::uint8_t { fewer, as_estimated, more };

struct Tally {
    std::array<std::uint64_t, range_names.size()> inputs{};
    std::array<int, range_names.size()> most_steps{};
    std::array<std::array<std::uint64_t, 3>, range_names.size()> against{};

    void add(const Tally& other) {
        for (std::size_t r = 0; r < range_names.size(); ++r) {
            inputs[r] += other.inputs[r];
            most_steps[r] = std::max(most_steps[r], other.most_steps[r]);
            for (std::size_t a = 0; a < against[r].size(); ++a)
                against[r][a] += other.against[r][a];
        }
    }
};

// Where the estimate is defined: every input but NaN and the infinities.
bool has_estimate(Range range) {
    return range != nan && range != infinity && range != minus_infinity;
}

Against against_estimate(float w, int steps) {
    const int estimate = estimated_steps(w);
    if (steps < estimate) return fewer;
    return steps == estimate ? as_estimated : more;
}

struct Sweep {
    std::uint32_t first = 0;
    std::uint32_t stride = 1;
    std::uint64_t count = std::uint64_t{1} << 32;  // inputs: first, first + stride, ...

    bool read_back = false;                      // check the reader rather than the solver
    const wortel::verify::Path* path = nullptr;  // the lanes that run the bisections

    std::atomic<std::uint64_t> next{0};  // index of the next batch to hand out
    std::atomic<bool> failed{false};
    std::mutex mutex;  // guards what follows
    Tally tally;
    std::string first_failure;
};

// Batches of this many inputs go to one thread at a time: small enough to even out the
// work (negative inputs take 14 steps, the largest up to 89), large enough to cost nothing.
constexpr std::uint64_t batch = 1 << 16;

// Keeps the first failure of all threads, and stops them.
void report(Sweep& sweep, float w, const char* what) {
    std::array<char, 200> line{};
    std::snprintf(line.data(), line.size(), "input %a (bits 0x%08" PRIx32 "): %s", wide(w),
                  to_bits(w), what);
    const std::lock_guard<std::mutex> lock(sweep.mutex);
    if (!sweep.failed.exchange(true)) sweep.first_failure = line.data();
}

void work(Sweep& sweep, const Ending& one) {
    Tally tally;
    wortel::verify::Endings endings{};
    for (std::uint64_t start = sweep.next.fetch_add(batch); start < sweep.count && !sweep.failed;
         start = sweep.next.fetch_add(batch)) {
        const std::uint64_t end = std::min(start + batch, sweep.count);
        if (sweep.read_back) {
            for (std::uint64_t index = start; index < end; ++index) {
                const float w =
                    from_bits(static_cast<std::uint32_t>(sweep.first + (index * sweep.stride)));
                if (const char* what = read_back_failure(w)) {
                    report(sweep, w, what);
                    return;
                }
                ++tally.inputs[range_of(w)];
            }
            continue;
        }
        for (std::uint64_t index = start; index < end; index += wortel::verify::block) {
            const auto first_bits =
                static_cast<std::uint32_t>(sweep.first + (index * sweep.stride));
            sweep.path->run(first_bits, sweep.stride, endings);
            for (std::size_t lane = 0; lane < wortel::verify::block && index + lane < end; ++lane) {
                const float w =
                    from_bits(first_bits + (static_cast<std::uint32_t>(lane) * sweep.stride));
                const Ending ending = endings[lane];
                const Range range = range_of(w);
                if (const char* what = failure(w, range, ending, one)) {
                    report(sweep, w, what);
                    return;
                }
                ++tally.inputs[range];
                tally.most_steps[range] = std::max(tally.most_steps[range], ending.steps);
                if (has_estimate(range)) ++tally.against[range][against_estimate(w, ending.steps)];
            }
        }
    }
    const std::lock_guard<std::mutex> lock(sweep.mutex);
    sweep.tally.add(tally);
}

// The table of ranges: inputs, and for the solver the most steps and the runs against the
// estimate (fewer steps than ceil(log2(w0 / eps)), as many, more). Returns the inputs counted.
std::uint64_t print_tally(const Tally& tally, bool read_back) {
    std::uint64_t checked = 0;
    std::printf("%-14s %12s", "range", "inputs");
    if (!read_back) {
        std::printf(" %11s %12s %12s %12s", "most steps", "< estimate", "= estimate", "> estimate");
    }
    std::printf("\n");
    for (std::size_t r = 0; r < range_names.size(); ++r) {
        checked += tally.inputs[r];
        std::printf("%-14s %12" PRIu64, range_names[r], tally.inputs[r]);
        if (!read_back) {
            std::printf(" %11d", tally.most_steps[r]);
            if (has_estimate(static_cast<Range>(r))) {
                for (const std::uint64_t runs : tally.against[r]) std::printf(" %12" PRIu64, runs);
            } else {
                std::printf(" %12s %12s %12s", "-", "-", "-");
            }
        }
        std::printf("\n");
    }
    return checked;
}

struct Options {
    std::uint64_t first = 0;
    std::uint64_t last = 0xffffffff;
    std::uint64_t every = 1;
    std::uint64_t threads = std::max(1U, std::thread::hardware_concurrency());
    bool read_back = false;
    const wortel::verify::Path* path = &wortel::verify::fastest_path();
};

// The lanes named, if this build has them and this processor runs them.
const wortel::verify::Path* path_named(const std::string& name) {
    const std::vector<wortel::verify::Path>& all = wortel::verify::paths();
    const auto found =
        std::find_if(all.begin(), all.end(),
                     [&name](const wortel::verify::Path& path) { return name == path.name; });
    return found != all.end() && found->runs_here() ? &*found : nullptr;
}

bool parse_options(const std::vector<std::string>& args, Options& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::size_t values = args.size() - i - 1;
        bool valid = false;
        if (args[i] == "--range" && values >= 2) {
            valid = wortel::support::parse_number(args[i + 1].c_str(), 0xffffffff, options.first) &&
                    wortel::support::parse_number(args[i + 2].c_str(), 0xffffffff, options.last) &&
                    options.first <= options.last;
            i += 2;
        } else if (args[i] == "--every" && values >= 1) {
            valid = wortel::support::parse_number(args[++i].c_str(), 0xffffffff, options.every) &&
                    options.every != 0;
        } else if (args[i] == "--lanes" && values >= 1) {
            options.path = path_named(args[++i]);
            valid = options.path != nullptr;
        } else if (args[i] == "--read-back") {
            options.read_back = true;
            valid = true;
        } else if (args[i] == "--threads" && values >= 1) {
            valid = wortel::support::parse_number(args[++i].c_str(), 256, options.threads) &&
                    options.threads != 0;
        }
        if (!valid) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options({argv + 1, argv + argc}, options)) {
        std::fputs(
            "usage: wortel-verify [--read-back] [--range FIRST LAST] [--every N] [--threads T]\n"
            "                     [--lanes NAME]\n"
            "  checks the solver (or with --read-back the reader) on the float bit patterns\n"
            "  FIRST..LAST (all by default), every N-th of them, on T threads (one per core\n"
            "  by default), on the lanes NAME (the fastest that run here by default):\n",
            stderr);
        for (const wortel::verify::Path& path : wortel::verify::paths())
            std::fprintf(stderr, "  %s%s\n", path.name,
                         path.runs_here() ? "" : " (not on this processor)");
        return 2;
    }

    Sweep sweep;
    sweep.first = static_cast<std::uint32_t>(options.first);
    sweep.stride = static_cast<std::uint32_t>(options.every);
    sweep.count = (options.last - options.first) / options.every + 1;
    sweep.read_back = options.read_back;
    sweep.path = options.path;
    const Ending one = wortel::verify::ending_of(wortel::bisect(1.0f, wortel::silently));

    const auto started = std::chrono::steady_clock::now();
    if (options.threads == 1) {
        work(sweep, one);  // no thread to start, which also serves targets that have none
    } else {
        std::vector<std::thread> pool;
        pool.reserve(static_cast<std::size_t>(options.threads));  // at most 256
        for (std::uint64_t t = 0; t < options.threads; ++t)
            pool.emplace_back(work, std::ref(sweep), std::cref(one));
        for (std::thread& thread : pool) thread.join();
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;

    if (sweep.failed) {
        std::printf("FAILED: %s\n", sweep.first_failure.c_str());
        return 1;
    }
    const std::uint64_t checked = print_tally(sweep.tally, sweep.read_back);
    std::printf("%s %" PRIu64 " inputs in %.1f s on %" PRIu64
                " threads%s%s: %.1f million inputs per second\n",
                sweep.read_back ? "read back" : "checked", checked, seconds.count(),
                options.threads, sweep.read_back ? "" : ", lanes ",
                sweep.read_back ? "" : sweep.path->name,
                static_cast<double>(checked) / seconds.count() / 1e6);
    if (checked != sweep.count) {
        std::printf("FAILED: expected %" PRIu64 " inputs\n", sweep.count);
        return 1;
    }
    return 0;
}
