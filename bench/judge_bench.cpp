// Time per run of the grader's judging (grade/judge.cpp): a learner's output on one input read
// back and explained. The outputs are those of the program and of every mistake of the
// catalogue on the grader's own inputs, as the learners of the tests print them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue.hpp"
#include "judge.hpp"

namespace {

using wortel::grade::Outcome;

const std::vector<std::string> inputs = {
#include "separating.inc"
};

struct Run {
    std::string input;
    Outcome outcome;
};

std::vector<Run> runs() {
    std::vector<Run> all;
    const std::vector<wortel::grade::Mistake>& mistakes = wortel::grade::catalogue();
    std::vector<wortel::grade::Loop> loops = {wortel::grade::Loop{}};
    std::transform(mistakes.begin(), mistakes.end(), std::back_inserter(loops),
                   [](const wortel::grade::Mistake& m) { return m.loop; });
    wortel::grade::Printed printed;
    for (const std::string& input : inputs) {
        const wortel::grade::Typed typed = wortel::grade::typed_number(input);
        for (const wortel::grade::Loop& loop : loops) {
            wortel::grade::run(loop, typed, printed);
            Outcome outcome;
            outcome.output = wortel::grade::transcript(printed);
            if (printed.endless) outcome.end = Outcome::End::time_limit;
            all.push_back({input, outcome});
        }
    }
    return all;
}

void judging(benchmark::State& state) {
    const std::vector<Run> all = runs();
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
        for (const Run& run : all) {
            benchmark::DoNotOptimize(
                wortel::grade::judge(run.input, run.outcome, wortel::grade::Language::en));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}
BENCHMARK(judging)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
