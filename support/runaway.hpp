// A bound on how long a bisection may run in a test. No input takes more than 89 steps; a
// solver still narrowing after runaway_steps has a loop that does not end, and would keep a
// test writing and waiting until its timeout. These end such a run at once instead, with an
// exception that says so: the test fails in a moment, having written a few kilobytes.
#pragma once

#include <stdexcept>
#include <string>

#include "bisection.hpp"
#include "dialogue.hpp"

namespace wortel::support {

// More steps than any input takes (89 at most), with a margin.
inline constexpr int runaway_steps = 300;

class Runaway : public std::runtime_error {
public:
    Runaway()
        : std::runtime_error("the bisection did not end: still narrowing after " +
                             std::to_string(runaway_steps) + " steps") {}
};

// A step callback for wortel::bisect that ends a run that does not end.
inline void bounded(const Bisection& step) {
    if (step.steps() >= runaway_steps) throw Runaway();
}

// A watcher for the dialogue that does the same, and sees nothing else.
class RunawayGuard : public Watcher {
public:
    void read(float /*wortelsq*/) override {}
    void stepped(const Bisection& step) override { bounded(step); }
    void ended(const Bisection& /*end*/) override {}
};

}  // namespace wortel::support
