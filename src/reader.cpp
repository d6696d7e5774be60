#include "reader.hpp"

#include <fast_float/fast_float.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

namespace wortel {
namespace reader {
namespace {

float with_sign(bool negative, float magnitude) { return negative ? -magnitude : magnitude; }

float from_bits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

constexpr float infinity = std::numeric_limits<float>::infinity();

// Decimal: fast_float rounds correctly, from digits of any number (it looks at as many as
// a float can need and remembers whether any non-zero one followed, as we do). It gets our
// spelling in a canonical form, "DDDD[1]eN": the sticky 1 lies below every digit kept, so
// it moves the value off a midpoint to the side the dropped digits put it on, and nowhere
// else. Exponents far out of range are settled here, so the text stays short.
float decimal(const Spelling& spelling) {
    // The value lies in [10^(magnitude - 1), 10^magnitude). 10^40 is beyond the largest
    // float, and 10^-50 below half the smallest.
    const std::int64_t magnitude = spelling.count + spelling.exponent;
    if (spelling.count == 0 || magnitude < -50) return with_sign(spelling.negative, 0.0f);
    if (magnitude > 41) return with_sign(spelling.negative, infinity);

    std::array<char, Spelling::max_decimal_digits + 16> text{};
    char* end = text.data();
    for (int i = 0; i < spelling.count; ++i) {
        *end++ = static_cast<char>('0' + spelling.digits[static_cast<std::size_t>(i)]);
    }
    if (spelling.sticky) *end++ = '1';
    *end++ = 'e';
    // Within a few hundred here, so an int: no 64-bit division on 32-bit processors, which
    // would pull in libgcc_s.
    const auto exponent = static_cast<int>(spelling.exponent - (spelling.sticky ? 1 : 0));
    end = std::to_chars(end, text.data() + text.size(), exponent).ptr;

    float value = 0.0f;
    fast_float::from_chars(text.data(), end, value);
    return with_sign(spelling.negative, value);
}

// Hexadecimal: the digits are an integer M of at most 60 bits, the value M * 2^exponent.
// Rounding it to a float is cutting M to 24 significant bits (fewer below the normal range,
// where the spacing stays 2^-149) and looking at what was cut off, so it is done here,
// exactly, on the bit pattern.
float hexadecimal(const Spelling& spelling) {
    std::uint64_t m = 0;
    for (int i = 0; i < spelling.count; ++i) {
        m = m << 4 | static_cast<std::uint64_t>(spelling.digits[static_cast<std::size_t>(i)]);
    }
    if (m == 0) return with_sign(spelling.negative, 0.0f);
    int top = 63;  // the highest bit set in m
    while ((m >> top) == 0) --top;
    // The value lies in [2^e, 2^(e+1)).
    const std::int64_t e = top + spelling.exponent;
    if (e > 127) return with_sign(spelling.negative, infinity);
    if (e < -151) return with_sign(spelling.negative, 0.0f);  // below half of 2^-149

    // Bits of m below the float's last place: 24 significant bits for a normal float; below
    // 2^-126 the last place is 2^-149.
    const bool normal = e >= -126;
    const auto cut = static_cast<int>(normal ? top - 23 : -149 - spelling.exponent);
    std::uint64_t kept = 0;
    if (cut <= 0) {
        kept = m << -cut;
    } else {
        kept = m >> cut;
        const std::uint64_t rest = m & ((std::uint64_t{1} << cut) - 1);
        const std::uint64_t half = std::uint64_t{1} << (cut - 1);
        // Above half, or exactly half (nothing non-zero dropped beyond) and kept odd: up.
        if (rest > half || (rest == half && (spelling.sticky || (kept & 1U) != 0))) ++kept;
    }
    // A normal float's significand carries its leading 1 into the exponent field, and a
    // carry out of the significand (kept == 2^24) moves the exponent up by one: adding them
    // to the bit pattern does both. A subnormal's pattern is its significand.
    std::uint64_t bits = kept;
    if (normal) bits += static_cast<std::uint64_t>(e + 126) << 23;
    if (bits >= 0x7f800000) return with_sign(spelling.negative, infinity);
    return with_sign(spelling.negative, from_bits(static_cast<std::uint32_t>(bits)));
}

}  // namespace

float rounded(const Spelling& spelling) {
    switch (spelling.form) {
        case Spelling::decimal:
            return decimal(spelling);
        case Spelling::hexadecimal:
            return hexadecimal(spelling);
        case Spelling::infinity:
            return with_sign(spelling.negative, infinity);
        case Spelling::nan:
            break;
    }
    return with_sign(spelling.negative, std::numeric_limits<float>::quiet_NaN());
}

}  // namespace reader

namespace {

// getc and ungetc on a C stream: what scanf itself reads with.
class StreamSource {
public:
    explicit StreamSource(std::FILE* in) : in_(in) {}
    int get() { return std::getc(in_); }
    void unget(int c) { std::ungetc(c, in_); }

private:
    std::FILE* in_;
};

// The characters of a text, with EOF after the last.
class TextSource {
public:
    explicit TextSource(std::string_view text) : text_(text) {}
    int get() { return next_ < text_.size() ? static_cast<unsigned char>(text_[next_++]) : EOF; }
    void unget(int /*c*/) { --next_; }  // the scanner puts back only what it got
    std::size_t used() const { return next_; }

private:
    std::string_view text_;
    std::size_t next_ = 0;
};

}  // namespace

Reading read_number(std::string_view text, std::size_t& used) {
    TextSource source(text);
    reader::Spelling spelling;
    Reading reading;
    if (reader::Scanner<TextSource>(source).scan(spelling)) {
        reading.outcome = Reading::number;
        reading.value = reader::rounded(spelling);
    }
    used = source.used();
    return reading;
}

Reading read_number(std::FILE* in) {
    StreamSource source(in);
    reader::Spelling spelling;
    errno = 0;  // what a failed read sets, and nothing older
    const bool whole = reader::Scanner<StreamSource>(source).scan(spelling);
    Reading reading;
    if (std::ferror(in) != 0) {
        // A stream that fails without saying why gets "input/output error".
        reading.outcome = Reading::read_error;
        reading.error = errno != 0 ? errno : EIO;
    } else if (whole) {
        reading.outcome = Reading::number;
        reading.value = reader::rounded(spelling);
    }
    return reading;
}

}  // namespace wortel
