// Reading a learner's run back as the parts of their loop. Every trace line is one step of the
// learner's own loop from the line before it: from the learner's own bracket the program's
// rule gives one next bracket, and the learner's line says what their loop did instead. Each
// part (the start, the midpoint, the decision, the stop, the trace, the result and its
// uncertainty, the arithmetic, the numbers' format) is judged against the learner's own
// lines, so that one slip neither hides nor fakes another; and each part's alternatives of the
// catalogue that fit are kept, so that across a program's runs a mistake is named only where
// it explains every one of them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wortel::grade {

struct Typed;  // catalogue.hpp

// The parts of a loop (catalogue.hpp's Part): arithmetic, start, midpoint, decision, stop,
// trace, result, uncertainty.
inline constexpr std::size_t loop_parts = 8;

enum class Language : std::uint8_t { nl, en };

// A text of the report in its language.
inline const char* tr(Language language, const char* en, const char* nl) {
    return language == Language::nl ? nl : en;
}

// How a number was printed: %f (or %.Nf), %e, %g, or 'r', the shortest text that reads back
// as the double (Python's print, repr and str).
struct Format {
    char conversion = 'f';
    int precision = 6;
    bool operator==(const Format& other) const {
        return conversion == other.conversion && precision == other.precision;
    }
    bool operator!=(const Format& other) const { return !(*this == other); }
};
std::string formatted(double value, Format format);
// The format's name as the C or Python that prints it says it: "%f", "%.4f", "%g", "print(x)".
std::string format_name(Format format);

// What a learner's run printed, as the judging reads its lines: the numbers of the equation,
// trace and result lines as printed, and where they stand.
struct LearnerLines {
    struct Numbers {
        std::vector<std::string> numbers;
        int line = 0;  // 1-based
    };
    bool has_equation = false;
    Numbers equation;
    std::vector<Numbers> trace;
    bool has_result = false;
    Numbers result;
    bool has_pause = false;
    std::vector<std::string> own_lines;  // lines that are none of the texts, after the equation
    int lines = 0;                       // whole lines judged
};

// How the run ended, as far as the reading needs it.
struct RunEnd {
    bool cut = false;      // a limit or a crash ended it: no stop and no result to judge
    bool exited = true;    // it ended by itself
    int status = 0;        // then its exit status
    int judged_steps = 0;  // above 1048576: the trace lines judged (the rest is its ending)
    bool above = false;    // whether the input is above 1048576
};

// One part of one run, read.
struct PartRead {
    bool read = false;  // whether the run shows this part at all
    // The catalogue's mistakes of this part that print what the learner printed, and
    // "program" where the program's own way does: the alternatives that fit this run.
    std::vector<std::string> fits;
    bool differs = false;  // the program's own way does not fit
    int step = 0;          // the first step where it differs, or 0
    std::string detail;    // what differs, with the numbers that show it
};

// The stop, as a threshold of each form of test that fits the run's ends: a test of that form
// at any value in [low, high) stops the loop where the learner's stopped (and nowhere before).
struct StopRange {
    double low = 0.0;
    double high = 0.0;
    bool fits = false;
};
enum class StopForm : std::uint8_t {
    width,           // while (xr - xl > E)
    residual,        // do { ... } while (|f(xm)| > E): f at the midpoint just used
    residual_ahead,  // while (|f(xm)| > E), xm the midpoint of the bracket as it stands
    relative,        // while ((xr - xl) / xr > E)
    count,           // a fixed number of steps: E is the count
};
inline constexpr std::size_t stop_forms = 5;

struct RunParts {
    std::array<PartRead, loop_parts> loop;  // by Part
    PartRead format;
    std::array<StopRange, stop_forms> stop;  // by StopForm, where the stop was read
    bool refuses = false;                    // it would not start: no sign change at the start
    bool past_stall = false;  // it went on from a bracket that could narrow no further
    // The arithmetics that read the result as well as the steps (ids, "program" for its own),
    // and where the likeliest shows.
    std::vector<std::string> arithmetic_with_result;
    std::string arithmetic_detail;
    int arithmetic_step = 0;
    // The loop of the catalogue that prints every number of the run, as the ids of its
    // mistakes joined by "+" ("program" for none); empty when no such loop does. And every
    // such loop, that one first.
    std::string explanation;
    std::vector<std::string> explanations;
};

// Reads the run's parts. `typed` must hold a number.
RunParts read_parts(const Typed& typed, const LearnerLines& lines, const RunEnd& end,
                    Language language);

// What a program's runs say of one part, all of them together: the mistake that fits every run
// (named), or what differs and where.
struct ProgramPart {
    std::string id;       // a mistake of the catalogue, or "unknown"; "format" for the format
    std::string part;     // its part's name
    std::string detail;   // in the report's language
    std::size_t run = 0;  // the run where it first shows
    int step = 0;
};
std::vector<ProgramPart> program_parts(const std::vector<const RunParts*>& runs,
                                       const std::vector<std::string>& inputs, Language language);

}  // namespace wortel::grade
