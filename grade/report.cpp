#include "report.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <set>

#include "catalogue.hpp"

namespace wortel::grade {
namespace {

bool is_mistake(const std::string& id) { return mistake(id) != nullptr; }

// The verdict as the CSV and the JSON report name it.
const char* verdict_id(const Program& p) {
    if (!p.problem.empty()) return "not-graded";
    return p.exact ? "exact" : "not-exact";
}

// The page's fragment for a number at a step: the number percent-encoded as the page does.
std::string link(const std::string& page, const std::string& input, int step) {
    std::string fragment;
    for (const char c : input) {
        const auto byte = static_cast<unsigned char>(c);
        if ((std::isalnum(byte) != 0) ||
            std::string_view("-_.!~*'()").find(c) != std::string_view::npos) {
            fragment += c;
        } else {
            std::array<char, 4> code{};
            std::snprintf(code.data(), code.size(), "%%%02X", byte);
            fragment += code.data();
        }
    }
    return page + "#" + fragment + (step > 0 ? "@" + std::to_string(step) : "");
}

// The length of the valid UTF-8 sequence at text[i], or 0 where there is none.
std::size_t utf8_length(std::string_view text, std::size_t i) {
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
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing above U+10FFFF: the second byte's range.
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const bool overlong = (lead == 0xe0 && second < 0xa0) || (lead == 0xf0 && second < 0x90);
    const bool not_scalar = (lead == 0xed && second > 0x9f) || (lead == 0xf4 && second > 0x8f);
    return overlong || not_scalar ? 0 : length;
}

// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD: a
// file name or a compiler's message may hold any bytes, and JSON and XML hold UTF-8 alone.
std::string utf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8_length(text, i);
        if (length == 0) {
            out += "\ufffd";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace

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

namespace {

// Text that XML takes in an attribute or an element: the five special characters escaped,
// and control characters (which XML 1.0 cannot hold at all) as visible ones.
std::string xml(std::string_view raw) {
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
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
                    out += '?';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string csv_field(const std::string& raw) {
    std::string text = utf8(raw);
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
    return where.empty() ? id : id + " (" + where + ")";
}

// What one input came to, in a line: exact, or what was found and the first difference.
std::string input_line(const Judgement& j, Language language) {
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
    if (line.empty()) line = tr(language, "numbers exact", "getallen exact");
    if (j.first_line != 0) {
        std::array<char, 64> at{};
        std::snprintf(at.data(), at.size(),
                      tr(language, "; line %d: expected ", "; regel %d: verwacht "), j.first_line);
        line += at.data() + j.expected + tr(language, ", got ", ", gekregen ") + j.got;
    }
    if (!j.ending.empty()) line += " (" + j.ending + ")";
    return line;
}

std::string verdict_word(const Program& p, Language language) {
    if (!p.problem.empty()) return tr(language, "not graded", "niet beoordeeld");
    if (p.exact) return tr(language, "exact", "exact");
    std::string ids;
    for (const ProgramFinding& f : p.findings) ids += (ids.empty() ? "" : " ") + f.id;
    return ids;
}

}  // namespace

namespace {

// What makes two runs' findings the same slip: the id and part, and for a text the words that
// say which (not the line it stands at, nor how many more lines of its own follow).
std::string slip_key(const Finding& f) {
    if (f.id != "texts") return f.id + "/" + f.part;
    std::string key = f.detail;
    for (const char* open : {" (line ", " (regel "}) {
        const std::size_t at = key.find(open);
        const std::size_t close = at == std::string::npos ? at : key.find(')', at);
        if (close != std::string::npos) key.erase(at, close + 1 - at);
    }
    for (const char* more : {", and ", ", en nog "}) {
        const std::size_t at = key.rfind(more);
        if (at != std::string::npos && key.find("\u00bb", at) == std::string::npos) key.erase(at);
    }
    return f.id + "/" + f.part + "/" + key;
}

// The grader's own findings, each slip once, at the first input that shows it; and the endless
// loop above the limit, found by the runs that never ended rather than by their numbers. The
// parts of the loop and the format are the parts reading's (program_parts).
void grader_findings(Program& program, const Session& session) {
    std::vector<std::string> said;
    std::transform(program.findings.begin(), program.findings.end(), std::back_inserter(said),
                   [](const ProgramFinding& f) { return f.id + "/" + f.part; });
    for (const Judgement& j : program.judgements) {
        for (const Finding& f : j.findings) {
            const bool endless = f.id == "never-ends-above-limit";
            if ((is_mistake(f.id) && !endless) || f.id == "unknown" || f.id == "format") continue;
            const std::string key = slip_key(f);
            if (std::find(said.begin(), said.end(), key) != said.end()) continue;
            said.push_back(key);
            program.findings.push_back({f.id, f.detail, j.input, endless ? 0 : f.step,
                                        endless ? link(session.page, j.input, 0) : "", f.part});
        }
    }
}

}  // namespace

void summarize(Program& program, const Session& session) {
    program.findings.clear();
    program.score = 0;
    for (const Judgement& j : program.judgements) program.score += j.exact ? 1 : 0;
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
    std::vector<std::string> inputs;
    for (const Judgement& j : program.judgements) {
        runs.push_back(&j.parts);
        inputs.push_back(j.input);
    }
    for (const ProgramPart& part : program_parts(runs, inputs, session.language)) {
        const std::string& input = inputs[part.run];
        program.findings.push_back({part.id, part.detail, input, part.step,
                                    link(session.page, input, part.step), part.part});
    }
    grader_findings(program, session);
    if (program.findings.empty()) {
        // Not exact, and no part said why: the first run that differs says where.
        for (const Judgement& j : program.judgements) {
            if (j.exact || j.findings.empty()) continue;
            const Finding& f = j.findings.front();
            program.findings.push_back(
                {f.id, f.detail, j.input, f.step, link(session.page, j.input, f.step), f.part});
            break;
        }
    }
}

std::string text_report(const Program& p, const Session& s) {
    const Language l = s.language;
    std::string out = "wortel-grade: " + p.name + "\n";
    if (!p.compile_command.empty())
        out += tr(l, "  compiled: ", "  gecompileerd: ") + p.compile_command + "\n";
    out += tr(l, "  runs: ", "  uitvoering: ") + s.confinement + "\n";
    if (!p.problem.empty()) {
        out += tr(l, "  not graded: ", "  niet beoordeeld: ") + p.problem + "\n";
        if (!p.compile_output.empty()) out += p.compile_output;
        return out;
    }
    std::size_t width = 0;
    width = std::accumulate(
        p.judgements.begin(), p.judgements.end(), width,
        [](std::size_t w, const Judgement& j) { return std::max(w, j.input.size()); });
    for (const Judgement& j : p.judgements) {
        out +=
            "  " + j.input + std::string(width - j.input.size() + 2, ' ') + input_line(j, l) + "\n";
    }
    if (p.exact) {
        out += tr(l, "verdict: exact\n", "oordeel: exact\n");
    } else {
        out += tr(l, "verdict:\n", "oordeel:\n");
        for (const ProgramFinding& f : p.findings) {
            out += "  " + labelled(f.id, f.part, 0, l) + ": " + f.detail + "\n";
            if (!f.input.empty()) {
                std::array<char, 200> at{};
                if (f.step > 0) {
                    std::snprintf(at.data(), at.size(),
                                  tr(l, "    first shows at %s, step %d",
                                     "    eerst te zien bij %s, stap %d"),
                                  f.input.c_str(), f.step);
                } else {
                    std::snprintf(at.data(), at.size(),
                                  tr(l, "    first shows at %s", "    eerst te zien bij %s"),
                                  f.input.c_str());
                }
                out += at.data();
                out += f.link.empty() ? "\n" : ": " + f.link + "\n";
            }
        }
    }
    std::array<char, 100> score{};
    std::snprintf(score.data(), score.size(),
                  tr(l, "score: %d of %zu inputs exact\n", "score: %d van %zu invoer exact\n"),
                  p.score, p.judgements.size());
    return out + score.data();
}

std::string class_line(const Program& p, const Session& s) {
    std::size_t width = 0;
    width = std::accumulate(
        s.programs.begin(), s.programs.end(), width,
        [](std::size_t w, const Program& other) { return std::max(w, other.name.size()); });
    const std::string score = std::to_string(p.score) + "/" + std::to_string(s.inputs.size());
    return p.name + std::string(width - std::min(width, p.name.size()) + 2, ' ') + score + "  " +
           verdict_word(p, s.language) + "\n";
}

std::string csv_report(const Session& s) {
    std::string out = "program,verdict,score,max_score,findings,first_input,link,parts\n";
    for (const Program& p : s.programs) {
        std::string ids;
        std::string parts;
        std::string input;
        std::string where;
        for (const ProgramFinding& f : p.findings) {
            ids += (ids.empty() ? "" : " ") + f.id;
            if (!f.part.empty()) parts += (parts.empty() ? "" : " ") + f.part;
            if (input.empty() && !f.input.empty()) input = f.input, where = f.link;
        }
        const char* verdict = verdict_id(p);
        out += csv_field(p.name) + "," + verdict + "," + std::to_string(p.score) + "," +
               std::to_string(s.inputs.size()) + "," + csv_field(ids) + "," + csv_field(input) +
               "," + csv_field(where) + "," + csv_field(parts) + "\n";
    }
    return out;
}

namespace {

std::string json_program_finding(const ProgramFinding& f) {
    std::string out = "{\"id\": " + json_string(f.id) + ", \"detail\": " + json_string(f.detail);
    if (!f.part.empty()) out += ", \"part\": " + json_string(f.part);
    if (!f.input.empty()) out += ", \"input\": " + json_string(f.input);
    if (f.step > 0) out += ", \"step\": " + std::to_string(f.step);
    if (!f.link.empty()) out += ", \"link\": " + json_string(f.link);
    return out + "}";
}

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
    return out + "}";
}

namespace {

std::string json_program(const Program& p, const Session& s) {
    std::string out = "    {\n      \"name\": " + json_string(p.name) +
                      ",\n      \"command\": " + json_array(p.command, json_string) + ",\n";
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

}  // namespace

std::string json_report(const Session& s) {
    std::string out = "{\n  \"schema\": \"wortel-grade/2\",\n";
    out += "  \"language\": " + json_string(s.language == Language::nl ? "nl" : "en") + ",\n";
    out += "  \"confined\": " + std::string(s.confined ? "true" : "false") + ",\n";
    out += "  \"confinement\": " + json_string(s.confinement) + ",\n";
    out += "  \"inputs\": " + json_array(s.inputs, json_string) + ",\n";
    out += "  \"programs\": " +
           json_array(
               s.programs, [&s](const Program& p) { return "\n" + json_program(p, s); }, ",") +
           "\n}\n";
    return out;
}

namespace {

// One test case: a program on one input, with what was found in its failure's body.
std::string junit_case(const Program& p, std::size_t input, const Session& s) {
    std::string out = "    <testcase classname=\"" + xml(p.name) + "\" name=\"input " +
                      xml(s.inputs[input]) + "\"";
    if (input < p.judgements.size() && p.judgements[input].exact) return out + "/>\n";
    std::string message = p.problem;
    std::string body = p.problem.empty() ? "" : p.compile_output;
    if (input < p.judgements.size()) {
        const Judgement& j = p.judgements[input];
        message.clear();
        for (const Finding& f : j.findings) message += (message.empty() ? "" : " ") + f.id;
        body = input_line(j, s.language) + "\n";
        for (const Finding& f : j.findings)
            body += labelled(f.id, f.part, f.step, s.language) + ": " + f.detail + "\n";
    }
    return out + ">\n      <failure message=\"" + xml(message) + "\" type=\"wortel-grade\">" +
           xml(body) + "</failure>\n    </testcase>\n";
}

}  // namespace

std::string junit_report(const Session& s) {
    const int per_program = static_cast<int>(s.inputs.size());
    const int failures = std::accumulate(
        s.programs.begin(), s.programs.end(), 0,
        [per_program](int sum, const Program& p) { return sum + per_program - p.score; });
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<testsuites name=\"wortel-grade\" tests=\"" +
           std::to_string(per_program * static_cast<int>(s.programs.size())) + "\" failures=\"" +
           std::to_string(failures) + "\">\n";
    for (const Program& p : s.programs) {
        out += "  <testsuite name=\"" + xml(p.name) + "\" tests=\"" + std::to_string(per_program) +
               "\" failures=\"" + std::to_string(per_program - p.score) + "\">\n";
        for (std::size_t i = 0; i < s.inputs.size(); ++i) out += junit_case(p, i, s);
        out += "  </testsuite>\n";
    }
    return out + "</testsuites>\n";
}

std::string gradescope_report(const Session& s) {
    const Program& p = s.programs.front();
    std::string out = "{\n  \"score\": " + std::to_string(p.score) +
                      ",\n  \"max_score\": " + std::to_string(s.inputs.size()) + ",\n";
    out += "  \"output\": " + json_string(text_report(p, s)) + ",\n  \"tests\": [";
    for (std::size_t i = 0; i < s.inputs.size(); ++i) {
        const bool exact = i < p.judgements.size() && p.judgements[i].exact;
        std::string output =
            i < p.judgements.size() ? input_line(p.judgements[i], s.language) : p.problem;
        out += std::string(i != 0 ? "," : "") +
               "\n    {\"name\": " + json_string("input " + s.inputs[i]) +
               ", \"score\": " + (exact ? "1" : "0") + ", \"max_score\": 1, \"status\": \"" +
               (exact ? "passed" : "failed") + "\", \"output\": " + json_string(output) + "}";
    }
    return out + "\n  ]\n}\n";
}

}  // namespace wortel::grade
