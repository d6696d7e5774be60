// The catalogue of typical mistakes: the bisection as learners write it when they get one
// thing wrong, each written with the program's own precision helpers, so that what a mistake
// prints is as exact as what the program prints. A learner's output that one of them
// reproduces names the mistake; wortel-mistakes proves, over every input, what each changes.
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
    enum class Sign : std::uint8_t {
        product_at_most_zero,  // fl * fm <= 0 moves xr
        product_below_zero,    // fl * fm < 0
        fm_alone,              // fm < 0 moves xl, else xr
        right_end,             // fm * f(xr) < 0 moves xl, else xr
    };
    enum class Test : std::uint8_t {
        above,           // while (xr - xl > eps)
        at_least,        // while (xr - xl >= eps)
        width_as_float,  // the width rounded to float before the test
    };
    Arithmetic arithmetic = Arithmetic::program;
    Sign sign = Sign::product_at_most_zero;
    Test test = Test::above;
    bool eps_as_float = true;       // else 0.0001 as a double
    bool raises_below_one = true;   // xr = 1 when wortelsq < 1
    bool midpoint_as_sum = true;    // (xl + xr) / 2, else xl + (xr - xl) / 2
    bool fl_every_step = true;      // else f(xl) once, before the loop
    bool prints_after_step = true;  // else the bracket before the step
    bool ends_when_stalled = true;  // the step that moved no end is the last
    bool wortel_of_bracket = true;  // else the last xm
    bool half_width = true;         // onzekerheid (xr - xl) / 2, else xr - xl
};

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
    std::vector<std::array<double, 2>> trace;  // xl and xr of each trace line
    double wortel = 0.0;
    double onzekerheid = 0.0;
    bool endless = false;  // still looping after max_steps: no result line follows
};

// A loop that has taken this many steps does not end (the most any input takes is 89).
inline constexpr int max_steps = 300;

// Runs the loop on the number as typed (typed.number must hold).
void run(const Loop& loop, const Typed& typed, Printed& printed);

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

// The part of the loop that a mistake changes, as the reports name it: arithmetic, start,
// midpoint, decision, stop, trace, result or uncertainty.
const char* part_of(const Loop& loop);

// Two mistakes at once, as a learner may make them: the loop with both, or false when they
// change the same thing (two kinds of arithmetic) and so cannot be combined.
bool combined(const Loop& a, const Loop& b, Loop& both);

}  // namespace wortel::grade
