#include "report.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <set>

#include "catalogue.hpp"

namespace wortel::grade {
namespace {

const char* tr(Language language, const char* en, const char* nl) {
    return language == Language::nl ? nl : en;
}

bool is_mistake(const std::string& id) { return mistake(id) != nullptr; }

bool explains_as_program(const Judgement& j) {
    return std::find(j.explanations.begin(), j.explanations.end(), "program") !=
           j.explanations.end();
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

std::string json_string(std::string_view text) {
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

// Text that XML takes in an attribute or an element: the five special characters escaped,
// and control characters (which XML 1.0 cannot hold at all) as visible ones.
std::string xml(std::string_view text) {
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

std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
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
        line += f.id;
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

void summarize(Program& program, const Session& session) {
    program.findings.clear();
    program.score = 0;
    for (const Judgement& j : program.judgements) program.score += j.exact ? 1 : 0;
    if (!program.problem.empty()) {
        program.exact = false;
        program.findings.push_back({"not-graded", program.problem, "", 0, ""});
        return;
    }
    program.exact = program.score == static_cast<int>(program.judgements.size());
    if (program.exact) return;

    // The one explanation that fits every input whose numbers could be judged.
    std::vector<std::string> common;
    bool first = true;
    bool unknown = false;
    for (const Judgement& j : program.judgements) {
        for (const Finding& f : j.findings) unknown = unknown || f.id == "unknown";
        if (j.explanations.empty()) continue;
        if (first) {
            common = j.explanations;
            first = false;
            continue;
        }
        const std::set<std::string> here(j.explanations.begin(), j.explanations.end());
        common.erase(std::remove_if(common.begin(), common.end(),
                                    [&](const std::string& id) { return here.count(id) == 0; }),
                     common.end());
    }
    const bool numbers_right = !common.empty() && common.front() == "program";
    if (!common.empty() && !numbers_right) {
        const std::string& best = common.front();
        std::vector<std::string> ids;
        if (best.find('+') == std::string::npos) {
            ids = {best};
        } else {
            ids = {best.substr(0, best.find('+')), best.substr(best.find('+') + 1)};
        }
        for (const std::string& id : ids) {
            const Mistake* m = mistake(id);
            ProgramFinding found{id, session.language == Language::nl ? m->nl : m->en, "", 0, ""};
            // Where it first shows: the first input on which the program prints otherwise.
            for (const Judgement& j : program.judgements) {
                if (!j.explanations.empty() && !explains_as_program(j)) {
                    found.input = j.input;
                    found.step = j.step;
                    found.link = link(session.page, j.input, j.step);
                    break;
                }
            }
            program.findings.push_back(found);
        }
    } else if (!numbers_right && (unknown || !first)) {
        program.findings.push_back(
            {"unknown",
             tr(session.language,
                "no mistake of the catalogue (nor two of them) gives these numbers on every input",
                "geen fout uit de catalogus (ook geen twee samen) geeft deze getallen bij elke "
                "invoer"),
             "", 0, ""});
        for (const Judgement& j : program.judgements) {
            if (!j.explanations.empty() && !explains_as_program(j)) {
                program.findings.back().input = j.input;
                program.findings.back().step = j.step;
                program.findings.back().link = link(session.page, j.input, j.step);
                break;
            }
        }
    }
    // The grader's own findings, each once, at the first input that shows it.
    for (const Judgement& j : program.judgements) {
        for (const Finding& f : j.findings) {
            if (is_mistake(f.id) || f.id == "unknown") continue;
            const bool seen = std::any_of(program.findings.begin(), program.findings.end(),
                                          [&](const ProgramFinding& p) { return p.id == f.id; });
            if (!seen) program.findings.push_back({f.id, f.detail, j.input, 0, ""});
        }
    }
    // An endless loop above the limit is the catalogue's own mistake, found by the runs
    // that never ended rather than by their numbers.
    for (const Judgement& j : program.judgements) {
        for (const Finding& f : j.findings) {
            if (f.id != "never-ends-above-limit") continue;
            const bool seen = std::any_of(program.findings.begin(), program.findings.end(),
                                          [&](const ProgramFinding& p) { return p.id == f.id; });
            if (!seen)
                program.findings.push_back(
                    {f.id, f.detail, j.input, 0, link(session.page, j.input, 0)});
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
    for (const Judgement& j : p.judgements) width = std::max(width, j.input.size());
    for (const Judgement& j : p.judgements) {
        out +=
            "  " + j.input + std::string(width - j.input.size() + 2, ' ') + input_line(j, l) + "\n";
    }
    if (p.exact) {
        out += tr(l, "verdict: exact\n", "oordeel: exact\n");
    } else {
        out += tr(l, "verdict:\n", "oordeel:\n");
        for (const ProgramFinding& f : p.findings) {
            out += "  " + f.id + ": " + f.detail + "\n";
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
    std::array<char, 64> score{};
    std::snprintf(score.data(), score.size(), "%d/%zu", p.score, s.inputs.size());
    return p.name + "  " + score.data() + "  " + verdict_word(p, s.language) + "\n";
}

std::string csv_report(const Session& s) {
    std::string out = "program,verdict,score,max_score,findings,first_input,link\n";
    for (const Program& p : s.programs) {
        std::string ids;
        std::string input;
        std::string where;
        for (const ProgramFinding& f : p.findings) {
            ids += (ids.empty() ? "" : " ") + f.id;
            if (input.empty() && !f.input.empty()) input = f.input, where = f.link;
        }
        const char* verdict = !p.problem.empty() ? "not-graded" : p.exact ? "exact" : "not-exact";
        out += csv_field(p.name) + "," + verdict + "," + std::to_string(p.score) + "," +
               std::to_string(s.inputs.size()) + "," + csv_field(ids) + "," + csv_field(input) +
               "," + csv_field(where) + "\n";
    }
    return out;
}

std::string json_report(const Session& s) {
    std::string out = "{\n  \"schema\": \"wortel-grade/1\",\n";
    out += "  \"language\": " + json_string(s.language == Language::nl ? "nl" : "en") + ",\n";
    out += "  \"confined\": " + std::string(s.confined ? "true" : "false") + ",\n";
    out += "  \"confinement\": " + json_string(s.confinement) + ",\n";
    out += "  \"inputs\": [";
    for (std::size_t i = 0; i < s.inputs.size(); ++i)
        out += (i != 0 ? ", " : "") + json_string(s.inputs[i]);
    out += "],\n  \"programs\": [";
    for (std::size_t pi = 0; pi < s.programs.size(); ++pi) {
        const Program& p = s.programs[pi];
        out += pi != 0 ? ",\n" : "\n";
        out += "    {\n      \"name\": " + json_string(p.name) + ",\n      \"command\": [";
        for (std::size_t i = 0; i < p.command.size(); ++i)
            out += (i != 0 ? ", " : "") + json_string(p.command[i]);
        out += "],\n";
        if (!p.compile_command.empty()) {
            out += "      \"compile\": {\"command\": " + json_string(p.compile_command) +
                   ", \"output\": " + json_string(p.compile_output) + "},\n";
        }
        const char* verdict = !p.problem.empty() ? "not-graded" : p.exact ? "exact" : "not-exact";
        out += "      \"verdict\": \"" + std::string(verdict) + "\",\n";
        out += "      \"score\": " + std::to_string(p.score) + ",\n";
        out += "      \"max_score\": " + std::to_string(s.inputs.size()) + ",\n";
        out += "      \"findings\": [";
        for (std::size_t i = 0; i < p.findings.size(); ++i) {
            const ProgramFinding& f = p.findings[i];
            out += std::string(i != 0 ? "," : "") + "\n        {\"id\": " + json_string(f.id) +
                   ", \"detail\": " + json_string(f.detail);
            if (!f.input.empty()) out += ", \"input\": " + json_string(f.input);
            if (f.step > 0) out += ", \"step\": " + std::to_string(f.step);
            if (!f.link.empty()) out += ", \"link\": " + json_string(f.link);
            out += "}";
        }
        out += p.findings.empty() ? "],\n" : "\n      ],\n";
        out += "      \"runs\": [";
        for (std::size_t i = 0; i < p.judgements.size(); ++i) {
            const Judgement& j = p.judgements[i];
            out += std::string(i != 0 ? "," : "") +
                   "\n        {\"input\": " + json_string(j.input) +
                   ", \"exact\": " + (j.exact ? "true" : "false") + ", \"findings\": [";
            for (std::size_t k = 0; k < j.findings.size(); ++k) {
                out += std::string(k != 0 ? ", " : "") +
                       "{\"id\": " + json_string(j.findings[k].id) +
                       ", \"detail\": " + json_string(j.findings[k].detail) + "}";
            }
            out += "], \"explanations\": [";
            for (std::size_t k = 0; k < j.explanations.size(); ++k)
                out += (k != 0 ? ", " : "") + json_string(j.explanations[k]);
            out += "]";
            if (j.first_line != 0) {
                out += ", \"first_difference\": {\"line\": " + std::to_string(j.first_line) +
                       ", \"expected\": " + json_string(j.expected) +
                       ", \"got\": " + json_string(j.got) + "}";
            }
            if (j.step > 0) out += ", \"step\": " + std::to_string(j.step);
            if (!j.ending.empty()) out += ", \"ending\": " + json_string(j.ending);
            out += "}";
        }
        out += p.judgements.empty() ? "]\n    }" : "\n      ]\n    }";
    }
    return out + (s.programs.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

std::string junit_report(const Session& s) {
    int tests = 0;
    int failures = 0;
    for (const Program& p : s.programs) {
        tests += static_cast<int>(s.inputs.size());
        failures += static_cast<int>(s.inputs.size()) - p.score;
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<testsuites name=\"wortel-grade\" tests=\"" + std::to_string(tests) + "\" failures=\"" +
           std::to_string(failures) + "\">\n";
    for (const Program& p : s.programs) {
        const int failed = static_cast<int>(s.inputs.size()) - p.score;
        out += "  <testsuite name=\"" + xml(p.name) + "\" tests=\"" +
               std::to_string(s.inputs.size()) + "\" failures=\"" + std::to_string(failed) +
               "\">\n";
        for (std::size_t i = 0; i < s.inputs.size(); ++i) {
            out += "    <testcase classname=\"" + xml(p.name) + "\" name=\"input " +
                   xml(s.inputs[i]) + "\"";
            if (i < p.judgements.size() && p.judgements[i].exact) {
                out += "/>\n";
                continue;
            }
            std::string message = p.problem;
            std::string body = p.problem.empty() ? "" : p.compile_output;
            if (i < p.judgements.size()) {
                const Judgement& j = p.judgements[i];
                message.clear();
                for (const Finding& f : j.findings) message += (message.empty() ? "" : " ") + f.id;
                body = input_line(j, s.language) + "\n";
                for (const Finding& f : j.findings) body += f.id + ": " + f.detail + "\n";
            }
            out += ">\n      <failure message=\"" + xml(message) + "\" type=\"wortel-grade\">" +
                   xml(body) + "</failure>\n    </testcase>\n";
        }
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
