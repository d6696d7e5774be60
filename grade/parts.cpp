#include "parts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>

#include "catalogue.hpp"

namespace wortel::grade {
namespace {

static_assert(part_names.size() == loop_parts, "a part of the loop the reading has no place for");

constexpr double infinity = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------------------
// Numbers as printed.
// ---------------------------------------------------------------------------------------

// Python's repr of a double: the shortest digits that read back as it, in fixed notation from
// 1e-4 up to 1e16 (with ".0" for an integer), else as 1e-05 or 1.5e+16.
std::string python_repr(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The fewest significant digits that read back as the value (every C library's printf
    // rounds correctly; std::to_chars of a double is not in every one this is built with).
    std::array<char, 40> text{};
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text.data(), text.size(), "%.*e", digits - 1, value);
        if (std::strtod(text.data(), nullptr) == value) break;
    }
    const std::string scientific(text.data());  // -1.2345e+02
    const std::size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.') digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < 16) {
        if (exponent < 0) {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0') + ".0";
            } else {
                out += digits.substr(0, whole) + "." + digits.substr(whole);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    std::array<char, 16> power{};
    std::snprintf(power.data(), power.size(), "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    return out + power.data();
}

double parsed(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Whether `value` prints as `text`: a quick look at the difference first, for speed (every
// printed number is within a unit of its last digit of the value it stands for).
bool prints_as(double value, const std::string& text, double text_value, Format format) {
    if (std::isfinite(value) && std::isfinite(text_value)) {
        const double scale = std::max(std::fabs(value), std::fabs(text_value));
        const double unit = format.conversion == 'f' ? std::pow(10.0, -format.precision) : 0.0;
        if (std::fabs(value - text_value) > unit + (scale * 1e-3)) return false;
    }
    return formatted(value, format) == text;
}

// The formats that print a number as `text`, of those learners use, the likeliest first.
std::vector<Format> formats_printing(const std::string& text) {
    const double value = parsed(text);
    std::vector<Format> candidates = {{'f', 6}, {'g', 6}, {'r', 0}, {'e', 6}};
    const std::size_t point = text.find('.');
    const std::size_t e = text.find_first_of("eE");
    const std::size_t end = e == std::string::npos ? text.size() : e;
    const int decimals =
        point == std::string::npos || point > end ? 0 : static_cast<int>(end - point - 1);
    candidates.push_back({e == std::string::npos ? 'f' : 'e', decimals});
    int significant = 0;
    bool leading = true;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') continue;
        if (leading && text[i] == '0') continue;
        leading = false;
        ++significant;
    }
    candidates.push_back({'g', std::max(significant, 1)});
    std::vector<Format> printing;
    for (const Format& f : candidates)
        if (std::find(printing.begin(), printing.end(), f) == printing.end() &&
            formatted(value, f) == text)
            // cppcheck-suppress useStlAlgorithm ; each format once: the test reads what is kept
            printing.push_back(f);
    return printing;
}

// The one format that prints every number of a kind of line, the likeliest first; %f when the
// numbers say nothing (inf, nan) or none fits them all.
Format format_of(const std::vector<const std::string*>& numbers) {
    std::optional<std::vector<Format>> common;
    for (const std::string* text : numbers) {
        const double value = parsed(*text);
        if (!std::isfinite(value)) continue;
        const std::vector<Format> printing = formats_printing(*text);
        if (!common) {
            common = printing;
            continue;
        }
        common->erase(std::remove_if(common->begin(), common->end(),
                                     [&](const Format& f) {
                                         return std::find(printing.begin(), printing.end(), f) ==
                                                printing.end();
                                     }),
                      common->end());
    }
    if (!common || common->empty()) return {};
    return common->front();
}

// The ids of an alternative: one mistake, or two of the same part joined by "+".
std::vector<std::string> ids_of(const std::string& fit) {
    const std::size_t plus = fit.find('+');
    if (plus == std::string::npos) return {fit};
    return {fit.substr(0, plus), fit.substr(plus + 1)};
}

// ---------------------------------------------------------------------------------------
// Sentences.
// ---------------------------------------------------------------------------------------

std::string number(double value) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.9g", value);
    return text.data();
}

std::string bracket(Bracket b) { return "[" + shown(b.xl) + ", " + shown(b.xr) + "]"; }

std::string step_text(Language language, int step) {
    return tr(language, "step ", "stap ") + std::to_string(step);
}

// ---------------------------------------------------------------------------------------
// The learner's run, as numbers.
// ---------------------------------------------------------------------------------------

// The two numbers of a line, as printed and as read.
struct Printed2 {
    std::array<std::string, 2> text;
    std::array<double, 2> value{};
    int line = 0;
};

struct Run {
    const Typed* typed = nullptr;
    Language language = Language::en;
    RunEnd end;
    Format equation_format, trace_format, result_format;
    std::vector<Printed2> trace;  // the judged trace lines
    std::vector<Printed2> all_trace;
    bool has_result = false;
    Printed2 result;
    bool has_equation = false;
    std::string wortelsq;
};

// A step of the learner's loop, replayed from the learner's own bracket before it.
struct Step {
    enum class Seen : std::uint8_t {
        rule,            // the midpoint, and the end the program's sign test moves
        other_end,       // the midpoint, but the other end
        other_midpoint,  // one end kept, the other moved somewhere else than the midpoint
        repeated,        // the line before, again
        jump,            // not one step from the line before
    };
    Bracket before;
    Bracket after;
    double xm = 0.0;
    double fl = 0.0;
    double fm = 0.0;
    bool decided = false;  // whether the line shows which end moved
    bool moved_right = false;
    bool stalled = false;  // the midpoint was on an end already: no narrower bracket
    Seen seen = Seen::rule;
    int line = 0;
    bool judged = true;  // above 1048576, the steps after the lines judged are the ending's
};

struct Replay {
    Loop loop;  // the program's loop in the learner's arithmetic
    Loop::Trace mapping = Loop::Trace::after_step;
    double wortelsq = 0.0;
    Bracket start;
    bool start_printed = false;  // the mapping prints the start (before_step, start_too)
    std::vector<Step> steps;
    Bracket last;  // the bracket the loop ended with
    int unexplained = 0;
};

bool bracket_prints(const Run& run, Bracket b, const Printed2& p) {
    return prints_as(b.xl, p.text[0], p.value[0], run.trace_format) &&
           prints_as(b.xr, p.text[1], p.value[1], run.trace_format);
}

// The printed brackets as the mapping has the trace show them: the bracket, xl first.
Printed2 as_bracket(const Printed2& p, Loop::Trace mapping) {
    if (mapping != Loop::Trace::ends_swapped) return p;
    Printed2 out = p;
    std::swap(out.text[0], out.text[1]);
    std::swap(out.value[0], out.value[1]);
    return out;
}

const std::vector<const Mistake*>& part_mistakes(Part part);

// The sign tests that every step seen so far fits, the program's first: where a line cannot
// show which end moved (both print alike), the learner's loop is taken to decide as they do.
class Decisions {
public:
    Decisions(const Loop& loop, double w, double fl_once) : w_(w), fl_once_(fl_once) {
        candidates_.push_back(loop);
        const std::vector<const Mistake*>& mistakes = part_mistakes(Part::decision);
        std::transform(mistakes.begin(), mistakes.end(), std::back_inserter(candidates_),
                       [&](const Mistake* m) { return with_part(loop, Part::decision, m->loop); });
    }
    bool guess(Bracket before, double xm, double fl) const {
        return moves(candidates_.front(), before, xm, fl);
    }
    void seen(Bracket before, double xm, double fl, bool moved_right) {
        std::vector<Loop> kept;
        std::copy_if(candidates_.begin(), candidates_.end(), std::back_inserter(kept),
                     [&](const Loop& c) { return moves(c, before, xm, fl) == moved_right; });
        if (!kept.empty()) candidates_ = kept;
    }

private:
    bool moves(const Loop& c, Bracket before, double xm, double fl) const {
        return moves_right(c, before, xm, c.fl_every_step ? fl : fl_once_, w_);
    }
    std::vector<Loop> candidates_;
    double w_;
    double fl_once_;
};

// A step from `before`, as the loop computes it: its midpoint and f at both.
Step step_from(const Loop& loop, double w, Bracket before) {
    Step s;
    s.before = before;
    s.xm = midpoint_of(loop, before);
    s.fl = f_of(loop, before.xl, w);
    s.fm = f_of(loop, s.xm, w);
    s.stalled = s.xm == before.xl || s.xm == before.xr;
    return s;
}

Bracket moved(Bracket before, double xm, bool right) {
    return right ? Bracket{before.xl, xm} : Bracket{xm, before.xr};
}

bool rule_moves_right(const Loop& loop, double w, const Step& s) {
    return moves_right(loop, s.before, s.xm, s.fl, w);
}

// A line that shows the bracket of the line before again: a midpoint of another form that
// fell on an end (a stall of the learner's own loop), or a line printed twice.
void same_bracket_again(const Loop& loop, double w, Step& s) {
    s.after = s.before;
    Loop other = loop;
    for (const Loop::Midpoint form : {Loop::Midpoint::offset, Loop::Midpoint::precedence}) {
        other.midpoint = form;
        const double candidate = midpoint_of(other, s.before);
        if (candidate != s.before.xl && candidate != s.before.xr) continue;
        s.seen = Step::Seen::other_midpoint;
        s.decided = true;
        s.moved_right = candidate == s.before.xr;
        s.xm = candidate;
        s.fm = f_of(loop, s.xm, w);
        s.stalled = true;
        return;
    }
    s.seen = Step::Seen::repeated;
}

// One end kept, the other moved elsewhere than the midpoint: to the learner's own midpoint,
// of another form where one prints as it. The decision is still seen.
void other_midpoint(const Run& run, const Loop& loop, double w, const Printed2& p, bool kept_left,
                    Step& s) {
    s.seen = Step::Seen::other_midpoint;
    s.decided = true;
    s.moved_right = kept_left;
    const std::size_t end = kept_left ? 1 : 0;
    s.xm = held(loop, p.value[end]);
    Loop other = loop;
    for (const Loop::Midpoint form :
         {Loop::Midpoint::sum, Loop::Midpoint::offset, Loop::Midpoint::precedence}) {
        other.midpoint = form;
        const double candidate = midpoint_of(other, s.before);
        if (prints_as(candidate, p.text[end], p.value[end], run.trace_format)) {
            s.xm = candidate;
            break;
        }
    }
    s.fm = f_of(loop, s.xm, w);
    s.after = moved(s.before, s.xm, s.moved_right);
}

// One step from `before` to the learner's line `p`.
Step replay_step(const Run& run, const Loop& loop, double w, Bracket before, const Printed2& p,
                 Decisions& decisions) {
    Step s = step_from(loop, w, before);
    s.line = p.line;
    const bool rule_right = rule_moves_right(loop, w, s);
    const bool shows_right = bracket_prints(run, moved(before, s.xm, true), p);
    const bool shows_left = bracket_prints(run, moved(before, s.xm, false), p);
    if (shows_right || shows_left) {
        s.decided = shows_right != shows_left;
        s.moved_right = s.decided ? shows_right : decisions.guess(before, s.xm, s.fl);
        if (s.decided) decisions.seen(before, s.xm, s.fl, s.moved_right);
        s.after = moved(before, s.xm, s.moved_right);
        s.seen = s.moved_right == rule_right ? Step::Seen::rule : Step::Seen::other_end;
        return s;
    }
    const bool kept_left = prints_as(before.xl, p.text[0], p.value[0], run.trace_format);
    const bool kept_right = prints_as(before.xr, p.text[1], p.value[1], run.trace_format);
    s.stalled = false;
    if (kept_left && kept_right) {
        same_bracket_again(loop, w, s);
    } else if (kept_left || kept_right) {
        other_midpoint(run, loop, w, p, kept_left, s);
    } else {
        s.seen = Step::Seen::jump;
        s.after = {held(loop, p.value[0]), held(loop, p.value[1])};
    }
    return s;
}

// The catalogue's mistakes of a part, in its order.
std::vector<const Mistake*> mistakes_of_part(Part part) {
    std::vector<const Mistake*> out;
    for (const Mistake& m : catalogue())
        if (part_of(m.loop) == part && !same_part(m.loop, part)) out.push_back(&m);
    return out;
}

const std::vector<const Mistake*>& part_mistakes(Part part) {
    static const std::array<std::vector<const Mistake*>, part_names.size()> all = [] {
        std::array<std::vector<const Mistake*>, part_names.size()> by_part;
        for (std::size_t p = 0; p < part_names.size(); ++p)
            by_part[p] = mistakes_of_part(static_cast<Part>(p));
        return by_part;
    }();
    return all[static_cast<std::size_t>(part)];
}

// Whether one step from `start` prints the learner's first line.
bool one_step_to(const Run& run, const Loop& loop, Bracket start, const Printed2& p) {
    const double xm = midpoint_of(loop, start);
    return bracket_prints(run, {start.xl, xm}, p) || bracket_prints(run, {xm, start.xr}, p);
}

// The first of the catalogue's starts (the program's first) for which `shows(start)` holds.
template <typename Shows>
std::optional<Bracket> start_showing(const Loop& loop, double w, const Shows& shows) {
    if (shows(start_of(loop, w))) return start_of(loop, w);
    for (const Mistake* m : part_mistakes(Part::start)) {
        const Bracket start = start_of(with_part(loop, Part::start, m->loop), w);
        if (shows(start)) return start;
    }
    return std::nullopt;
}

// How many of the result's two numbers the loop's result rule gives from `start`.
int result_shows(const Run& run, const Loop& loop, Bracket start) {
    const int wortel = prints_as(wortel_of(loop, start, start.xl, 0.0), run.result.text[0],
                                 run.result.value[0], run.result_format)
                           ? 1
                           : 0;
    const int onzekerheid = prints_as(onzekerheid_of(loop, start, start.xl, 0.0),
                                      run.result.text[1], run.result.value[1], run.result_format)
                                ? 1
                                : 0;
    return wortel + onzekerheid;
}

// No step: the start is the bracket whose midpoint and half width the result shows (or one of
// them, where the other is a slip of its own), of the catalogue's or else any where the loop
// takes no step.
Bracket start_of_result(const Run& run, const Loop& loop, double w) {
    // A loop that stops at a root collapses onto the program's first midpoint: no width left,
    // and the root (or f there) for the result.
    const Bracket program = start_of(loop, w);
    const double root = midpoint_of(loop, program);
    const bool at_root = f_of(loop, root, w) == 0.0 && run.result.value[1] == 0.0;
    const bool root_shown =
        prints_as(root, run.result.text[0], run.result.value[0], run.result_format) ||
        prints_as(0.0, run.result.text[0], run.result.value[0], run.result_format);
    if (at_root && root_shown) return program;
    for (const int wanted : {2, 1}) {
        const std::optional<Bracket> start =
            start_showing(loop, w, [&](Bracket b) { return result_shows(run, loop, b) >= wanted; });
        if (start) return *start;
    }
    const double mid = run.result.value[0];
    const double half = run.result.value[1];
    const Bracket other = {held(loop, mid - half), held(loop, mid + half)};
    if (std::isfinite(mid) && std::isfinite(half) && result_shows(run, loop, other) == 2 &&
        !goes_on(loop, other, 0, 0.0, w))
        return other;
    return start_of(loop, w);
}

// The start the first line is one step from: the catalogue's, or else the one it halves.
Bracket start_before(const Run& run, const Loop& loop, double w, const Printed2& first) {
    const std::optional<Bracket> start =
        start_showing(loop, w, [&](Bracket b) { return one_step_to(run, loop, b, first); });
    if (start) return *start;
    const Bracket program = start_of(loop, w);
    const bool xl_kept = prints_as(program.xl, first.text[0], first.value[0], run.trace_format);
    return xl_kept ? Bracket{program.xl, held(loop, (2 * first.value[1]) - program.xl)}
                   : Bracket{held(loop, (2 * first.value[0]) - first.value[1]), first.value[1]};
}

// The bracket before the first step, as the mapping of lines to brackets says where it shows.
Bracket start_of_lines(const Run& run, const Loop& loop, double w, Loop::Trace mapping,
                       const std::vector<Printed2>& lines) {
    const Bracket program = start_of(loop, w);
    if (lines.empty()) return run.has_result ? start_of_result(run, loop, w) : program;
    const Printed2& first = lines.front();
    switch (mapping) {
        case Loop::Trace::before_step:
        case Loop::Trace::start_too:
            // The first line is the start itself: the program's where it prints as that.
            if (bracket_prints(run, program, first)) return program;
            return {held(loop, first.value[0]), held(loop, first.value[1])};
        case Loop::Trace::midpoint_twice: {
            // The first line is the first midpoint: of the program's start, or another's.
            const std::optional<Bracket> start = start_showing(loop, w, [&](Bracket b) {
                return prints_as(midpoint_of(loop, b), first.text[0], first.value[0],
                                 run.trace_format);
            });
            return start.value_or(program);
        }
        case Loop::Trace::after_step:
        case Loop::Trace::ends_swapped:
            break;
    }
    return start_before(run, loop, w, first);
}

// A step of a trace that shows xm twice: the next line's midpoint says which end moved, and
// for the last line the result.
Step midpoint_step(const Run& run, const Loop& loop, double w, Bracket at,
                   const std::vector<Printed2>& lines, std::size_t i) {
    // The midpoint shown: the sum's, or another form's.
    const auto shown_as = [&](const Step& step) {
        return prints_as(step.xm, lines[i].text[0], lines[i].value[0], run.trace_format) &&
               prints_as(step.xm, lines[i].text[1], lines[i].value[1], run.trace_format);
    };
    Step s = step_from(loop, w, at);
    bool other_form = false;
    Loop form = loop;
    for (const Loop::Midpoint midpoint : {Loop::Midpoint::offset, Loop::Midpoint::precedence}) {
        if (shown_as(s)) break;
        form.midpoint = midpoint;
        const Step other = step_from(form, w, at);
        if (shown_as(other)) s = other, other_form = true;
    }
    s.line = lines[i].line;
    const bool rule_right = rule_moves_right(loop, w, s);
    s.moved_right = rule_right;
    const bool shows = shown_as(s);
    const Bracket right = moved(at, s.xm, true);
    const Bracket left = moved(at, s.xm, false);
    std::optional<bool> goes_right;
    if (shows && i + 1 < lines.size()) {
        const Printed2& next = lines[i + 1];
        const bool next_right =
            prints_as(midpoint_of(loop, right), next.text[0], next.value[0], run.trace_format);
        const bool next_left =
            prints_as(midpoint_of(loop, left), next.text[0], next.value[0], run.trace_format);
        if (next_right != next_left) goes_right = next_right;
    } else if (shows && run.has_result) {
        const auto gives = [&](Bracket b) {
            return prints_as(onzekerheid_of(loop, b, s.xm, s.fm), run.result.text[1],
                             run.result.value[1], run.result_format) &&
                   prints_as(wortel_of(loop, b, s.xm, s.fm), run.result.text[0],
                             run.result.value[0], run.result_format);
        };
        if (gives(right) != gives(left)) goes_right = gives(right);
    }
    s.decided = goes_right.has_value();
    s.moved_right = goes_right.value_or(rule_right);
    if (!shows) {
        s.seen = Step::Seen::jump;
    } else if (other_form) {
        s.seen = Step::Seen::other_midpoint;
        s.decided = true;
    } else {
        s.seen = s.moved_right == rule_right ? Step::Seen::rule : Step::Seen::other_end;
    }
    s.after = moved(at, s.xm, s.moved_right);
    return s;
}

// The last step of a trace printed before each step, which no line shows: from the last line,
// with the decision the learner's loop made there, and the midpoint of the form (the sum's, or
// one that falls on an end) whose bracket gives the result printed.
Step unprinted_step(const Run& run, const Loop& loop, double w, Bracket at,
                    const Decisions& decisions) {
    Step chosen;
    Loop form = loop;
    for (const Loop::Midpoint midpoint :
         {Loop::Midpoint::sum, Loop::Midpoint::offset, Loop::Midpoint::precedence}) {
        form.midpoint = midpoint;
        Step s = step_from(form, w, at);
        s.moved_right = decisions.guess(at, s.xm, s.fl);
        s.after = moved(at, s.xm, s.moved_right);
        s.line = 0;  // not printed
        if (midpoint == Loop::Midpoint::sum) chosen = s;
        if (!run.has_result || result_shows(run, loop, s.after) != 2) continue;
        if (midpoint != Loop::Midpoint::sum) {
            // Its midpoint is seen by the result alone: the end it moved stayed where it was.
            s.seen = Step::Seen::other_midpoint;
            s.decided = true;
        }
        return s;
    }
    return chosen;
}

// The replay of the learner's trace under an arithmetic and a mapping of lines to brackets.
Replay replay(const Run& run, const Loop& loop, Loop::Trace mapping) {
    Replay r;
    r.loop = loop;
    r.mapping = mapping;
    r.wortelsq = number_of(loop, *run.typed);
    const double w = r.wortelsq;
    // Every trace line, those after the lines judged too: the bracket the loop ended with is
    // known exactly only by following each step to it.
    std::vector<Printed2> lines;
    std::transform(run.all_trace.begin(), run.all_trace.end(), std::back_inserter(lines),
                   [mapping](const Printed2& p) { return as_bracket(p, mapping); });
    r.start_printed = mapping == Loop::Trace::before_step || mapping == Loop::Trace::start_too;
    r.start = start_of_lines(run, loop, w, mapping, lines);
    Bracket at = r.start;
    Decisions decisions(loop, w, f_of(loop, r.start.xl, w));
    for (std::size_t i = r.start_printed ? 1 : 0; i < lines.size(); ++i) {
        Step s = mapping == Loop::Trace::midpoint_twice
                     ? midpoint_step(run, loop, w, at, lines, i)
                     : replay_step(run, loop, w, at, lines[i], decisions);
        s.judged = i < run.trace.size();
        const bool odd = s.seen == Step::Seen::other_midpoint || s.seen == Step::Seen::repeated ||
                         s.seen == Step::Seen::jump;
        if (s.judged && odd) ++r.unexplained;
        r.steps.push_back(s);
        at = s.after;
    }
    r.last = at;
    if (mapping == Loop::Trace::before_step && !lines.empty() && !run.end.cut) {
        r.steps.push_back(unprinted_step(run, loop, w, at, decisions));
        r.last = r.steps.back().after;
    }
    return r;
}

// ---------------------------------------------------------------------------------------
// Each part, read from a replay.
// ---------------------------------------------------------------------------------------

// The ids of the alternatives that fit, the program's first: `fits(loop)` says whether a loop
// with that part fits.
template <typename Fits>
std::vector<std::string> fitting(const Loop& base, Part part, const Fits& fits) {
    std::vector<std::string> ids;
    if (fits(base)) ids.emplace_back("program");
    for (const Mistake* m : part_mistakes(part))
        if (fits(with_part(base, part, m->loop))) ids.emplace_back(m->id);
    return ids;
}

template <typename Fits>
std::vector<std::string> fitting(const Replay& r, Part part, const Fits& fits) {
    return fitting(r.loop, part, fits);
}

bool has_program(const PartRead& read) {
    return std::find(read.fits.begin(), read.fits.end(), "program") != read.fits.end();
}

void set_differs(PartRead& read, int step, std::string detail) {
    read.differs = !has_program(read);
    if (read.differs) {
        read.step = step;
        read.detail = std::move(detail);
    }
}

PartRead read_start(const Run& run, const Replay& r) {
    PartRead read;
    if (run.trace.empty() && run.has_result && !run.end.cut) {
        // No step: the start the result shows, if it is one where the loop takes none.
        read.read = true;
        read.fits = fitting(r, Part::start, [&](const Loop& loop) {
            const Bracket start = start_of(loop, r.wortelsq);
            return start.xl == r.start.xl && start.xr == r.start.xr;
        });
        set_differs(
            read, 1,
            tr(run.language, "no step: the result is that of the bracket ",
               "geen stap: de uitkomst is die van het interval ") +
                bracket(r.start) +
                tr(run.language, "; the program starts at ", "; het programma begint bij ") +
                bracket(start_of(r.loop, r.wortelsq)));
        return read;
    }
    if (r.steps.empty() || r.start_printed) {
        // No step to be one step from, or the trace prints the start itself.
        if (r.start_printed && !run.trace.empty()) {
            read.read = true;
            const Bracket start = r.start;
            const Printed2& p = run.trace.front();
            read.fits = fitting(r, Part::start, [&](const Loop& loop) {
                return bracket_prints(run, start_of(loop, r.wortelsq), as_bracket(p, r.mapping));
            });
            set_differs(
                read, 1,
                tr(run.language, "the bracket before step 1 is ", "het interval voor stap 1 is ") +
                    bracket(start) +
                    tr(run.language, "; the program's is ", "; dat van het programma is ") +
                    bracket(start_of(r.loop, r.wortelsq)));
        }
        return read;
    }
    read.read = true;
    const Printed2 first = as_bracket(run.trace.front(), r.mapping);
    read.fits = fitting(r, Part::start, [&](const Loop& loop) {
        const Bracket start = start_of(loop, r.wortelsq);
        if (r.mapping == Loop::Trace::midpoint_twice) {
            const double xm = midpoint_of(r.loop, start);
            return prints_as(xm, first.text[0], first.value[0], run.trace_format) &&
                   prints_as(xm, first.text[1], first.value[1], run.trace_format);
        }
        return one_step_to(run, r.loop, start, first);
    });
    const Bracket program = start_of(r.loop, r.wortelsq);
    set_differs(read, 1,
                step_text(run.language, 1) + tr(run.language, " gives ", " geeft ") +
                    bracket(r.steps.front().after) +
                    tr(run.language, ", one step from ", ", een stap vanaf ") + bracket(r.start) +
                    tr(run.language, "; the program starts at ", "; het programma begint bij ") +
                    bracket(program));
    return read;
}

// The sign test's words, as the program writes it or a learner might: "fl·fm = P <= 0".
std::string decision_sentence(const Run& run, const Replay& r, const Step& s) {
    const Language l = run.language;
    const bool right = moves_right(r.loop, s.before, s.xm, s.fl, r.wortelsq);
    const double product = s.fl * s.fm;
    std::string test = "fl\u00b7fm = " + number(product) + (right ? " <= 0" : " > 0");
    if (std::isnan(product)) test = "fl\u00b7fm = nan";
    const Bracket rule = right ? Bracket{s.before.xl, s.xm} : Bracket{s.xm, s.before.xr};
    const Bracket yours = s.moved_right ? Bracket{s.before.xl, s.xm} : Bracket{s.xm, s.before.xr};
    return step_text(l, static_cast<int>(&s - r.steps.data()) + 1) + tr(l, ": from ", ": vanaf ") +
           bracket(s.before) + ", xm = " + shown(s.xm) + ", f(xl) = " + number(s.fl) +
           tr(l, " and f(xm) = ", " en f(xm) = ") + number(s.fm) + tr(l, ", so ", ", dus ") + test +
           (right ? tr(l, " moves xr: ", " verplaatst xr: ")
                  : tr(l, " moves xl: ", " verplaatst xl: ")) +
           bracket(rule) +
           (s.moved_right ? tr(l, "; yours moved xr: ", "; het jouwe verplaatste xr: ")
                          : tr(l, "; yours moved xl: ", "; het jouwe verplaatste xl: ")) +
           bracket(yours);
}

PartRead read_decision(const Run& run, const Replay& r) {
    PartRead read;
    std::vector<const Step*> decided;
    for (const Step& s : r.steps)
        if (s.decided && s.line != 0 && s.judged) decided.push_back(&s);
    if (decided.empty()) return read;
    read.read = true;
    const double fl_once = f_of(r.loop, r.start.xl, r.wortelsq);
    read.fits = fitting(r, Part::decision, [&](const Loop& loop) {
        return std::all_of(decided.begin(), decided.end(), [&](const Step* s) {
            const double fl = loop.fl_every_step ? s->fl : fl_once;
            return moves_right(loop, s->before, s->xm, fl, r.wortelsq) == s->moved_right;
        });
    });
    if (has_program(read)) return read;
    const auto wrong = [&](const Step* s) {
        return moves_right(r.loop, s->before, s->xm, s->fl, r.wortelsq) != s->moved_right;
    };
    const auto first = std::find_if(decided.begin(), decided.end(), wrong);
    const std::size_t count =
        static_cast<std::size_t>(std::count_if(decided.begin(), decided.end(), wrong));
    const bool at_roots = std::all_of(decided.begin(), decided.end(),
                                      [&](const Step* s) { return !wrong(s) || s->fm == 0.0; });
    const Language l = run.language;
    std::string when;
    if (count == decided.size()) {
        when = tr(l, "the other end moves at every step", "het andere eind schuift bij elke stap");
    } else if (at_roots) {
        when =
            tr(l, "the other end moves where f(xm) = 0", "het andere eind schuift waar f(xm) = 0");
    } else {
        when = tr(l, "the other end moves at ", "het andere eind schuift bij ") +
               std::to_string(count) + tr(l, " of ", " van de ") + std::to_string(decided.size()) +
               tr(l, " steps", " stappen");
    }
    set_differs(read, static_cast<int>(*first - r.steps.data()) + 1,
                decision_sentence(run, r, **first) + " (" + when + ")");
    return read;
}

PartRead read_midpoint(const Run& run, const Replay& r, PartRead& arithmetic) {
    PartRead read;
    std::vector<std::size_t> stepped;  // the steps judged, by their place in r.steps
    for (std::size_t i = 0; i < r.steps.size(); ++i) {
        const Step& s = r.steps[i];
        const bool seen = s.line != 0 || s.seen == Step::Seen::other_midpoint;
        if (s.decided && seen && s.judged) stepped.push_back(i);
    }
    if (stepped.empty()) return read;
    read.read = true;
    read.fits = fitting(r, Part::midpoint, [&](const Loop& loop) {
        return std::all_of(stepped.begin(), stepped.end(), [&](std::size_t i) {
            const Step& s = r.steps[i];
            return s.seen != Step::Seen::other_midpoint || midpoint_of(loop, s.before) == s.xm;
        });
    });
    if (has_program(read)) return read;
    const std::size_t at = *std::find_if(stepped.begin(), stepped.end(), [&r](std::size_t i) {
        return r.steps[i].seen == Step::Seen::other_midpoint;
    });
    const Step& s = r.steps[at];
    const int step = static_cast<int>(at) + 1;
    const double program = midpoint_of(r.loop, s.before);
    const Language l = run.language;
    const std::string where =
        step_text(l, step) + tr(l, ": the midpoint of ", ": het midden van ") + bracket(s.before) +
        tr(l, " rounded once to float is ", " eenmaal naar float afgerond is ") + shown(program) +
        tr(l, "; the end that moved went to ", "; het eind dat schoof ging naar ") + shown(s.xm);
    // A few units in the last place: the arithmetic, not the formula.
    const double close = std::fabs(program) * 1e-6;
    const bool last_digits = std::fabs(program - s.xm) <= close;
    if (last_digits && read.fits.empty()) {
        read.fits = {"program"};
        read.differs = false;
        if (!arithmetic.differs) {
            arithmetic.differs = true;
            arithmetic.fits.clear();
            arithmetic.step = step;
            arithmetic.detail =
                where +
                tr(l, ": the last digits differ (neither float nor double arithmetic)",
                   ": de laatste cijfers verschillen (geen float- en geen double-rekenwerk)");
        }
        return read;
    }
    set_differs(read, step, where);
    return read;
}

// ---------------------------------------------------------------------------------------
// The stop.
// ---------------------------------------------------------------------------------------

// The states after each step: 0 is the start, k the bracket after step k (printed or not).
struct States {
    std::vector<Bracket> bracket;
    std::vector<double> fm;  // fm[k]: f at step k's midpoint (fm[0] unused)
    std::vector<bool> stalled;
};

States states_of(const Replay& r) {
    States s;
    s.bracket.push_back(r.start);
    s.fm.push_back(0.0);
    s.stalled.push_back(false);
    for (const Step& step : r.steps) {
        s.bracket.push_back(step.after);
        s.fm.push_back(step.fm);
        s.stalled.push_back(step.stalled);
    }
    return s;
}

// Whether a loop with this stop ends right after step k (0: before the first step).
bool stops_after(const Loop& loop, const States& s, std::size_t k, double w) {
    if (k > 0 && loop.ends_when_stalled && s.stalled[k]) return true;
    if (k > 0 && loop.root == Loop::Root::after_step && s.fm[k] == 0.0) return true;
    if (loop.root == Loop::Root::collapses &&
        goes_on(loop, s.bracket[k], static_cast<int>(k), s.fm[k], w) &&
        f_of(loop, midpoint_of(loop, s.bracket[k]), w) == 0.0)
        return true;
    return !goes_on(loop, s.bracket[k], static_cast<int>(k), s.fm[k], w);
}

// The value of a form's test after step k.
double stop_measure(StopForm form, const Replay& r, const States& s, std::size_t k) {
    const Bracket b = s.bracket[k];
    switch (form) {
        case StopForm::width:
            return b.xr - b.xl;
        case StopForm::residual:
            return k == 0 ? infinity : std::fabs(s.fm[k]);
        case StopForm::residual_ahead:
            return std::fabs(f_of(r.loop, midpoint_of(r.loop, b), r.wortelsq));
        case StopForm::relative:
            return (b.xr - b.xl) / b.xr;
        case StopForm::count:
            return static_cast<double>(k);
    }
    return 0.0;
}

// The range of thresholds at which a test of `form` stops where the learner's loop stopped.
StopRange stop_range(StopForm form, const Replay& r, const States& s, bool ended) {
    const std::size_t n = s.bracket.size() - 1;
    StopRange range;
    if (form == StopForm::count) {
        range.low = static_cast<double>(n);
        range.high = ended ? static_cast<double>(n) + 1 : infinity;
        range.fits = true;
        return range;
    }
    // Goes on while measure > E: E below every measure before the end, at least the last.
    double below = infinity;
    for (std::size_t k = 0; k < n; ++k) below = std::min(below, stop_measure(form, r, s, k));
    range.high = below;
    range.low = ended ? stop_measure(form, r, s, n) : -infinity;
    range.fits = !std::isnan(range.low) && range.low < range.high;
    return range;
}

PartRead read_stop(const Run& run, const Replay& r, std::array<StopRange, stop_forms>& ranges,
                   bool& past_stall) {
    PartRead read;
    // Above 1048576 the ending is described, not judged, once the loop has reached the
    // bracket that cannot narrow: a loop that stopped before it stopped early.
    if (run.end.above &&
        (run.end.cut || run.all_trace.size() >= static_cast<std::size_t>(run.end.judged_steps)))
        return read;
    if (!run.has_result && !run.end.cut) return read;  // an output that stops by itself early
    read.read = true;
    const States s = states_of(r);
    const std::size_t n = s.bracket.size() - 1;
    const bool ended = !run.end.cut;
    for (std::size_t f = 0; f < stop_forms; ++f)
        ranges[f] = stop_range(static_cast<StopForm>(f), r, s, ended);
    const auto fits_stop = [&](const Loop& loop) {
        for (std::size_t k = 0; k < n; ++k)
            if (stops_after(loop, s, k, r.wortelsq)) return false;
        return !ended || stops_after(loop, s, n, r.wortelsq);
    };
    read.fits = fitting(r, Part::stop, fits_stop);
    // A loop that went on from a bracket that could not narrow has no rule for one.
    for (std::size_t k = 1; k < n; ++k)
        if (s.stalled[k]) past_stall = true;
    if (has_program(read)) return read;
    const Language l = run.language;
    std::size_t program_end = 0;
    while (program_end < n && !stops_after(r.loop, s, program_end, r.wortelsq)) ++program_end;
    const auto width = [&](std::size_t k) { return number(s.bracket[k].xr - s.bracket[k].xl); };
    std::string detail;
    int step = 0;
    if (program_end < n) {
        step = static_cast<int>(program_end) + 1;
        detail = tr(l, "the loop went on after step ", "de lus ging door na stap ") +
                 std::to_string(program_end) + tr(l, ", where the width ", ", waar de breedte ") +
                 width(program_end) + tr(l, " is at most eps = ", " hooguit eps = ") +
                 formatted(eps_of(r.loop), Format{'g', 6}) + tr(l, "", " is") +
                 (ended ? tr(l, ", and stopped after step ", ", en stopte na stap ") +
                              std::to_string(n) + tr(l, " (width ", " (breedte ") + width(n) + ")"
                        : tr(l, ", and did not stop", ", en stopte niet"));
    } else {
        step = static_cast<int>(n);
        detail = tr(l, "the loop stopped after step ", "de lus stopte na stap ") +
                 std::to_string(n) + tr(l, ", where the width ", ", waar de breedte ") + width(n) +
                 tr(l, " is still above eps = ", " nog boven eps = ") +
                 formatted(eps_of(r.loop), Format{'g', 6}) + tr(l, "", " ligt");
    }
    set_differs(read, std::max(step, 1), detail);
    return read;
}

// ---------------------------------------------------------------------------------------
// The result and its uncertainty.
// ---------------------------------------------------------------------------------------

bool collapses(const std::string& id) {
    const Mistake* m = mistake(id);
    return m != nullptr && m->loop.root == Loop::Root::collapses;
}

// The result and its uncertainty, from the bracket the loop ended with, in the loop as the
// learner's stop has it (onzekerheid = eps is the learner's own eps).
PartRead read_result(const Run& run, const Replay& r, Part part, bool collapsed, const Loop& base) {
    PartRead read;
    if (!run.has_result || run.end.cut) return read;
    read.read = true;
    const Printed2& printed = run.result;
    const std::size_t index = part == Part::result ? 0 : 1;
    Bracket last = r.last;
    double xm = r.steps.empty() ? r.start.xl : r.steps.back().xm;
    double fm = f_of(r.loop, xm, r.wortelsq);
    if (collapsed) {
        xm = midpoint_of(r.loop, last);
        fm = 0.0;
        last = {xm, xm};
    }
    const auto value = [&](const Loop& loop) {
        return part == Part::result ? wortel_of(loop, last, xm, fm)
                                    : onzekerheid_of(loop, last, xm, fm);
    };
    read.fits = fitting(base, part, [&](const Loop& loop) {
        return prints_as(value(loop), printed.text[index], printed.value[index], run.result_format);
    });
    if (has_program(read)) return read;
    const Language l = run.language;
    // What the printed number is, where it is one of the bracket's other values.
    const double width = last.xr - last.xl;
    const double eps = eps_of(r.loop);
    const std::vector<std::pair<const char*, double>> values =
        part == Part::result
            ? std::vector<std::pair<const char*, double>>{{"xl", last.xl},
                                                          {"xr", last.xr},
                                                          {tr(l, "the last xm", "het laatste xm"),
                                                           xm},
                                                          {"f(xm)", fm},
                                                          {tr(l, "the midpoint in double",
                                                              "het midden in double"),
                                                           (last.xl + last.xr) / 2}}
            : std::vector<std::pair<const char*, double>>{
                  {"xr - xl", width},
                  {"eps", eps},
                  {"eps / 2", eps / 2},
                  {"|f(xm)|", std::fabs(fm)},
                  {tr(l, "half the width in double", "de halve breedte in double"), width / 2}};
    std::string which;
    for (const auto& [name, other] : values) {
        if (!prints_as(other, printed.text[index], printed.value[index], run.result_format))
            continue;
        which = std::string(" (") + name + ")";
        break;
    }
    set_differs(
        read, static_cast<int>(r.steps.size()),
        tr(l, "from the last bracket ", "uit het laatste interval ") + bracket(last) +
            (part == Part::result
                 ? tr(l, " wortel is its midpoint ", " is wortel het midden ")
                 : tr(l, " onzekerheid is half its width ", " is onzekerheid de halve breedte ")) +
            formatted(value(r.loop), run.result_format) + tr(l, "; yours is ", "; het jouwe is ") +
            printed.text[index] + which);
    return read;
}

PartRead read_trace(const Run& run, const Replay& r) {
    PartRead read;
    if (run.trace.empty()) return read;
    read.read = true;
    const auto odd_step = [](const Step& s) {
        return s.judged && (s.seen == Step::Seen::repeated || s.seen == Step::Seen::jump);
    };
    const bool steps_seen = std::none_of(r.steps.begin(), r.steps.end(), odd_step);
    read.fits.clear();
    if (steps_seen) {
        if (r.mapping == Loop::Trace::after_step) read.fits.emplace_back("program");
        for (const Mistake* m : part_mistakes(Part::trace))
            if (m->loop.trace == r.mapping) read.fits.emplace_back(m->id);
    }
    if (has_program(read)) return read;
    const Language l = run.language;
    const Printed2& first = run.trace.front();
    std::string detail;
    int step = 1;
    switch (r.mapping) {
        case Loop::Trace::before_step:
            detail = tr(l, "each trace line shows the bracket before its step: line ",
                        "elke regel xl xr toont het interval voor zijn stap: regel ") +
                     std::to_string(first.line) + tr(l, " is the start ", " is het begin ") +
                     bracket(r.start);
            break;
        case Loop::Trace::start_too:
            detail = tr(l, "the start ", "het begin ") + bracket(r.start) +
                     tr(l, " is printed before the first step (line ",
                        " staat voor de eerste stap (regel ") +
                     std::to_string(first.line) + ")";
            break;
        case Loop::Trace::ends_swapped:
            detail = tr(l, "the trace lines show xr before xl: line ",
                        "de regels xl xr tonen xr voor xl: regel ") +
                     std::to_string(first.line) + " «" + first.text[0] + " " + first.text[1] + "»";
            break;
        case Loop::Trace::midpoint_twice:
            detail = tr(l, "the trace lines show xm twice instead of the bracket: line ",
                        "de regels xl xr tonen xm twee keer in plaats van het interval: regel ") +
                     std::to_string(first.line);
            break;
        case Loop::Trace::after_step:
            break;
    }
    if (detail.empty()) {
        const auto odd = std::find_if(r.steps.begin(), r.steps.end(), odd_step);
        step = static_cast<int>(odd - r.steps.begin()) + 1;
        detail = odd->seen == Step::Seen::repeated
                     ? tr(l, "line ", "regel ") + std::to_string(odd->line) +
                           tr(l, " shows the bracket of the line before again: ",
                              " toont het interval van de regel ervoor nog eens: ") +
                           bracket(odd->before)
                     : tr(l, "line ", "regel ") + std::to_string(odd->line) +
                           tr(l, " is not one step from the bracket before it, ",
                              " is geen stap vanaf het interval ervoor, ") +
                           bracket(odd->before) + tr(l, ": it shows ", ": het toont ") +
                           bracket(odd->after);
    }
    set_differs(read, step, detail);
    return read;
}

PartRead read_format(const Run& run) {
    PartRead read;
    read.read = true;
    const Language l = run.language;
    std::string detail;
    // The numbers are judged at the precision printed; the format is said once, with an example.
    const auto kind = [&](const Format& f, const char* en, const char* nl,
                          const std::string& example) {
        if (f == Format{}) return;
        detail += (detail.empty() ? "" : "; ") + std::string(tr(l, en, nl)) + format_name(f) +
                  " (" + example + tr(l, "), the program's %f", "), die van het programma %f");
    };
    if (run.has_equation)
        kind(run.equation_format, "the equation line prints its number with ",
             "de vergelijkingsregel drukt zijn getal af met ", run.wortelsq);
    if (!run.all_trace.empty())
        kind(run.trace_format, "the trace lines print their numbers with ",
             "de regels xl xr drukken hun getallen af met ", run.all_trace.front().text[1]);
    if (run.has_result)
        kind(run.result_format, "the result line prints its numbers with ",
             "de uitkomstregel drukt zijn getallen af met ", run.result.text[0]);
    read.fits = {detail.empty() ? "program" : "format"};
    read.differs = !detail.empty();
    read.detail = detail;
    return read;
}

// ---------------------------------------------------------------------------------------
// The whole reading of a run under one arithmetic and one mapping.
// ---------------------------------------------------------------------------------------

struct Reading {
    RunParts parts;
    int score = 0;         // the lower the likelier (cost()): the steps' parts
    int result_score = 0;  // and the result's, among readings whose steps score alike
    int arithmetic_step = 0;
    std::string arithmetic_detail;  // where the arithmetic first shows, when not the program's
};

// Where another arithmetic first shows in the learner's lines: the first step whose bracket
// the program's arithmetic, from the same bracket before it, would have printed otherwise.
void arithmetic_shows(const Run& run, const Replay& r, Reading& reading) {
    if (r.loop.arithmetic == Loop::Arithmetic::program) return;
    const Language l = run.language;
    const Loop program;
    const char* name = r.loop.arithmetic == Loop::Arithmetic::doubles
                           ? tr(l, "as doubles do", "zoals doubles doen")
                           : tr(l, "as float arithmetic does", "zoals rekenen in float doet");
    const double w = number_of(program, *run.typed);
    if (run.has_equation && w != r.wortelsq) {
        reading.arithmetic_step = 0;
        reading.arithmetic_detail =
            tr(l, "wortelsq is read as ", "wortelsq is ingelezen als ") + number(r.wortelsq) +
            tr(l, ", not as the float ", ", niet als de float ") + number(w);
        return;
    }
    for (std::size_t k = 0; k < r.steps.size(); ++k) {
        const Step& s = r.steps[k];
        if (s.line == 0) break;
        const double xm = midpoint_of(program, s.before);
        const double fl = f_of(program, s.before.xl, w);
        const bool right = moves_right(program, s.before, xm, fl, w);
        const Bracket theirs = right ? Bracket{s.before.xl, xm} : Bracket{xm, s.before.xr};
        if (theirs.xl == s.after.xl && theirs.xr == s.after.xr) continue;
        reading.arithmetic_step = static_cast<int>(k) + 1;
        reading.arithmetic_detail =
            step_text(l, static_cast<int>(k) + 1) + tr(l, ": from ", ": vanaf ") +
            bracket(s.before) +
            tr(l,
               " the program's arithmetic (each right-hand side in double, rounded once to "
               "float) gives ",
               " geeft het rekenwerk van het programma (elk rechterlid in double, eenmaal naar "
               "float afgerond) ") +
            bracket(theirs) + "; " + tr(l, "yours gives ", "het jouwe geeft ") + bracket(s.after) +
            ", " + name;
        return;
    }
}

bool fits_part(const PartRead& read, const std::string& id) {
    return std::find(read.fits.begin(), read.fits.end(), id) != read.fits.end();
}

// A part that differs costs 1 where the catalogue names it, 3 where it does not: the parts of
// the catalogue explain more likely than an unnamed one.
int cost(const PartRead& read) {
    if (!read.differs) return 0;
    return read.fits.empty() ? 3 : 1;
}

PartRead& part(RunParts& parts, Part p) { return parts.loop[static_cast<std::size_t>(p)]; }

// The arithmetic as this reading takes it: the catalogue's mistake of it, or the program's.
PartRead read_arithmetic(const Loop& arithmetic) {
    PartRead arith;
    arith.read = true;
    arith.fits = {arithmetic.arithmetic == Loop::Arithmetic::program ? "program" : ""};
    for (const Mistake* m : part_mistakes(Part::arithmetic))
        if (m->loop.arithmetic == arithmetic.arithmetic) arith.fits = {m->id};
    arith.differs = arithmetic.arithmetic != Loop::Arithmetic::program;
    return arith;
}

// The loop with the learner's eps, as the stop's first alternative has it: onzekerheid = eps
// is the learner's own eps.
Loop with_learners_eps(const Loop& loop, const PartRead& stop) {
    Loop base = loop;
    if (stop.differs && !stop.fits.empty())
        for (const std::string& id : ids_of(stop.fits.front()))
            if (mistake(id)->loop.eps != Loop{}.eps) base.eps = mistake(id)->loop.eps;
    return base;
}

// The stop not judged (above 1048576): onzekerheid = eps fits with any eps of the stop's
// mistakes.
void eps_of_any_stop(const Run& run, const Replay& r, const Loop& base, PartRead& uncertainty) {
    for (const Mistake* m : part_mistakes(Part::stop)) {
        if (m->loop.eps == base.eps) continue;
        Loop other = base;
        other.eps = m->loop.eps;
        const PartRead read = read_result(run, r, Part::uncertainty, false, other);
        for (const std::string& id : read.fits)
            if (id != "program" && !fits_part(uncertainty, id)) uncertainty.fits.push_back(id);
    }
}

int program_fits(const PartRead& a, const PartRead& b) {
    return (has_program(a) ? 1 : 0) + (has_program(b) ? 1 : 0);
}

// A stop that collapses the bracket onto a root fits only where the result is that of the
// collapsed bracket, the others only where it is not (where the loop ended at a root: the
// midpoint of its last bracket).
void collapse_or_not(const Run& run, const Replay& r, const Loop& base, RunParts& parts) {
    PartRead& stop = part(parts, Part::stop);
    const bool at_root = f_of(r.loop, midpoint_of(r.loop, r.last), r.wortelsq) == 0.0;
    if (!at_root || std::none_of(stop.fits.begin(), stop.fits.end(), collapses)) return;
    PartRead& result = part(parts, Part::result);
    PartRead& uncertainty = part(parts, Part::uncertainty);
    PartRead collapsed_result = read_result(run, r, Part::result, true, base);
    PartRead collapsed_uncertainty = read_result(run, r, Part::uncertainty, true, base);
    const int as_is_fits = program_fits(result, uncertainty);
    const int collapsed_fits = program_fits(collapsed_result, collapsed_uncertainty);
    if (as_is_fits == collapsed_fits) return;
    const bool collapsed = collapsed_fits > as_is_fits;
    stop.fits.erase(
        std::remove_if(stop.fits.begin(), stop.fits.end(),
                       [&](const std::string& id) { return collapses(id) != collapsed; }),
        stop.fits.end());
    stop.differs = !has_program(stop);
    if (!stop.differs) stop.step = 0, stop.detail.clear();
    if (collapsed) {
        result = std::move(collapsed_result);
        uncertainty = std::move(collapsed_uncertainty);
    }
}

Reading read_with(const Run& run, const Loop& arithmetic, Loop::Trace mapping) {
    Reading reading;
    RunParts& p = reading.parts;
    const Replay r = replay(run, arithmetic, mapping);
    part(p, Part::arithmetic) = read_arithmetic(arithmetic);
    part(p, Part::start) = read_start(run, r);
    part(p, Part::decision) = read_decision(run, r);
    part(p, Part::midpoint) = read_midpoint(run, r, part(p, Part::arithmetic));
    part(p, Part::trace) = read_trace(run, r);
    part(p, Part::stop) = read_stop(run, r, p.stop, p.past_stall);
    const Loop base = with_learners_eps(r.loop, part(p, Part::stop));
    part(p, Part::result) = read_result(run, r, Part::result, false, base);
    part(p, Part::uncertainty) = read_result(run, r, Part::uncertainty, false, base);
    if (!part(p, Part::stop).read && part(p, Part::uncertainty).differs)
        eps_of_any_stop(run, r, base, part(p, Part::uncertainty));
    collapse_or_not(run, r, base, p);
    // The arithmetic's own part is not counted: an arithmetic fits where it reads the steps as
    // well as another. Nor are the result's: a result left unrounded is a slip of the result,
    // not of the arithmetic of every step.
    for (std::size_t q = 0; q < p.loop.size(); ++q) {
        const auto kind = static_cast<Part>(q);
        const bool of_result = kind == Part::result || kind == Part::uncertainty;
        (of_result ? reading.result_score : reading.score) +=
            kind == Part::arithmetic ? 0 : cost(p.loop[q]);
    }
    reading.score += 3 * r.unexplained;
    arithmetic_shows(run, r, reading);
    return reading;
}

// Whether a run of the loop prints the learner's numbers, as the learner printed them.
bool prints_run(const Run& run, const Printed& printed) {
    if (run.has_equation &&
        !prints_as(printed.wortelsq, run.wortelsq, parsed(run.wortelsq), run.equation_format))
        return false;
    const std::size_t judged = run.trace.size();
    if (printed.trace.size() < judged ||
        (!run.end.above && !run.end.cut && printed.trace.size() != judged))
        return false;
    for (std::size_t k = 0; k < judged; ++k) {
        const Printed2& p = run.trace[k];
        if (!prints_as(printed.trace[k][0], p.text[0], p.value[0], run.trace_format) ||
            !prints_as(printed.trace[k][1], p.text[1], p.value[1], run.trace_format))
            return false;
    }
    if (!run.has_result || run.end.cut) return true;
    if (printed.endless) return false;
    return prints_as(printed.wortel, run.result.text[0], run.result.value[0], run.result_format) &&
           prints_as(printed.onzekerheid, run.result.text[1], run.result.value[1],
                     run.result_format);
}

// The loop of the catalogue that the parts' alternatives make (each part's first, but the one
// part `varied` at its alternative `choice`), if it prints the run.
std::string explanation_of(const Run& run, const RunParts& parts, std::size_t varied = 0,
                           std::size_t choice = 0) {
    Loop loop;
    std::string ids;
    for (std::size_t p = 0; p < part_names.size(); ++p) {
        const PartRead& read = parts.loop[p];
        if (!read.differs) continue;
        if (read.fits.empty()) return "";
        const std::string& fit = read.fits[p == varied ? choice : 0];
        Loop with = loop;
        for (const std::string& id : ids_of(fit)) {
            const Mistake* m = mistake(id);
            Loop changed = with_part(with, static_cast<Part>(p), m->loop);
            // Two of the stop: the stall rule of one, the rest of the other.
            if (!m->loop.ends_when_stalled && static_cast<Part>(p) == Part::stop)
                changed = with, changed.ends_when_stalled = false;
            with = changed;
        }
        loop = with;
        ids += (ids.empty() ? "" : "+") + fit;
    }
    Printed printed;
    wortel::grade::run(loop, *run.typed, printed);
    if (!prints_run(run, printed)) return "";
    return ids.empty() ? "program" : ids;
}

}  // namespace

std::string formatted(double value, Format format) {
    if (format.conversion == 'r') return python_repr(value);
    if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();  // no sign
    const std::array<char, 5> conversion = {'%', '.', '*', format.conversion, '\0'};
    std::array<char, 400> text{};  // the largest double has 309 digits before the point
    const int length =
        std::snprintf(text.data(), text.size(), conversion.data(), format.precision, value);
    return {text.data(), static_cast<std::size_t>(std::max(length, 0))};
}

std::string format_name(Format format) {
    if (format.conversion == 'r') return "print(x)";
    if (format.conversion == 'g' && format.precision == 6) return "%g (cout)";
    if (format.precision == 6) return std::string("%") + format.conversion;
    return "%." + std::to_string(format.precision) + format.conversion;
}

namespace {

Printed2 two_numbers(const LearnerLines::Numbers& n) {
    Printed2 p;
    for (std::size_t i = 0; i < 2; ++i) {
        p.text[i] = i < n.numbers.size() ? n.numbers[i] : std::string("nan");
        p.value[i] = parsed(p.text[i]);
    }
    p.line = n.line;
    return p;
}

// The learner's numbers, with the format of each kind of line.
Run run_of(const Typed& typed, const LearnerLines& lines, const RunEnd& end, Language language) {
    Run learner;
    learner.typed = &typed;
    learner.language = language;
    learner.end = end;
    std::vector<const std::string*> trace_numbers;
    // No loop of this exercise takes more than max_steps steps: the lines after them (of a loop
    // that never ends, a megabyte of them) repeat a bracket that can narrow no further.
    const std::size_t read_lines =
        std::min(lines.trace.size(), static_cast<std::size_t>(max_steps) + 1);
    for (std::size_t k = 0; k < read_lines; ++k) {
        const LearnerLines::Numbers& n = lines.trace[k];
        learner.all_trace.push_back(two_numbers(n));
        std::transform(n.numbers.begin(), n.numbers.end(), std::back_inserter(trace_numbers),
                       [](const std::string& text) { return &text; });
    }
    const std::size_t judged =
        end.above ? std::min(learner.all_trace.size(), static_cast<std::size_t>(end.judged_steps))
                  : learner.all_trace.size();
    learner.trace.assign(learner.all_trace.begin(),
                         learner.all_trace.begin() + static_cast<std::ptrdiff_t>(judged));
    learner.trace_format = format_of(trace_numbers);
    learner.has_equation = lines.has_equation && !lines.equation.numbers.empty();
    if (learner.has_equation) {
        learner.wortelsq = lines.equation.numbers.front();
        learner.equation_format = format_of({&learner.wortelsq});
    }
    learner.has_result = lines.has_result && lines.result.numbers.size() >= 2;
    if (learner.has_result) {
        learner.result = two_numbers(lines.result);
        learner.result_format = format_of({learner.result.text.data(), &learner.result.text[1]});
    }
    return learner;
}

// The mappings of lines to brackets that the lines allow.
std::vector<Loop::Trace> mappings_of(const Run& run) {
    std::vector<Loop::Trace> mappings = {Loop::Trace::after_step};
    if (run.trace.empty()) return mappings;
    const Loop program;
    const Printed2& first = run.trace.front();
    const double w = number_of(program, *run.typed);
    // The first line may be a start printed: the program's, another of the catalogue's, any
    // from 0.
    if (first.value[0] == 0.0 ||
        start_showing(program, w, [&](Bracket b) { return bracket_prints(run, b, first); })) {
        mappings.push_back(Loop::Trace::start_too);
        mappings.push_back(Loop::Trace::before_step);
    }
    if (std::any_of(run.trace.begin(), run.trace.end(),
                    [](const Printed2& p) { return p.value[0] > p.value[1]; }))
        mappings.push_back(Loop::Trace::ends_swapped);
    if (std::all_of(run.trace.begin(), run.trace.end(),
                    [](const Printed2& p) { return p.text[0] == p.text[1]; }))
        mappings.push_back(Loop::Trace::midpoint_twice);
    return mappings;
}

// The likeliest reading: the mapping and arithmetic under which the fewest parts differ (the
// program's own first, on a tie), and every arithmetic and mapping that reads as well.
struct Choice {
    Reading best;
    std::vector<Loop::Arithmetic> arithmetics;  // that read the steps as well
    std::vector<Loop::Arithmetic> with_result;  // that read the result as well too
    std::vector<Loop::Trace> traces;
};

template <typename T>
void add_once(std::vector<T>& all, const T& item) {
    if (std::find(all.begin(), all.end(), item) == all.end()) all.push_back(item);
}

struct Tried {
    Loop::Arithmetic arithmetic;
    Loop::Trace mapping;
    int score;
    int result_score;
};

template <typename Scored>
int total(const Scored& r) {
    return r.score + r.result_score;
}

// The reading with the fewest parts differing, the steps' before the result's, over every
// mapping and arithmetic (a tie keeps the first: the program's arithmetic, the trace after
// each step); each one tried in `tried`, the mapping of the best in `chosen`.
Reading best_reading(const Run& run, std::vector<Tried>& tried, Loop::Trace& chosen) {
    std::optional<Reading> best;
    for (const Loop::Trace mapping : mappings_of(run)) {
        for (const Loop::Arithmetic a :
             {Loop::Arithmetic::program, Loop::Arithmetic::in_float, Loop::Arithmetic::doubles}) {
            Loop loop;
            loop.arithmetic = a;
            Reading reading = read_with(run, loop, mapping);
            tried.push_back({a, mapping, reading.score, reading.result_score});
            const bool better = !best || total(reading) < total(*best) ||
                                (total(reading) == total(*best) && reading.score < best->score);
            if (better) best = std::move(reading), chosen = mapping;
        }
        if (best && total(*best) == 0) break;
    }
    // Never empty: every run has the mapping after each step.
    return best ? std::move(*best) : Reading{};
}

Choice choose(const Run& run) {
    std::vector<Tried> tried;
    Loop::Trace best_mapping = Loop::Trace::after_step;
    Choice choice{best_reading(run, tried, best_mapping), {}, {}, {}};
    // The mappings that read as well; within the mapping chosen, the arithmetics that read its
    // steps as well (and those that read the result as well too).
    int steps = std::numeric_limits<int>::max();
    for (const Tried& t : tried)
        if (t.mapping == best_mapping) steps = std::min(steps, t.score);
    int results = std::numeric_limits<int>::max();
    for (const Tried& t : tried)
        if (t.mapping == best_mapping && t.score == steps)
            results = std::min(results, t.result_score);
    for (const Tried& t : tried) {
        if (total(t) == total(choice.best)) add_once(choice.traces, t.mapping);
        if (t.mapping != best_mapping || t.score != steps) continue;
        add_once(choice.arithmetics, t.arithmetic);
        if (t.result_score == results) add_once(choice.with_result, t.arithmetic);
    }
    return choice;
}

// Every mapping that reads the run as well fits the trace.
void traces_that_fit(const std::vector<Loop::Trace>& traces, PartRead& trace) {
    if (!trace.read || traces.size() < 2) return;
    const bool program = has_program(trace);
    trace.fits.clear();
    if (program) trace.fits.emplace_back("program");
    for (const Mistake* m : part_mistakes(Part::trace))
        if (std::find(traces.begin(), traces.end(), m->loop.trace) != traces.end())
            trace.fits.emplace_back(m->id);
}

// Every arithmetic that reads the steps as well fits (long double wherever the program's
// does: the sweep proves it prints the same everywhere).
void arithmetics_that_fit(const Choice& choice, PartRead& arithmetic) {
    if (arithmetic.differs && arithmetic.fits.empty()) return;  // the last digits, unexplained
    arithmetic.fits.clear();
    for (const Loop::Arithmetic a : choice.arithmetics) {
        if (a == Loop::Arithmetic::program) arithmetic.fits.emplace_back("program");
        for (const Mistake* m : part_mistakes(Part::arithmetic)) {
            const bool extended =
                a == Loop::Arithmetic::program && m->loop.arithmetic == Loop::Arithmetic::extended;
            if (m->loop.arithmetic == a || extended) arithmetic.fits.emplace_back(m->id);
        }
    }
    arithmetic.differs = !has_program(arithmetic);
    if (arithmetic.differs) {
        arithmetic.step = choice.best.arithmetic_step;
        arithmetic.detail = choice.best.arithmetic_detail;
    }
}

// The arithmetics that read the result as well as the steps, as ids.
std::vector<std::string> arithmetic_ids(const std::vector<Loop::Arithmetic>& arithmetics) {
    std::vector<std::string> ids;
    for (const Loop::Arithmetic a : arithmetics) {
        if (a == Loop::Arithmetic::program) ids.emplace_back("program");
        for (const Mistake* m : part_mistakes(Part::arithmetic))
            if (m->loop.arithmetic == a) ids.emplace_back(m->id);
    }
    return ids;
}

// Every loop of the catalogue that prints the run: each alternative of each part that
// differs, the others at their first.
void explanations_of(const Run& run, RunParts& parts) {
    const auto add = [&](const std::string& found) {
        if (!found.empty()) add_once(parts.explanations, found);
    };
    add(explanation_of(run, parts));
    for (std::size_t p = 0; p < part_names.size(); ++p) {
        const PartRead& read = parts.loop[p];
        for (std::size_t c = 1; c < (read.differs ? read.fits.size() : 0); ++c)
            add(explanation_of(run, parts, p, c));
    }
    parts.explanation = parts.explanations.empty() ? "" : parts.explanations.front();
}

// Nothing after the equation: a loop that would not start where f(xl)·f(xr) > 0.
void refusal(const Run& run, const LearnerLines& lines, RunParts& parts) {
    const Loop program;
    const double w = number_of(program, *run.typed);
    const Bracket start = start_of(program, w);
    const double fl = f_of(program, start.xl, w);
    const double fr = f_of(program, start.xr, w);
    if (!(fl * fr > 0.0)) return;
    const Language language = run.language;
    parts.refuses = true;
    PartRead& read = part(parts, Part::start);
    read.read = true;
    read.fits.clear();
    read.differs = true;
    read.step = 1;
    read.detail = tr(language, "it refuses to start: at ", "het weigert te beginnen: bij ") +
                  bracket(start) + ", f(xl)\u00b7f(xr) = " + number(fl) + "\u00b7" + number(fr) +
                  tr(language, " > 0 (no sign change), where the program bisects all the same",
                     " > 0 (geen tekenwissel), waar het programma toch halveert");
    if (lines.own_lines.empty()) return;
    std::string own = lines.own_lines.front().substr(0, 200);
    while (!own.empty() && (own.back() == '\n' || own.back() == '\r')) own.pop_back();
    read.detail += tr(language, "; it prints \u00ab", "; het drukt \u00ab") + own + "\u00bb";
}

}  // namespace

RunParts read_parts(const Typed& typed, const LearnerLines& lines, const RunEnd& end,
                    Language language) {
    // Without the equation line the output is not a run of this loop (it may be any text).
    if (!lines.has_equation) return {};
    const Run learner = run_of(typed, lines, end, language);
    const Choice choice = choose(learner);
    RunParts parts = choice.best.parts;
    traces_that_fit(choice.traces, part(parts, Part::trace));
    arithmetics_that_fit(choice, part(parts, Part::arithmetic));
    parts.arithmetic_with_result = arithmetic_ids(choice.with_result);
    parts.arithmetic_detail = choice.best.arithmetic_detail;
    parts.arithmetic_step = choice.best.arithmetic_step;
    parts.format = read_format(learner);
    if (!learner.trace.empty() || learner.has_result) explanations_of(learner, parts);
    if (learner.has_equation && learner.trace.empty() && !learner.has_result && !end.cut)
        refusal(learner, lines, parts);
    return parts;
}

namespace {

bool fits(const PartRead& read, const std::string& id) {
    return std::find(read.fits.begin(), read.fits.end(), id) != read.fits.end();
}

// The inputs of some runs, in words: "0.25 and 547".
std::string listed(const std::vector<std::size_t>& runs, const std::vector<std::string>& inputs,
                   Language language) {
    std::string out;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) out += i + 1 == runs.size() ? tr(language, " and ", " en ") : ", ";
        out += inputs[runs[i]];
    }
    return out;
}

// The forms of stop test that stop every run where it stopped, and at which values.
std::string stop_rule(const std::vector<const RunParts*>& runs, Language language) {
    const bool past_stall =
        std::any_of(runs.begin(), runs.end(), [](const RunParts* run) { return run->past_stall; });
    const std::string stall =
        past_stall
            ? tr(language,
                 ", and it has no rule for a bracket that can narrow no further: it went on "
                 "from one whose midpoint is an end",
                 ", en het heeft geen regel voor een interval dat niet smaller kan: het ging "
                 "door vanaf een interval met het midden op een eind")
            : "";
    for (std::size_t f = 0; f < stop_forms; ++f) {
        StopRange all{-infinity, infinity, true};
        bool any = false;
        for (const RunParts* reading : runs) {
            if (!reading->loop[static_cast<std::size_t>(Part::stop)].read) continue;
            const StopRange& range = reading->stop[f];
            any = true;
            all.fits = all.fits && range.fits;
            all.low = std::max(all.low, range.low);
            all.high = std::min(all.high, range.high);
        }
        if (!any || !all.fits || !(all.low < all.high)) continue;
        const auto between = [&](const char* test) {
            const double eps = eps_of(Loop{});
            if (all.low <= eps && eps < all.high)
                return std::string(test) + tr(language, " with eps", " met eps");
            return std::string(test) + tr(language, " with E between ", " met E tussen ") +
                   number(std::max(all.low, 0.0)) + tr(language, " and ", " en ") +
                   number(all.high);
        };
        std::string rule;
        switch (static_cast<StopForm>(f)) {
            case StopForm::width:
                rule = between("while (xr - xl > E)");
                break;
            case StopForm::residual:
                rule = between("do { ... } while (|f(xm)| > E)");
                break;
            case StopForm::residual_ahead:
                rule = between("while (|f((xl + xr) / 2)| > E)");
                break;
            case StopForm::relative:
                rule = between("while ((xr - xl) / xr > E)");
                break;
            case StopForm::count:
                rule = std::isinf(all.high)
                           ? std::string()
                           : tr(language, "a fixed ", "een vast aantal van ") + number(all.low) +
                                 tr(language, " steps", " stappen");
                break;
        }
        if (rule.empty()) continue;
        std::string said =
            tr(language, "; on every input it stops as ", "; bij elke invoer stopt het zoals ");
        said += rule;
        said += tr(language, " would", " zou doen");
        return said + stall;
    }
    return std::string(stall);
}

}  // namespace

namespace {

// The runs that show a part, and those of them where it differs.
struct Showing {
    std::vector<std::size_t> read;
    std::vector<std::size_t> differing;
};

Showing showing(const std::vector<const RunParts*>& runs, std::size_t p) {
    Showing out;
    for (std::size_t j = 0; j < runs.size(); ++j) {
        if (!runs[j]->loop[p].read) continue;
        out.read.push_back(j);
        if (runs[j]->loop[p].differs) out.differing.push_back(j);
    }
    return out;
}

// The alternatives that fit every run that shows the part, in the catalogue's order.
std::vector<std::string> fitting_all(const std::vector<const RunParts*>& runs,
                                     const std::vector<std::size_t>& read, std::size_t p) {
    std::vector<std::string> common = runs[read.front()]->loop[p].fits;
    for (const std::size_t j : read) {
        const PartRead& here = runs[j]->loop[p];
        common.erase(std::remove_if(common.begin(), common.end(),
                                    [&](const std::string& id) { return !fits(here, id); }),
                     common.end());
    }
    return common;
}

// The alternative that fits the most runs where the part differs, and those runs.
std::pair<std::string, std::vector<std::size_t>> fitting_most(
    const std::vector<const RunParts*>& runs, const Showing& shown, std::size_t p) {
    std::pair<std::string, std::vector<std::size_t>> best;
    for (const std::size_t j : shown.differing) {
        for (const std::string& id : runs[j]->loop[p].fits) {
            std::vector<std::size_t> explained;
            std::copy_if(shown.differing.begin(), shown.differing.end(),
                         std::back_inserter(explained),
                         [&](std::size_t k) { return fits(runs[k]->loop[p], id); });
            if (explained.size() > best.second.size()) best = {id, explained};
        }
    }
    return best;
}

// No one alternative fits them all: the part is said where the alternative that fits the
// most does not explain it (or else where it first differs), with where that one fits and
// where not.
ProgramPart unknown_part(const std::vector<const RunParts*>& runs,
                         const std::vector<std::string>& inputs, Language language,
                         const Showing& shown, std::size_t p) {
    const std::pair<std::string, std::vector<std::size_t>> most = fitting_most(runs, shown, p);
    const std::string& best = most.first;
    const std::vector<std::size_t>& best_runs = most.second;
    const auto outside =
        std::find_if(shown.differing.begin(), shown.differing.end(), [&](std::size_t j) {
            return std::find(best_runs.begin(), best_runs.end(), j) == best_runs.end();
        });
    const std::size_t unexplained =
        outside == shown.differing.end() ? shown.differing.front() : *outside;
    std::vector<std::size_t> against;
    std::copy_if(shown.read.begin(), shown.read.end(), std::back_inserter(against),
                 [&](std::size_t k) { return !best.empty() && !fits(runs[k]->loop[p], best); });
    const PartRead& rest = runs[unexplained]->loop[p];
    ProgramPart found{"unknown", part_names[p], "", unexplained, rest.step};
    found.detail = tr(language, "At ", "Bij ") + inputs[unexplained] + ", " + rest.detail;
    if (!best.empty() && !against.empty()) {
        found.detail += "; " + best + tr(language, " fits at ", " past bij ") +
                        listed(best_runs, inputs, language) +
                        tr(language, ", not at ", ", niet bij ") +
                        listed(against, inputs, language);
    }
    if (static_cast<Part>(p) == Part::stop) found.detail += stop_rule(runs, language);
    return found;
}

std::optional<ProgramPart> arithmetic_of_results(const std::vector<const RunParts*>& runs,
                                                 const std::vector<std::string>& inputs,
                                                 Language language) {
    std::optional<std::vector<std::string>> common;
    std::size_t first = runs.size();
    for (std::size_t j = 0; j < runs.size(); ++j) {
        const std::vector<std::string>& here = runs[j]->arithmetic_with_result;
        if (here.empty()) continue;
        if (!common) common = here;
        common->erase(std::remove_if(common->begin(), common->end(),
                                     [&](const std::string& id) {
                                         return std::find(here.begin(), here.end(), id) ==
                                                here.end();
                                     }),
                      common->end());
        const bool program = std::find(here.begin(), here.end(), "program") != here.end();
        if (!program && first == runs.size()) first = j;
    }
    if (!common || common->empty() || common->front() == "program" || first == runs.size())
        return std::nullopt;
    const Mistake* m = mistake(common->front());
    std::string detail = std::string(language == Language::nl ? m->nl : m->en);
    if (!runs[first]->arithmetic_detail.empty())
        detail += " " + std::string(tr(language, "At ", "Bij ")) + inputs[first] + ", " +
                  runs[first]->arithmetic_detail + ".";
    return ProgramPart{m->id, "arithmetic", detail, first, runs[first]->arithmetic_step};
}

}  // namespace

std::vector<ProgramPart> program_parts(const std::vector<const RunParts*>& runs,
                                       const std::vector<std::string>& inputs, Language language) {
    std::vector<ProgramPart> out;
    for (std::size_t p = 0; p < part_names.size(); ++p) {
        if (static_cast<Part>(p) == Part::arithmetic) {
            // An arithmetic that reads every run's result as well as its steps (its only sign
            // may be in the result of a last step not printed) is named first.
            const std::optional<ProgramPart> found = arithmetic_of_results(runs, inputs, language);
            if (found) {
                out.push_back(*found);
                continue;
            }
        }
        const Showing runs_of_part = showing(runs, p);
        if (runs_of_part.differing.empty()) continue;
        const std::vector<std::string> common = fitting_all(runs, runs_of_part.read, p);
        if (common.empty()) {
            out.push_back(unknown_part(runs, inputs, language, runs_of_part, p));
            continue;
        }
        // Named: the mistake that fits every run, where it first shows.
        const std::size_t first = runs_of_part.differing.front();
        const PartRead& where = runs[first]->loop[p];
        // Where the inputs do not tell two mistakes apart (a teacher's --only), the first in
        // the catalogue's order is named and the others said.
        std::string also;
        for (std::size_t k = 1; k < common.size(); ++k) {
            also += k > 1 ? ", " : tr(language, " On these inputs ", " Bij deze invoer geeft ");
            also += common[k];
        }
        if (!also.empty()) also += tr(language, " prints the same.", " hetzelfde.");
        for (const std::string& id : ids_of(common.front())) {
            const Mistake* m = mistake(id);
            out.push_back({id, part_names[p],
                           std::string(language == Language::nl ? m->nl : m->en) + " " +
                               tr(language, "At ", "Bij ") + inputs[first] + ", " + where.detail +
                               "." + also,
                           first, where.step});
        }
    }
    const auto format = std::find_if(runs.begin(), runs.end(),
                                     [](const RunParts* run) { return run->format.differs; });
    if (format != runs.end()) {
        const auto j = static_cast<std::size_t>(format - runs.begin());
        out.push_back({"format", "format",
                       tr(language, "At ", "Bij ") + inputs[j] + ", " + runs[j]->format.detail, j,
                       0});
    }
    return out;
}

}  // namespace wortel::grade
