#pragma once

#include <cstdio>

namespace wortel {

// The whole conversation with the user: asks for a number on `in`, prints the equation, the
// bracket after every bisection step and the root with its uncertainty on `out`, then waits
// for Enter. Returns the exit status: 0, or 1 with a message on `err` when no number was read
// or when `out` could not take what was written to it.
int dialogue(std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace wortel
