#pragma once

#include <cstdio>

#include "bisection.hpp"

namespace wortel {

// Whoever wants the numbers behind the dialogue's text as well, exactly as the program
// computed them: the page's figure. Each call comes right after the line it belongs to has
// been written.
class Watcher {
public:
    Watcher() = default;
    Watcher(const Watcher&) = delete;
    Watcher(Watcher&&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    Watcher& operator=(Watcher&&) = delete;
    virtual ~Watcher() = default;

    virtual void read(float wortelsq) = 0;                 // the equation line
    virtual void stepped(const Bisection& bisection) = 0;  // each trace line
    virtual void ended(const Bisection& bisection) = 0;    // the result line
};

// The whole conversation with the user: asks for a number on `in`, prints the equation, the
// bracket after every bisection step and the root with its uncertainty on `out`, then waits
// for Enter. Returns the exit status: 0, or 1 with a message on `err` when no number was
// read, when `in` failed, or when `out` could not take what was written to it. A watcher,
// when given, sees the numbers too; it changes nothing that is written.
int dialogue(std::FILE* in, std::FILE* out, std::FILE* err, Watcher* watcher = nullptr);

}  // namespace wortel
