// Running a learner's program, which is not trusted: every run has a wall-clock limit, a
// processor-time limit, a memory cap, an output cap and no core file, runs in a session and
// process group of its own, and ends with every process it started killed, the ones that
// left its group included. Each run is watched by a guard of its own, a fresh copy of the
// grader that is the subreaper of everything the run starts (so that no descendant escapes
// to init) and that reports how the run ended. Where bubblewrap works, the run is also in
// namespaces of its own: no network, the file system read-only but a private /tmp, and a PID
// namespace, whose processes all die with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "judge.hpp"

namespace wortel::grade {

struct Limits {
    double wall_seconds = 10.0;
    int cpu_seconds = 10;
    // 64 bits on every processor: 4 GiB and more fit a 32-bit one's limits too.
    std::uint64_t output_bytes = std::uint64_t{1} << 20;
    std::uint64_t memory_bytes = std::uint64_t{512} << 20;  // 0: no cap
    bool with_errors = false;  // standard error with standard output (a compiler's messages)
};

// How much of a run's standard error is kept: its start, where a traceback or a program's own
// message begins; the rest is read and dropped.
inline constexpr std::size_t standard_error_kept = 2048;

// How runs are confined: bubblewrap's path, or empty with the reason it is not used.
struct Confinement {
    std::string bwrap;
    std::string unconfined_because;
};

// The command as execvp finds it: a path as it stands, or a name in a folder of PATH; empty
// when there is no such executable file.
std::string find_command(const std::string& name);

// Finds bubblewrap and checks that it can make its namespaces here.
Confinement find_confinement();

// Runs `command` (looked up on PATH) with `input` on its standard input, in `directory`.
Outcome run_confined(const std::vector<std::string>& command, std::string_view input,
                     const std::string& directory, const Limits& limits,
                     const Confinement& confinement);

// The guard's own entry: wortel-grade runs itself as `wortel-grade --guard ...` for each run.
bool is_guard(int argc, char** argv);
int guard_main(int argc, char** argv);

}  // namespace wortel::grade
