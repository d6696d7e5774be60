/*
 * Turns graded runs into what people and tools read: plain text for one program or a class,
 * feedback, CSV, JSON, JUnit's XML and Gradescope's JSON. It works in two stages: summarize boils
 * a program's judgements down to a score, an exact flag and a list of findings, and the report
 * functions then only read those fields, so it has to run on a program before its reports are
 * made. For a whole class, summary_of gathers the programs' findings once more, by id and part,
 * and both the text and the JSON summary print from it. The CSV, JSON and XML writers put free
 * text through an escaper that first repairs its UTF-8.
 */
#include "report.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "catalogue.hpp"

namespace wortel::grade {
namespace {

bool is_mistake(const std::string& id) { return mistake(id) != nullptr; }

// The verdict as the CSV and the JSON report name it.
const char* verdict_id(const Program& p) {
    // A problem outranks the exact flag, so a program that could not be graded is reported as such
    // whatever its runs say.
    if (!p.problem.empty()) return "not-graded";
    return p.exact ? "exact" : "not-exact";
}

// The length of the valid UTF-8 sequence at text[i], or 0 where there is none.
std::size_t utf8_length(std::string_view text, std::size_t i) {
    // i must lie inside the text. The byte is made unsigned first, since a plain char may be
    // signed and 0xe2 would then compare as negative and pass for ASCII.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    std::size_t length = 4;  // a lead byte from 0xf0 to 0xf4
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
    } else if (lead < 0xf0 || lead > 0xf4) {
        return 0;  // a continuation byte, or a lead that no valid sequence has
    }
    // This check comes before the reads of the later bytes. A text ending in e2 82 has a lead that
    // asks for three bytes where two are left, so the answer is 0 and utf8 replaces both bytes one
    // at a time.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing above U+10FFFF: the second byte's range.
    const auto second = static_cast<unsigned char>(text[i + 1]);
    // The sequence e0 80 af would spell U+002F, a plain slash, in three bytes; its second byte is
    // below 0xa0, so it is refused. Two-byte sequences need no such test, because the leads c0 and
    // c1 were already turned away above.
    const bool overlong = (lead == 0xe0 && second < 0xa0) || (lead == 0xf0 && second < 0x90);
    // ed a0 80 would be the surrogate U+D800, and f4 90 80 80 would be U+110000, just past the
    // last code point.
    const bool not_scalar = (lead == 0xed && second > 0x9f) || (lead == 0xf4 && second > 0x8f);
    return overlong || not_scalar ? 0 : length;
}

}  // namespace

// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD: a
// file name or a compiler's message may hold any bytes, and JSON and XML hold UTF-8 alone.
std::string utf8(std::string_view text) {
    // The replacement is valid UTF-8 itself, so a second pass changes nothing. That matters
    // because text from shown_errors, repaired once, goes through csv_field, markup_text or
    // json_string again.
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8_length(text, i);
        if (length == 0) {
            out += "\ufffd";
            // Only the one bad byte is skipped, not the length its lead promised, so a good
            // character right behind it survives: c3 41 becomes U+FFFD followed by A.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

// The page's fragment for a number at a step: the number percent-encoded as the page does.
std::string page_link(const std::string& page, const std::string& input, int step) {
    // The number 1e+3 at step 4 gives the fragment 1e%2B3@4. An @ inside the number itself would
    // become %40, so a bare @ in the fragment can only be the one before the step.
    std::string fragment;
    for (const char c : input) {
        // std::isalnum is undefined for negative values other than EOF, so the byte goes in
        // unsigned.
        const auto byte = static_cast<unsigned char>(c);
        // Letters, digits and these marks are what JavaScript's encodeURIComponent leaves as they
        // are; the page's fragment and this one agree only while the sets are the same.
        if ((std::isalnum(byte) != 0) ||
            std::string_view("-_.!~*'()").find(c) != std::string_view::npos) {
            fragment += c;
        } else {
            // A percent sign, two hex digits and the closing null fill the four places exactly.
            std::array<char, 4> code{};
            std::snprintf(code.data(), code.size(), "%%%02X", byte);
            fragment += code.data();
        }
    }
    // Step 0 stands for no particular step, and the link then opens the number alone.
    return page + "#" + fragment + (step > 0 ? "@" + std::to_string(step) : "");
}

// The result includes its quotes, so callers join it into an object as it is. The UTF-8 is
// repaired before escaping, which lets bytes from 0x80 up pass through unescaped below.
std::string json_string(std::string_view raw) {
    const std::string text = utf8(raw);
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    std::array<char, 8> code{};
                    std::snprintf(code.data(), code.size(), "\\u%04x", c);
                    out += code.data();
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Serves attribute values and element text alike, which is why both kinds of quote are escaped
// too.
std::string markup_text(std::string_view raw) {
    const std::string text = utf8(raw);
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // XML 1.0 cannot hold most control characters even as a character reference, so
                // they become a question mark instead of making the whole document unreadable to a
                // parser. A carriage return is replaced as well.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
                    out += '?';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

namespace {

std::string csv_field(const std::string& raw) {
    std::string text = utf8(raw);
    // Quotes are added only where a comma, a quote or a newline would break the row. Inside them a
    // quote is doubled: a "b" is written as "a ""b""".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// A finding's id with its part and step, as the reports show it: "sign-test-strict (decision,
// step 1)"; the part is left out where the id says it already ("texts").
std::string labelled(const std::string& id, const std::string& part, int step, Language language) {
    std::string where = part == id || part.empty() ? "" : part;
    if (step > 0)
        where += (where.empty() ? "" : ", ") + std::string(tr(language, "step ", "stap ")) +
                 std::to_string(step);
    // With a part and no step this gives "unknown (stop)"; with neither, the bare id without empty
    // brackets.
    return where.empty() ? id : id + " (" + where + ")";
}

// What one input came to, in a line: exact, or what was found and the first difference.
std::string input_line(const Judgement& j, Language language) {
    // An exact run can still carry a note on how it ended, which follows in brackets.
    if (j.exact) {
        std::string line = tr(language, "exact", "exact");
        if (!j.ending.empty()) line += " (" + j.ending + ")";
        return line;
    }
    std::string line;
    for (const Finding& f : j.findings) {
        if (!line.empty()) line += ", ";
        line += labelled(f.id, f.part, f.step, language);
    }
    // Reached when the run is not exact and yet has no finding to name.
    if (line.empty()) line = tr(language, "numbers exact", "getallen exact");
    // A first_line of 0 means that no differing line was recorded. Lines count from 1.
    if (j.first_line != 0) {
        std::array<char, 64> at{};
        // Only the line number goes through the fixed buffer. The expected and the learner's line
        // can be of any length and are appended as strings, so they are not cut.
        std::snprintf(at.data(), at.size(),
                      tr(language, "; line %d: expected ", "; regel %d: verwacht "), j.first_line);
        line += at.data() + j.expected + tr(language, ", got ", ", gekregen ") + j.got;
    }
    if (!j.ending.empty()) line += " (" + j.ending + ")";
    return line;
}

// The short form for class_line, where there is room for ids but not for sentences. A program that
// is not exact and has no findings gives an empty string.
std::string verdict_word(const Program& p, Language language) {
    if (!p.problem.empty()) return tr(language, "not graded", "niet beoordeeld");
    if (p.exact) return tr(language, "exact", "exact");
    // Each id once, in the order first found, with how many findings carry it where more
    // than one do: four text slips read "texts (4)", not the word four times.
    std::vector<std::pair<std::string, int>> counted;
    for (const ProgramFinding& f : p.findings) {
        auto found = std::find_if(counted.begin(), counted.end(),
                                  [&f](const auto& c) { return c.first == f.id; });
        // A new id enters with count 0 and the increment below makes it 1, so new and known ids
        // share one path. The iterator that insert returns is used, since growing the vector may
        // invalidate the old one. Findings texts, sign-test-strict, texts come out as "texts (2)
        // sign-test-strict".
        if (found == counted.end()) found = counted.insert(counted.end(), {f.id, 0});
        ++found->second;
    }
    std::string ids;
    for (const auto& [id, count] : counted)
        ids += (ids.empty() ? "" : " ") + id +
               (count > 1 ? " (" + std::to_string(count) + ")" : std::string());
    return ids;
}

}  // namespace

namespace {

// What makes two runs' findings the same slip: the id and part, and for a text the words that
// say which (not the line it stands at, nor how many more lines of its own follow).
std::string slip_key(const Finding& f) {
    // Outside the texts the detail is ignored, so the same mistake with other numbers on another
    // input counts as one slip.
    if (f.id != "texts") return f.id + "/" + f.part;
    std::string key = f.detail;
    for (const char* open : {" (line ", " (regel "}) {
        const std::size_t at = key.find(open);
        // Where the opening words are absent, close becomes npos too and nothing is erased.
        const std::size_t close = at == std::string::npos ? at : key.find(')', at);
        if (close != std::string::npos) key.erase(at, close + 1 - at);
    }
    for (const char* more : {", and ", ", en nog "}) {
        // The last match is taken, and it is dropped only if no closing guillemet follows it. One
        // that does follow shows that the words lie inside quoted text, which is part of what
        // tells two slips apart.
        const std::size_t at = key.rfind(more);
        if (at != std::string::npos && key.find("\u00bb", at) == std::string::npos) key.erase(at);
    }
    return f.id + "/" + f.part + "/" + key;
}

// The grader's own findings, each slip once, at the first input that shows it; and the endless
// loop above the limit, found by the runs that never ended rather than by their numbers. The
// parts of the loop and the format are the parts reading's (program_parts).
void grader_findings(Program& program, const Session& session) {
    // Starts from the findings already on the program, so this has to run after summarize has
    // added those of program_parts; otherwise the same id and part could be listed twice.
    std::vector<std::string> said;
    std::transform(program.findings.begin(), program.findings.end(), std::back_inserter(said),
                   [](const ProgramFinding& f) { return f.id + "/" + f.part; });
    for (const Judgement& j : program.judgements) {
        for (const Finding& f : j.findings) {
            const bool endless = f.id == "never-ends-above-limit";
            // Catalogue mistakes, "unknown" and "format" seen in a single run are left out here,
            // because program_parts settles them over all runs together. The endless loop is the
            // one mistake let through.
            if ((is_mistake(f.id) && !endless) || f.id == "unknown" || f.id == "format") continue;
            const std::string key = slip_key(f);
            if (std::find(said.begin(), said.end(), key) != said.end()) continue;
            said.push_back(key);
            // The endless loop gets step 0 and a link to the number as a whole. The other findings
            // added here keep their step but have no link, which verdict_lines and the JSON then
            // leave out.
            program.findings.push_back({f.id, f.detail, j.input, endless ? 0 : f.step,
                                        endless ? page_link(session.page, j.input, 0) : "",
                                        f.part});
        }
    }
}

}  // namespace

// Writes score, exact and findings from scratch, so calling it again after the judgements change
// leaves nothing stale behind.
void summarize(Program& program, const Session& session) {
    program.findings.clear();
    program.score = 0;
    for (const Judgement& j : program.judgements) program.score += j.exact ? 1 : 0;
    // Checked before the exact test, which would otherwise compare the score with however few runs
    // there were. The single finding carries the problem as its detail and names no input.
    if (!program.problem.empty()) {
        program.exact = false;
        program.findings.push_back({"not-graded", program.problem, "", 0, "", ""});
        return;
    }
    program.exact = program.score == static_cast<int>(program.judgements.size());
    if (program.exact) return;

    // Each part of the loop, read over every run: the mistake that explains them all, or the
    // part and where it differs.
    std::vector<const RunParts*> runs;
    // Filled in step with runs, so that the run index a ProgramPart carries finds its input here.
    // The pointers in runs stay good because only the program's findings change below, not its
    // judgements.
    std::vector<std::string> inputs;
    for (const Judgement& j : program.judgements) {
        runs.push_back(&j.parts);
        inputs.push_back(j.input);
    }
    for (const ProgramPart& part : program_parts(runs, inputs, session.language)) {
        const std::string& input = inputs[part.run];
        program.findings.push_back({part.id, part.detail, input, part.step,
                                    page_link(session.page, input, part.step), part.part});
    }
    // Comes after the parts' findings, both because it checks against them and because the order
    // in the list is the order in which reports show them.
    grader_findings(program, session);
    if (program.findings.empty()) {
        // Not exact, and no part said why: the first run that differs says where.
        for (const Judgement& j : program.judgements) {
            // Runs without findings are passed over, since there would be nothing to copy from
            // them. If no run has one, the list stays empty.
            if (j.exact || j.findings.empty()) continue;
            const Finding& f = j.findings.front();
            program.findings.push_back({f.id, f.detail, j.input, f.step,
                                        page_link(session.page, j.input, f.step), f.part});
            break;
        }
    }
}

namespace {

// Where a finding first shows, in words: "first shows at 547, step 23".
std::string first_shows(const std::string& input, int step, Language l) {
    // Unlike most text here, the input itself goes through the fixed buffer; snprintf cuts a
    // sentence longer than 199 bytes.
    std::array<char, 200> at{};
    if (step > 0) {
        std::snprintf(at.data(), at.size(),
                      tr(l, "first shows at %s, step %d", "eerst te zien bij %s, stap %d"),
                      input.c_str(), step);
    } else {
        std::snprintf(at.data(), at.size(), tr(l, "first shows at %s", "eerst te zien bij %s"),
                      input.c_str());
    }
    return at.data();
}

// The verdict and the score: each finding's sentence, and where it first shows.
std::string verdict_lines(const Program& p, const Session& s) {
    const Language l = s.language;
    std::string out;
    if (p.exact) {
        out += tr(l, "verdict: exact\n", "oordeel: exact\n");
    } else {
        out += tr(l, "verdict:\n", "oordeel:\n");
        for (const ProgramFinding& f : p.findings) {
            // The label leaves the step out, because the line under it tells the step together
            // with the input it belongs to.
            out += "  " + finding_label(f.id, f.part) + ": " + f.detail + "\n";
            // A finding tied to no input has no place to show, so its sentence stands alone.
            if (f.input.empty()) continue;
            out += "    " + first_shows(f.input, f.step, l);
            out += f.link.empty() ? "\n" : ": " + f.link + "\n";
        }
    }
    // The total is the number of runs judged, whereas class_line and the CSV and JSON reports
    // count the session's inputs.
    std::array<char, 100> score{};
    std::snprintf(score.data(), score.size(),
                  tr(l, "score: %d of %zu inputs exact\n", "score: %d van %zu invoer exact\n"),
                  p.score, p.judgements.size());
    return out + score.data();
}

// Every line of a text, indented.
std::string indented(const std::string& text, const std::string& indent) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // Without a further newline find gives npos, and the minimum turns that into the end of
        // the text. So a last line without a newline gets one, while a text that ends in a newline
        // gains no empty line: "a\n" gives one line, "a\n\nb" three.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        out += indent + text.substr(at, end - at) + "\n";
        at = end + 1;
    }
    return out;
}

// Whether every run wrote the same on its standard error (a program that fails to start, a
// script's syntax error): it is then said once.
bool same_errors(const Program& p) {
    // With no judgements all_of is true without calling the lambda, so front() is not reached on
    // an empty list. Callers still have to check for empty before they use the first run's text.
    return std::all_of(p.judgements.begin(), p.judgements.end(), [&](const Judgement& j) {
        return j.standard_error == p.judgements.front().standard_error;
    });
}

std::string errors_heading(Language l, bool every_input) {
    return every_input ? tr(l, "standard error, on every input:", "standaardfout, bij elke invoer:")
                       : tr(l, "standard error:", "standaardfout:");
}

}  // namespace

std::string shown_errors(const Judgement& j) {
    // The program under judgement chose these bytes, and a terminal would act on some of them.
    // Control characters are therefore spelled out: the colour code that starts with an escape
    // prints as \x1b[31m. Newlines and tabs stay, but a carriage return shows as \x0d.
    const std::string text = utf8(j.standard_error);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // U+0080 to U+009F, which some terminals take for controls: C2 80 to C2 9F.
        const bool c1 =
            byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0;
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f || c1) {
            // In UTF-8 a code point from U+0080 to U+009F has its own value as second byte, so c2
            // 85 prints as \x85. The increment consumes that byte; without it the loop would meet
            // it again and copy a lone continuation byte into the output.
            const unsigned char code_point = c1 ? static_cast<unsigned char>(text[++i]) : byte;
            std::array<char, 8> code{};
            std::snprintf(code.data(), code.size(), "\\x%02x", code_point);
            out += code.data();
        } else {
            out += text[i];
        }
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // Trailing newlines are gone by now, so the ellipsis that marks a cut text ends the last line
    // instead of standing on one of its own.
    return j.standard_error_cut ? out + "\u2026" : out;
}

std::string text_report(const Program& p, const Session& s) {
    const Language l = s.language;
    std::string out = "wortel-grade: " + p.name + "\n";
    if (!p.compile_command.empty())
        out += tr(l, "  compiled: ", "  gecompileerd: ") + p.compile_command + "\n";
    out += tr(l, "  runs: ", "  uitvoering: ") + s.confinement + "\n";
    // An ungraded program has no table or verdict to print, so the report ends with the reason and
    // what the compiler said.
    if (!p.problem.empty()) {
        out += tr(l, "  not graded: ", "  niet beoordeeld: ") + p.problem + "\n";
        if (!p.compile_output.empty()) out += p.compile_output;
        return out;
    }
    std::size_t width = 0;
    // The longest input sets the column. With inputs 2 and 547 the width is 3, and 2 is followed
    // by four spaces, 547 by two. The subtraction below cannot wrap, as no input is longer than
    // the width.
    width = std::accumulate(
        p.judgements.begin(), p.judgements.end(), width,
        [](std::size_t w, const Judgement& j) { return std::max(w, j.input.size()); });
    // Decided before the table, because it chooses between errors under each input and one block
    // after the table.
    const bool once = same_errors(p);
    for (const Judgement& j : p.judgements) {
        out +=
            "  " + j.input + std::string(width - j.input.size() + 2, ' ') + input_line(j, l) + "\n";
        if (!once && !j.standard_error.empty())
            out += "    " + errors_heading(l, false) + "\n" + indented(shown_errors(j), "      ");
    }
    // When all runs wrote the same, an empty first one means that none wrote anything.
    if (once && !p.judgements.empty() && !p.judgements.front().standard_error.empty()) {
        out += "  " + errors_heading(l, true) + "\n" +
               indented(shown_errors(p.judgements.front()), "    ");
    }
    return out + verdict_lines(p, s);
}

std::string feedback_report(const Program& p, const Session& s) {
    const Language l = s.language;
    std::string out = "wortel-grade: " + p.name + "\n\n";
    if (!p.problem.empty()) {
        out += tr(l, "not graded: ", "niet beoordeeld: ") + p.problem + "\n";
        if (!p.compile_command.empty()) out += p.compile_command + "\n";
        return out + p.compile_output;
    }
    // The verdict goes first here, unlike in text_report, and the runs follow one by one in full.
    out += verdict_lines(p, s);
    for (const Judgement& j : p.judgements) {
        out += "\n" + std::string(tr(l, "input ", "invoer ")) + j.input + ": " +
               (j.exact ? tr(l, "exact", "exact") : tr(l, "not exact", "niet exact")) + "\n";
        if (!j.ending.empty()) out += "  " + j.ending + "\n";
        for (const Finding& f : j.findings)
            out += "  " + finding_label(f.id, f.part) + ": " + f.detail + "\n";
        if (j.first_line != 0) {
            out += "  " + std::string(tr(l, "line ", "regel ")) + std::to_string(j.first_line) +
                   tr(l, ", expected: ", ", verwacht: ") + j.expected + "\n";
            // The extra blanks after "got:" bring it to the width of "expected: ", so the two
            // texts stand right under each other and a difference of one character is easy to see.
            // The Dutch words are equally long already.
            out += "  " + std::string(tr(l, "line ", "regel ")) + std::to_string(j.first_line) +
                   tr(l, ", got:      ", ", gekregen: ") + j.got + "\n";
        }
        if (!j.exact) {
            out += "  " + std::string(tr(l, "on the page: ", "op de pagina: ")) +
                   page_link(s.page, j.input, j.step) + "\n";
        }
        // Errors stand under each input even if they are all the same, so that one run's section
        // can be read without the others.
        if (!j.standard_error.empty())
            out += "  " + errors_heading(l, false) + "\n" + indented(shown_errors(j), "    ");
    }
    return out;
}

std::string class_line(const Program& p, const Session& s) {
    std::size_t width = 0;
    width = std::accumulate(
        s.programs.begin(), s.programs.end(), width,
        [](std::size_t w, const Program& other) { return std::max(w, other.name.size()); });
    const std::string score = std::to_string(p.score) + "/" + std::to_string(s.inputs.size());
    // The minimum matters when p is not one of the session's programs: a name longer than the
    // column would otherwise make the unsigned subtraction wrap to a huge padding.
    return p.name + std::string(width - std::min(width, p.name.size()) + 2, ' ') + score + "  " +
           verdict_word(p, s.language) + "\n";
}

Summary summary_of(const Session& s) {
    Summary summary;
    // An input's place in the session's list. One that isn't in the list gets the list's length
    // and so sorts after all that are.
    const auto order_of = [&s](const std::string& input) {
        return std::find(s.inputs.begin(), s.inputs.end(), input) - s.inputs.begin();
    };
    for (std::size_t i = 0; i < s.programs.size(); ++i) {
        const Program& p = s.programs[i];
        if (!p.problem.empty()) {
            // Programs are kept as indices into s.programs, so a Summary is only meaningful next
            // to the session it came from. An ungraded program counts as neither exact nor not
            // exact, and its findings are left out.
            summary.not_graded.push_back(i);
            continue;
        }
        ++(p.exact ? summary.exact : summary.not_exact);
        for (const ProgramFinding& f : p.findings) {
            // Findings are grouped by id and part together, so "unknown" in the stop and "unknown"
            // in the midpoint stay two entries.
            auto found = std::find_if(
                summary.findings.begin(), summary.findings.end(),
                [&f](const ClassFinding& c) { return c.id == f.id && c.part == f.part; });
            if (found == summary.findings.end())
                found = summary.findings.insert(summary.findings.end(), {f.id, f.part, {}, ""});
            // The programs are visited in rising order, so looking at the last index is enough to
            // count each once. Program 2 with three text slips adds a single 2.
            if (found->programs.empty() || found->programs.back() != i)
                found->programs.push_back(i);
            // Keeps the input that stands earliest in the session's list among all programs, not
            // the one of the program met first.
            if (!f.input.empty() &&
                (found->input.empty() || order_of(f.input) < order_of(found->input)))
                found->input = f.input;
        }
    }
    // The most common first; among as common, the one met first in the class.
    std::stable_sort(summary.findings.begin(), summary.findings.end(),
                     [](const ClassFinding& a, const ClassFinding& b) {
                         return a.programs.size() > b.programs.size();
                     });
    return summary;
}

std::string finding_label(const std::string& id, const std::string& part) {
    // Step 0 gives the same label for a mistake wherever it shows, which the class summary needs
    // for its columns. It also leaves out the only word that labelled translates, so the language
    // passed here has no effect.
    return labelled(id, part, 0, Language::en);
}

std::string finding_sentence(const std::string& id, Language l) {
    // The catalogue goes first; the table below is only for ids it does not hold.
    if (const Mistake* m = mistake(id)) return l == Language::nl ? m->nl : m->en;
    // The grader's own, each in English and in Dutch.
    static const std::map<std::string, std::array<const char*, 2>> own = {
        {"texts",
         {"A text differs from the program's: a word, a blank, a line end, or a line of its own.",
          "Een tekst wijkt af van die van het programma: een woord, een spatie, een regeleinde "
          "of een eigen regel."}},
        {"exit-status",
         {"It ends with another exit status than 0.",
          "Het eindigt met een andere afsluitstatus dan 0."}},
        {"crash", {"It crashes.", "Het crasht."}},
        {"time-limit",
         {"It did not end within the time limit.", "Het eindigde niet binnen de tijdslimiet."}},
        {"output-limit",
         {"It wrote more than the output limit.", "Het schreef meer dan de uitvoerlimiet."}},
        {"memory-limit",
         {"It ran out of the memory it may use.",
          "Het had niet genoeg aan het geheugen dat het mag gebruiken."}},
        {"process-limit",
         {"It started more processes and threads than it may have at once.",
          "Het startte meer processen en threads dan het tegelijk mag hebben."}},
        {"not-started", {"It could not be started.", "Het kon niet gestart worden."}},
        {"cut-off",
         {"Its output ends before the result line or the pause.",
          "De uitvoer houdt op voor de resultaatregel of de pauze."}},
        {"format",
         {"Its numbers are printed otherwise than with %f.",
          "De getallen worden anders dan met %f afgedrukt."}},
        {"unknown",
         {"A part of the loop that no mistake of the catalogue explains on every input.",
          "Een deel van de lus dat geen fout uit de catalogus bij elke invoer verklaart."}},
    };
    const auto found = own.find(id);
    // An id known to neither gives an empty string, not an error.
    if (found == own.end()) return "";
    // Each pair holds English, then Dutch. The sentence about the format contains a literal %f, so
    // these texts must be printed as data and not passed as a printf format.
    return found->second[l == Language::nl ? 1 : 0];
}

namespace {

// A share of the programs graded, in whole percents.
std::string percent(std::size_t part, std::size_t whole) {
    // Rounds half up in whole numbers: adding the whole before dividing by twice the whole adds
    // one half. For 1 of 8, (200 + 8) / 16 gives 13, where 12.5 was exact. A whole of 0 gives 0
    // instead of a division by zero.
    const std::size_t rounded = whole == 0 ? 0 : ((200 * part) + whole) / (2 * whole);
    return std::to_string(rounded) + "%";
}

// The programs' names, at most `most` of them, then how many more.
std::string names_of(const std::vector<std::size_t>& programs, const Session& s, std::size_t most) {
    std::string out;
    for (std::size_t k = 0; k < programs.size() && k < most; ++k)
        out += (k != 0 ? ", " : "") + s.programs[programs[k]].name;
    // Twelve programs with room for ten give ten names and ", and 2 more".
    if (programs.size() > most) {
        out += tr(s.language, ", and ", ", en nog ") + std::to_string(programs.size() - most) +
               tr(s.language, " more", " andere");
    }
    return out;
}

}  // namespace

std::string class_summary(const Session& s) {
    const Language l = s.language;
    const Summary summary = summary_of(s);
    // Shares are taken of the programs graded, so those that did not compile or start do not make
    // a mistake look rarer.
    const std::size_t graded = summary.exact + summary.not_exact;
    // Both snprintf calls put only counts in this buffer; names and problems are appended as
    // strings and can be of any length.
    std::array<char, 300> line{};
    std::snprintf(line.data(), line.size(),
                  tr(l, "class: %zu programs: %zu exact, %zu not exact, %zu not graded\n",
                     "klas: %zu programma's: %zu exact, %zu niet exact, %zu niet beoordeeld\n"),
                  s.programs.size(), summary.exact, summary.not_exact, summary.not_graded.size());
    std::string out = line.data();
    for (const std::size_t i : summary.not_graded) {
        out += tr(l, "  not graded: ", "  niet beoordeeld: ") + s.programs[i].name + ": " +
               s.programs[i].problem + "\n";
    }
    if (summary.findings.empty()) return out;
    std::snprintf(line.data(), line.size(),
                  tr(l, "findings, the most common first (programs of the %zu graded):\n",
                     "bevindingen, de meest voorkomende eerst (programma's van de %zu "
                     "beoordeelde):\n"),
                  graded);
    out += line.data();
    const std::size_t width =
        std::accumulate(summary.findings.begin(), summary.findings.end(), std::size_t{0},
                        [](std::size_t w, const ClassFinding& f) {
                            return std::max(w, finding_label(f.id, f.part).size());
                        });
    for (const ClassFinding& f : summary.findings) {
        const std::string label = finding_label(f.id, f.part);
        const std::string count = std::to_string(f.programs.size());
        const std::string share = "(" + percent(f.programs.size(), graded) + ")";
        // Sets the count flush right in four places after an indent of two: 12 gets four spaces
        // before it. The minimum keeps the unsigned subtraction from wrapping when a count has
        // more than four digits.
        out.append(2 + 4 - std::min<std::size_t>(4, count.size()), ' ');
        out += count;
        out += ' ';
        out += share;
        // The widest share, "(100%)", takes six places, so padding to seven leaves at least one
        // space before the label.
        out.append(7 - std::min<std::size_t>(7, share.size()), ' ');
        out += label;
        out.append(width - label.size() + 2, ' ');
        if (!f.input.empty()) out += tr(l, "first at ", "eerst bij ") + f.input + ": ";
        out += names_of(f.programs, s, 10) + "\n";
    }
    return out;
}

namespace {

// The first thing a program wrote on its standard error, for the one line the CSV has.
std::string first_errors(const Program& p) {
    const auto wrote = std::find_if(p.judgements.begin(), p.judgements.end(),
                                    [](const Judgement& j) { return !j.standard_error.empty(); });
    // The text may span several lines. csv_field then quotes it, so it is still one field of one
    // row.
    return wrote == p.judgements.end() ? "" : shown_errors(*wrote);
}

}  // namespace

std::string csv_report(const Session& s) {
    // The order of the names here must match the order in which the row below joins its fields.
    std::string out =
        "program,verdict,score,max_score,findings,first_input,link,parts,standard_error\n";
    for (const Program& p : s.programs) {
        std::string ids;
        std::string parts;
        std::string input;
        std::string where;
        for (const ProgramFinding& f : p.findings) {
            // Ids repeat here when several findings share one, where verdict_word would count
            // them. Parts are skipped when empty, so the two lists need not match place by place.
            ids += (ids.empty() ? "" : " ") + f.id;
            if (!f.part.empty()) parts += (parts.empty() ? "" : " ") + f.part;
            // The input and the link are taken from the same finding, the first that names an
            // input, so the link belongs to that input. It may be empty.
            if (input.empty() && !f.input.empty()) input = f.input, where = f.link;
        }
        const char* verdict = verdict_id(p);
        out += csv_field(p.name) + "," + verdict + "," + std::to_string(p.score) + "," +
               std::to_string(s.inputs.size()) + "," + csv_field(ids) + "," + csv_field(input) +
               "," + csv_field(where) + "," + csv_field(parts) + "," + csv_field(first_errors(p)) +
               "\n";
    }
    return out;
}

namespace {

// Keys with nothing to say are left out instead of being written empty, so a reader has to treat
// part, input, step and link as optional.
std::string json_program_finding(const ProgramFinding& f) {
    std::string out = "{\"id\": " + json_string(f.id) + ", \"detail\": " + json_string(f.detail);
    if (!f.part.empty()) out += ", \"part\": " + json_string(f.part);
    if (!f.input.empty()) out += ", \"input\": " + json_string(f.input);
    if (f.step > 0) out += ", \"step\": " + std::to_string(f.step);
    if (!f.link.empty()) out += ", \"link\": " + json_string(f.link);
    return out + "}";
}

// Carries no input of its own, because it is written inside the object of its run, which names it.
std::string json_finding(const Finding& f) {
    std::string out = "{\"id\": " + json_string(f.id) + ", \"detail\": " + json_string(f.detail);
    if (!f.part.empty()) out += ", \"part\": " + json_string(f.part);
    if (f.step > 0) out += ", \"step\": " + std::to_string(f.step);
    return out + "}";
}

}  // namespace

std::string json_judgement(const Judgement& j) {
    std::string out = "{\"input\": " + json_string(j.input) +
                      ", \"exact\": " + (j.exact ? "true" : "false") +
                      ", \"findings\": " + json_array(j.findings, json_finding) +
                      ", \"explanations\": " + json_array(j.explanations, json_string);
    if (j.first_line != 0) {
        out += ", \"first_difference\": {\"line\": " + std::to_string(j.first_line) +
               ", \"expected\": " + json_string(j.expected) + ", \"got\": " + json_string(j.got) +
               "}";
    }
    if (j.step > 0) out += ", \"step\": " + std::to_string(j.step);
    if (!j.ending.empty()) out += ", \"ending\": " + json_string(j.ending);
    if (!j.standard_error.empty()) {
        // This is the text as captured, with only its UTF-8 repaired, not the form shown_errors
        // gives: control characters come as JSON escapes, and the cut is a flag of its own instead
        // of an ellipsis.
        out += ", \"standard_error\": " + json_string(j.standard_error) +
               ", \"standard_error_cut\": " + (j.standard_error_cut ? "true" : "false");
    }
    return out + "}";
}

namespace {

std::string json_program(const Program& p, const Session& s) {
    std::string out = "    {\n      \"name\": " + json_string(p.name) +
                      ",\n      \"command\": " + json_array(p.command, json_string) + ",\n";
    // Present only for a program that was compiled, so a script's object has no such key.
    if (!p.compile_command.empty()) {
        out += "      \"compile\": {\"command\": " + json_string(p.compile_command) +
               ", \"output\": " + json_string(p.compile_output) + "},\n";
    }
    const char* verdict = verdict_id(p);
    out += "      \"verdict\": \"" + std::string(verdict) + "\",\n";
    out += "      \"score\": " + std::to_string(p.score) + ",\n";
    out += "      \"max_score\": " + std::to_string(s.inputs.size()) + ",\n";
    out += "      \"findings\": " + json_array(p.findings, json_program_finding, ",\n        ") +
           ",\n";
    out += "      \"runs\": " + json_array(p.judgements, json_judgement, ",\n        ") + "\n    }";
    return out;
}

std::string json_summary(const Session& s) {
    const Summary summary = summary_of(s);
    // The summary holds indices, so these helpers look up the programs when json_array walks over
    // them.
    const auto name = [&s](std::size_t i) { return json_string(s.programs[i].name); };
    const auto not_graded = [&s](std::size_t i) {
        return "{\"name\": " + json_string(s.programs[i].name) +
               ", \"problem\": " + json_string(s.programs[i].problem) + "}";
    };
    const auto finding = [&](const ClassFinding& f) {
        std::string out = "{\"id\": " + json_string(f.id);
        if (!f.part.empty()) out += ", \"part\": " + json_string(f.part);
        out += ", \"programs\": " + std::to_string(f.programs.size()) +
               ", \"names\": " + json_array(f.programs, name);
        if (!f.input.empty()) out += ", \"input\": " + json_string(f.input);
        return out + "}";
    };
    return "{\n    \"programs\": " + std::to_string(s.programs.size()) +
           ",\n    \"exact\": " + std::to_string(summary.exact) +
           ",\n    \"not_exact\": " + std::to_string(summary.not_exact) +
           ",\n    \"not_graded\": " + json_array(summary.not_graded, not_graded) +
           ",\n    \"findings\": " + json_array(summary.findings, finding, ",\n      ") + "\n  }";
}

}  // namespace

std::string json_report(const Session& s) {
    std::string out = "{\n  \"schema\": \"wortel-grade/2\",\n";
    // The keys and the verdicts do not change with the language, so a tool can read both alike.
    out += "  \"language\": " + json_string(s.language == Language::nl ? "nl" : "en") + ",\n";
    out += "  \"confined\": " + std::string(s.confined ? "true" : "false") + ",\n";
    out += "  \"confinement\": " + json_string(s.confinement) + ",\n";
    out += "  \"inputs\": " + json_array(s.inputs, json_string) + ",\n";
    out += "  \"summary\": " + json_summary(s) + ",\n";
    out += "  \"programs\": " +
           json_array(
               s.programs, [&s](const Program& p) { return "\n" + json_program(p, s); }, ",") +
           "\n}\n";
    return out;
}

namespace {

// One test case: a program on one input, with what was found in its failure's body, and what
// the program wrote on its standard error where JUnit's readers show it.
std::string junit_case(const Program& p, std::size_t input, const Session& s) {
    std::string out = "    <testcase classname=\"" + markup_text(p.name) + "\" name=\"input " +
                      markup_text(s.inputs[input]) + "\"";
    // An ungraded program may have fewer judgements than the session has inputs, so the index is
    // checked before any use. Such a program still gets a test case for each input, failing with
    // its problem.
    const bool ran = input < p.judgements.size();
    // Control characters are spelled out here first, so markup_text finds none left to replace by
    // a question mark.
    const std::string errors = ran ? shown_errors(p.judgements[input]) : "";
    const std::string system_err =
        errors.empty() ? "" : "      <system-err>" + markup_text(errors) + "</system-err>\n";
    if (ran && p.judgements[input].exact) {
        return system_err.empty() ? out + "/>\n" : out + ">\n" + system_err + "    </testcase>\n";
    }
    // These hold for an input without a run. Where there is one, the block below replaces both:
    // the message becomes the ids and the body the run's own line and findings.
    std::string message = p.problem;
    std::string body = p.problem.empty() ? "" : p.compile_output;
    if (ran) {
        const Judgement& j = p.judgements[input];
        message.clear();
        for (const Finding& f : j.findings) message += (message.empty() ? "" : " ") + f.id;
        body = input_line(j, s.language) + "\n";
        for (const Finding& f : j.findings)
            body += labelled(f.id, f.part, f.step, s.language) + ": " + f.detail + "\n";
    }
    return out + ">\n      <failure message=\"" + markup_text(message) +
           "\" type=\"wortel-grade\">" + markup_text(body) + "</failure>\n" + system_err +
           "    </testcase>\n";
}

}  // namespace

std::string junit_report(const Session& s) {
    const int per_program = static_cast<int>(s.inputs.size());
    // Each input without an exact run is a failure, whether it ran or not, which is when
    // junit_case writes one. Two programs on ten inputs with scores 10 and 7 give 20 tests and 3
    // failures. The figures hold only once summarize has set the scores.
    const int failures = std::accumulate(
        s.programs.begin(), s.programs.end(), 0,
        [per_program](int sum, const Program& p) { return sum + per_program - p.score; });
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<testsuites name=\"wortel-grade\" tests=\"" +
           std::to_string(per_program * static_cast<int>(s.programs.size())) + "\" failures=\"" +
           std::to_string(failures) + "\">\n";
    for (const Program& p : s.programs) {
        out += "  <testsuite name=\"" + markup_text(p.name) + "\" tests=\"" +
               std::to_string(per_program) + "\" failures=\"" +
               std::to_string(per_program - p.score) + "\">\n";
        for (std::size_t i = 0; i < s.inputs.size(); ++i) out += junit_case(p, i, s);
        out += "  </testsuite>\n";
    }
    return out + "</testsuites>\n";
}

std::string gradescope_report(const Session& s) {
    // Reports the first program alone, so the session must hold at least one: front() on an empty
    // vector is undefined.
    const Program& p = s.programs.front();
    std::string out = "{\n  \"score\": " + std::to_string(p.score) +
                      ",\n  \"max_score\": " + std::to_string(s.inputs.size()) + ",\n";
    out += "  \"output\": " + json_string(text_report(p, s)) + ",\n  \"tests\": [";
    for (std::size_t i = 0; i < s.inputs.size(); ++i) {
        const bool exact = i < p.judgements.size() && p.judgements[i].exact;
        // An input that was not run shows the program's problem and scores 0. Each test is worth
        // one point, so with one run per input the exact ones add up to the score at the top.
        std::string output =
            i < p.judgements.size() ? input_line(p.judgements[i], s.language) : p.problem;
        const std::string errors = i < p.judgements.size() ? shown_errors(p.judgements[i]) : "";
        if (!errors.empty()) output += "\n" + errors_heading(s.language, false) + "\n" + errors;
        out += std::string(i != 0 ? "," : "") +
               "\n    {\"name\": " + json_string("input " + s.inputs[i]) +
               ", \"score\": " + (exact ? "1" : "0") + ", \"max_score\": 1, \"status\": \"" +
               (exact ? "passed" : "failed") + "\", \"output\": " + json_string(output) + "}";
    }
    return out + "\n  ]\n}\n";
}

}  // namespace wortel::grade
