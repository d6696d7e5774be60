// A number on a tool's command line: decimal, or hexadecimal with 0x, as a whole argument.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace wortel::support {

// Whether `text` is a whole number up to `max`; if so, `value` holds it.
inline bool parse_number(const char* text, std::uint64_t max, std::uint64_t& value) {
    char* rest = nullptr;
    const unsigned long long parsed = std::strtoull(text, &rest, 0);
    if (rest == text || *rest != '\0' || parsed > max) return false;
    value = parsed;
    return true;
}

}  // namespace wortel::support
