// A float's bit pattern and back. Consecutive bit patterns of one sign are consecutive
// floats, which is how the tests and tools walk through ranges of inputs.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace wortel {

inline float from_bits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline std::uint32_t to_bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Whether a number read is the one expected: the same bit pattern, where any NaN stands for
// any NaN of the same sign (a text says "nan", not which NaN).
inline bool reads_as(float value, float expected) {
    if (std::isnan(expected))
        return std::isnan(value) && std::signbit(value) == std::signbit(expected);
    return to_bits(value) == to_bits(expected);
}

}  // namespace wortel
