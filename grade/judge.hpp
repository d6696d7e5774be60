// Judging one run of a learner's program on one input against the program's output: the five
// texts and the numbers apart, so that a missing blank hides no numeric mistake, and the
// numbers against every mistake of the catalogue (and pairs of them) to say which one the
// learner made.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parts.hpp"

namespace wortel::grade {

// How a run of the learner's program ended.
struct Outcome {
    enum class End : std::uint8_t {
        exited,         // status holds the exit status
        signalled,      // status holds the signal
        time_limit,     // wall-clock or processor time ran out
        output_limit,   // it wrote more than the cap
        memory_limit,   // it ran out of the memory it may have
        process_limit,  // it reached its cap of processes and threads: status holds the cap
        not_started,    // the program could not be started: detail says why
    };
    End end = End::exited;
    int status = 0;
    std::string output;  // its standard output, up to the cap
    std::string detail;
    // The start of its standard error (runner.hpp: standard_error_kept). Initialized, so that
    // an outcome written as {end, status, output, detail} takes no warning.
    std::string errors{};  // NOLINT(readability-redundant-member-init)
};

// One thing found: a mistake of the catalogue by its id, or one of the grader's own:
// "texts", "exit-status", "time-limit", "output-limit", "memory-limit", "process-limit",
// "crash", "not-started", "unknown" (numbers that no mistake of the catalogue gives).
struct Finding {
    std::string id;
    std::string detail;  // in the report's language
    // The part of the program it is in: texts, start, midpoint, arithmetic, decision, stop,
    // trace, format, result, uncertainty, exit-status or limit. Initialized, so that g++ takes
    // the findings written as {id, detail} without a warning.
    std::string part{};  // NOLINT(readability-redundant-member-init)
    int step = 0;        // the step (trace line) where it first shows, or 0
};

struct Judgement {
    std::string input;
    bool exact = false;             // the same bytes as the program, and status 0
    std::vector<Finding> findings;  // empty when exact
    // The numbers: which loops print the learner's (ids, "+"-joined for two mistakes;
    // "program" for the program's own). Empty when the numbers could not be judged.
    std::vector<std::string> explanations;
    int first_line = 0;    // the first line that differs (1-based), or 0
    std::string expected;  // that line, blanks and line ends made visible
    std::string got;
    int step = 0;                     // the trace line where the numbers first differ, or 0
    std::string ending;               // above 1048576: how the learner's loop ended, described
    RunParts parts;                   // the run read back as the parts of the learner's loop
    std::string standard_error;       // the start of what the run wrote there
    bool standard_error_cut = false;  // and it wrote more
};

// Judges the learner's outcome on `input`, a number as typed.
Judgement judge(std::string_view input, const Outcome& outcome, Language language);

// The mistakes of an explanation: ids joined by "+".
std::vector<std::string> mistakes_of(const std::string& explanation);

// A text with its blanks, tabs, carriage returns and line ends made visible.
std::string visible(std::string_view text);

// The output with the blanks at each line's end as the text that line was meant to be has them
// (none for a line that is none of the texts): for output copied from a console, which drops
// those blanks or pads every line with them, so that they say nothing of the program.
std::string line_end_blanks_of_texts(std::string_view output);

// The two numbers of each trace line of an output, as it printed them.
std::vector<std::array<std::string, 2>> traced_brackets(std::string_view output);

// The five texts the program prints, in order, each with # where a number stands.
std::vector<std::string> five_texts();

// The program's whole output for a number as typed (run in memory) and its exit status; throws
// RunawayProgram where its loop takes more than max_steps steps.
struct RunawayProgram {};
std::string expected_output(std::string_view input, int& status);

}  // namespace wortel::grade
