// Time per text of the reader, on spellings a user types and on the hardest ones it must
// round: the program reads one number per run, so this is about the verifier's read-back
// sweep (two texts per float, 2^32 floats) and about not being slow where a long text
// arrives. The C library's strtof runs beside it for scale.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "float_bits.hpp"
#include "reader.hpp"
#include "typed_numbers.hpp"

namespace {

// %.9g of 4096 floats spread over the positive finite ones, as the verifier spells them.
std::vector<std::string> nine_digit_texts() {
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < 4096; ++i) {
        std::array<char, 32> text{};
        std::snprintf(text.data(), text.size(), "%.9g",
                      static_cast<double>(wortel::from_bits(1 + (i * (0x7f7fffffU / 4096)))));
        texts.emplace_back(text.data());
    }
    return texts;
}

// The exact midpoints between floats and their neighbours: up to 150 digits, decided by the
// last one.
std::vector<std::string> midpoint_texts() {
    const auto cases = wortel::support::halfway_numbers();
    std::vector<std::string> texts(cases.size());
    std::transform(cases.begin(), cases.end(), texts.begin(),
                   [](const wortel::support::TypedNumber& spelling) { return spelling.text; });
    return texts;
}

std::vector<std::string> long_texts() {
    return {std::string(5000, '0') + "1", "1." + std::string(5000, '0') + "1"};
}

void reader(benchmark::State& state, const std::vector<std::string>& texts) {
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
        for (const std::string& text : texts) {
            std::size_t used = 0;
            benchmark::DoNotOptimize(wortel::read_number(text, used));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void c_library(benchmark::State& state, const std::vector<std::string>& texts) {
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the loop idiom
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(std::strtof(text.c_str(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

const bool registered = [] {
    const std::array<std::pair<const char*, std::vector<std::string>>, 3> sets = {{
        {"nine_digits", nine_digit_texts()},
        {"midpoints", midpoint_texts()},
        {"5000_digits", long_texts()},
    }};
    // Benchmark 1.7 takes the name as a const char*, 1.8 and later as a std::string (where
    // the c_str() is redundant): the c_str() serves both.
    // NOLINTBEGIN(readability-redundant-string-cstr)
    for (const auto& [name, texts] : sets) {
        benchmark::RegisterBenchmark((std::string("reader/") + name).c_str(), reader, texts);
        benchmark::RegisterBenchmark((std::string("strtof/") + name).c_str(), c_library, texts);
    }
    // NOLINTEND(readability-redundant-string-cstr)
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
