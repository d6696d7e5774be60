// The class report as wortel-grade --class --html writes it, made from runs of the learners'
// programs compiled to node programs by this build (which has no wortel-grade: its guard is
// Linux's): each run judged, each program summarized and the class written by the grader's
// own code (grade/judge.cpp, grade/report.cpp, grade/html_report.cpp), as wortel-grade does
// once its runs are done. For the browser tests of the page (class_report_test.mjs) and its
// benchmark.
//
//   class_report CLASS_FILE HTML_FILE JSON_FILE
//
// CLASS_FILE, as class_report_test.mjs writes it: "language nl|en", "page URL", "inputs N" and
// N lines of inputs, then each program: "program NAME", and either "problem WHY" or, for each
// input in order, "run END STATUS OUTPUT-BYTES ERROR-BYTES" and those bytes (END as
// wortel::grade::Outcome::End numbers it).
#include <cstdio>
#include <fstream>
#include <string>

#include "judge.hpp"
#include "report.hpp"

namespace {

using wortel::grade::Outcome;

bool read_class(std::istream& in, wortel::grade::Session& session) {
    std::string word;
    std::string language;
    std::size_t inputs = 0;
    if (!(in >> word >> language) || word != "language") return false;
    session.language = language == "nl" ? wortel::grade::Language::nl : wortel::grade::Language::en;
    if (!(in >> word >> session.page) || word != "page") return false;
    if (!(in >> word >> inputs) || word != "inputs") return false;
    in.ignore(1);
    session.inputs.resize(inputs);
    for (std::string& input : session.inputs) std::getline(in, input);
    while (in >> word) {
        if (word != "program") return false;
        wortel::grade::Program& p = session.programs.emplace_back();
        in.ignore(1);
        std::getline(in, p.name);
        const int next = in.peek();
        if (next == 'p') {
            in >> word;
            in.ignore(1);
            std::getline(in, p.problem);
            wortel::grade::summarize(p, session);
            continue;
        }
        for (const std::string& input : session.inputs) {
            int end = 0;
            Outcome outcome;
            std::size_t output = 0;
            std::size_t errors = 0;
            if (!(in >> word >> end >> outcome.status >> output >> errors) || word != "run")
                return false;
            in.ignore(1);
            outcome.end = static_cast<Outcome::End>(end);
            outcome.output.resize(output);
            outcome.errors.resize(errors);
            in.read(outcome.output.data(), static_cast<std::streamsize>(output));
            in.read(outcome.errors.data(), static_cast<std::streamsize>(errors));
            wortel::grade::Judgement judged =
                wortel::grade::judge(input, outcome, session.language);
            judged.standard_error = outcome.errors;
            p.judgements.push_back(judged);
        }
        wortel::grade::summarize(p, session);
    }
    return true;
}

bool write(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: class_report CLASS_FILE HTML_FILE JSON_FILE\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    wortel::grade::Session session;
    session.confinement = "the learners' programs run by node";
    if (!read_class(in, session)) {
        std::fprintf(stderr, "class_report: %s is not a class as class_report_test.mjs writes it\n",
                     argv[1]);
        return 2;
    }
    return write(argv[2], wortel::grade::html_report(session)) &&
                   write(argv[3], wortel::grade::json_report(session))
               ? 0
               : 1;
}
