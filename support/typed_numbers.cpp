#include "typed_numbers.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "float_bits.hpp"
#include "reader.hpp"

namespace wortel::support {
namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TypedNumber number(std::string text, float value, std::string rest = "") {
    return {std::move(text), true, to_bits(value), std::move(rest)};
}
TypedNumber none(std::string text, std::string rest = "") {
    return {std::move(text), false, 0, std::move(rest)};
}

std::string zeros(std::size_t count) { return std::string(count, '0'); }

}  // namespace

std::vector<TypedNumber> typed_numbers() {
    return {
        // Decimal, and the white space before it: each kind, and empty lines.
        number("2", 2.0f),
        number("2\n", 2.0f, "\n"),
        number(" \t\n\v\f\r\n2 x\n", 2.0f, " x\n"),
        number("+2", 2.0f),
        number("-2", -2.0f),
        number("2.", 2.0f),
        number(".5", 0.5f),
        number("-.5e1", -5.0f),
        number("0", 0.0f),
        number("-0", -0.0f),
        number("007", 7.0f),
        number("1e3", 1000.0f),
        number("1E+3", 1000.0f),
        number("25e-2", 0.25f),
        number("1000.1", 0x1.f40cccp9f),
        number("1.2.3", 0x1.333334p0f, ".3"),
        number("1e5x", 100000.0f, "x"),
        number("1,5", 1.0f, ",5"),
        number("1 000", 1.0f, " 000"),
        number("3.14159265358979323846264338327950288419716939937510", 0x1.921fb6p1f),
        // Each form cut short: the item is the start of a number and not a whole one, so
        // nothing is converted, and the character after it stays unread.
        none("100ergs", "rgs"),
        none("1e"),
        none("1e\n", "\n"),
        none("1ex", "x"),
        none("1e+"),
        none("1e-x", "x"),
        none("1e+-2", "-2"),
        none("."),
        none(".e1", "e1"),
        none("-"),
        none("+x", "x"),
        none("-.x", "x"),
        none("--2", "-2"),
        none("x", "x"),
        none("twee\n", "twee\n"),
        none(""),
        none(" \n\t "),
        // Hexadecimal.
        number("0x1p-3", 0.125f),
        number("0X1.8P1", 3.0f),
        number("0x.8", 0.5f),
        number("0x1.", 1.0f),
        number("-0xA", -10.0f),
        number("0x1e", 30.0f),  // e is a digit here
        number("0x1.fffffep127", 0x1.fffffep127f),
        number("0x1.ffffffp127", inf),  // halfway to 2^128: ties to even, beyond the range
        number("0x1.fffffefffffffffffp127", 0x1.fffffep127f),
        number("0x1p-149", 0x1p-149f),
        number("0x1p-150", 0.0f),  // halfway to the smallest subnormal: ties to even
        number("0x1.0000000000000000001p-150", 0x1p-149f),
        number("0x3p-150", 0x1p-148f),  // halfway between subnormals 1 and 2: to 2
        number("0x0.fffffep-126", 0x0.fffffep-126f),
        number("0x1p-126", 0x1p-126f),
        number("0x1.000001p0", 1.0f),  // halfway: to the even significand
        number("0x1.000003p0", 0x1.000004p0f),
        number("0x1.0000010000000000000000001p0", 0x1.000002p0f),
        number("0x" + zeros(40) + "1.8p0", 1.5f),
        number("0x0." + zeros(40) + "1p164", 1.0f),
        number("0x1" + zeros(40) + "p-160", 1.0f),
        number("0x1p99999999999999999999", inf),
        number("-0x1p-99999999999999999999", -0.0f),
        none("0x"),
        none("0xg", "g"),
        none("0x.p1", "p1"),
        none("-0x.", ""),
        none("0x1p"),
        none("0x1p+"),
        none("0x1px", "x"),
        // Infinity.
        number("inf", inf),
        number("-INF", -inf),
        number("Infinity", inf),
        number("infx", inf, "x"),
        number("infinityx", inf, "x"),
        none("i"),
        none("in"),
        none("infi"),
        none("infinit"),
        none("infinite", "e"),
        none("-in\n", "\n"),
        // NaN.
        number("nan", nan),
        number("-NaN", -nan),
        number("nanx", nan, "x"),
        number("nan(123)", nan),
        number("nan()\n", nan, "\n"),
        number("NAN(abc_XYZ09)", nan),
        none("n"),
        none("na"),
        none("nan("),
        none("nan(1"),
        none("nan(1\n", "\n"),
        none("nan(1 2)", " 2)"),
        none("nan(-)", "-)"),
        // Beyond the float range, and below half its smallest number.
        number("3.4028235e38", 0x1.fffffep127f),
        number("3.4028236e38", inf),
        number("1e39", inf),
        number("-1e99999999999999999999", -inf),
        number("1e-45", 0x1p-149f),
        number("7e-46", 0.0f),
        number("8e-46", 0x1p-149f),
        number("-1e-99999999999999999999", -0.0f),
        number("0e99999999999999999999", 0.0f),
        // Long digit strings: leading zeros, trailing zeros, digits far below the last place.
        number(zeros(5000) + "1", 1.0f),
        number("0." + zeros(5000) + "1e5005", 10000.0f),
        number("1" + zeros(5000) + "e-5000", 1.0f),
        number("1." + zeros(5000) + "1", 1.0f),
        number("1" + zeros(5000), inf),
        number("0." + zeros(5000) + "1", 0.0f),
        // The double rounding trap: the double nearest to this text is 2 + 2^-23, halfway
        // between 2 and the float after it, but the text lies above that.
        number("2.0000001192092896", 0x1.000002p1f),
    };
}

std::string exact_decimal(std::uint64_t m, int exponent) {
    // Little-endian decimal digits of m * 2^exponent or, for a negative exponent, of
    // m * 5^-exponent, which is the value times 10^-exponent.
    std::vector<int> digits;
    for (; m != 0; m /= 10) digits.push_back(static_cast<int>(m % 10));
    if (digits.empty()) digits.push_back(0);
    const int factor = exponent < 0 ? 5 : 2;
    for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) {
        int carry = 0;
        for (int& digit : digits) {
            const int product = (digit * factor) + carry;
            digit = product % 10;
            carry = product / 10;
        }
        if (carry != 0) digits.push_back(carry);
    }
    const std::size_t places = exponent < 0 ? static_cast<std::size_t>(-exponent) : 0;
    if (digits.size() <= places) digits.resize(places + 1, 0);
    std::string text;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (static_cast<std::size_t>(digits.rend() - digit) == places) text += '.';
        text += static_cast<char>('0' + *digit);
    }
    return text;
}

namespace {

// The text one unit of its last digit lower (its last digit is not the only non-zero one).
std::string one_lower(std::string text) {
    auto digit = text.rbegin();
    for (; *digit == '0' || *digit == '.'; ++digit) {
        if (*digit == '0') *digit = '9';
    }
    --*digit;
    return text;
}

// The text rounded to `count` significant digits, half up; `up` tells whether it went up.
std::string significant(const std::string& text, std::size_t count, bool& up) {
    std::string kept;
    std::size_t seen = 0;
    std::size_t cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool significant_digit = text[i] != '.' && (seen > 0 || text[i] != '0');
        if (!significant_digit) continue;
        if (seen == count) {
            cut = i;
            break;
        }
        ++seen;
    }
    kept = text.substr(0, cut);
    if (cut == text.size()) {
        up = false;
        return kept;
    }
    // Digits after the cut become zeros before the point and vanish after it.
    const std::size_t point = text.find('.');
    const bool cut_before_point = point == std::string::npos || cut < point;
    const std::string dropped = text.substr(cut);
    up = dropped[0] >= '5';
    const bool exact = dropped.find_first_not_of("0.") == std::string::npos;
    if (exact) up = false;
    if (up) {
        // Add one unit in the last kept place.
        auto digit = kept.rbegin();
        for (; digit != kept.rend() && (*digit == '9' || *digit == '.'); ++digit) {
            if (*digit == '9') *digit = '0';
        }
        if (digit == kept.rend()) {
            kept.insert(kept.begin(), '1');
        } else {
            ++*digit;
        }
    }
    if (cut_before_point) {
        kept += std::string((point == std::string::npos ? text.size() : point) - cut, '0');
    }
    return kept;
}

// How many significant digits a decimal text has: all but the leading zeros and the point.
std::size_t significant_digits(const std::string& text) {
    const std::size_t first = text.find_first_not_of("0.");
    if (first == std::string::npos) return 0;
    return text.size() - first - (text.find('.', first) == std::string::npos ? 0 : 1);
}

// The texts at the midpoint between the float with bits `lower` and the next one.
void add_midpoint(std::vector<TypedNumber>& cases, std::uint32_t lower) {
    const std::uint32_t upper = lower + 1;
    // lower = significand * 2^exponent, with the hidden bit for a normal float; the
    // midpoint is (2 * significand + 1) * 2^(exponent - 1).
    const std::uint32_t field = lower >> 23;
    const std::uint64_t significand = (lower & 0x7fffffU) | (field != 0 ? 0x800000U : 0U);
    const int exponent = (field != 0 ? static_cast<int>(field) : 1) - 150;
    const std::string midpoint = exact_decimal((2 * significand) + 1, exponent - 1);
    const std::uint32_t even = (lower & 1U) == 0 ? lower : upper;
    // Digits far below the midpoint's last one; an integer midpoint gets a point first.
    const std::string point = midpoint.find('.') == std::string::npos ? "." : "";
    bool up = false;
    const std::string seventeen = significant(midpoint, 17, up);
    // The reader keeps a fixed number of significant digits and remembers only whether any
    // digit beyond them was not zero. Zeros past them leave the text halfway; a 1 that is the
    // only digit past them puts it above.
    using Spelling = reader::Spelling;
    const auto kept = static_cast<std::size_t>(Spelling::max_decimal_digits);
    std::string filled = midpoint + point;
    filled.append(kept - std::min(significant_digits(midpoint), kept), '0');
    const std::string zeros_past = filled + zeros(10);
    const std::string one_past = filled + "1";
    // The same in hexadecimal: the midpoint's significand (2 * significand + 1) is odd, and
    // its value is that times 2^(exponent - 1).
    std::string hex_digits;
    for (std::uint64_t m = (2 * significand) + 1; m != 0; m >>= 4) {
        hex_digits.insert(hex_digits.begin(), "0123456789abcdef"[m & 15U]);
    }
    std::string hex_filled = "0x" + hex_digits + ".";
    hex_filled.append(static_cast<std::size_t>(Spelling::max_hex_digits) - hex_digits.size(), '0');
    const std::string binary_exponent = "p" + std::to_string(exponent - 1);
    std::string hex_zeros_past = hex_filled;
    hex_zeros_past += zeros(10);
    hex_zeros_past += binary_exponent;
    std::string hex_one_past = hex_filled;
    hex_one_past += "1";
    hex_one_past += binary_exponent;

    for (const bool negative : {false, true}) {
        const std::string sign = negative ? "-" : "";
        const std::uint32_t sign_bit = negative ? 0x80000000U : 0U;
        const auto add = [&](const std::string& text, std::uint32_t bits) {
            cases.push_back({sign + text + "\n", true, bits | sign_bit, "\n"});
        };
        add(midpoint, even);
        add(midpoint + point + "0000000001", upper);
        add(one_lower(midpoint) + point + "9999999999", lower);
        if (seventeen != midpoint) add(seventeen, up ? upper : lower);
        add(zeros_past, even);
        add(one_past, upper);
        add(hex_zeros_past, even);
        add(hex_one_past, upper);
    }
}

}  // namespace

std::vector<TypedNumber> halfway_numbers() {
    // Each pair of neighbouring floats is given by the bit pattern of the lower one.
    const std::array<std::uint32_t, 17> lower_floats = {
        0x00000000,  // 0 and the smallest subnormal
        0x00000001,  // the two smallest subnormals
        0x007ffffe,  // the largest subnormals
        0x007fffff,  // the largest subnormal and the smallest normal float
        0x00800000,  // the smallest normal floats
        0x3dcccccd,  // 0.1
        0x3f7fffff,  // just below 1, where the spacing is half that above
        0x3f800000,  // 1
        0x40000000,  // 2
        0x4408c000,  // 547
        0x447a0666,  // 1000.1
        0x49800000,  // 1048576
        0x4b7fffff,  // below 2^24: the midpoint has one decimal
        0x4b800000,  // 2^24: the midpoint is an integer
        0x5f7fffff,  // below 2^63
        0x7f7ffffe,  // the largest floats
        0x7f7fffff,  // the largest float and infinity: halfway goes to infinity
    };
    std::vector<TypedNumber> cases;
    for (const std::uint32_t lower : lower_floats) add_midpoint(cases, lower);
    return cases;
}

}  // namespace wortel::support
