// Running a learner's program, which is not trusted: every run has a wall-clock limit, a
// processor-time limit, a memory cap, an output cap, a cap on its processes and threads and no
// core file, runs in a session and process group of its own, and ends with every process it
// started killed, the ones that left its group included. A program's runs are watched by a
// guard, a fresh copy of the grader that is the subreaper of everything they start (so that
// no descendant escapes to init), runs them one after the other and reports how each ended.
// Where bubblewrap works, the runs are also in namespaces of their own: no network, the file
// system read-only but a private /tmp, and a PID namespace, whose processes all die with it.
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
    // Processes and threads at once, a few dozen: no honest answer comes near (a C or Python
    // one has one; Java's virtual machine starts about 20 on 15 cores). 0: no cap.
    int processes = 64;
    bool with_errors = false;  // standard error with standard output (a compiler's messages)
};

// How much of a run's standard error is kept: its start, where a traceback or a program's own
// message begins; the rest is read and dropped.
inline constexpr std::size_t standard_error_kept = 2048;

// How the number of a run's processes is held to its cap, by the kernel.
enum class ProcessCap : std::uint8_t {
    none,            // it is not; the guard still stops a run that it sees at the cap
    control_group,   // a control group of the run's own with a pids limit (and memory, v2)
    user_namespace,  // RLIMIT_NPROC in a user namespace of the run's own, which counts it alone
};

// How runs are confined: bubblewrap's path, or empty with the reason it is not used; how the
// processes are capped, or why they cannot be.
struct Confinement {
    std::string bwrap;
    std::string unconfined_because;
    ProcessCap cap = ProcessCap::none;
    std::string control_groups;  // the folder where the runs' control groups are made
    bool group_memory = false;   // whether those hold the run's memory as a whole too
    std::string uncapped_because;
};

// The command as execvp finds it: a path as it stands, or a name in a folder of PATH; empty
// when there is no such executable file.
std::string find_command(const std::string& name);

// Finds how the processes can be capped here and, with `use_bwrap`, bubblewrap, and checks
// that it can make its namespaces here (a container may forbid them).
Confinement find_confinement(bool use_bwrap);

// The cap in words, for the report's line on confinement.
std::string describe_process_cap(const Confinement& confinement, int processes);

// Runs `command` (looked up on PATH) in `directory` with each of `inputs` in turn on its
// standard input, under one guard and in one sandbox: how each run ended.
std::vector<Outcome> run_confined(const std::vector<std::string>& command,
                                  const std::vector<std::string>& inputs,
                                  const std::string& directory, const Limits& limits,
                                  const Confinement& confinement);

// The guard's own entry: wortel-grade runs itself as `wortel-grade --guard ...` for each run.
bool is_guard(int argc, char** argv);
int guard_main(int argc, char** argv);

}  // namespace wortel::grade
