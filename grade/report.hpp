// What the grader says about each program and about the class: on the terminal, as a page for
// the teacher, as feedback to hand back, and for the systems courses use (a CSV for the
// spreadsheet, JSON, JUnit XML, Gradescope's results.json).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "judge.hpp"

namespace wortel::grade {

// One finding for the program as a whole: where a mistake first shows, and the page's link.
struct ProgramFinding {
    std::string id;
    std::string detail;
    std::string input;  // the first input where it shows
    int step = 0;       // and the trace line there, or 0
    std::string link;   // the page at that step: index.html#547@23
    // As the finding's (Finding::part). Initialized, so that g++ takes a finding written
    // without it (as {id, detail, input, step, link}) without a warning.
    std::string part{};  // NOLINT(readability-redundant-member-init)
};

struct Program {
    std::string name;                  // as the teacher named it
    std::vector<std::string> command;  // what runs
    std::string compile_command;       // for a source: how it was compiled
    std::string compile_output;
    std::string problem;                // why it could not be graded, or empty
    std::vector<Judgement> judgements;  // by input

    // Filled in by summarize():
    bool exact = false;
    int score = 0;  // inputs exact
    std::vector<ProgramFinding> findings;
};

struct Session {
    Language language = Language::en;
    std::string confinement;  // how runs were confined, in words
    bool confined = false;
    std::string page = "index.html";  // the links' page
    std::vector<std::string> inputs;
    std::vector<Program> programs;
};

// A finding across the class: the programs that have it, in the class's order.
struct ClassFinding {
    std::string id;
    std::string part;
    std::vector<std::size_t> programs;  // indices into Session::programs
    std::string input;                  // the first input, in the session's order, where it shows
};

// The class at a glance: how many programs were exact, not exact and not graded, and each
// finding with the programs that have it, the most common first.
struct Summary {
    std::size_t exact = 0;
    std::size_t not_exact = 0;
    std::vector<std::size_t> not_graded;  // indices into Session::programs
    std::vector<ClassFinding> findings;
};

// The verdict for the program from its judgements: the one explanation of the catalogue that
// fits every input, and the grader's own findings.
void summarize(Program& program, const Session& session);

// The class's summary, once every program is summarized.
Summary summary_of(const Session& session);

// What a finding means, in a sentence in the report's language: a mistake's own, or what the
// grader's own finding says of a program; empty for an id it does not know.
std::string finding_sentence(const std::string& id, Language language);

// A finding's name with its part: "texts", or "texts (trace)".
std::string finding_label(const std::string& id, const std::string& part);

// What a program wrote on its standard error, safe on a terminal and in any report: valid
// UTF-8, control characters but line ends and tabs shown as \xNN, and an ellipsis where the
// grader kept only its start.
std::string shown_errors(const Judgement& judgement);

// The page's link for an input at a step (0: the run's end).
std::string page_link(const std::string& page, const std::string& input, int step);

std::string text_report(const Program& program, const Session& session);  // one program
std::string class_line(const Program& program, const Session& session);   // one line
std::string class_summary(const Session& session);  // the terminal's last lines for a class
// Everything about one program, to hand back to its learner: every input's findings, the
// first lines that differ, the links, what it wrote on its standard error.
std::string feedback_report(const Program& program, const Session& session);
// The class as one page for the teacher (html_report.cpp).
std::string html_report(const Session& session);
std::string csv_report(const Session& session);
std::string json_report(const Session& session);
std::string junit_report(const Session& session);
std::string gradescope_report(const Session& session);  // the first program

// One run's judgement, as the JSON report has it (and the page reads it).
std::string json_judgement(const Judgement& judgement);
// A text as a JSON string, valid UTF-8 whatever its bytes.
std::string json_string(std::string_view raw);
// The text with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string utf8(std::string_view text);
// Text that XML and HTML take in an attribute or an element: valid UTF-8, the five special
// characters escaped, and the control characters that neither may hold made visible as "?".
std::string markup_text(std::string_view raw);

// A JSON array of the items, each written by `item`, joined by `separator`.
template <typename Items, typename Item>
inline std::string json_array(const Items& items, const Item& item,
                              const std::string& separator = ", ") {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i != 0 ? separator : "") + item(items[i]);
    return out + "]";
}

}  // namespace wortel::grade
