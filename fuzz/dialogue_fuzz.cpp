// Feeds arbitrary bytes to the dialogue as its standard input and checks what must hold for
// every input: the prompt comes first, and the run ends either with the pause prompt and
// status 0, or with the prompt alone, the no-number message and status 1.
//
// The same bytes go to the reader alone, which must take exactly the item that the C
// standard's rule for " %f" makes of them, read at most one character past it, and give the
// float that glibc gives for that item.
//
// Each input runs a second time on an output that fills up before all of it fits: that run
// must write the start of the first run's output, end with the write-error message and
// status 1, and, when even the prompt did not fit, read nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>

#include "dialogue.hpp"
#include "float_bits.hpp"
#include "memory_stream.hpp"
#include "reader.hpp"
#include "runaway.hpp"

namespace {

using wortel::support::Capture;
using wortel::support::FullOutput;
using wortel::support::Input;
using wortel::support::RunawayGuard;

constexpr std::string_view prompt = " geef de wortelsq  \n";
constexpr std::string_view pause = "type enter to continue";
constexpr std::string_view no_number = "wortel: no number read\n";
constexpr std::string_view disk_full = "wortel: write error: No space left on device\n";

void require(bool holds) {
    if (!holds) std::abort();
}

// A source for the reader's scanner that watches how it reads: how far it got, and that it
// never puts back more than the one character it just got.
class WatchedSource {
public:
    explicit WatchedSource(std::string_view text) : text_(text) {}
    int get() {
        got_ = true;
        const int c = next_ < text_.size() ? static_cast<unsigned char>(text_[next_]) : EOF;
        ++next_;
        furthest_ = std::max(furthest_, next_);
        return c;
    }
    void unget(int c) {
        require(got_ && c != EOF && next_ <= text_.size() &&
                c == static_cast<unsigned char>(text_[next_ - 1]));
        got_ = false;
        --next_;
    }
    std::size_t used() const { return std::min(next_, text_.size()); }
    std::size_t furthest() const { return furthest_; }

private:
    std::string_view text_;
    std::size_t next_ = 0;
    std::size_t furthest_ = 0;
    bool got_ = false;
};

// glibc's strtof, the reference for where a number ends: it takes the longest whole number
// at the start of a text. Returns how many characters it took, and the float in `value`.
std::size_t strtof_takes(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return static_cast<std::size_t>(end - text.c_str());
}

// Whether `text` is the start of a number: some ending makes the whole of it one. A digit
// completes a sign, a point, "0x" or an exponent; ")" a NaN's parentheses; the rest of
// "infinity" or "nan" a word.
bool starts_a_number(std::string_view text) {
    static constexpr std::array<std::string_view, 15> endings = {
        "",    "0",  ")", "infinity", "nfinity", "finity", "inity", "nity",
        "ity", "ty", "y", "nan",      "an",      "n",      "0)"};
    float value = 0.0f;
    return std::any_of(endings.begin(), endings.end(), [&](std::string_view ending) {
        const std::string whole = std::string(text) + std::string(ending);
        return whole.find('\0') == std::string::npos && strtof_takes(whole, value) == whole.size();
    });
}

// Significant bits of a hexadecimal number's digits, from its first non-zero bit to its last.
int significant_bits(std::string_view item) {
    std::string digits;
    for (char c : item.substr(item.find_first_of("xX") + 1)) {
        if (c == 'p' || c == 'P') break;
        if (c != '.') digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    digits = digits.substr(first, digits.find_last_not_of('0') + 1 - first);
    int top = wortel::reader::hex_value(digits[0]);
    int width = 0;
    for (; top != 0; top >>= 1) ++width;
    return static_cast<int>(4 * (digits.size() - 1)) + width;
}

// Whether `value` is the float that a whole number `item` reads as, by glibc. Decimal: its
// strtof, which rounds correctly. Hexadecimal: glibc 2.36's strtof rounds some subnormals
// the wrong way (0x1.fffffbp-127, 8388606.75 times 2^-149, gives 8388606), so strtod, exact
// for up to 53 significant bits, and one conversion to float; when a longer significand
// makes strtod land on a midpoint between two floats, the side is open and either passes.
// Past the largest float the rounding rule puts the next one at 2^128, which rounds to
// infinity: so the midpoint there is 0x1.ffffffp127 (-0x1.fffffefffffffep127 lands on it).
bool glibc_agrees(std::string_view item, bool hexadecimal, float value) {
    const std::string text(item);
    if (!hexadecimal) return wortel::reads_as(value, std::strtof(text.c_str(), nullptr));
    const double exact = std::strtod(text.c_str(), nullptr);
    const auto rounded = static_cast<float>(exact);
    if (significant_bits(item) <= 53 || !std::isfinite(exact))
        return wortel::reads_as(value, rounded);
    const float other = static_cast<double>(rounded) < exact
                            ? std::nextafter(rounded, std::numeric_limits<float>::infinity())
                            : std::nextafter(rounded, -std::numeric_limits<float>::infinity());
    const auto place = [](float f) {
        return std::isinf(f) ? std::copysign(0x1p128, static_cast<double>(f))
                             : static_cast<double>(f);
    };
    const bool midpoint = (place(rounded) + place(other)) / 2 == exact;
    return wortel::reads_as(value, rounded) || (midpoint && wortel::reads_as(value, other));
}

// The reader alone against the C standard's rule, with glibc as the judge.
void check_reader(std::string_view text) {
    WatchedSource source(text);
    wortel::reader::Spelling spelling;
    const bool whole = wortel::reader::Scanner<WatchedSource>(source).scan(spelling);
    std::size_t skipped = 0;
    while (skipped < text.size() && wortel::reader::is_space(text[skipped])) ++skipped;
    require(source.used() >= skipped);
    const std::string_view item = text.substr(skipped, source.used() - skipped);
    const std::string_view after = text.substr(skipped);

    // The item is the longest start of a number: one character more is none; and nothing
    // beyond the character after it was read.
    require(starts_a_number(item));
    if (item.size() < after.size()) require(!starts_a_number(after.substr(0, item.size() + 1)));
    require(source.furthest() <= source.used() + 1);

    // A whole number is what strtof takes, and reads as glibc reads it; an item that is not
    // one is more than strtof takes.
    float expected = 0.0f;
    const std::size_t taken =
        strtof_takes(std::string(after.substr(0, after.find('\0'))), expected);
    if (!whole) {
        require(taken < item.size() || (item.empty() && taken == 0));
        return;
    }
    require(taken == item.size());
    require(glibc_agrees(item, spelling.form == wortel::reader::Spelling::hexadecimal,
                         wortel::reader::rounded(spelling)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes as characters
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_reader(text);

    Input in(text);
    Capture out;
    Capture err;
    // A solver that does not end throws here, and the uncaught exception is a crash.
    RunawayGuard guard;
    const int status = wortel::dialogue(in.stream(), out.stream(), err.stream(), &guard);
    const std::string written = out.text();
    const std::string complaint = err.text();

    require(written.substr(0, prompt.size()) == prompt);
    if (status == 0) {
        require(written.size() >= prompt.size() + pause.size());
        require(written.substr(written.size() - pause.size()) == pause);
        require(complaint.empty());
    } else {
        require(status == 1);
        require(written == prompt);
        require(complaint == no_number);
    }

    // The same input on an output with room for less than all of it; how much less follows
    // from the input, so that a crash found here reproduces.
    const std::size_t room =
        std::accumulate(text.begin(), text.end(), std::size_t{0},
                        [](std::size_t sum, char byte) {
                            return (sum * 31) + static_cast<unsigned char>(byte);
                        }) %
        written.size();
    Input again(text);
    FullOutput full(room);
    Capture full_err;
    const int full_status =
        wortel::dialogue(again.stream(), full.stream(), full_err.stream(), &guard);
    require(full_status == 1);
    require(full_err.text() == disk_full);
    require(full.written() == written.substr(0, room));
    if (room < prompt.size()) require(std::ftell(again.stream()) == 0);
    return 0;
}
