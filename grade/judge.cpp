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

// A line split into its text and its numbers: a number is what printf or print writes (digits
// with a point or an exponent, as %f, %e, %g or Python's print; an integer as %g writes it;
// inf; nan; with a sign), so that "x^2" and the equation's "=0" stay text.
struct Line {
    std::string raw;
    std::string skeleton;
    std::vector<std::string> numbers;
    Kind kind = other;
};

std::size_t digits_at(std::string_view text, std::size_t i) {
    std::size_t end = i;
    while (end < text.size() && digit(text[end])) ++end;
    return end - i;
}

// The length of the number that starts at `at`, or 0.
std::size_t number_at(std::string_view text, std::size_t at) {
    std::size_t i = at;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const bool word_ends = i + 3 >= text.size() || !letter(text[i + 3]);
    const std::string_view word = text.substr(i, 3);
    if ((word == "inf" || word == "nan") && word_ends) return i + 3 - at;
    const std::size_t whole = digits_at(text, i);
    i += whole;
    std::size_t fraction = 0;
    const bool point = i < text.size() && text[i] == '.';
    if (point) fraction = digits_at(text, ++i), i += fraction;
    if (whole + fraction == 0) return 0;
    bool exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
        const std::size_t power = digits_at(text, e);
        if (power != 0) i = e + power, exponent = true;
    }
    // An integer right after "=" is the equation's "=0", or a word's end.
    const bool integer = !point && !exponent;
    if (integer && at > 0 && text[at - 1] == '=') return 0;
    if (i < text.size() && (letter(text[i]) || text[i] == '_')) return 0;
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
        // Not within a word, a number, or x^2.
        const char before = i == 0 ? ' ' : raw[i - 1];
        const bool starts =
            !letter(before) && !digit(before) && before != '.' && before != '^' && before != '_';
        const std::size_t length = starts ? number_at(raw, i) : 0;
        if (length != 0) {
            line.numbers.emplace_back(raw.substr(i, length));
            line.skeleton += '#';
            i += length;
        } else {
            line.skeleton += raw[i++];
        }
    }
    // The equation's "= 0", a blank too many, is still its text, not a number.
    const std::size_t at = line.skeleton.rfind('#');
    if (at != std::string::npos && at > 0 && squeezed(line.skeleton).rfind("welossenop", 0) == 0 &&
        line.numbers.back().find_first_not_of("0123456789") == std::string::npos) {
        const std::size_t before = line.skeleton.find_last_not_of(' ', at - 1);
        if (before != std::string::npos && line.skeleton[before] == '=') {
            line.skeleton.replace(at, 1, line.numbers.back());
            line.numbers.pop_back();
        }
    }
    // The text it was meant to be: the one whose words it has, blanks aside, or else the one
    // it starts like (four letters or more: "geef", "welo", "xlxr", "wort", "type").
    const std::string squeezed_line = squeezed(line.skeleton);
    static const std::array<std::string, skeletons.size()> squeezed_texts = [] {
        std::array<std::string, skeletons.size()> all;
        std::transform(skeletons.begin(), skeletons.end(), all.begin(),
                       [](const char* text) { return squeezed(text); });
        return all;
    }();
    std::size_t best = 3;
    for (std::size_t k = 0; k < skeletons.size(); ++k) {
        const std::string& text = squeezed_texts[k];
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

// How the learner's loop ended above 1048576, counted in the learner's own trace lines.
std::string describe_ending(const std::vector<Line>& lines, std::size_t judged, Language language) {
    std::size_t traces = 0;
    std::string last;
    for (const Line& line : lines) {
        if (line.kind == trace) ++traces;
        if (traces >= judged && line.kind != trace && line.kind != pause) last = line.raw;
    }
    const std::size_t shown_judged = std::min(judged, traces);
    const std::size_t more = traces - shown_judged;
    std::string count =
        std::to_string(more) + tr(language, " more trace lines", " regels xl xr meer");
    if (more == 0) count = tr(language, "no more trace lines", "geen regels xl xr meer");
    if (more == 1) count = tr(language, "one more trace line", "nog een regel xl xr");
    return tr(language, "after trace line ", "na regel xl xr ") + std::to_string(shown_judged) +
           ": " + count + tr(language, ", then ", ", dan ") +
           (last.empty() ? tr(language, "no line of its own", "geen eigen regel") : visible(last));
}

// Whether the learner's loop went on for ever above the limit: cut at a limit, with no result
// line, its trace ending in the same bracket again and again (whatever the steps before it).
bool endless_above_limit(const std::vector<Line>& lines) {
    std::size_t repeated = 0;
    const std::vector<std::string>* last = nullptr;
    for (const Line& line : lines) {
        if (line.kind == result) return false;
        if (line.kind != trace || line.raw.back() != '\n') continue;
        repeated = last != nullptr && line.numbers == *last ? repeated + 1 : 0;
        last = &line.numbers;
    }
    return repeated >= 2;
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

// What of the texts is judged: the lines after the equation of a program that refused to start
// are its refusal, and the lines a cut output never reached are its cut, said once as that.
struct TextsScope {
    bool own_lines = true;     // lines of its own are texts that differ
    bool end_expected = true;  // the result line and the pause prompt should be there
};

void texts_findings(const std::vector<Line>& lines, Language language, Judgement& judgement,
                    TextsScope scope = {}) {
    std::array<bool, 5> seen{};
    std::array<bool, 5> reported{};
    std::size_t others = 0;
    std::size_t first_other = 0;  // the finding that names the first of them
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const std::string where =
            tr(language, " (line ", " (regel ") + std::to_string(i + 1) + "): ";
        if (line.kind == other) {
            if (!scope.own_lines) continue;
            // The first line that is none of the texts; the rest are counted.
            if (others++ == 0) {
                first_other = judgement.findings.size();
                judgement.findings.push_back({"texts",
                                              tr(language, "a line of its own", "een eigen regel") +
                                                  where + visible(line.raw),
                                              "texts"});
            }
            continue;
        }
        seen[line.kind] = true;
        if (line.skeleton == skeletons[line.kind] || reported[line.kind]) continue;
        reported[line.kind] = true;
        judgement.findings.push_back(
            {"texts",
             name(line.kind, language) + where +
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
    // An output that ends early (cut, or stopped) lacks what comes after its last text: that is
    // its end, said once as that; a text is missing where one after it was printed.
    int last_seen = -1;
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (seen[k]) last_seen = static_cast<int>(k);
    for (const Kind kind : {prompt, equation, result, pause}) {
        if (!scope.end_expected && static_cast<int>(kind) > last_seen) continue;
        if (!seen[kind])
            judgement.findings.push_back(
                {"texts",
                 std::string(name(kind, language)) + tr(language, " is missing", " ontbreekt"),
                 "texts"});
    }
}

void limit_finding(const Outcome& outcome, Language language, Judgement& judgement) {
    std::array<char, 300> text{};
    switch (outcome.end) {
        case Outcome::End::exited:
            if (outcome.status == 0) return;
            // Its usual cause: a return 1 (or exit(1)), or a main that returns nothing of its
            // own, whose status is whatever the last call left (void main, a C89 return missing).
            std::snprintf(
                text.data(), text.size(),
                outcome.status == 1
                    ? tr(language, "exit status %d, expected 0: main returns 1, or exit(1)",
                         "afsluitstatus %d, verwacht 0: main geeft 1 terug, of exit(1)")
                    : tr(language,
                         "exit status %d, expected 0: main returns no status of its own "
                         "(void main, or no return), so it is what the last call left",
                         "afsluitstatus %d, verwacht 0: main geeft zelf geen status terug "
                         "(void main, of geen return), dus is het wat de laatste aanroep "
                         "achterliet"),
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
            judgement.findings.push_back({"time-limit",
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
        case Outcome::End::process_limit: {
            std::snprintf(
                text.data(), text.size(),
                tr(language, "stopped at the process limit: it reached %d processes and threads",
                   "gestopt bij de proceslimiet: het bereikte %d processen en threads"),
                outcome.status);
            Finding cap;
            cap.id = "process-limit";
            cap.detail = text.data();
            cap.part = "limit";
            judgement.findings.push_back(cap);
            return;
        }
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

namespace {

// The program's own loop, bounded: every input ends within 89 steps, so one that takes more
// than the catalogue's bound is a program whose loop runs away (a build with its rule for a
// bracket that cannot narrow broken), and judging against it would never end.
class Bounded : public Watcher {
public:
    void read(float /*wortelsq*/) override {}
    void stepped(const Bisection& bisection) override {
        if (bisection.steps() > max_steps) throw RunawayProgram();
    }
    void ended(const Bisection& /*bisection*/) override {}
};

}  // namespace

std::string expected_output(std::string_view input, int& status) {
    support::Input in(std::string(input) + "\n\n");
    support::Capture out;
    support::Capture err;
    Bounded bound;
    status = dialogue(in.stream(), out.stream(), err.stream(), &bound);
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
    return {id, language == Language::nl ? m->nl : m->en,
            part_names[static_cast<std::size_t>(part_of(m->loop))]};
}

// The texts. Above 1048576 the ending is described, not judged: lines of its own after the
// lines judged are part of it.
void judge_texts(const std::vector<Line>& lines, std::optional<std::size_t> above,
                 Language language, Judgement& judgement, TextsScope scope) {
    if (!above) {
        texts_findings(lines, language, judgement, scope);
        return;
    }
    std::vector<Line> judged;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i < 2 + *above || lines[i].kind != other) judged.push_back(lines[i]);
    texts_findings(judged, language, judgement, scope);
}

// How "%f" spells a NaN is the implementer's: x86 makes NaNs with the sign bit set, which
// glibc prints as -nan, and the program prints every NaN as nan. A learner's -nan is nan.
std::string unsigned_nans(std::string text) {
    for (std::size_t at = text.find("-nan"); at != std::string::npos; at = text.find("-nan", at))
        text.erase(at, 1);
    return text;
}

// The lines a run printed whole: a run that a limit or a crash cut off may have been stopped
// in the middle of a line, which is then not judged (the pause prompt has no line end).
std::vector<Line> whole_lines(std::vector<Line> lines, bool cut) {
    if (cut && !lines.empty() && lines.back().raw.back() != '\n' &&
        lines.back().skeleton != skeletons[pause])
        lines.pop_back();
    return lines;
}

// A line that holds more than one text, where a line end is missing (the equation line run on
// into the first trace line): its texts, each read as a line of its own. The texts' own words
// mark where the next begins.
std::vector<Line> texts_of_line(const Line& line) {
    std::vector<std::size_t> starts = {0};
    const std::size_t text = line.raw.find_first_not_of(' ');
    if (text == std::string::npos) return {line};
    for (const char* marker : {"xl xr", "wortel =", "type enter"}) {
        for (std::size_t at = line.raw.find(marker, text + 1); at != std::string::npos;
             at = line.raw.find(marker, at + 1))
            starts.push_back(at);
    }
    if (starts.size() == 1) return {line};
    std::sort(starts.begin(), starts.end());
    std::vector<Line> parts;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : line.raw.size();
        parts.push_back(split_line(std::string_view(line.raw).substr(starts[k], end - starts[k])));
    }
    return parts;
}

LearnerLines learner_lines(const std::vector<Line>& whole) {
    LearnerLines out;
    out.lines = static_cast<int>(whole.size());
    std::vector<std::pair<Line, int>> lines;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const std::vector<Line> texts = texts_of_line(whole[i]);
        std::transform(
            texts.begin(), texts.end(), std::back_inserter(lines),
            [i](const Line& text) { return std::make_pair(text, static_cast<int>(i + 1)); });
    }
    for (const auto& [line, number] : lines) {
        const LearnerLines::Numbers numbers{line.numbers, number};
        switch (line.kind) {
            case equation:
                if (!out.has_equation) out.equation = numbers;
                out.has_equation = true;
                break;
            case trace:
                out.trace.push_back(numbers);
                break;
            case result:
                if (!out.has_result) out.result = numbers;
                out.has_result = true;
                break;
            case pause:
                out.has_pause = true;
                break;
            case other:
                if (out.has_equation) out.own_lines.push_back(line.raw);
                break;
            case prompt:
                break;
        }
    }
    return out;
}

// Where an output that ends early ends, in the learner's own lines, and what is missing.
std::string cut_sentence(const std::vector<Line>& lines, Language language) {
    std::size_t traces = 0;
    bool result_seen = false;
    for (const Line& line : lines) {
        traces += line.kind == trace ? 1 : 0;
        result_seen = result_seen || line.kind == result;
    }
    std::string where = lines.empty()
                            ? std::string(tr(language, "the output is empty", "de uitvoer is leeg"))
                            : tr(language, "it ends after line ", "ze houdt op na regel ") +
                                  std::to_string(lines.size());
    if (!lines.empty() && traces > 0 && !result_seen)
        where += tr(language, " (trace line ", " (regel xl xr ") + std::to_string(traces) + ")";
    return where + (result_seen
                        ? tr(language, ": the pause prompt is missing", ": de pauzetekst ontbreekt")
                        : tr(language, ": the result line and the pause prompt are missing",
                             ": de uitkomstregel en de pauzetekst ontbreken"));
}

// The step where the learner's numbers first leave the program's: the trace line, or past the
// trace the last step.
int first_step(const LearnerLines& learner, const Printed& program, std::size_t steps) {
    const std::size_t traced = std::min(program.trace.size(), steps);
    for (std::size_t k = 0; k < std::min(learner.trace.size(), traced); ++k) {
        const std::vector<std::string> right = {shown(program.trace[k][0]),
                                                shown(program.trace[k][1])};
        if (learner.trace[k].numbers != right) return static_cast<int>(k) + 1;
    }
    if (learner.trace.size() != traced)
        return static_cast<int>(std::min(learner.trace.size(), traced)) + 1 >
                       static_cast<int>(traced)
                   ? static_cast<int>(traced)
                   : static_cast<int>(std::min(learner.trace.size(), traced)) + 1;
    return static_cast<int>(traced);
}

// The parts of the run that differ, each once with the first step it shows at.
void parts_findings(const RunParts& parts, Language language, Judgement& judgement) {
    for (std::size_t p = 0; p < part_names.size(); ++p) {
        const PartRead& read = parts.loop[p];
        if (!read.differs) continue;
        // Named by the first alternative that fits, and the others said: on one input they
        // print alike.
        const std::string id = read.fits.empty() ? "unknown" : read.fits.front();
        std::string detail = read.detail;
        if (read.fits.size() > 1) {
            detail += " (";
            for (std::size_t k = 1; k < read.fits.size(); ++k)
                detail += (k > 1 ? ", " : "") + read.fits[k];
            detail += ")";
            detail.insert(detail.size() - 1,
                          tr(language, " prints the same here", " geeft hier hetzelfde"));
        }
        for (const std::string& one : mistakes_of(id))
            judgement.findings.push_back({one, detail, part_names[p], read.step});
    }
    if (parts.format.differs)
        judgement.findings.push_back({"format", parts.format.detail, "format"});
}

// How the run ended, its texts and its cut: a loop that went on for ever above the limit is the
// catalogue's own mistake (and the limit that cut it); what a limit or a crash cut off is said
// once, with it; an output that ends early by itself is cut off, once; a refusal's own lines
// are the refusal's.
void ending_findings(const Outcome& outcome, const std::vector<Line>& lines,
                     const LearnerLines& learner, std::optional<std::size_t> above,
                     Language language, Judgement& judgement) {
    const RunParts& parts = judgement.parts;
    const bool ended = outcome.end == Outcome::End::exited;
    const bool stopped =
        outcome.end == Outcome::End::time_limit || outcome.end == Outcome::End::output_limit;
    const bool endless = above.has_value() && stopped && endless_above_limit(lines);
    if (endless) {
        judgement.explanations = {parts.explanation.empty() || parts.explanation == "program"
                                      ? std::string("never-ends-above-limit")
                                      : parts.explanation + "+never-ends-above-limit"};
        judgement.findings.push_back(mistake_finding("never-ends-above-limit", language));
    }
    limit_finding(outcome, language, judgement);
    const bool ends_early = !learner.has_result || !learner.has_pause;
    if (!endless && !judgement.findings.empty() && ends_early &&
        (judgement.findings.back().part == "limit" || outcome.end == Outcome::End::signalled))
        judgement.findings.back().detail += "; " + cut_sentence(lines, language);
    TextsScope scope;
    scope.own_lines = !parts.refuses;
    scope.end_expected = !ends_early || (ended && !parts.refuses);
    const bool cut_off = ends_early && ended && !parts.refuses && learner.has_equation;
    if (cut_off) scope.end_expected = false;
    judge_texts(lines, above, language, judgement, scope);
    if (cut_off) {
        judgement.findings.push_back(
            {"cut-off",
             tr(language, "the output is cut off: ", "de uitvoer is afgebroken: ") +
                 cut_sentence(lines, language),
             outcome.status != 0 ? "exit-status" : "texts"});
    }
}

}  // namespace

std::vector<std::string> mistakes_of(const std::string& explanation) {
    std::vector<std::string> ids;
    for (std::size_t at = 0; at <= explanation.size();) {
        const std::size_t plus = std::min(explanation.find('+', at), explanation.size());
        ids.push_back(explanation.substr(at, plus - at));
        at = plus + 1;
    }
    return ids;
}

Judgement judge(std::string_view input, const Outcome& outcome, Language language) {
    Judgement judgement;
    judgement.input = input;
    int expected_status = 0;
    std::string expected;
    try {
        expected = expected_output(input, expected_status);
    } catch (const RunawayProgram&) {
        judgement.findings.push_back(
            {"not-graded",
             tr(language, "wortel's own loop does not end on this input: the grader is broken",
                "de lus van wortel zelf eindigt niet bij deze invoer: de beoordelaar is stuk"),
             "", 0});
        return judgement;
    }
    const bool ended = outcome.end == Outcome::End::exited;
    const std::string output = unsigned_nans(outcome.output);
    judgement.exact = ended && outcome.status == expected_status && output == expected;

    const Typed typed = typed_number(input);
    Printed program;
    run(Loop{}, typed, program);
    const std::optional<std::size_t> above = judged_steps(program, typed.as_float);
    const std::size_t steps = above.value_or(max_steps + 1);
    const bool cut = !ended;
    const std::vector<Line> lines = whole_lines(lines_of(output), cut);
    const std::vector<Line> wanted = lines_of(expected);
    first_difference(lines, wanted, above ? 2 + *above : std::max(lines.size(), wanted.size()),
                     language, judgement);
    const LearnerLines learner = learner_lines(lines);
    RunEnd end;
    end.cut = cut;
    end.exited = ended;
    end.status = outcome.status;
    end.above = above.has_value();
    end.judged_steps = static_cast<int>(steps);
    if (typed.number) judgement.parts = read_parts(typed, learner, end, language);
    const RunParts& parts = judgement.parts;
    if (above) {
        const bool result_right = !parts.loop[static_cast<std::size_t>(Part::result)].differs &&
                                  !parts.loop[static_cast<std::size_t>(Part::uncertainty)].differs;
        judgement.exact = judgement.first_line == 0 && ended && outcome.status == 0 && result_right;
        // The ending of a loop that reached the bracket that cannot narrow; one that stopped
        // before it stopped early, which its stop says.
        if (output != expected && learner.trace.size() >= *above)
            judgement.ending = describe_ending(lines, *above, language);
    }
    judgement.explanations = parts.explanations;
    if (judgement.exact) return judgement;
    judgement.step = first_step(learner, program, steps);

    ending_findings(outcome, lines, learner, above, language, judgement);
    parts_findings(parts, language, judgement);
    if (judgement.findings.empty()) {
        // Not exact, and nothing said why: the first line that differs, at least.
        judgement.findings.push_back(
            {"unknown",
             tr(language, "the output differs from the program's at line ",
                "de uitvoer verschilt van die van het programma in regel ") +
                 std::to_string(judgement.first_line),
             judgement.first_line <= 2 ? "texts" : "trace", judgement.step});
    }
    return judgement;
}

}  // namespace wortel::grade
