// The catalogue of typical mistakes: the bisection as learners write it when they get one
// thing wrong, each written with the program's own precision helpers, so that what a mistake
// prints is as exact as what the program prints. A learner's output that one of them
// reproduces names the mistake; wortel-mistakes proves, over every input, what each changes.
//
// A loop is made of parts (its arithmetic, start, midpoint, decision, stop, trace, result and
// uncertainty), and each part can be evaluated on its own from a bracket: that is how the
// grader reads a learner's run back, step by step from the learner's own lines (parts.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wortel::grade {

// How a loop is written: every field as the program has it, or one of the ways it goes wrong.
struct Loop {
    enum class Arithmetic : std::uint8_t {
        program,   // floats, each right-hand side in double and rounded once
        in_float,  // every operation rounded to float
        doubles,   // every variable a double, the number read as one (%lf)
        extended,  // each right-hand side in x87's 64-bit significand, then rounded to float
    };
    enum class Midpoint : std::uint8_t {
        sum,         // (xl + xr) / 2
        offset,      // xl + (xr - xl) / 2
        precedence,  // xl + xr / 2: the brackets left out
    };
    enum class Start : std::uint8_t {
        program,             // [0, wortelsq], xr raised to 1 when wortelsq < 1
        no_raise,            // [0, wortelsq]
        xl_one,              // xl = 1, xr as the program's
        xr_plus_one,         // [0, wortelsq + 1]
        xr_plus_one_from_1,  // [0, wortelsq + 1], xr = 1 when wortelsq < 1
    };
    // The sign test: `expression comparison 0` (for the square, `xm * xm comparison
    // wortelsq`), and which end its true branch moves.
    struct Sign {
        enum class Expression : std::uint8_t {
            fl_fm,   // f(xl) * f(xm)
            fm,      // f(xm) alone
            square,  // xm * xm against wortelsq
            fm_fr,   // f(xm) * f(xr)
        };
        enum class Comparison : std::uint8_t { below, at_most, above, at_least };  // < <= > >=
        Expression expression = Expression::fl_fm;
        Comparison comparison = Comparison::at_most;
        bool true_moves_right = true;  // if (...) xr = xm; else xl = xm;
        bool operator==(const Sign& other) const {
            return expression == other.expression && comparison == other.comparison &&
                   true_moves_right == other.true_moves_right;
        }
        bool operator!=(const Sign& other) const { return !(*this == other); }
    };
    enum class Test : std::uint8_t {
        above,           // while (xr - xl > eps)
        at_least,        // while (xr - xl >= eps)
        width_as_float,  // the width rounded to float before the test
        half_width,      // while ((xr - xl) / 2 > eps)
        count,           // for (k = 0; k < fixed_count; k++)
        residual,        // do { ... } while (|f(xm)| > eps): f at the midpoint just used
        residual_ahead,  // while (|f(xm)| > eps), xm the midpoint of the bracket as it stands
    };
    enum class Eps : std::uint8_t {
        as_float,   // 0.0001f
        as_double,  // 0.0001
        tenfold,    // 0.001f
        tenth,      // 0.00001f
        doubled,    // 0.0002f
    };
    enum class Root : std::uint8_t {
        goes_on,     // no test of its own for a midpoint that is the root
        after_step,  // if (f(xm) == 0) break; after the step is made and printed
        collapses,   // if (f(xm) == 0) { xl = xr = xm; break; } before the step is printed
    };
    enum class Trace : std::uint8_t {
        after_step,      // the bracket after each step
        before_step,     // the bracket before each step
        start_too,       // the start bracket before the loop, then after each step
        ends_swapped,    // xr before xl
        midpoint_twice,  // xm in place of both ends
    };
    enum class Result : std::uint8_t { midpoint, xl, xr, last_xm, fm };
    enum class Uncertainty : std::uint8_t { half_width, full_width, eps, residual };

    Arithmetic arithmetic = Arithmetic::program;
    Start start = Start::program;
    Midpoint midpoint = Midpoint::sum;
    Sign sign;
    bool fl_every_step = true;  // else f(xl) once, before the loop
    Test test = Test::above;
    Eps eps = Eps::as_float;
    Root root = Root::goes_on;
    bool ends_when_stalled = true;  // the step that moved no end is the last
    Trace trace = Trace::after_step;
    Result result = Result::midpoint;
    Uncertainty uncertainty = Uncertainty::half_width;
};

// The steps of a fixed count (Loop::Test::count): the one learners write.
inline constexpr int fixed_count = 20;

// The number typed, as each kind of program holds it.
struct Typed {
    bool number = false;  // whether " %f" reads a number at all
    float as_float = 0.0f;
    double as_double = 0.0;  // " %lf"
};
Typed typed_number(std::string_view text);

// The numbers a run prints, in order.
struct Printed {
    double wortelsq = 0.0;                     // in the equation line
    std::vector<std::array<double, 2>> trace;  // the two numbers of each trace line
    double wortel = 0.0;
    double onzekerheid = 0.0;
    bool endless = false;  // still looping after max_steps: no result line follows
};

// A loop that has taken this many steps does not end (the most any input takes is 89).
inline constexpr int max_steps = 300;

// Runs the loop on the number as typed (typed.number must hold).
void run(const Loop& loop, const Typed& typed, Printed& printed);

// The parts of a loop, each evaluated as `loop` writes it, in its arithmetic, on values as it
// holds them (a float program's values are floats, widened exactly to double): what the
// grader uses to replay a learner's step from the learner's own bracket.
struct Bracket {
    double xl = 0.0;
    double xr = 0.0;
};
double held(const Loop& loop, double value);  // a value as the loop's variables hold it
double number_of(const Loop& loop, const Typed& typed);
Bracket start_of(const Loop& loop, double wortelsq);
double midpoint_of(const Loop& loop, Bracket bracket);
double f_of(const Loop& loop, double x, double wortelsq);
// Whether the step moves xr: the sign test on f(xl) as the loop has it (`fl`), at `xm`.
bool moves_right(const Loop& loop, Bracket bracket, double xm, double fl, double wortelsq);
// Whether another step is due after `steps` steps, the last of which found f(xm) = fm: the
// loop test alone (not the stall rule, nor the stop at a root).
bool goes_on(const Loop& loop, Bracket bracket, int steps, double fm, double wortelsq);
double eps_of(const Loop& loop);
double wortel_of(const Loop& loop, Bracket bracket, double xm, double fm);
double onzekerheid_of(const Loop& loop, Bracket bracket, double xm, double fm);

// "%f" of a printed number, NaN always as the positive NaN that the program prints.
std::string shown(double value);

// Whether two runs print the same text.
bool same_output(const Printed& a, const Printed& b);

// The program's five texts around the numbers: what such a run writes in all.
std::string transcript(const Printed& printed);

struct Mistake {
    const char* id = "";  // stable: reports, the page and the teachers' spreadsheets use it
    const char* nl = "";  // what it does and what it teaches, in one sentence
    const char* en = "";
    Loop loop;
};

// Every mistake, in a fixed order.
const std::vector<Mistake>& catalogue();

// The mistake of this id, or nullptr.
const Mistake* mistake(std::string_view id);

// The parts of the loop, as the reports name them.
enum class Part : std::uint8_t {
    arithmetic,
    start,
    midpoint,
    decision,
    stop,
    trace,
    result,
    uncertainty,
};
inline constexpr std::array<const char*, 8> part_names = {
    "arithmetic", "start", "midpoint", "decision", "stop", "trace", "result", "uncertainty"};

// The part that a loop changes (the first, if it changes several; arithmetic for the program).
Part part_of(const Loop& loop);
// Whether the loop writes this part as the program does.
bool same_part(const Loop& loop, Part part);
// The loop with `part` taken from `from`, the rest from `loop`.
Loop with_part(const Loop& loop, Part part, const Loop& from);

// Two mistakes at once, as a learner may make them: the loop with both, or false when they
// change the same part and so cannot be combined.
bool combined(const Loop& a, const Loop& b, Loop& both);

}  // namespace wortel::grade
