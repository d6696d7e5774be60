// Square root by bisection on f(x) = x*x - wortelsq, every quantity held in a float.
//
// Numerics: each right-hand side is evaluated in double on operands widened exactly from
// float, each operation rounded to the nearest double, and the result is rounded to float
// once, to nearest with ties to even, when it is stored. The bracket width and the sign
// product are only compared, never stored, so they stay doubles. The square of a float is
// exact in a double, so f is the exact square minus wortelsq, rounded once in double and
// once more to float. Rounding every intermediate to float instead changes the digits for
// some inputs (547 is one), and so would a compiler that keeps x87 extended precision or
// that reassociates: the build forbids -ffast-math and turns contraction off.
#pragma once

#if defined(__FAST_MATH__)
#error "wortel's digits depend on IEEE arithmetic: do not build it with -ffast-math"
#endif

namespace wortel {

// Exact widening and the one rounding per assignment, spelled out so that no compiler
// setting can move either of them. Always inlined, even unoptimised: the verifier compiles
// this header once per instruction set, and no copy made for one may be linked in for all.
[[gnu::always_inline]] constexpr double wide(float value) { return static_cast<double>(value); }
[[gnu::always_inline]] constexpr float narrow(double value) { return static_cast<float>(value); }
// a where the condition holds, else b: a choice of value rather than of branch.
[[gnu::always_inline]] constexpr float pick(bool condition, float a, float b) {
    return condition ? a : b;
}

// Stop once the bracket is at most this wide: 0.0001 as the nearest float.
inline constexpr float eps = 0.0001f;

// The state of one bisection: the bracket [xl, xr] around the root of wortelsq.
//
// For a finite wortelsq above 0 the bracket keeps f(xl) < 0 <= f(xr); each step moves
// exactly one end onto the midpoint. Every input of 1 or below starts from [0, 1].
//
// The program's bisection is Bisection, below: Float is float and Count is int. The verifier
// runs the same steps side by side on vector lanes, with vectors for Float and Count and
// overloads of wide, narrow and pick that work lane by lane; a Mask is then one truth per lane.
template <typename Float, typename Count>
class BasicBisection {
public:
    using Mask = decltype(Float{} == Float{});

    explicit BasicBisection(const Float& wortelsq)
        : wortelsq_(wortelsq), xr_(pick(wortelsq < 1.0f, 1.0f, wortelsq)) {}

    // True while another step is due. A NaN width (NaN input, or the infinite bracket
    // after the one step of +infinity) compares false and ends the loop. Above 1048576
    // the root lies where neighbouring floats are more than eps apart, so the width can
    // never reach eps: there the loop ends after the step that could not move an end.
    Mask narrowing() const { return !stalled_ && wide(xr_) - wide(xl_) > wide(eps); }

    void step() {
        xm_ = narrow((wide(xl_) + wide(xr_)) / 2.0);
        fl_ = narrow((wide(xl_) * wide(xl_)) - wide(wortelsq_));
        fm_ = narrow((wide(xm_) * wide(xm_)) - wide(wortelsq_));
        // A zero product (xm is the exact root) keeps the root at the right end; a NaN
        // product compares false and moves the left end.
        const Mask moves_right = wide(fl_) * wide(fm_) <= 0.0;
        // Once the ends are neighbouring floats the rounded midpoint is one of them.
        stalled_ = pick(moves_right, xr_, xl_) == xm_;
        xr_ = pick(moves_right, xm_, xr_);
        xl_ = pick(moves_right, xl_, xm_);
        ++steps_;
    }

    // Steps where `moving` holds and leaves the rest as it is: bisections side by side on
    // vector lanes end at different steps, and a lane that has ended must stay as it ended.
    void step(Mask moving) {
        BasicBisection stepped = *this;
        stepped.step();
        xl_ = pick(moving, stepped.xl_, xl_);
        xr_ = pick(moving, stepped.xr_, xr_);
        xm_ = pick(moving, stepped.xm_, xm_);
        fl_ = pick(moving, stepped.fl_, fl_);
        fm_ = pick(moving, stepped.fm_, fm_);
        steps_ = pick(moving, stepped.steps_, steps_);
        stalled_ = pick(moving, stepped.stalled_, stalled_);
    }

    // By value: a float and an int travel in registers, and a copy cannot outlive its
    // bracket (cppcheck would have every instantiation return a reference).
    // cppcheck-suppress-begin returnByReference
    Float xl() const { return xl_; }
    Float xr() const { return xr_; }
    // The midpoint of the last step, and f there: the end that moved went to xm. f at the
    // left end as that step found it (before it moved), whose sign against f(xm) chose the end.
    Float xm() const { return xm_; }
    Float fl() const { return fl_; }
    Float fm() const { return fm_; }
    Count steps() const { return steps_; }
    // cppcheck-suppress-end returnByReference
    // True when the loop ended because the bracket could no longer narrow: only above
    // 1048576. Not for +infinity, whose one step moves xl onto the infinite midpoint: its
    // loop ends on the NaN width that follows.
    Mask stalled() const { return stalled_; }

    // The midpoint of the bracket, and half its width as its uncertainty.
    Float wortel() const { return narrow((wide(xr_) + wide(xl_)) / 2.0); }
    Float onzekerheid() const { return narrow((wide(xr_) - wide(xl_)) / 2.0); }

private:
    Float wortelsq_;
    Float xl_{};  // 0
    Float xr_;
    Float xm_{};
    Float fl_{};
    Float fm_{};
    Count steps_{};
    Mask stalled_{};
};

using Bisection = BasicBisection<float, int>;

// Runs the bisection to its end and calls on_step(bisection) after every step, with the
// bracket as that step left it. Pass a no-op to run it silently; it inlines away. on_step is
// called many times, so it is not forwarded but taken as a const reference.
template <typename OnStep>
Bisection bisect(float wortelsq, const OnStep& on_step) {
    Bisection bisection(wortelsq);
    while (bisection.narrowing()) {
        bisection.step();
        on_step(static_cast<const Bisection&>(bisection));
    }
    return bisection;
}

// A step callback that does nothing.
inline void silently(const Bisection& /*bisection*/) {}

}  // namespace wortel
