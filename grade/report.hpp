// What the grader says about each program: on the terminal, and for the systems courses use
// (a CSV for the spreadsheet, JSON, JUnit XML, Gradescope's results.json).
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
    std::string part;   // as the finding's (Finding::part)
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

// The verdict for the program from its judgements: the one explanation of the catalogue that
// fits every input, and the grader's own findings.
void summarize(Program& program, const Session& session);

std::string text_report(const Program& program, const Session& session);  // one program
std::string class_line(const Program& program, const Session& session);   // one line
std::string csv_report(const Session& session);
std::string json_report(const Session& session);
std::string junit_report(const Session& session);
std::string gradescope_report(const Session& session);  // the first program

// One run's judgement, as the JSON report has it (and the page reads it).
std::string json_judgement(const Judgement& judgement);
// A text as a JSON string, valid UTF-8 whatever its bytes.
std::string json_string(std::string_view raw);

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
