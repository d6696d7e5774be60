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
    static Value sum_midpoint(Value l, Value r) { return narrow((wide(l) + wide(r)) / 2.0); }
    static Value offset_midpoint(Value l, Value r) {
        return narrow(wide(l) + ((wide(r) - wide(l)) / 2.0));
    }
    static Value f(Value x, Value w) { return narrow((wide(x) * wide(x)) - wide(w)); }
    static double product(Value fl, Value fm) { return wide(fl) * wide(fm); }
    static Order width(Value l, Value r, double bound) { return order(wide(r) - wide(l), bound); }
    static float float_width(Value l, Value r) { return narrow(wide(r) - wide(l)); }
    static Value half_sum(Value l, Value r) { return narrow((wide(r) + wide(l)) / 2.0); }
    static Value half_width(Value l, Value r) { return narrow((wide(r) - wide(l)) / 2.0); }
    static Value full_width(Value l, Value r) { return narrow(wide(r) - wide(l)); }
};

// Every operation rounded to float, as a compiler that evaluates float expressions in float
// does: a product or difference rounded before the next operation uses it.
struct FloatArithmetic {
    using Value = float;
    static float add(float a, float b) { return narrow(wide(a) + wide(b)); }
    static float sub(float a, float b) { return narrow(wide(a) - wide(b)); }
    static float mul(float a, float b) { return narrow(wide(a) * wide(b)); }
    static float halve(float a) { return narrow(wide(a) / 2.0); }
    static Value number(const Typed& typed) { return typed.as_float; }
    static Value sum_midpoint(Value l, Value r) { return halve(add(l, r)); }
    static Value offset_midpoint(Value l, Value r) { return add(l, halve(sub(r, l))); }
    static Value f(Value x, Value w) { return sub(mul(x, x), w); }
    // Compared as floats: a product below the smallest float is 0, one above the largest
    // infinite.
    static double product(Value fl, Value fm) { return wide(mul(fl, fm)); }
    static Order width(Value l, Value r, double bound) { return order(wide(sub(r, l)), bound); }
    static float float_width(Value l, Value r) { return sub(r, l); }
    static Value half_sum(Value l, Value r) { return halve(add(r, l)); }
    static Value half_width(Value l, Value r) { return halve(sub(r, l)); }
    static Value full_width(Value l, Value r) { return sub(r, l); }
};

// Every variable a double: nothing is ever rounded to float, the number read included.
struct DoubleArithmetic {
    using Value = double;
    static Value number(const Typed& typed) { return typed.as_double; }
    static Value sum_midpoint(Value l, Value r) { return (l + r) / 2.0; }
    static Value offset_midpoint(Value l, Value r) { return l + ((r - l) / 2.0); }
    static Value f(Value x, Value w) { return (x * x) - w; }
    static double product(Value fl, Value fm) { return fl * fm; }
    static Order width(Value l, Value r, double bound) { return order(r - l, bound); }
    static float float_width(Value l, Value r) { return wortel::narrow(r - l); }
    static Value half_sum(Value l, Value r) { return (r + l) / 2.0; }
    static Value half_width(Value l, Value r) { return (r - l) / 2.0; }
    static Value full_width(Value l, Value r) { return r - l; }
};

// x87's registers: each operation rounded to a 64-bit significand, the result rounded again
// to float when stored. Written out exactly, so that it is the same on every processor: the
// sum or difference of two doubles is hi + lo exactly (Knuth's two-sum), which is then
// rounded to 64 bits; every product here is of two floats and exact in a double already.
struct Extended {
    double hi = 0.0;
    double lo = 0.0;  // |lo| <= half an ulp of hi
};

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
    if (x.lo == 0.0 || !std::isfinite(x.hi)) return {x.hi, 0.0};
    int exponent = 0;
    const double significand = std::frexp(x.hi, &exponent);  // in [0.5, 1)
    int grid = exponent - 64;
    // Just below a power of two, the value lies in the binade below, whose grid is finer.
    if (std::fabs(significand) == 0.5 && (x.lo < 0.0) != (x.hi < 0.0)) --grid;
    const double steps = std::nearbyint(std::ldexp(x.lo, -grid));  // ties to even
    return {x.hi, std::ldexp(steps, grid)};
}

// hi + lo rounded to float, ties to even. lo is too small to carry hi across a float or a
// midpoint between floats; it decides only when hi is such a midpoint itself.
float rounded_to_float(Extended x) {
    const float nearest = wortel::narrow(x.hi);
    if (x.lo == 0.0 || wide(nearest) == x.hi || !std::isfinite(x.hi)) return nearest;
    const float other =
        std::nextafter(nearest, wide(nearest) < x.hi ? std::numeric_limits<float>::infinity()
                                                     : -std::numeric_limits<float>::infinity());
    if ((wide(nearest) + wide(other)) / 2.0 != x.hi) return nearest;
    return (x.lo > 0.0) == (other > nearest) ? other : nearest;
}

Extended halved(Extended x) { return {x.hi / 2.0, x.lo / 2.0}; }

struct ExtendedArithmetic {
    using Value = float;
    static Extended add(float a, float b) { return round64(two_sum(wide(a), wide(b))); }
    static Extended sub(float a, float b) { return round64(two_sum(wide(a), -wide(b))); }
    static Value number(const Typed& typed) { return typed.as_float; }
    static Value sum_midpoint(Value l, Value r) { return rounded_to_float(halved(add(l, r))); }
    static Value offset_midpoint(Value l, Value r) {
        const Extended half = halved(sub(r, l));
        // l + half: two_sum on l and the leading part of half, then its tail.
        Extended sum = two_sum(wide(l), half.hi);
        sum = two_sum(sum.hi, sum.lo + half.lo);
        return rounded_to_float(round64(sum));
    }
    static Value f(Value x, Value w) {
        return rounded_to_float(round64(two_sum(wide(x) * wide(x), -wide(w))));
    }
    static double product(Value fl, Value fm) { return wide(fl) * wide(fm); }  // exact
    // hi + lo against a double: hi decides, and lo where hi is the bound itself.
    static Order width(Value l, Value r, double bound) {
        const Extended w = sub(r, l);
        const Order by_hi = order(w.hi, bound);
        if (by_hi != Order::equal || w.lo == 0.0) return by_hi;
        return w.lo > 0.0 ? Order::above : Order::below;
    }
    static float float_width(Value l, Value r) { return rounded_to_float(sub(r, l)); }
    static Value half_sum(Value l, Value r) { return rounded_to_float(halved(add(r, l))); }
    static Value half_width(Value l, Value r) { return rounded_to_float(halved(sub(r, l))); }
    static Value full_width(Value l, Value r) { return rounded_to_float(sub(r, l)); }
};

template <typename Value>
double printed(Value value) {
    return static_cast<double>(value);
}

// The loop test as written: whether another step is due.
template <typename Arithmetic, typename Value>
bool loop_test(Loop::Test test, Value xl, Value xr, double eps) {
    switch (test) {
        case Loop::Test::above:
            return Arithmetic::width(xl, xr, eps) == Order::above;
        case Loop::Test::at_least: {
            const Order width = Arithmetic::width(xl, xr, eps);
            return width == Order::above || width == Order::equal;
        }
        case Loop::Test::width_as_float:
            return wide(Arithmetic::float_width(xl, xr)) > eps;
    }
    return false;
}

// The sign test as written: whether the step moves xr (else xl).
template <typename Arithmetic, typename Value>
bool sign_test(Loop::Sign sign, Value fl, Value fm, Value xr, Value wortelsq) {
    switch (sign) {
        case Loop::Sign::product_at_most_zero:
            return Arithmetic::product(fl, fm) <= 0.0;
        case Loop::Sign::product_below_zero:
            return Arithmetic::product(fl, fm) < 0.0;
        case Loop::Sign::fm_alone:
            return !(fm < Value{});
        case Loop::Sign::right_end:
            return !(Arithmetic::product(fm, Arithmetic::f(xr, wortelsq)) < 0.0);
    }
    return false;
}

// The loop, as the Loop says it is written.
template <typename Arithmetic>
void run_with(const Loop& loop, const Typed& typed, Printed& out) {
    using Value = typename Arithmetic::Value;
    const Value wortelsq = Arithmetic::number(typed);
    // eps as the learner declared it: a float (as the program's), or 0.0001 as a double.
    const double eps = loop.eps_as_float ? wide(wortel::eps) : 0.0001;
    out.wortelsq = printed(wortelsq);
    out.trace.clear();
    out.endless = false;

    const Value zero = 0;
    const Value one = 1;
    Value xl = zero;
    Value xr = wortelsq;
    if (loop.raises_below_one && xr < one) xr = one;
    Value xm = zero;
    Value fl = loop.fl_every_step ? Value{} : Arithmetic::f(xl, wortelsq);

    while (loop_test<Arithmetic>(loop.test, xl, xr, eps)) {
        if (static_cast<int>(out.trace.size()) >= max_steps) {
            out.endless = true;
            return;
        }
        xm = loop.midpoint_as_sum ? Arithmetic::sum_midpoint(xl, xr)
                                  : Arithmetic::offset_midpoint(xl, xr);
        if (loop.fl_every_step) fl = Arithmetic::f(xl, wortelsq);
        const Value fm = Arithmetic::f(xm, wortelsq);
        const bool moves_right = sign_test<Arithmetic>(loop.sign, fl, fm, xr, wortelsq);
        const std::array<double, 2> before = {printed(xl), printed(xr)};
        const bool stalled = (moves_right ? xr : xl) == xm;
        (moves_right ? xr : xl) = xm;
        out.trace.push_back(loop.prints_after_step ? std::array<double, 2>{printed(xl), printed(xr)}
                                                   : before);
        if (loop.ends_when_stalled && stalled) break;
    }
    out.wortel = printed(loop.wortel_of_bracket ? Arithmetic::half_sum(xl, xr) : xm);
    out.onzekerheid =
        printed(loop.half_width ? Arithmetic::half_width(xl, xr) : Arithmetic::full_width(xl, xr));
}

// The numbers of a line as "%f" prints them.
bool same_shown(double a, double b) {
    std::uint64_t a_bits = 0;
    std::uint64_t b_bits = 0;
    std::memcpy(&a_bits, &a, sizeof a);
    std::memcpy(&b_bits, &b, sizeof b);
    if (a_bits == b_bits || (std::isnan(a) && std::isnan(b))) return true;
    return shown(a) == shown(b);
}

}  // namespace

Typed typed_number(std::string_view text) {
    Typed typed;
    std::size_t used = 0;
    const Reading reading = read_number(text, used);
    if (reading.outcome != Reading::number) return typed;
    typed.number = true;
    typed.as_float = reading.value;
    typed.as_double = wide(reading.value);
    // " %lf" reads the same characters; fast_float rounds them to the nearest double. Its
    // forms are those of C but hexadecimal, whose float is exact in a double far more often
    // than not: those few keep the float.
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    std::string_view item = text.substr(start, used - start);
    if (!item.empty() && item.front() == '+') item.remove_prefix(1);
    const bool hexadecimal = item.find_first_of("xX") != std::string_view::npos;
    if (!hexadecimal) {
        double value = 0.0;
        const fast_float::from_chars_result result =
            fast_float::from_chars(item.data(), item.data() + item.size(), value);
        if (result.ec == std::errc() && result.ptr == item.data() + item.size()) {
            typed.as_double = value;
        }
    }
    return typed;
}

void run(const Loop& loop, const Typed& typed, Printed& printed) {
    switch (loop.arithmetic) {
        case Loop::Arithmetic::program:
            run_with<ProgramArithmetic>(loop, typed, printed);
            break;
        case Loop::Arithmetic::in_float:
            run_with<FloatArithmetic>(loop, typed, printed);
            break;
        case Loop::Arithmetic::doubles:
            run_with<DoubleArithmetic>(loop, typed, printed);
            break;
        case Loop::Arithmetic::extended:
            run_with<ExtendedArithmetic>(loop, typed, printed);
            break;
    }
}

std::string shown(double value) {
    std::array<char, 400> text{};  // the largest double has 309 digits before the point
    const double positive_nan = std::numeric_limits<double>::quiet_NaN();
    const int length =
        std::snprintf(text.data(), text.size(), "%f", std::isnan(value) ? positive_nan : value);
    return {text.data(), static_cast<std::size_t>(std::max(length, 0))};
}

bool same_output(const Printed& a, const Printed& b) {
    if (a.endless != b.endless || a.trace.size() != b.trace.size()) return false;
    if (!same_shown(a.wortelsq, b.wortelsq)) return false;
    for (std::size_t i = 0; i < a.trace.size(); ++i) {
        if (!same_shown(a.trace[i][0], b.trace[i][0]) || !same_shown(a.trace[i][1], b.trace[i][1]))
            return false;
    }
    return a.endless ||
           (same_shown(a.wortel, b.wortel) && same_shown(a.onzekerheid, b.onzekerheid));
}

std::string transcript(const Printed& printed) {
    std::string text = " geef de wortelsq  \n";
    text += " we lossen op: x^2 - " + shown(printed.wortelsq) + " =0  \n";
    for (const std::array<double, 2>& ends : printed.trace)
        text += " xl xr " + shown(ends[0]) + " " + shown(ends[1]) + "\n";
    if (printed.endless) return text;
    text += " wortel = " + shown(printed.wortel) + "  onzekerheid = " + shown(printed.onzekerheid) +
            " \n";
    text += "type enter to continue";
    return text;
}

const std::vector<Mistake>& catalogue() {
    using A = Loop::Arithmetic;
    static const std::vector<Mistake> all = [] {
        std::vector<Mistake> m;
        const auto add = [&m](const char* id, const char* nl, const char* en, Loop loop) {
            m.push_back({id, nl, en, loop});
        };
        Loop l;
        l = {};
        l.arithmetic = A::in_float;
        add("float-arithmetic",
            "Elke bewerking in float afgerond, ook x*x en het product fl*fm: het rechterlid hoort "
            "in double uitgerekend en pas bij het opslaan afgerond te worden.",
            "Every operation rounded to float, x*x and fl*fm included: a right-hand side is "
            "meant to be computed in double and rounded only when it is stored.",
            l);
        l = {};
        l.arithmetic = A::doubles;
        l.eps_as_float = false;
        add("double-variables",
            "Alle variabelen double (en %lf): de opgave vraagt floats, dus geen getal wordt ooit "
            "naar 32 bits afgerond, ook het ingelezen getal niet.",
            "Every variable a double (read with %lf): the exercise asks for floats, so no number "
            "is ever rounded to 32 bits, not even the one read.",
            l);
        l = {};
        l.arithmetic = A::extended;
        add("long-double",
            "Tussenresultaten in de 64-bit mantisse van x87 (long double): extra precisie binnen "
            "een toekenning, die pas bij het opslaan naar float verdwijnt.",
            "Intermediates in x87's 64-bit significand (long double): extra precision within an "
            "assignment, gone once it is stored as a float.",
            l);
        l = {};
        l.sign = Loop::Sign::product_below_zero;
        add("sign-test-strict",
            "De tekentoets fl*fm < 0 in plaats van <= 0: valt xm precies op de wortel, dan "
            "schuift xl eroverheen en raakt de wortel buiten het interval.",
            "The sign test fl*fm < 0 instead of <= 0: when xm is exactly the root, xl moves past "
            "it and the root leaves the bracket.",
            l);
        l = {};
        l.sign = Loop::Sign::fm_alone;
        add("sign-of-fm-only",
            "Alleen het teken van f(xm) getoetst: dat volstaat zolang f(xl) < 0, maar niet voor "
            "een negatief getal, waar f overal positief is.",
            "Only the sign of f(xm) tested: enough while f(xl) < 0, but not for a negative "
            "number, where f is positive everywhere.",
            l);
        l = {};
        l.sign = Loop::Sign::right_end;
        add("sign-test-right-end",
            "De tekentoets fm*f(xr) < 0 in plaats van fl*fm <= 0: is xr zelf de wortel (zoals "
            "1 voor 1), dan is dat product 0 en schuift xr weg van de wortel.",
            "The sign test fm*f(xr) < 0 instead of fl*fm <= 0: when xr is the root itself (1 "
            "for 1), that product is 0 and xr moves away from the root.",
            l);
        l = {};
        l.raises_below_one = false;
        add("no-raise-below-1",
            "xr begint op wortelsq, ook onder 1: daar ligt de wortel boven wortelsq, buiten het "
            "begininterval [0, wortelsq].",
            "xr starts at wortelsq, below 1 too: there the root lies above wortelsq, outside the "
            "start bracket [0, wortelsq].",
            l);
        l = {};
        l.prints_after_step = false;
        add("print-before-update",
            "De regel xl xr toont het interval voor de stap in plaats van erna.",
            "The xl xr line shows the bracket before the step instead of after it.", l);
        l = {};
        l.eps_as_float = false;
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
        l.test = Loop::Test::width_as_float;
        add("loop-test-float",
            "De breedte xr - xl eerst naar float afgerond en dan met eps vergeleken: de toets "
            "hoort de breedte in double te vergelijken.",
            "The width xr - xl rounded to float before it is compared with eps: the test is meant "
            "to compare the width in double.",
            l);
        l = {};
        l.midpoint_as_sum = false;
        add("midpoint-offset", "Het midden als xl + (xr - xl) / 2 in plaats van (xl + xr) / 2.",
            "The midpoint as xl + (xr - xl) / 2 instead of (xl + xr) / 2.", l);
        l = {};
        l.fl_every_step = false;
        add("fl-before-loop", "f(xl) een keer voor de lus uitgerekend in plaats van in elke stap.",
            "f(xl) computed once, before the loop, instead of in every step.", l);
        l = {};
        l.wortel_of_bracket = false;
        add("wortel-last-xm",
            "wortel is het laatste xm in plaats van het midden van het laatste interval: dat "
            "ligt een halve stap naast het antwoord.",
            "wortel is the last xm instead of the midpoint of the last bracket, which is half a "
            "step away from the answer.",
            l);
        l = {};
        l.half_width = false;
        add("uncertainty-full-width",
            "onzekerheid is de hele breedte xr - xl in plaats van de helft: het midden ligt "
            "hooguit een halve breedte van elk punt van het interval.",
            "onzekerheid is the whole width xr - xl instead of half of it: the midpoint lies at "
            "most half a width from any point of the bracket.",
            l);
        l = {};
        l.ends_when_stalled = false;
        add("never-ends-above-limit",
            "Boven 1048576 liggen buur-floats verder dan eps uit elkaar: zonder een regel voor "
            "het interval dat niet meer smaller wordt, eindigt de lus nooit.",
            "Above 1048576 neighbouring floats lie more than eps apart: without a rule for the "
            "bracket that can narrow no further, the loop never ends.",
            l);
        return m;
    }();
    return all;
}

const Mistake* mistake(std::string_view id) {
    const std::vector<Mistake>& all = catalogue();
    const auto found =
        std::find_if(all.begin(), all.end(), [id](const Mistake& m) { return id == m.id; });
    return found != all.end() ? &*found : nullptr;
}

const char* part_of(const Loop& loop) {
    const Loop program;
    if (loop.arithmetic != program.arithmetic) return "arithmetic";
    if (loop.raises_below_one != program.raises_below_one) return "start";
    if (loop.midpoint_as_sum != program.midpoint_as_sum) return "midpoint";
    if (loop.sign != program.sign || loop.fl_every_step != program.fl_every_step)
        return "decision";
    if (loop.test != program.test || loop.eps_as_float != program.eps_as_float ||
        loop.ends_when_stalled != program.ends_when_stalled)
        return "stop";
    if (loop.prints_after_step != program.prints_after_step) return "trace";
    if (loop.wortel_of_bracket != program.wortel_of_bracket) return "result";
    if (loop.half_width != program.half_width) return "uncertainty";
    return "";
}

bool combined(const Loop& a, const Loop& b, Loop& both) {
    const Loop program;
    both = a;
    // Each field that b changes goes into both, unless a changed it already.
    const auto take = [](auto& field, auto from_a, auto from_b, auto original) {
        if (from_b == original) return true;
        if (from_a != original) return false;
        field = from_b;
        return true;
    };
    return take(both.arithmetic, a.arithmetic, b.arithmetic, program.arithmetic) &&
           take(both.sign, a.sign, b.sign, program.sign) &&
           take(both.test, a.test, b.test, program.test) &&
           take(both.eps_as_float, a.eps_as_float, b.eps_as_float, program.eps_as_float) &&
           take(both.raises_below_one, a.raises_below_one, b.raises_below_one,
                program.raises_below_one) &&
           take(both.midpoint_as_sum, a.midpoint_as_sum, b.midpoint_as_sum,
                program.midpoint_as_sum) &&
           take(both.fl_every_step, a.fl_every_step, b.fl_every_step, program.fl_every_step) &&
           take(both.prints_after_step, a.prints_after_step, b.prints_after_step,
                program.prints_after_step) &&
           take(both.ends_when_stalled, a.ends_when_stalled, b.ends_when_stalled,
                program.ends_when_stalled) &&
           take(both.wortel_of_bracket, a.wortel_of_bracket, b.wortel_of_bracket,
                program.wortel_of_bracket) &&
           take(both.half_width, a.half_width, b.half_width, program.half_width);
}

}  // namespace wortel::grade
