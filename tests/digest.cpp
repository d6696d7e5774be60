// The whole dialogue over 65932 inputs, folded into one digest that must be the same on
// every platform: the promise that the same input gives the same bytes, checked beyond the
// golden cases. The inputs are the float bit patterns k * 65537 for k = 0 .. 65535, which
// walk every sign, every exponent and many significands, each typed as a user could type it
// (nine significant digits read back to the same float; inf, -inf, nan), plus the inputs of
// the golden cases as they stand, plus the typed spellings that the reader's tests check:
// every form of a number and its edges, and the texts at the midpoints between floats. For
// each input the digest takes in its standard output, its standard error and its exit
// status, in that order.
//
//   dialogue_digest              prints the digest; exits 1 unless it is the expected one
//   dialogue_digest --dump FILE  also writes every input with its output to FILE, so that two
//                                platforms whose digests differ can be compared with diff
//
// When the output changes on purpose, the expected value changes in the same commit.
#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue.hpp"
#include "float_bits.hpp"
#include "memory_stream.hpp"
#include "runaway.hpp"
#include "typed_numbers.hpp"

namespace {

constexpr std::uint64_t expected_digest = 0x2e2974ed0a70dd50U;

// FNV-1a, 64 bits: enough to notice an accident, which is all it guards against.
std::uint64_t fnv1a(std::uint64_t hash, std::string_view bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), hash, [](std::uint64_t sum, char byte) {
        return (sum ^ static_cast<unsigned char>(byte)) * 0x100000001b3U;
    });
}
constexpr std::uint64_t fnv1a_basis = 0xcbf29ce484222325U;

// The standard input of every golden case of the test suite.
constexpr std::array golden_inputs = {
    "2\n\n",
    "9\n\n",
    "0.25\n\n",
    "1\n\n",
    "0\n\n",
    "-4\n\n",
    "100\n\n",
    "547\n\n",
    "1000000\n\n",
    "1048576\n\n",
    "1000.1\n\n",
    "\n\n   \n\t2\n\n",
    "2 x\n",
    "2",
    "1048576.125\n\n",
    "5000000\n\n",
    "3.4028235e38\n\n",
    "inf\n\n",
    "-inf\n\n",
    "nan\n\n",
    "twee\n\n",
    "",
    "\n \n",
};

// What a user would type for the float with these bits.
std::string typed(std::uint32_t bits) {
    const float value = wortel::from_bits(bits);
    if (std::isnan(value)) return "nan\n\n";
    if (std::isinf(value)) return value < 0.0f ? "-inf\n\n" : "inf\n\n";
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.9g\n\n", static_cast<double>(value));
    return text.data();
}

std::vector<std::string> all_inputs() {
    std::vector<std::string> inputs;
    for (std::uint32_t k = 0; k <= 0xffffU; ++k) inputs.push_back(typed(k * 65537U));
    inputs.insert(inputs.end(), golden_inputs.begin(), golden_inputs.end());
    for (const auto& spellings :
         {wortel::support::typed_numbers(), wortel::support::halfway_numbers()}) {
        std::transform(spellings.begin(), spellings.end(), std::back_inserter(inputs),
                       [](const wortel::support::TypedNumber& spelling) { return spelling.text; });
    }
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    std::FILE* dump = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--dump") == 0) {
        dump = std::fopen(argv[2], "wb");  // NOLINT(cppcoreguidelines-owning-memory): C stream
        if (dump == nullptr) {
            std::perror(argv[2]);
            return 2;
        }
    } else if (argc != 1) {
        std::fputs("usage: dialogue_digest [--dump FILE]\n", stderr);
        return 2;
    }

    std::uint64_t digest = fnv1a_basis;
    const std::vector<std::string> inputs = all_inputs();
    wortel::support::Input in("");
    wortel::support::Capture out;
    wortel::support::Capture err;
    // A solver that does not end would keep this writing until the test's timeout.
    wortel::support::RunawayGuard guard;
    for (const std::string& input : inputs) {
        in.reset(input);
        out.clear();
        err.clear();
        int status = 0;
        try {
            status = wortel::dialogue(in.stream(), out.stream(), err.stream(), &guard);
        } catch (const wortel::support::Runaway& runaway) {
            std::fprintf(stderr, "input %s: %s\n", input.c_str(), runaway.what());
            return 1;
        }
        const std::string written = out.text();
        const std::string complaint = err.text();
        const std::string status_text = std::to_string(status);
        digest = fnv1a(fnv1a(fnv1a(digest, written), complaint), status_text);
        if (dump != nullptr) {
            std::fprintf(dump,
                         "=== input %zu bytes\n%s\n--- output\n%s\n--- error\n%s--- status %s\n",
                         input.size(), input.c_str(), written.c_str(), complaint.c_str(),
                         status_text.c_str());
        }
    }
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): a C stream
    if (dump != nullptr && std::fclose(dump) != 0) {
        std::perror(argv[2]);
        return 2;
    }

    std::printf("%zu inputs: digest %016" PRIx64 ", expected %016" PRIx64 "\n", inputs.size(),
                digest, expected_digest);
    return digest == expected_digest ? 0 : 1;
}
