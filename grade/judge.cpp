#include "judge.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

#include "catalogue.hpp"
#include "dialogue.hpp"
#include "memory_stream.hpp"

namespace wortel::grade {
namespace {

// The five texts, each with # where a number stands.
enum Kind : std::uint8_t { prompt, equation, trace, result, pause, other };
constexpr std::array<const char*, 5> skeletons = {
    " geef de wortelsq  \n", " we lossen op: x^2 - # =0  \n", " xl xr # #\n",
    " wortel = #  onzekerheid = # \n", "type enter to continue"};
constexpr std::array<const char*, 5> names_en = {"the prompt line", "the equation line",
                                                 "the trace line", "the result line",
                                                 "the pause prompt"};
constexpr std::array<const char*, 5> names_nl = {"de vraagregel", "de vergelijkingsregel",
                                                 "de regel xl xr", "de uitkomstregel",
                                                 "de pauzetekst"};

const char* name(Kind kind, Language language) {
    return language == Language::nl ? names_nl[kind] : names_en[kind];
}

bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A line split into its text and its numbers: a number is what "%f" writes (digits, a
// point, digits; inf; nan; with a sign), so that "x^2" and "=0" stay text.
struct Line {
    std::string raw;
    std::string skeleton;
    std::vector<std::string> numbers;
    Kind kind = other;
};

std::size_t number_at(std::string_view text, std::size_t at) {
    std::size_t i = at;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const bool word_starts = at == 0 || !letter(text[at - 1]);
    const bool word_ends = i + 3 >= text.size() || !letter(text[i + 3]);
    const std::string_view word = text.substr(i, 3);
    if ((word == "inf" || word == "nan") && word_starts && word_ends) return i + 3 - at;
    const std::size_t digits = i;
    while (i < text.size() && digit(text[i])) ++i;
    if (i == digits || i >= text.size() || text[i] != '.') return 0;
    ++i;
    while (i < text.size() && digit(text[i])) ++i;
    return i - at;
}

// Squeezed of blanks and lowercased, to tell which text a line was meant to be.
std::string squeezed(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (std::isspace(static_cast<unsigned char>(c)) == 0)
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

Line split_line(std::string_view raw) {
    Line line;
    line.raw = raw;
    for (std::size_t i = 0; i < raw.size();) {
        const bool starts = (i == 0 || !digit(raw[i - 1])) && (i == 0 || raw[i - 1] != '.');
        const std::size_t length = starts ? number_at(raw, i) : 0;
        if (length != 0) {
            line.numbers.emplace_back(raw.substr(i, length));
            line.skeleton += '#';
            i += length;
        } else {
            line.skeleton += raw[i++];
        }
    }
    // The text it was meant to be: the one whose words it has, blanks aside, or else the one
    // it starts like (four letters or more: "geef", "welo", "xlxr", "wort", "type").
    const std::string squeezed_line = squeezed(line.skeleton);
    std::size_t best = 3;
    for (std::size_t k = 0; k < skeletons.size(); ++k) {
        const std::string text = squeezed(skeletons[k]);
        if (squeezed_line == text) {
            line.kind = static_cast<Kind>(k);
            return line;
        }
        const auto differ =
            std::mismatch(text.begin(), text.end(), squeezed_line.begin(), squeezed_line.end());
        const auto common = static_cast<std::size_t>(differ.first - text.begin());
        if (common > best) best = common, line.kind = static_cast<Kind>(k);
    }
    return line;
}

std::vector<Line> lines_of(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(split_line(text.substr(0, length)));
        text.remove_prefix(length);
    }
    return lines;
}

// The numbers a run prints, in order, as "%f" writes them: the equation's, then each trace
// line's two, then the result's two; `traced` trace lines at most.
std::vector<std::string> numbers_of(const Printed& printed, std::size_t traced) {
    std::vector<std::string> numbers = {shown(printed.wortelsq)};
    for (std::size_t i = 0; i < printed.trace.size() && i < traced; ++i) {
        numbers.push_back(shown(printed.trace[i][0]));
        numbers.push_back(shown(printed.trace[i][1]));
    }
    if (!printed.endless && traced >= printed.trace.size()) {
        numbers.push_back(shown(printed.wortel));
        numbers.push_back(shown(printed.onzekerheid));
    }
    return numbers;
}

// The learner's numbers in the same order, from the lines that are the equation, the trace
// and the result; `traced` trace lines at most, and then no result.
std::vector<std::string> numbers_of(const std::vector<Line>& lines, std::size_t traced,
                                    bool with_result) {
    std::vector<std::string> numbers;
    std::size_t traces = 0;
    for (const Line& line : lines) {
        if (line.kind == trace && traces++ >= traced) continue;
        if (line.kind == result && !with_result) continue;
        if (line.kind == equation || line.kind == trace || line.kind == result)
            numbers.insert(numbers.end(), line.numbers.begin(), line.numbers.end());
    }
    return numbers;
}

// A loop to compare with: the program, one mistake, or two.
struct Candidate {
    std::string id;
    Loop loop;
};

std::vector<Candidate> make_candidates() {
    std::vector<Candidate> all = {{"program", Loop{}}};
    const std::vector<Mistake>& mistakes = catalogue();
    const auto candidate = [](const Mistake& m) { return Candidate{m.id, m.loop}; };
    std::transform(mistakes.begin(), mistakes.end(), std::back_inserter(all), candidate);
    for (std::size_t a = 0; a < mistakes.size(); ++a) {
        for (std::size_t b = a + 1; b < mistakes.size(); ++b) {
            Loop both;
            if (combined(mistakes[a].loop, mistakes[b].loop, both))
                all.push_back({std::string(mistakes[a].id) + "+" + mistakes[b].id, both});
        }
    }
    return all;
}

const std::vector<Candidate>& candidates() {
    static const std::vector<Candidate> all = make_candidates();
    return all;
}

// The loops that print these numbers, in the order of candidates(): the program first.
std::vector<std::string> matching_loops(const Typed& typed, std::size_t steps,
                                        const std::vector<std::string>& learner) {
    Printed printed;
    std::vector<std::string> matching;
    for (const Candidate& c : candidates()) {
        run(c.loop, typed, printed);
        if (numbers_of(printed, steps) == learner) matching.push_back(c.id);
    }
    return matching;
}

// Above 1048576 the ends end up neighbouring floats, which the exercise leaves open how to
// end: only the trace lines up to the first that shows them are judged.
std::optional<std::size_t> judged_steps(const Printed& program, float wortelsq) {
    if (!(wortelsq > 1048576.0f) || std::isinf(wortelsq) || program.trace.empty())
        return std::nullopt;
    const std::array<double, 2> last = program.trace.back();
    std::size_t first = program.trace.size();
    while (first > 0 && program.trace[first - 1] == last) --first;
    return first + 1;
}

std::string describe_ending(const std::vector<Line>& lines, std::size_t judged, Language language) {
    std::size_t traces = 0;
    std::size_t more = 0;
    std::string last;
    for (const Line& line : lines) {
        if (line.kind == trace && ++traces > judged) ++more;
        if (traces >= judged && line.kind != trace && line.kind != pause) last = line.raw;
    }
    std::string count =
        std::to_string(more) + tr(language, " more trace lines", " regels xl xr meer");
    if (more == 0) count = tr(language, "no more trace lines", "geen regels xl xr meer");
    if (more == 1) count = tr(language, "one more trace line", "nog een regel xl xr");
    return tr(language, "after trace line ", "na regel xl xr ") + std::to_string(judged) + ": " +
           count + tr(language, ", then ", ", dan ") +
           (last.empty() ? tr(language, "no line of its own", "geen eigen regel") : visible(last));
}

// Whether the learner's loop went on for ever above the limit: the judged lines as the
// program's, then the same bracket again and again until a limit ended it.
bool endless_above_limit(const std::vector<Line>& lines, const std::vector<std::string>& judged,
                         std::size_t steps) {
    if (numbers_of(lines, steps, false) != judged) return false;
    std::size_t traces = 0;
    std::vector<std::string> repeated;
    for (const Line& line : lines) {
        if (line.kind == result) return false;
        if (line.kind != trace || line.raw.back() != '\n') continue;
        if (++traces == steps) repeated = line.numbers;
        if (traces > steps && line.numbers != repeated) return false;
    }
    return traces > steps;
}

// What differs between a text expected and the one got, in words: a blank missing or one too
// many, the line end missing or one too many, or the word that differs; and where.
// The words of the two texts in which they first differ, at `at`, and where they start.
std::string different_word(std::string_view want, std::string_view got, std::size_t at,
                           Language language) {
    const std::size_t blank = want.substr(0, at).find_last_of(' ');
    const std::size_t start = blank == std::string_view::npos ? 0 : blank + 1;
    const auto word = [start](std::string_view text) {
        return text.substr(start, text.find_first_of(" \n", start) - start);
    };
    return tr(language, "expected ", "verwacht ") + visible(word(want)) +
           tr(language, ", got ", ", gekregen ") + visible(word(got)) +
           tr(language, " at column ", " in kolom ") + std::to_string(start + 1);
}

bool word_char(std::string_view text, std::size_t at) {
    return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])) != 0;
}

std::string difference(std::string_view want, std::string_view got, Language language) {
    std::size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    // Inside a word (wortel for wortelsq) the word differs, whatever stands after it.
    if (at > 0 && word_char(want, at - 1) && (word_char(want, at) || word_char(got, at)))
        return different_word(want, got, at, language);
    const char wanted = at < want.size() ? want[at] : '\0';
    const char found = at < got.size() ? got[at] : '\0';
    const std::string column = tr(language, " at column ", " in kolom ") + std::to_string(at + 1);
    if (wanted == ' ') return tr(language, "a blank missing", "een spatie te weinig") + column;
    if (found == ' ') return tr(language, "a blank too many", "een spatie te veel") + column;
    if (wanted == '\n' && found == '\0') return tr(language, "no line end", "geen regeleinde");
    if (found == '\n' && wanted == '\0')
        return tr(language, "a line end too many", "een regeleinde te veel");
    return different_word(want, got, at, language);
}

void texts_findings(const std::vector<Line>& lines, Language language, Judgement& judgement) {
    std::array<bool, 5> seen{};
    std::array<bool, 5> reported{};
    std::size_t others = 0;
    std::size_t first_other = 0;  // the finding that names the first of them
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const std::string where =
            tr(language, " (line ", " (regel ") + std::to_string(i + 1) + "): ";
        if (line.kind == other) {
            // The first line that is none of the texts; the rest are counted.
            if (others++ == 0) {
                first_other = judgement.findings.size();
                judgement.findings.push_back(
                    {"texts",
                     tr(language, "a line of its own", "een eigen regel") + where + visible(line.raw),
                     "texts"});
            }
            continue;
        }
        seen[line.kind] = true;
        if (line.skeleton == skeletons[line.kind] || reported[line.kind]) continue;
        reported[line.kind] = true;
        judgement.findings.push_back(
            {"texts", name(line.kind, language) + where +
                          difference(skeletons[line.kind], line.skeleton, language) + ": " +
                          tr(language, "expected ", "verwacht ") + visible(skeletons[line.kind]) +
                          tr(language, ", got ", ", gekregen ") + visible(line.skeleton),
             "texts"});
    }
    if (others > 1) {
        judgement.findings[first_other].detail +=
            tr(language, ", and ", ", en nog ") + std::to_string(others - 1) +
            tr(language, " more lines of its own", " eigen regels");
    }
    for (const Kind kind : {prompt, equation, result, pause}) {
        if (!seen[kind])
            judgement.findings.push_back(
                {"texts", std::string(name(kind, language)) + tr(language, " is missing", " ontbreekt"),
                 "texts"});
    }
}

void limit_finding(const Outcome& outcome, Language language, Judgement& judgement) {
    std::array<char, 300> text{};
    switch (outcome.end) {
        case Outcome::End::exited:
            if (outcome.status == 0) return;
            std::snprintf(
                text.data(), text.size(),
                tr(language, "exit status %d, expected 0", "afsluitstatus %d, verwacht 0"),
                outcome.status);
            judgement.findings.push_back({"exit-status", text.data(), "exit-status"});
            return;
        case Outcome::End::signalled:
            std::snprintf(text.data(), text.size(),
                          tr(language, "crashed: signal %d", "gecrasht: signaal %d"),
                          outcome.status);
            judgement.findings.push_back({"crash", text.data(), "exit-status"});
            return;
        case Outcome::End::time_limit:
            judgement.findings.push_back(
                {"time-limit",
                 tr(language, "stopped at the time limit: it did not end",
                    "gestopt bij de tijdslimiet: het eindigde niet"),
                 "limit"});
            return;
        case Outcome::End::output_limit:
            judgement.findings.push_back(
                {"output-limit",
                 tr(language, "stopped at the output limit: it wrote without end",
                    "gestopt bij de uitvoerlimiet: het schreef zonder eind"),
                 "limit"});
            return;
        case Outcome::End::memory_limit:
            judgement.findings.push_back(
                {"memory-limit",
                 tr(language, "stopped at the memory limit", "gestopt bij de geheugenlimiet"),
                 "limit"});
            return;
        case Outcome::End::not_started:
            judgement.findings.push_back({"not-started", outcome.detail, "exit-status"});
            return;
    }
}

}  // namespace

std::string visible(std::string_view text) {
    // A line of a program that writes without end may be a megabyte long: its start says enough.
    constexpr std::size_t shown_at_most = 200;
    const bool cut = text.size() > shown_at_most;
    if (cut) text = text.substr(0, shown_at_most);
    std::string out = "\u00ab";
    for (const char c : text) {
        switch (c) {
            case ' ':
                out += "\u00b7";
                break;
            case '\t':
                out += "\u2192";
                break;
            case '\r':
                out += "\u240d";
                break;
            case '\n':
                out += "\u23ce";
                break;
            default:
                // Control characters, and every byte outside ASCII: a learner's output is
                // ASCII text, and a report must be valid UTF-8 whatever the program wrote.
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
                    std::array<char, 8> code{};
                    std::snprintf(code.data(), code.size(), "\\x%02x",
                                  static_cast<unsigned char>(c));
                    out += code.data();
                } else {
                    out += c;
                }
        }
    }
    return out + (cut ? "\u2026\u00bb" : "\u00bb");
}

std::vector<std::string> five_texts() { return {skeletons.begin(), skeletons.end()}; }

std::string line_end_blanks_of_texts(std::string_view output) {
    std::string out;
    for (const Line& line : lines_of(output)) {
        std::string_view text = line.raw;
        const bool ended = text.back() == '\n';
        if (ended) text.remove_suffix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        out += text;
        if (line.kind != other) {
            const std::string_view meant = skeletons[line.kind];
            out.append(meant.find_last_not_of('\n') - meant.find_last_not_of(" \n"), ' ');
        }
        if (ended) out += '\n';
    }
    return out;
}

std::vector<std::array<std::string, 2>> traced_brackets(std::string_view output) {
    std::vector<std::array<std::string, 2>> brackets;
    for (const Line& line : lines_of(output)) {
        if (line.kind != trace) continue;
        const auto number = [&line](std::size_t i) {
            return i < line.numbers.size() ? line.numbers[i] : std::string();
        };
        brackets.push_back({number(0), number(1)});
    }
    return brackets;
}

std::string expected_output(std::string_view input, int& status) {
    support::Input in(std::string(input) + "\n\n");
    support::Capture out;
    support::Capture err;
    status = dialogue(in.stream(), out.stream(), err.stream());
    return out.text();
}

namespace {

// The first line that differs, within the first `judged` lines.
void first_difference(const std::vector<Line>& lines, const std::vector<Line>& wanted,
                      std::size_t judged, Language language, Judgement& judgement) {
    const char* none = tr(language, "(no line)", "(geen regel)");
    for (std::size_t i = 0; i < judged; ++i) {
        const std::string got = i < lines.size() ? lines[i].raw : std::string();
        const std::string want = i < wanted.size() ? wanted[i].raw : std::string();
        if (got == want) continue;
        judgement.first_line = static_cast<int>(i + 1);
        judgement.expected = i < wanted.size() ? visible(want) : none;
        judgement.got = i < lines.size() ? visible(got) : none;
        return;
    }
}

Finding mistake_finding(const std::string& id, Language language) {
    const Mistake* m = mistake(id);
    return {id, language == Language::nl ? m->nl : m->en, part_of(m->loop)};
}

// The texts, up to the end of the lines judged: above 1048576 the ending is described, not
// judged, and only the texts before it count.
void judge_texts(const std::vector<Line>& lines, std::optional<std::size_t> above,
                 Language language, Judgement& judgement) {
    if (!above) {
        texts_findings(lines, language, judgement);
        return;
    }
    const auto judged = static_cast<std::ptrdiff_t>(std::min(lines.size(), 2 + *above));
    Judgement texts;
    texts_findings(std::vector<Line>(lines.begin(), lines.begin() + judged), language, texts);
    for (const Finding& f : texts.findings) {
        const bool of_ending = f.detail.find(name(result, language)) != std::string::npos ||
                               f.detail.find(name(pause, language)) != std::string::npos;
        if (!of_ending) judgement.findings.push_back(f);
    }
}

// The numbers: which loops print them, where they first leave the program's, and the
// simplest explanation (one mistake before two; the catalogue's order among them).
void judge_numbers(const Typed& typed, const Printed& program, std::size_t steps,
                   const std::vector<std::string>& learner, Language language,
                   Judgement& judgement) {
    judgement.explanations = matching_loops(typed, steps, learner);
    if (!judgement.explanations.empty() && judgement.explanations.front() == "program") return;
    const std::vector<std::string> right = numbers_of(program, steps);
    for (std::size_t i = 1; i < std::min(right.size(), learner.size() + 1); ++i) {
        if (i >= learner.size() || right[i] != learner[i]) {
            // Numbers 2k - 1 and 2k are the ends of trace line k; past them, the result.
            judgement.step =
                static_cast<int>(std::min((i + 1) / 2, std::min(program.trace.size(), steps)));
            break;
        }
    }
    if (judgement.explanations.empty()) {
        judgement.findings.push_back(
            {"unknown",
             tr(language, "no mistake of the catalogue prints these numbers",
                "geen fout uit de catalogus geeft deze getallen"),
             "", judgement.step});
        return;
    }
    for (const std::string& id : mistakes_of(judgement.explanations.front()))
        judgement.findings.push_back(mistake_finding(id, language));
}

// How "%f" spells a NaN is the implementer's: x86 makes NaNs with the sign bit set, which
// glibc prints as -nan, and the program prints every NaN as nan. A learner's -nan is nan.
std::string unsigned_nans(std::string text) {
    for (std::size_t at = text.find("-nan"); at != std::string::npos; at = text.find("-nan", at))
        text.erase(at, 1);
    return text;
}

}  // namespace

std::vector<std::string> mistakes_of(const std::string& explanation) {
    const std::size_t plus = explanation.find('+');
    if (plus == std::string::npos) return {explanation};
    return {explanation.substr(0, plus), explanation.substr(plus + 1)};
}

Judgement judge(std::string_view input, const Outcome& outcome, Language language) {
    Judgement judgement;
    judgement.input = input;
    int expected_status = 0;
    const std::string expected = expected_output(input, expected_status);
    const bool ended = outcome.end == Outcome::End::exited;
    const std::string output = unsigned_nans(outcome.output);
    judgement.exact = ended && outcome.status == expected_status && output == expected;

    const Typed typed = typed_number(input);
    Printed program;
    run(Loop{}, typed, program);
    const std::optional<std::size_t> above = judged_steps(program, typed.as_float);
    const std::size_t steps = above.value_or(max_steps + 1);
    const std::vector<Line> lines = lines_of(output);
    const std::vector<Line> wanted = lines_of(expected);
    first_difference(lines, wanted, above ? 2 + *above : std::max(lines.size(), wanted.size()),
                     language, judgement);
    if (above) {
        judgement.exact = judgement.first_line == 0 && ended && outcome.status == 0;
        if (output != expected) judgement.ending = describe_ending(lines, *above, language);
    }
    const std::vector<std::string> learner = numbers_of(lines, steps, !above);
    if (judgement.exact) {
        judgement.explanations = matching_loops(typed, steps, learner);
        return judgement;
    }

    // A loop that went on for ever above the limit is the catalogue's own mistake, not a
    // limit that the grader applied.
    const bool stopped =
        outcome.end == Outcome::End::time_limit || outcome.end == Outcome::End::output_limit;
    if (above && stopped && endless_above_limit(lines, numbers_of(program, steps), steps)) {
        judgement.explanations = {"never-ends-above-limit"};
        for (const Candidate& c : candidates())
            if (!c.loop.ends_when_stalled && c.id != "never-ends-above-limit")
                judgement.explanations.push_back(c.id);
        judgement.findings.push_back(mistake_finding("never-ends-above-limit", language));
        judge_texts(lines, above, language, judgement);
        return judgement;
    }
    limit_finding(outcome, language, judgement);
    judge_texts(lines, above, language, judgement);
    judge_numbers(typed, program, steps, learner, language, judgement);
    return judgement;
}

}  // namespace wortel::grade
