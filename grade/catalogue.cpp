/*
 * Runs the square-root bisection in the many forms a learner may write it, and keeps the list of
 * known mistakes with their Dutch and English explanations. A Loop value picks one form for each
 * part of the program; run() carries it out with one of four arithmetic classes, chosen at run
 * time, and fills a Printed that transcript() turns into text. The templates behind that loop also
 * serve the functions that redo a single step, such as midpoint_of and goes_on, so both follow the
 * same rounding. A default Loop is the program itself, and same_part, with_part and combined
 * compare and mix loops part by part against it. The only state kept between calls is the
 * catalogue, built on its first use.
 */
#include "catalogue.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "bisection.hpp"
#include "fast_float/fast_float.h"
#include "reader.hpp"

namespace wortel::grade {
namespace {

// How the bracket's width compares with eps, exactly as the learner's comparison sees it.
enum class Order : std::uint8_t { below, equal, above, unordered };

// Every comparison with a NaN is false, so a NaN on either side falls through to unordered. The
// tests below count unordered as "does not hold", just as a learner's own comparison would: a NaN
// width ends the loop, and a NaN in the sign test takes the else branch.
Order order(double a, double b) {
    if (a < b) return Order::below;
    if (a > b) return Order::above;
    return a == b ? Order::equal : Order::unordered;  // NaN
}

// ---------------------------------------------------------------------------------------
// The arithmetic of each kind of program. A loop asks its arithmetic for every right-hand
// side; the program's is the one of src/bisection.hpp, spelled with the same helpers.
// ---------------------------------------------------------------------------------------

// Floats, each right-hand side evaluated in double and rounded once when stored.
struct ProgramArithmetic {
    using Value = float;
    static Value number(const Typed& typed) { return typed.as_float; }
    // The sum of two floats cannot overflow a double, so ends of 2e38 and 3e38 give 2.5e38 here,
    // whereas FloatArithmetic gets infinity from the same sum.
    static Value sum_midpoint(Value l, Value r) { return narrow((wide(l) + wide(r)) / 2.0); }
    static Value offset_midpoint(Value l, Value r) {
        return narrow(wide(l) + ((wide(r) - wide(l)) / 2.0));
    }
    static Value precedence_midpoint(Value l, Value r) { return narrow(wide(l) + (wide(r) / 2.0)); }
    // The square of a float needs at most 48 bits and so is exact in a double; only the
    // subtraction and the final store can round.
    static Value f(Value x, Value w) { return narrow((wide(x) * wide(x)) - wide(w)); }
    // Kept as a double: even two of the smallest floats multiply to about 2^-298, far above where
    // a double becomes 0, so the product of two non-zero values keeps its sign.
    static double product(Value fl, Value fm) { return wide(fl) * wide(fm); }
    // The width is compared before any rounding to float, which is what sets this apart from
    // float_width.
    static Order width(Value l, Value r, double bound) { return order(wide(r) - wide(l), bound); }
    static float float_width(Value l, Value r) { return narrow(wide(r) - wide(l)); }
    static Value half_sum(Value l, Value r) { return narrow((wide(r) + wide(l)) / 2.0); }
    static Value half_width(Value l, Value r) { return narrow((wide(r) - wide(l)) / 2.0); }
    static Value full_width(Value l, Value r) { return narrow(wide(r) - wide(l)); }
    static Order half_order(Value l, Value r, double bound) {
        return order((wide(r) - wide(l)) / 2.0, bound);
    }
    static Order square(Value xm, Value w) { return order(wide(xm) * wide(xm), wide(w)); }
    static Value plus_one(Value w) { return narrow(wide(w) + 1.0); }
    static Value held(double value) { return wortel::narrow(value); }
};

// Every operation rounded to float, as a compiler that evaluates float expressions in float
// does: a product or difference rounded before the next operation uses it.
struct FloatArithmetic {
    using Value = float;
    // Adding in double and rounding once more to float gives the same result as one float
    // addition, because a double's 53 bits are at least twice a float's 24 plus 2. The same holds
    // for sub and mul.
    static float add(float a, float b) { return narrow(wide(a) + wide(b)); }
    static float sub(float a, float b) { return narrow(wide(a) - wide(b)); }
    static float mul(float a, float b) { return narrow(wide(a) * wide(b)); }
    // Halving is exact except among the subnormal floats, where the last bit may be lost and
    // narrow rounds.
    static float halve(float a) { return narrow(wide(a) / 2.0); }
    static Value number(const Typed& typed) { return typed.as_float; }
    // The sum is rounded before it is halved, so it can overflow: 2e38 + 3e38 becomes infinity,
    // and half of that is still infinity. The offset form below stays finite for the same ends.
    static Value sum_midpoint(Value l, Value r) { return halve(add(l, r)); }
    static Value offset_midpoint(Value l, Value r) { return add(l, halve(sub(r, l))); }
    static Value precedence_midpoint(Value l, Value r) { return add(l, halve(r)); }
    // The square is rounded first, and that can change the sign or hide a difference. For x = 4097
    // the square 16785409 lies between two floats and rounds to 16785408; with w = 16785408 this
    // gives 0, while ProgramArithmetic gives 1.
    static Value f(Value x, Value w) { return sub(mul(x, x), w); }
    // Compared as floats: a product below the smallest float is 0, one above the largest
    // infinite.
    static double product(Value fl, Value fm) { return wide(mul(fl, fm)); }
    // The width reaches the comparison already rounded to float, so a width just above the bound
    // can come out equal to it.
    static Order width(Value l, Value r, double bound) { return order(wide(sub(r, l)), bound); }
    static float float_width(Value l, Value r) { return sub(r, l); }
    static Value half_sum(Value l, Value r) { return halve(add(r, l)); }
    static Value half_width(Value l, Value r) { return halve(sub(r, l)); }
    static Value full_width(Value l, Value r) { return sub(r, l); }
    static Order half_order(Value l, Value r, double bound) {
        return order(wide(halve(sub(r, l))), bound);
    }
    static Order square(Value xm, Value w) { return order(wide(mul(xm, xm)), wide(w)); }
    static Value plus_one(Value w) { return add(w, 1.0f); }
    static Value held(double value) { return wortel::narrow(value); }
};

// Every variable a double: nothing is ever rounded to float, the number read included.
struct DoubleArithmetic {
    using Value = double;
    // The one arithmetic that takes the double reading of the input; the others start from the
    // float.
    static Value number(const Typed& typed) { return typed.as_double; }
    static Value sum_midpoint(Value l, Value r) { return (l + r) / 2.0; }
    static Value offset_midpoint(Value l, Value r) { return l + ((r - l) / 2.0); }
    static Value precedence_midpoint(Value l, Value r) { return l + (r / 2.0); }
    static Value f(Value x, Value w) { return (x * x) - w; }
    static double product(Value fl, Value fm) { return fl * fm; }
    static Order width(Value l, Value r, double bound) { return order(r - l, bound); }
    // Still rounds to float although the variables are doubles, because the test that uses it is
    // defined as comparing a float width.
    static float float_width(Value l, Value r) { return wortel::narrow(r - l); }
    static Value half_sum(Value l, Value r) { return (r + l) / 2.0; }
    static Value half_width(Value l, Value r) { return (r - l) / 2.0; }
    static Value full_width(Value l, Value r) { return r - l; }
    static Order half_order(Value l, Value r, double bound) { return order((r - l) / 2.0, bound); }
    static Order square(Value xm, Value w) { return order(xm * xm, w); }
    static Value plus_one(Value w) { return w + 1.0; }
    // A double variable stores the value as it is; the other three classes round to float here.
    static Value held(double value) { return value; }
};

// x87's registers: each operation rounded to a 64-bit significand, the result rounded again
// to float when stored. Written out exactly, so that it is the same on every processor: the
// sum or difference of two doubles is hi + lo exactly (Knuth's two-sum), which is then
// rounded to 64 bits; every product here is of two floats and exact in a double already.
struct Extended {
    // The value meant is the unevaluated sum hi + lo, with hi the double nearest to it.
    double hi = 0.0;
    double lo = 0.0;  // |lo| <= half an ulp of hi
};

// Gives the rounded sum and its exact error, whichever operand is larger. For a = 1 and b = 2^-60,
// s is 1, b_part is 0 and a_part is 1, so lo comes out as 2^-60, the part that s lost. The order
// of the operations matters: a compiler allowed to simplify them as real-number algebra would
// reduce lo to 0.
Extended two_sum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    const double a_part = s - b_part;
    return {s, (a - a_part) + (b - b_part)};
}

// hi + lo to the nearest number with a 64-bit significand, ties to even. hi's significand
// has 53 bits, so the 64-bit grid around hi is 2^11 times finer than hi's ulp and hi lies on
// it, at an even place: only lo is rounded, and its parity is the parity of the sum.
Extended round64(Extended x) {
    // With no tail, hi already fits in 64 bits. For an infinite or NaN hi the tail from two_sum is
    // a NaN, which is dropped here so that it cannot spread into later sums.
    if (x.lo == 0.0 || !std::isfinite(x.hi)) return {x.hi, 0.0};
    int exponent = 0;
    // The sign stays in significand, hence the fabs in the power-of-two test below.
    const double significand = std::frexp(x.hi, &exponent);  // in [0.5, 1)
    // The exponent of the last place of a 64-bit significand. For hi = 1, frexp gives 0.5 and
    // exponent 1, so grid is -63, the spacing of 64-bit numbers just above 1; just below 1 it is
    // -64.
    int grid = exponent - 64;
    // Just below a power of two, the value lies in the binade below, whose grid is finer.
    if (std::fabs(significand) == 0.5 && (x.lo < 0.0) != (x.hi < 0.0)) --grid;
    // Counts lo in units of the grid and rounds that count, relying on the default rounding mode.
    // With hi = 1 and grid -63, lo = 2^-64 is 0.5 steps and goes to 0, while lo = 3 * 2^-64 is 1.5
    // steps and goes to 2.
    const double steps = std::nearbyint(std::ldexp(x.lo, -grid));  // ties to even
    // hi stays as it was, since rounding the sum to this grid touches only the tail.
    return {x.hi, std::ldexp(steps, grid)};
}

// hi + lo rounded to float, ties to even. lo is too small to carry hi across a float or a
// midpoint between floats; it decides only when hi is such a midpoint itself.
float rounded_to_float(Extended x) {
    // Rounds hi alone; the rest of the function finds out whether lo would have changed that
    // choice.
    const float nearest = wortel::narrow(x.hi);
    // When hi is a float itself, a tail of at most half an ulp of a double is far too small to
    // reach the next float.
    if (x.lo == 0.0 || wide(nearest) == x.hi || !std::isfinite(x.hi)) return nearest;
    // The float on the other side of hi, so that nearest and other enclose it.
    const float other =
        std::nextafter(nearest, wide(nearest) < x.hi ? std::numeric_limits<float>::infinity()
                                                     : -std::numeric_limits<float>::infinity());
    // The sum of two neighbouring floats is exact in a double, so this comparison finds true
    // midpoints only.
    if ((wide(nearest) + wide(other)) / 2.0 != x.hi) return nearest;
    // At a midpoint the sign of lo breaks the tie. For hi = 1 + 2^-24, nearest is 1 (ties to even)
    // and other is 1 + 2^-23: a positive lo picks other, a negative one keeps 1.
    return (x.lo > 0.0) == (other > nearest) ? other : nearest;
}

// Exact here: both parts come from floats and are multiples of 2^-149 or little finer, far from
// where a double loses bits. Halving after round64 therefore adds no second rounding.
Extended halved(Extended x) { return {x.hi / 2.0, x.lo / 2.0}; }

// Value is float because only intermediates live in the wide register: each method that gives a
// Value ends in rounded_to_float, the store that drops the extra bits.
struct ExtendedArithmetic {
    using Value = float;
    static Extended add(float a, float b) { return round64(two_sum(wide(a), wide(b))); }
    static Extended sub(float a, float b) { return round64(two_sum(wide(a), -wide(b))); }
    static Value number(const Typed& typed) { return typed.as_float; }
    static Value sum_midpoint(Value l, Value r) { return rounded_to_float(halved(add(l, r))); }
    static Value offset_midpoint(Value l, Value r) {
        // The difference has been rounded to 64 bits by sub, as the register would hold it before
        // the next operation.
        const Extended half = halved(sub(r, l));
        // l + half: two_sum on l and the leading part of half, then its tail.
        Extended sum = two_sum(wide(l), half.hi);
        // Adding the tail can leave a lo that is too large for its hi. The second two_sum restores
        // a leading double with a tail of at most half its ulp, the form round64 relies on.
        sum = two_sum(sum.hi, sum.lo + half.lo);
        return rounded_to_float(round64(sum));
    }
    static Value precedence_midpoint(Value l, Value r) {
        return rounded_to_float(round64(two_sum(wide(l), wide(r) / 2.0)));  // r / 2 is exact
    }
    static Value f(Value x, Value w) {
        // The square is exact in a double, so a single two_sum holds the whole difference and only
        // the 64-bit rounding and the store remain.
        return rounded_to_float(round64(two_sum(wide(x) * wide(x), -wide(w))));
    }
    static double product(Value fl, Value fm) { return wide(fl) * wide(fm); }  // exact
    // hi + lo against a double: hi decides, and lo where hi is the bound itself.
    static Order width(Value l, Value r, double bound) {
        // hi alone settles the order when it differs from the bound, because lo is too small to
        // carry the sum to another double. A NaN leaves through the same return as unordered.
        const Extended w = sub(r, l);
        const Order by_hi = order(w.hi, bound);
        if (by_hi != Order::equal || w.lo == 0.0) return by_hi;
        return w.lo > 0.0 ? Order::above : Order::below;
    }
    static float float_width(Value l, Value r) { return rounded_to_float(sub(r, l)); }
    static Value half_sum(Value l, Value r) { return rounded_to_float(halved(add(r, l))); }
    static Value half_width(Value l, Value r) { return rounded_to_float(halved(sub(r, l))); }
    static Value full_width(Value l, Value r) { return rounded_to_float(sub(r, l)); }
    static Order half_order(Value l, Value r, double bound) {
        // Follows the same rule as width, on the halved difference.
        const Extended h = halved(sub(r, l));
        const Order by_hi = order(h.hi, bound);
        if (by_hi != Order::equal || h.lo == 0.0) return by_hi;
        return h.lo > 0.0 ? Order::above : Order::below;
    }
    static Order square(Value xm, Value w) { return order(wide(xm) * wide(xm), wide(w)); }  // exact
    static Value plus_one(Value w) { return rounded_to_float(add(w, 1.0f)); }
    static Value held(double value) { return wortel::narrow(value); }
};

// Widens a variable to double without changing it, so that results of float and double arithmetic
// share one type and read as printf would receive them.
template <typename Value>
double printed(Value value) {
    return static_cast<double>(value);
}

// The bound as a double, for comparing with a width. The float forms are widened after rounding to
// float, so the program's eps arrives as 0.0000999999974737875 and not as 0.0001.
double eps_value(Loop::Eps eps) {
    switch (eps) {
        case Loop::Eps::as_float:
            return wide(wortel::eps);
        case Loop::Eps::as_double:
            return 0.0001;
        case Loop::Eps::tenfold:
            return wide(0.001f);
        case Loop::Eps::tenth:
            return wide(0.00001f);
        case Loop::Eps::doubled:
            return wide(0.0002f);
    }
    // Reached only by a value that is none of the enumerators; it gives every path a return.
    return wide(wortel::eps);
}

// The start bracket as written.
template <typename Arithmetic, typename Value>
void start_bracket(Loop::Start start, Value wortelsq, Value& xl, Value& xr) {
    // Typed as Value so that comparisons and assignments below stay within the loop's own type.
    const Value one = 1;
    xl = 0;
    xr = wortelsq;
    switch (start) {
        case Loop::Start::program:
            // Below 1 the root is larger than the number: for 0.25 it is 0.5, outside [0, 0.25]
            // but inside [0, 1]. Negative numbers are raised to 1 as well, while a NaN fails the
            // comparison and stays.
            if (xr < one) xr = one;
            break;
        case Loop::Start::no_raise:
            break;
        case Loop::Start::xl_one:
            xl = one;
            if (xr < one) xr = one;
            break;
        case Loop::Start::xr_plus_one:
            xr = Arithmetic::plus_one(wortelsq);
            break;
        case Loop::Start::xr_plus_one_from_1:
            xr = Arithmetic::plus_one(wortelsq);
            // Tests the number and not xr, which is already one higher: for 0.5, xr is 1.5 and a
            // test on xr would miss the case.
            if (wortelsq < one) xr = one;
            break;
    }
}

// Shared by the loop, by the test that looks one midpoint ahead and by midpoint_of, so all three
// get the same number from the same bracket.
template <typename Arithmetic, typename Value>
Value midpoint(Loop::Midpoint form, Value xl, Value xr) {
    switch (form) {
        case Loop::Midpoint::offset:
            return Arithmetic::offset_midpoint(xl, xr);
        case Loop::Midpoint::precedence:
            return Arithmetic::precedence_midpoint(xl, xr);
        case Loop::Midpoint::sum:
            break;
    }
    return Arithmetic::sum_midpoint(xl, xr);
}

// The loop test as written: whether another step is due after `steps` steps.
template <typename Arithmetic, typename Value>
bool loop_test(const Loop& loop, Value xl, Value xr, int steps, Value fm, Value wortelsq,
               double eps) {
    switch (loop.test) {
        case Loop::Test::above:
            // A NaN width is unordered, so it ends the loop, as xr - xl > eps would.
            return Arithmetic::width(xl, xr, eps) == Order::above;
        case Loop::Test::at_least: {
            // Spelled as two cases and not as "not below", which would let a NaN width go on.
            const Order width = Arithmetic::width(xl, xr, eps);
            return width == Order::above || width == Order::equal;
        }
        case Loop::Test::width_as_float:
            return wide(Arithmetic::float_width(xl, xr)) > eps;
        case Loop::Test::half_width:
            return Arithmetic::half_order(xl, xr, eps) == Order::above;
        case Loop::Test::count:
            return steps < fixed_count;
        case Loop::Test::residual:
            // Before the first step fm is still its initial 0, which would pass for a root. The
            // test on steps lets the first step through, as a do ... while does.
            return steps == 0 || std::fabs(printed(fm)) > eps;
        case Loop::Test::residual_ahead: {
            // Computes the midpoint that the coming step will compute again. Nothing is stored, so
            // the bracket and the step count are left alone.
            const Value ahead = midpoint<Arithmetic>(loop.midpoint, xl, xr);
            return std::fabs(printed(Arithmetic::f(ahead, wortelsq))) > eps;
        }
    }
    return false;
}

// The sign test as written: whether the step moves xr (else xl).
template <typename Arithmetic, typename Value>
bool sign_test(const Loop::Sign& sign, Value fl, Value fm, Value xm, Value xr, Value wortelsq) {
    using Expression = Loop::Sign::Expression;
    // Holds how the tested expression compares with 0; the comparison and the branch are applied
    // to it separately, which lets every combination of the three share this code.
    Order against_zero = Order::unordered;
    switch (sign.expression) {
        case Expression::fl_fm:
            against_zero = order(Arithmetic::product(fl, fm), 0.0);
            break;
        case Expression::fm:
            against_zero = order(printed(fm), 0.0);
            break;
        case Expression::square:
            // Comparing xm*xm with wortelsq replaces comparing f(xm) with 0: below here means
            // f(xm) < 0. No difference is formed or stored, so a rounding of f cannot affect it.
            against_zero = Arithmetic::square(xm, wortelsq);
            break;
        case Expression::fm_fr:
            // xr must be the right end before the step moves it.
            against_zero = order(Arithmetic::product(fm, Arithmetic::f(xr, wortelsq)), 0.0);
            break;
    }
    bool holds = false;
    switch (sign.comparison) {
        case Loop::Sign::Comparison::below:
            holds = against_zero == Order::below;
            break;
        case Loop::Sign::Comparison::at_most:
            holds = against_zero == Order::below || against_zero == Order::equal;
            break;
        case Loop::Sign::Comparison::above:
            holds = against_zero == Order::above;
            break;
        case Loop::Sign::Comparison::at_least:
            holds = against_zero == Order::above || against_zero == Order::equal;
            break;
    }
    // True when the branch taken is the one that moves xr. For 2 on [0, 2], xm is 1, fl is -2 and
    // fm is -1: the product 2 is not <= 0, holds is false, and with true_moves_right set the
    // answer is false, so xl moves to 1.
    return holds == sign.true_moves_right;
}

// The result as written; f(xm) as the learner's f(xm) computes it at the end (at the start's xl
// when the loop took no step).
template <typename Arithmetic, typename Value>
Value result_of(Loop::Result result, Value xl, Value xr, Value xm, Value fm) {
    switch (result) {
        case Loop::Result::midpoint:
            return Arithmetic::half_sum(xl, xr);
        case Loop::Result::xl:
            return xl;
        case Loop::Result::xr:
            return xr;
        case Loop::Result::last_xm:
            return xm;
        case Loop::Result::fm:
            // The caller must pass f at the final xm; run_with computes it again after the loop
            // for this purpose.
            return fm;
    }
    return Arithmetic::half_sum(xl, xr);
}

// Returns a double, but each width is first rounded as a variable of the loop's type would store
// it. The residual expects the same final fm as result_of.
template <typename Arithmetic, typename Value>
double uncertainty_of(const Loop& loop, Value xl, Value xr, Value fm) {
    switch (loop.uncertainty) {
        case Loop::Uncertainty::half_width:
            return printed(Arithmetic::half_width(xl, xr));
        case Loop::Uncertainty::full_width:
            return printed(Arithmetic::full_width(xl, xr));
        case Loop::Uncertainty::eps:
            // onzekerheid = eps: the float eps, or the double one.
            return printed(Arithmetic::held(eps_value(loop.eps)));
        case Loop::Uncertainty::residual:
            return std::fabs(printed(fm));
    }
    return printed(Arithmetic::half_width(xl, xr));
}

// The loop, as the Loop says it is written.
template <typename Arithmetic>
void run_with(const Loop& loop, const Typed& typed, Printed& out) {
    using Value = typename Arithmetic::Value;
    // Rounds the input to the loop's own type first; everything after this, the echoed number
    // included, uses the stored value.
    const Value wortelsq = Arithmetic::number(typed);
    const double eps = eps_value(loop.eps);
    out.wortelsq = printed(wortelsq);
    // The caller may hand in a Printed from an earlier run, so the trace is emptied and the flag
    // reset. The result fields are written only when the loop ends.
    out.trace.clear();
    out.endless = false;

    Value xl = 0;
    Value xr = 0;
    start_bracket<Arithmetic>(loop.start, wortelsq, xl, xr);
    // Gives xm a value for a loop that takes no step, such as one starting on [1, 1]; the residual
    // is then taken at this end.
    Value xm = xl;
    Value fm = 0;
    // f at the starting xl, used in every step when fl_every_step is off.
    const Value fl_once = Arithmetic::f(xl, wortelsq);
    if (loop.trace == Loop::Trace::start_too) out.trace.push_back({printed(xl), printed(xr)});
    int steps = 0;
    while (loop_test<Arithmetic>(loop, xl, xr, steps, fm, wortelsq, eps)) {
        // Checked only after the loop test has asked for another step, so a loop that finishes in
        // exactly max_steps steps still counts as ended. On this return wortel and onzekerheid
        // keep their old contents; transcript and same_output skip them for an endless run.
        if (steps >= max_steps) {
            out.endless = true;
            return;
        }
        xm = midpoint<Arithmetic>(loop.midpoint, xl, xr);
        Value fl = fl_once;
        // Must use xl as it stands before this step moves an end.
        if (loop.fl_every_step) fl = Arithmetic::f(xl, wortelsq);
        fm = Arithmetic::f(xm, wortelsq);
        // Comes before the trace and the step count, so the step that hits the root leaves no
        // line. For 4 on [0, 4] the first xm is 2: the bracket becomes [2, 2], the result 2 and
        // the half width 0.
        if (loop.root == Loop::Root::collapses && fm == Value{}) {
            xl = xr = xm;
            break;
        }
        const bool moves_right = sign_test<Arithmetic>(loop.sign, fl, fm, xm, xr, wortelsq);
        // Saved before an end moves, for the trace that shows the bracket as it was.
        const std::array<double, 2> before = {printed(xl), printed(xr)};
        // The midpoint on an end: the bracket can narrow no further (learners write the test
        // on either end; for the program's loop that is the same, since the end that moves
        // onto the other leaves a width of 0, which ends the loop anyway).
        const bool stalled = xm == xl || xm == xr;
        (moves_right ? xr : xl) = xm;
        // Counts steps already taken, which is what the fixed-count, residual and endless checks
        // expect at the top of the loop.
        ++steps;
        switch (loop.trace) {
            case Loop::Trace::before_step:
                out.trace.push_back(before);
                break;
            case Loop::Trace::ends_swapped:
                out.trace.push_back({printed(xr), printed(xl)});
                break;
            case Loop::Trace::midpoint_twice:
                out.trace.push_back({printed(xm), printed(xm)});
                break;
            case Loop::Trace::after_step:
            case Loop::Trace::start_too:
                out.trace.push_back({printed(xl), printed(xr)});
                break;
        }
        // Stops after the line is recorded, so the stalled step is still shown. From 1048576 up,
        // floats lie 0.125 apart, more than eps: once the ends are neighbours, their midpoint
        // rounds onto one of them and the width test alone could go on forever.
        if (loop.ends_when_stalled && stalled) break;
        // Leaves the bracket as the step made it. For 4 on [0, 4] the first xm is 2 and xr moves
        // there, so the loop ends with [0, 2] and reports 1 with half width 1.
        if (loop.root == Loop::Root::after_step && fm == Value{}) break;
    }
    // After at least one step this repeats the last value, as xm has not changed. After none it
    // replaces the initial 0 with f at the starting xl.
    fm = Arithmetic::f(xm, wortelsq);
    out.wortel = printed(result_of<Arithmetic>(loop.result, xl, xr, xm, fm));
    out.onzekerheid = uncertainty_of<Arithmetic>(loop, xl, xr, fm);
}

// Calls `use` with the arithmetic of the loop, as a value of its type.
template <typename Use>
auto with_arithmetic(Loop::Arithmetic arithmetic, const Use& use) {
    // Every branch must deduce the same return type, so a callable may not return its arithmetic's
    // Value, which is float in some classes and double in another. The callers return double,
    // bool, Bracket or nothing.
    switch (arithmetic) {
        case Loop::Arithmetic::in_float:
            return use(FloatArithmetic{});
        case Loop::Arithmetic::doubles:
            return use(DoubleArithmetic{});
        case Loop::Arithmetic::extended:
            return use(ExtendedArithmetic{});
        case Loop::Arithmetic::program:
            break;
    }
    return use(ProgramArithmetic{});
}

// The numbers of a line as "%f" prints them.
bool same_shown(double a, double b) {
    // Compares bits first to avoid formatting in the common case. Using == instead would be wrong
    // for zeros: 0.0 == -0.0, but they print as 0.000000 and -0.000000.
    std::uint64_t a_bits = 0;
    std::uint64_t b_bits = 0;
    std::memcpy(&a_bits, &a, sizeof a);
    std::memcpy(&b_bits, &b, sizeof b);
    if (a_bits == b_bits || (std::isnan(a) && std::isnan(b))) return true;
    // Different numbers can still print alike: 0.0000001 and 0.0000002 both show as 0.000000.
    return shown(a) == shown(b);
}

}  // namespace

// Reads the text once with the program's reader, then rounds the same characters a second time for
// loops with double variables. For "0.1" as_float is the float 0.1f, and as_double is the double
// 0.1 and not the widened float.
Typed typed_number(std::string_view text) {
    Typed typed;
    std::size_t used = 0;
    const Reading reading = read_number(text, used);
    // Without a number the default Typed goes back, its number flag not set.
    if (reading.outcome != Reading::number) return typed;
    typed.number = true;
    typed.as_float = reading.value;
    // The fallback for as_double, kept for hexadecimal items and whenever the conversion below
    // does not take the whole item.
    typed.as_double = wide(reading.value);
    // " %lf" reads the same characters; fast_float rounds them to the nearest double. Its
    // forms are those of C but hexadecimal, whose float is exact in a double far more often
    // than not: those few keep the float.
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    // used counts from the start of the text, skipped white space included, so the item's length
    // is used - start.
    std::string_view item = text.substr(start, used - start);
    // fast_float does not accept a leading plus sign, although scanf does.
    if (!item.empty() && item.front() == '+') item.remove_prefix(1);
    // No decimal number contains an x, so finding one is enough to tell the prefix 0x.
    const bool hexadecimal = item.find_first_of("xX") != std::string_view::npos;
    if (!hexadecimal) {
        double value = 0.0;
        const fast_float::from_chars_result result =
            fast_float::from_chars(item.data(), item.data() + item.size(), value);
        // Both conditions are needed: without the second, a conversion that stopped halfway
        // through the item would pass for the whole number.
        if (result.ec == std::errc() && result.ptr == item.data() + item.size()) {
            typed.as_double = value;
        }
    }
    return typed;
}

// Runs the whole loop for one input. The generic lambda gets an empty arithmetic object only for
// its type, which selects the instance of run_with.
void run(const Loop& loop, const Typed& typed, Printed& printed) {
    with_arithmetic(loop.arithmetic,
                    [&](auto arithmetic) { run_with<decltype(arithmetic)>(loop, typed, printed); });
}

// Rounds a value as storing it in one of the loop's variables would. The step functions below take
// doubles and pass them through the same rounding; a value that came out of the loop's own type
// survives it unchanged.
double held(const Loop& loop, double value) {
    return with_arithmetic(loop.arithmetic,
                           [&](auto a) { return printed(decltype(a)::held(value)); });
}

// The input as the loop stores it, the value to pass as wortelsq to the functions below.
double number_of(const Loop& loop, const Typed& typed) {
    return with_arithmetic(loop.arithmetic,
                           [&](auto a) { return printed(decltype(a)::number(typed)); });
}

// The bracket before the first step, from the same start_bracket that run uses.
Bracket start_of(const Loop& loop, double wortelsq) {
    return with_arithmetic(loop.arithmetic, [&](auto a) {
        using A = decltype(a);
        typename A::Value xl = 0;
        typename A::Value xr = 0;
        start_bracket<A>(loop.start, A::held(wortelsq), xl, xr);
        return Bracket{printed(xl), printed(xr)};
    });
}

double midpoint_of(const Loop& loop, Bracket bracket) {
    return with_arithmetic(loop.arithmetic, [&](auto a) {
        using A = decltype(a);
        return printed(midpoint<A>(loop.midpoint, A::held(bracket.xl), A::held(bracket.xr)));
    });
}

// f with both arguments stored in the loop's type first and the result rounded as the loop rounds
// it.
double f_of(const Loop& loop, double x, double wortelsq) {
    return with_arithmetic(loop.arithmetic, [&](auto a) {
        using A = decltype(a);
        return printed(A::f(A::held(x), A::held(wortelsq)));
    });
}

// Computes f(xm) itself but takes fl from the caller, who must pass f at the starting xl for a
// loop with fl_every_step off. The bracket is the one before the step.
bool moves_right(const Loop& loop, Bracket bracket, double xm, double fl, double wortelsq) {
    return with_arithmetic(loop.arithmetic, [&](auto a) {
        using A = decltype(a);
        const auto w = A::held(wortelsq);
        const auto m = A::held(xm);
        return sign_test<A>(loop.sign, A::held(fl), A::f(m, w), m, A::held(bracket.xr), w);
    });
}

// Answers the loop's own test only. The breaks on a stalled bracket or on a root, and the limit of
// max_steps, belong to run_with and are not covered. steps matters for the fixed count and the
// residual test, fm for the latter alone.
bool goes_on(const Loop& loop, Bracket bracket, int steps, double fm, double wortelsq) {
    return with_arithmetic(loop.arithmetic, [&](auto a) {
        using A = decltype(a);
        return loop_test<A>(loop, A::held(bracket.xl), A::held(bracket.xr), steps, A::held(fm),
                            A::held(wortelsq), eps_value(loop.eps));
    });
}

double eps_of(const Loop& loop) { return held(loop, eps_value(loop.eps)); }

// Expects the final bracket, the last xm and f at that xm, as run_with has them after its loop;
// which of them counts depends on the result form.
double wortel_of(const Loop& loop, Bracket bracket, double xm, double fm) {
    return with_arithmetic(loop.arithmetic, [&](auto a) {
        using A = decltype(a);
        return printed(result_of<A>(loop.result, A::held(bracket.xl), A::held(bracket.xr),
                                    A::held(xm), A::held(fm)));
    });
}

// Takes the same arguments as wortel_of so that both can be called alike; no form of the
// uncertainty uses xm.
double onzekerheid_of(const Loop& loop, Bracket bracket, double /*xm*/, double fm) {
    return with_arithmetic(loop.arithmetic, [&](auto a) {
        using A = decltype(a);
        return uncertainty_of<A>(loop, A::held(bracket.xl), A::held(bracket.xr), A::held(fm));
    });
}

std::string shown(double value) {
    // With a sign, the point, six decimals and the closing zero the longest text takes 318
    // characters, so nothing is cut off.
    std::array<char, 400> text{};  // the largest double has 309 digits before the point
    const double positive_nan = std::numeric_limits<double>::quiet_NaN();
    // printf may show a NaN with its sign bit set as -nan. Replacing each NaN with one fixed value
    // makes all of them print alike, in line with same_shown.
    const int length =
        std::snprintf(text.data(), text.size(), "%f", std::isnan(value) ? positive_nan : value);
    // snprintf reports failure with a negative length, which becomes an empty string here and not
    // a huge size.
    return {text.data(), static_cast<std::size_t>(std::max(length, 0))};
}

// Whether two runs look the same to a reader of their output, digits beyond the printed ones
// ignored. Two different mistakes can therefore count as equal on one input and differ on another.
bool same_output(const Printed& a, const Printed& b) {
    // Equal sizes are settled first, since the loop below indexes both traces with one counter.
    if (a.endless != b.endless || a.trace.size() != b.trace.size()) return false;
    if (!same_shown(a.wortelsq, b.wortelsq)) return false;
    for (std::size_t i = 0; i < a.trace.size(); ++i) {
        if (!same_shown(a.trace[i][0], b.trace[i][0]) || !same_shown(a.trace[i][1], b.trace[i][1]))
            return false;
    }
    // An endless run prints no result, and its result fields may be left over from an earlier run,
    // so they are not compared.
    return a.endless ||
           (same_shown(a.wortel, b.wortel) && same_shown(a.onzekerheid, b.onzekerheid));
}

// Writes the text exactly as the program prints it, including doubled and trailing spaces. A
// change in spacing here would make these outputs differ from the program's own.
std::string transcript(const Printed& printed) {
    std::string text = " geef de wortelsq  \n";
    text += " we lossen op: x^2 - " + shown(printed.wortelsq) + " =0  \n";
    for (const std::array<double, 2>& ends : printed.trace)
        text += " xl xr " + shown(ends[0]) + " " + shown(ends[1]) + "\n";
    // An endless run has only its opening lines and the trace gathered up to the step limit;
    // neither the result line nor the closing prompt follows.
    if (printed.endless) return text;
    text += " wortel = " + shown(printed.wortel) + "  onzekerheid = " + shown(printed.onzekerheid) +
            " \n";
    text += "type enter to continue";
    return text;
}

// Built on the first call, with an initialisation that is safe between threads, and const
// afterwards. References to it and pointers to its entries stay valid until the program ends.
const std::vector<Mistake>& catalogue() {
    static const std::vector<Mistake> all = [] {
        using E = Loop::Sign::Expression;
        using C = Loop::Sign::Comparison;
        std::vector<Mistake> m;
        // Takes the loop by value, so each entry keeps its own copy while l is reset and used
        // again.
        const auto add = [&m](const char* id, const char* nl, const char* en, Loop loop) {
            m.push_back({id, nl, en, loop});
        };
        // Reset to the program's loop before each entry. Leaving out one reset would carry the
        // previous mistake into the next entry.
        Loop l;
        // The arithmetic.
        l = {};
        l.arithmetic = Loop::Arithmetic::in_float;
        add("float-arithmetic",
            "x*x in float afgerond voordat wortelsq eraf gaat (rekenen in float): vlak bij de "
            "wortel krijgt f(xm) dan soms het verkeerde teken en schuift het verkeerde eind; het "
            "rechterlid hoort in double uitgerekend en pas bij het opslaan afgerond te worden.",
            "x*x rounded to float before wortelsq is subtracted (float arithmetic): near the root "
            "f(xm) then gets the wrong sign now and then and the wrong end moves; a right-hand "
            "side is meant to be computed in double and rounded only when it is stored.",
            l);
        l = {};
        l.arithmetic = Loop::Arithmetic::doubles;
        // The one entry that changes two parts, arithmetic and stop: in a program written with
        // doubles the constant is a double too.
        l.eps = Loop::Eps::as_double;
        add("double-variables",
            "Alle variabelen double: de opgave vraagt floats, en zonder de afronding naar 32 bits "
            "wijken de laatste cijfers af en wordt het interval boven 1048576 nog smaller.",
            "Every variable a double: the exercise asks for floats, and without the rounding to "
            "32 bits the last digits differ and above 1048576 the bracket narrows further.",
            l);
        l = {};
        l.arithmetic = Loop::Arithmetic::extended;
        add("long-double",
            "Tussenresultaten in de 64-bit mantisse van x87 (long double): extra precisie binnen "
            "een toekenning, die pas bij het opslaan naar float verdwijnt.",
            "Intermediates in x87's 64-bit significand (long double): extra precision within an "
            "assignment, gone once it is stored as a float.",
            l);
        // The start.
        l = {};
        // For 0.25 on [0, 0.25] both fl and fm are negative at every midpoint, so xl keeps moving
        // and the loop closes in on 0.25 and not on the root 0.5.
        l.start = Loop::Start::no_raise;
        add("no-raise-below-1",
            "xr begint op wortelsq, ook onder 1: daar ligt de wortel boven wortelsq, buiten het "
            "begininterval [0, wortelsq].",
            "xr starts at wortelsq, below 1 too: there the root lies above wortelsq, outside the "
            "start bracket [0, wortelsq].",
            l);
        l = {};
        l.start = Loop::Start::xl_one;
        add("xl-starts-at-1",
            "xl begint op 1 in plaats van 0: onder 1 is het begininterval [1, 1] en loopt de lus "
            "niet, erboven valt elk midden anders.",
            "xl starts at 1 instead of 0: below 1 the start bracket is [1, 1] and the loop never "
            "runs; from 1 up every midpoint is another number.",
            l);
        l = {};
        l.start = Loop::Start::xr_plus_one;
        add("xr-plus-1",
            "xr begint op wortelsq + 1: ook een interval om de wortel, maar niet dat van de "
            "opgave, dus elk midden valt anders.",
            "xr starts at wortelsq + 1: a bracket around the root too, but not the exercise's, so "
            "every midpoint is another number.",
            l);
        l = {};
        l.start = Loop::Start::xr_plus_one_from_1;
        add("xr-plus-1-from-1",
            "xr begint op wortelsq + 1 vanaf 1 (onder 1 op 1, zoals in de opgave): elk midden "
            "van 1 af valt anders.",
            "xr starts at wortelsq + 1 from 1 up (at 1 below 1, as the exercise has it): every "
            "midpoint from 1 up is another number.",
            l);
        // The midpoint.
        l = {};
        // Where xr - xl is exact in double, both forms round the same number and give the same
        // midpoint, so with the program's arithmetic this spelling seldom shows in the output.
        l.midpoint = Loop::Midpoint::offset;
        add("midpoint-offset", "Het midden als xl + (xr - xl) / 2 in plaats van (xl + xr) / 2.",
            "The midpoint as xl + (xr - xl) / 2 instead of (xl + xr) / 2.", l);
        l = {};
        // For 4 the steps go from [0, 4] to [0, 2] to [1, 2]; then 1 + 2/2 is 2, which is xr
        // itself, and the stalled loop ends with 1.5 as its result.
        l.midpoint = Loop::Midpoint::precedence;
        add("midpoint-precedence",
            "Het midden als xl + xr / 2, zonder haakjes: zodra xl > 0 is dat niet het midden en "
            "groeit het interval voorbij xr.",
            "The midpoint as xl + xr / 2, without the brackets: once xl > 0 that is not the "
            "midpoint and the bracket grows past xr.",
            l);
        // The decision: the sign test in the forms learners write it.
        const auto sign = [](E expression, C comparison, bool true_moves_right) {
            // Starts from the program's loop and replaces the sign test alone. The last argument
            // says which end the true branch moves.
            Loop loop;
            loop.sign = Loop::Sign{expression, comparison, true_moves_right};
            return loop;
        };
        // For 4 the first xm is 2 and fm is 0, so the test fails and xl moves to 2. From there the
        // product is 0 and later positive, the test keeps failing, and xl climbs towards 4.
        add("sign-test-strict",
            "De tekentoets fl*fm < 0 in plaats van <= 0: valt xm precies op de wortel, dan "
            "schuift xl eroverheen en raakt de wortel buiten het interval.",
            "The sign test fl*fm < 0 instead of <= 0: when xm is exactly the root, xl moves past "
            "it and the root leaves the bracket.",
            sign(E::fl_fm, C::below, true));
        // Spellings that move the same end for the same fm share one entry. For -4 on [0, 1] every
        // f is positive: the program's product is positive and moves xl, while this test moves xr.
        add("sign-of-fm-only",
            "Alleen het teken van f(xm) getoetst (f(xm) < 0 verplaatst xl, of f(xm) >= 0 xr): "
            "dat volstaat zolang f(xl) < 0, maar niet voor een negatief getal, waar f overal "
            "positief is.",
            "Only the sign of f(xm) tested (f(xm) < 0 moves xl, or f(xm) >= 0 moves xr): enough "
            "while f(xl) < 0, but not for a negative number, where f is positive everywhere.",
            sign(E::fm, C::below, false));
        add("sign-test-right-end",
            "De tekentoets fm*f(xr) < 0 in plaats van fl*fm <= 0: is xr zelf de wortel (zoals "
            "1 voor 1), dan is dat product 0 en schuift xr weg van de wortel.",
            "The sign test fm*f(xr) < 0 instead of fl*fm <= 0: when xr is the root itself (1 "
            "for 1), that product is 0 and xr moves away from the root.",
            sign(E::fm_fr, C::below, false));
        add("sign-of-fm-strict",
            "f(xm) > 0 verplaatst xr (of xm*xm > wortelsq, of f(xm) <= 0 xl): valt xm precies op "
            "de wortel, dan schuift xl eroverheen, en voor een negatief getal schuift xr.",
            "f(xm) > 0 moves xr (or xm*xm > wortelsq, or f(xm) <= 0 moves xl): when xm is "
            "exactly the root xl moves past it, and for a negative number xr moves.",
            sign(E::fm, C::above, true));
        add("branches-swapped",
            "De takken van de tekentoets verwisseld (fl*fm <= 0 verplaatst xl): bij elke stap "
            "schuift het eind aan de kant van de wortel.",
            "The branches of the sign test swapped (fl*fm <= 0 moves xl): at every step the end "
            "on the root's side moves.",
            sign(E::fl_fm, C::at_most, false));
        add("branches-swapped-strict",
            "De takken verwisseld bij de toets fl*fm < 0 (fl*fm < 0 verplaatst xl): het eind aan "
            "de kant van de wortel schuift, behalve waar xm de wortel is.",
            "The branches swapped with the test fl*fm < 0 (fl*fm < 0 moves xl): the end on the "
            "root's side moves, but where xm is the root.",
            sign(E::fl_fm, C::below, false));
        add("sign-of-fm-swapped",
            "f(xm) < 0 verplaatst xr (of xm*xm < wortelsq): de takken van de toets op f(xm) "
            "verwisseld, dus schuift het eind aan de kant van de wortel.",
            "f(xm) < 0 moves xr (or xm*xm < wortelsq): the branches of the test on f(xm) "
            "swapped, so the end on the root's side moves.",
            sign(E::fm, C::below, true));
        add("sign-of-fm-strict-swapped",
            "f(xm) > 0 verplaatst xl (of xm*xm > wortelsq): de takken van de toets op f(xm) "
            "verwisseld, dus schuift het eind aan de kant van de wortel.",
            "f(xm) > 0 moves xl (or xm*xm > wortelsq): the branches of the test on f(xm) "
            "swapped, so the end on the root's side moves.",
            sign(E::fm, C::above, false));
        add("sign-test-right-end-swapped",
            "fm*f(xr) < 0 verplaatst xr: de takken van de toets met f(xr) verwisseld, dus "
            "schuift het eind aan de kant van de wortel.",
            "fm*f(xr) < 0 moves xr: the branches of the test with f(xr) swapped, so the end on "
            "the root's side moves.",
            sign(E::fm_fr, C::below, true));
        add("sign-test-right-end-at-most-swapped",
            "fm*f(xr) <= 0 verplaatst xr: de takken van de toets met f(xr) verwisseld, dus "
            "schuift het eind aan de kant van de wortel, ook waar f(xr) = 0.",
            "fm*f(xr) <= 0 moves xr: the branches of the test with f(xr) swapped, so the end on "
            "the root's side moves, where f(xr) = 0 too.",
            sign(E::fm_fr, C::at_most, true));
        l = {};
        // For a finite positive number the program moves xl only onto points where f is negative,
        // so the sign of fl does not change and this alone leaves the output as it was. It can
        // matter once another part differs as well.
        l.fl_every_step = false;
        add("fl-before-loop", "f(xl) een keer voor de lus uitgerekend in plaats van in elke stap.",
            "f(xl) computed once, before the loop, instead of in every step.", l);
        // The stop.
        l = {};
        // Only a width above the float eps and at most the double 0.0001 tells the two apart;
        // every other width gives the same answer.
        l.eps = Loop::Eps::as_double;
        add("eps-as-double",
            "eps als de double 0.0001 in plaats van de float 0.0001f, die iets kleiner is "
            "(0.0000999999974737875).",
            "eps as the double 0.0001 instead of the float 0.0001f, which is slightly smaller "
            "(0.0000999999974737875).",
            l);
        l = {};
        l.test = Loop::Test::at_least;
        add("loop-test-ge",
            "De lus gaat door zolang xr - xl >= eps in plaats van > eps: een interval dat precies "
            "eps breed is, wordt nog eens gehalveerd.",
            "The loop goes on while xr - xl >= eps instead of > eps: a bracket exactly eps wide "
            "is halved once more.",
            l);
        l = {};
        // Rounding to float cannot lift a width past eps when eps is a float itself, so this form
        // can only stop earlier: where a width just above eps rounds down onto it.
        l.test = Loop::Test::width_as_float;
        add("loop-test-float",
            "De breedte xr - xl eerst naar float afgerond en dan met eps vergeleken: de toets "
            "hoort de breedte in double te vergelijken.",
            "The width xr - xl rounded to float before it is compared with eps: the test is meant "
            "to compare the width in double.",
            l);
        l = {};
        // Ten lies between 2^3 and 2^4, so the width passes this bound three or four halvings
        // before it passes eps.
        l.eps = Loop::Eps::tenfold;
        add("eps-tenfold",
            "eps als 0.001 getypt, tien keer te groot: de lus stopt een paar stappen te vroeg.",
            "eps typed as 0.001, ten times too large: the loop stops a few steps early.", l);
        l = {};
        l.eps = Loop::Eps::tenth;
        add("eps-tenth",
            "eps als 0.00001 getypt, tien keer te klein: de lus gaat een paar stappen te lang "
            "door.",
            "eps typed as 0.00001, ten times too small: the loop goes on a few steps too long.", l);
        l = {};
        // 0.0002f is exactly twice 0.0001f and halving a width is exact in the program's
        // arithmetic, so testing the half width gives the same loop. One entry covers both.
        l.eps = Loop::Eps::doubled;
        add("eps-doubled",
            "De lus stopt zodra de breedte hooguit 2 eps is: eps als 0.0002 getypt, of de halve "
            "breedte (xr - xl) / 2 (de onzekerheid) getoetst in plaats van de breedte.",
            "The loop stops once the width is at most twice eps: eps typed as 0.0002, or the half "
            "width (xr - xl) / 2 (the uncertainty) tested instead of the width.",
            l);
        l = {};
        // On [0, 1] the width is below eps after 14 halvings (1/2^14 is about 0.000061), so 20 are
        // too many. From 1048576, or 2^20, 20 halvings leave a width of 1.
        l.test = Loop::Test::count;
        add("fixed-20-steps",
            "Een vast aantal van 20 stappen in plaats van de toets op de breedte: te veel stappen "
            "voor kleine getallen, te weinig voor grote.",
            "A fixed 20 steps instead of the test on the width: too many steps for small "
            "numbers, too few for large ones.",
            l);
        l = {};
        // For 0.00001 the loop stops at xm = 2^-7, where f is about 0.00005: the bracket is [0,
        // 0.0078] and the result 0.0039, while the root is 0.0032.
        l.test = Loop::Test::residual;
        add("residual-stop",
            "De lus stopt op |f(xm)| <= eps na de stap (do ... while) in plaats van op de "
            "breedte: |f| zegt hoe dicht x^2 bij wortelsq ligt, niet hoe dicht xm bij de wortel.",
            "The loop stops on |f(xm)| <= eps after the step (do ... while) instead of on the "
            "width: |f| says how close x^2 is to wortelsq, not how close xm is to the root.",
            l);
        l = {};
        l.test = Loop::Test::residual_ahead;
        add("residual-stop-ahead",
            "De lus loopt zolang |f(xm)| > eps, met xm het midden van het interval zoals het er "
            "ligt, in plaats van zolang de breedte > eps: |f| zegt niet hoe dicht xm bij de "
            "wortel ligt.",
            "The loop runs while |f(xm)| > eps, xm the midpoint of the bracket as it stands, "
            "instead of while the width > eps: |f| does not say how close xm is to the root.",
            l);
        l = {};
        l.root = Loop::Root::after_step;
        add("stop-at-root",
            "De lus stopt zodra f(xm) == 0 (na die stap): het interval is dan nog niet smal, en "
            "de uitkomst is het midden van een breed interval.",
            "The loop stops as soon as f(xm) == 0 (after that step): the bracket is not narrow "
            "yet, and the result is the midpoint of a wide bracket.",
            l);
        l = {};
        l.root = Loop::Root::collapses;
        add("stop-at-root-collapsed",
            "Is f(xm) == 0, dan wordt het interval [xm, xm] en stopt de lus, zonder die stap af "
            "te drukken: de opgave laat elke stap zien en halveert door tot de breedte eps is.",
            "When f(xm) == 0 the bracket becomes [xm, xm] and the loop stops, that step not "
            "printed: the exercise shows every step and halves on until the width is eps.",
            l);
        l = {};
        // The width test stays the same, so numbers whose bracket does get narrower than eps end
        // as usual; the others run into max_steps and are marked endless.
        l.ends_when_stalled = false;
        add("never-ends-above-limit",
            "Boven 1048576 liggen buur-floats verder dan eps uit elkaar: zonder een regel voor "
            "het interval dat niet meer smaller wordt, eindigt de lus nooit.",
            "Above 1048576 neighbouring floats lie more than eps apart: without a rule for the "
            "bracket that can narrow no further, the loop never ends.",
            l);
        // The trace.
        l = {};
        l.trace = Loop::Trace::before_step;
        add("print-before-update",
            "De regel xl xr toont het interval voor de stap in plaats van erna.",
            "The xl xr line shows the bracket before the step instead of after it.", l);
        l = {};
        // Gives one line more than there were steps, even when the loop takes none.
        l.trace = Loop::Trace::start_too;
        add("start-printed", "Het begininterval staat als extra regel xl xr voor de eerste stap.",
            "The start bracket printed as an extra xl xr line before the first step.", l);
        l = {};
        l.trace = Loop::Trace::ends_swapped;
        add("trace-ends-swapped", "De regel xl xr toont xr voor xl.",
            "The xl xr line shows xr before xl.", l);
        l = {};
        l.trace = Loop::Trace::midpoint_twice;
        add("trace-midpoint-twice", "De regel xl xr toont twee keer xm in plaats van het interval.",
            "The xl xr line shows xm twice instead of the bracket.", l);
        // The result and its uncertainty.
        l = {};
        // The last xm has become one of the ends of the final bracket, which is why it lies half a
        // width from that bracket's midpoint.
        l.result = Loop::Result::last_xm;
        add("wortel-last-xm",
            "wortel is het laatste xm in plaats van het midden van het laatste interval: dat "
            "ligt een halve stap naast het antwoord.",
            "wortel is the last xm instead of the midpoint of the last bracket, which is half a "
            "step away from the answer.",
            l);
        l = {};
        l.result = Loop::Result::xl;
        add("wortel-is-xl", "wortel is xl in plaats van het midden van het laatste interval.",
            "wortel is xl instead of the midpoint of the last bracket.", l);
        l = {};
        l.result = Loop::Result::xr;
        add("wortel-is-xr", "wortel is xr in plaats van het midden van het laatste interval.",
            "wortel is xr instead of the midpoint of the last bracket.", l);
        l = {};
        l.result = Loop::Result::fm;
        add("wortel-is-fm",
            "wortel is f(xm), het residu, in plaats van x: f zegt hoe ver x^2 van wortelsq ligt.",
            "wortel is f(xm), the residual, instead of x: f says how far x^2 is from wortelsq.", l);
        l = {};
        l.uncertainty = Loop::Uncertainty::full_width;
        add("uncertainty-full-width",
            "onzekerheid is de hele breedte xr - xl in plaats van de helft: het midden ligt "
            "hooguit een halve breedte van elk punt van het interval.",
            "onzekerheid is the whole width xr - xl instead of half of it: the midpoint lies at "
            "most half a width from any point of the bracket.",
            l);
        l = {};
        l.uncertainty = Loop::Uncertainty::eps;
        add("uncertainty-is-eps",
            "onzekerheid is eps in plaats van de halve breedte van het laatste interval: eps is "
            "de grens van de toets, niet de fout van de uitkomst.",
            "onzekerheid is eps instead of half the width of the last bracket: eps is the test's "
            "bound, not the result's error.",
            l);
        l = {};
        l.uncertainty = Loop::Uncertainty::residual;
        add("uncertainty-is-residual",
            "onzekerheid is |f(xm)|, het residu, in plaats van de halve breedte: een fout in "
            "x^2, niet in x.",
            "onzekerheid is |f(xm)|, the residual, instead of half the width: an error in x^2, "
            "not in x.",
            l);
        return m;
    }();
    return all;
}

// Looks the id up one entry after another and returns null when no entry has it, so a caller with
// an unknown id must check. The pointer leads into the catalogue itself and must not be freed.
const Mistake* mistake(std::string_view id) {
    const std::vector<Mistake>& all = catalogue();
    const auto found =
        std::find_if(all.begin(), all.end(), [id](const Mistake& m) { return id == m.id; });
    return found != all.end() ? &*found : nullptr;
}

// Whether the loop has this part as the program has it. A field added to Loop needs a place both
// here and in with_part; left out of one of them, a difference in it would go unnoticed or be lost
// in a combination.
bool same_part(const Loop& loop, Part part) {
    const Loop program;
    switch (part) {
        case Part::arithmetic:
            return loop.arithmetic == program.arithmetic;
        case Part::start:
            return loop.start == program.start;
        case Part::midpoint:
            return loop.midpoint == program.midpoint;
        case Part::decision:
            return loop.sign == program.sign && loop.fl_every_step == program.fl_every_step;
        // Four fields make up the stop, so two mistakes that change different ones, such as eps
        // and the comparison, still belong to the same part.
        case Part::stop:
            return loop.test == program.test && loop.eps == program.eps &&
                   loop.root == program.root && loop.ends_when_stalled == program.ends_when_stalled;
        case Part::trace:
            return loop.trace == program.trace;
        case Part::result:
            return loop.result == program.result;
        case Part::uncertainty:
            return loop.uncertainty == program.uncertainty;
    }
    return true;
}

// The first part that differs, in the order of the Part enumerators, which must run from 0 and
// match part_names. A loop that changes two parts is filed under the earlier one: double-variables
// counts as arithmetic. The program's own loop also gives arithmetic, so that answer alone does
// not prove a difference.
Part part_of(const Loop& loop) {
    for (std::size_t p = 0; p < part_names.size(); ++p)
        if (!same_part(loop, static_cast<Part>(p))) return static_cast<Part>(p);
    return Part::arithmetic;
}

// A copy of the loop with one whole part taken from another loop, the rest untouched. The fields
// grouped here must be the same as in same_part.
Loop with_part(const Loop& loop, Part part, const Loop& from) {
    Loop out = loop;
    switch (part) {
        case Part::arithmetic:
            out.arithmetic = from.arithmetic;
            break;
        case Part::start:
            out.start = from.start;
            break;
        case Part::midpoint:
            out.midpoint = from.midpoint;
            break;
        case Part::decision:
            out.sign = from.sign;
            out.fl_every_step = from.fl_every_step;
            break;
        case Part::stop:
            out.test = from.test;
            out.eps = from.eps;
            out.root = from.root;
            out.ends_when_stalled = from.ends_when_stalled;
            break;
        case Part::trace:
            out.trace = from.trace;
            break;
        case Part::result:
            out.result = from.result;
            break;
        case Part::uncertainty:
            out.uncertainty = from.uncertainty;
            break;
    }
    return out;
}

// Merges two mistakes into one loop and returns false when both change the same part.
// no-raise-below-1 and midpoint-offset combine; eps-tenfold and loop-test-ge do not, as both
// change the stop. After false, both holds a partial mix and must not be used. It must not be the
// same object as b, which the first assignment would overwrite.
bool combined(const Loop& a, const Loop& b, Loop& both) {
    // Each part that b changes goes into both, unless a changed it already (double-variables
    // changes the arithmetic and eps, and so combines with no other mistake of the stop).
    both = a;
    for (std::size_t p = 0; p < part_names.size(); ++p) {
        const auto part = static_cast<Part>(p);
        // A part that b leaves as the program has it keeps whatever a made of it.
        if (same_part(b, part)) continue;
        if (!same_part(a, part)) return false;
        both = with_part(both, part, b);
    }
    return true;
}

}  // namespace wortel::grade
