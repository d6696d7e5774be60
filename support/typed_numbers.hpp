// Texts a user may type where the program asks for its number, each with what reading it as
// " %f" must give under the C standard's rule: the float, or no number, and what is left
// unread. The reader's tests check them, and the dialogue digest runs them all, so that one
// value proves every platform reads them alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wortel::support {

struct TypedNumber {
    std::string text;
    bool number = false;     // whether the text starts with a whole number
    std::uint32_t bits = 0;  // that number's float; any NaN of the same sign stands for NaN
    std::string rest;        // what the read leaves unread
};

// The forms of a number and their edges, written out by hand.
std::vector<TypedNumber> typed_numbers();

// Texts at the midpoints between neighbouring floats (normal, subnormal, the largest, around
// 1 and powers of two): the exact decimal value of the midpoint, which goes to the even
// float; the midpoint plus or minus a tail far below its last digit, which decides; and the
// midpoint rounded to 17 significant digits, which a double holds as the midpoint itself,
// so that reading it through a double first rounds twice and may go the wrong way; and the
// midpoint, in decimal and in hexadecimal, followed by zeros past the significant digits
// that the reader keeps (still halfway) or by zeros and a 1 that is the only digit past them
// (above). The expected floats follow from the construction, in exact decimal arithmetic.
std::vector<TypedNumber> halfway_numbers();

// The exact decimal value of m * 2^exponent, with as many digits as it takes.
std::string exact_decimal(std::uint64_t m, int exponent);

}  // namespace wortel::support
