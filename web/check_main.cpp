// The page's check of a learner's output: the grader's own judging (grade/judge.cpp), the
// same C++ that wortel-grade runs, compiled into a module of its own that the page loads when
// its panel is first opened (check_view.js). The page hands over the number and what the
// learner's program printed, as read from the paste (check.js); the answer is JSON.
#include <emscripten.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue.hpp"
#include "judge.hpp"
#include "report.hpp"

namespace {

using wortel::grade::json_array;
using wortel::grade::json_string;

// The answer lives until the next call: the page copies it out at once.
std::string answer;

// An item of an array written already.
std::string as_is(const std::string& json) { return json; }

wortel::grade::Language language_of(int dutch) {
    return dutch != 0 ? wortel::grade::Language::nl : wortel::grade::Language::en;
}

}  // namespace

// The judgement of `output` (`length` bytes) for the number typed as `input`, in Dutch or
// English, with what the page shows beside it: the program's own output, the output as
// judged, and the learner's bracket at each trace line. A console's copy may have dropped the
// blanks at the ends of lines or padded every line with them (`blanks_unknown`): each line's
// are then taken as the text it was meant to be has them, and only the rest is judged.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wortel_check(const char* input, const char* output,
                                                         int length, int dutch,
                                                         int blanks_unknown) {
    std::string judged(output, static_cast<std::size_t>(length));
    if (blanks_unknown != 0) judged = wortel::grade::line_end_blanks_of_texts(judged);
    // A paste ends as the program did: with its exit status 0, as far as the page can tell.
    const wortel::grade::Outcome outcome{wortel::grade::Outcome::End::exited, 0, judged, {}};
    const wortel::grade::Judgement judgement =
        wortel::grade::judge(input, outcome, language_of(dutch));
    int status = 0;
    const auto bracket = [](const std::array<std::string, 2>& ends) {
        return json_array(ends, json_string);
    };
    answer = "{\"judgement\": " + wortel::grade::json_judgement(judgement) +
             ", \"expected\": " + json_string(wortel::grade::expected_output(input, status)) +
             ", \"judged\": " + json_string(judged) +
             ", \"brackets\": " + json_array(wortel::grade::traced_brackets(judged), bracket) + "}";
    return answer.c_str();
}

// The program's own output for the number typed as `input`.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wortel_check_expected(const char* input) {
    int status = 0;
    answer = wortel::grade::expected_output(input, status);
    return answer.c_str();
}

// The five texts, each with # where a number stands, as a JSON array.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wortel_check_texts() {
    answer = json_array(wortel::grade::five_texts(), json_string);
    return answer.c_str();
}

// The inputs that tell every mistake of the catalogue apart (grade/separating.txt), each with
// the mistakes whose output differs from the program's on it, by id and sentence.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wortel_check_inputs(int dutch) {
    struct Separating {
        const char* input;
        const char* mistakes;  // ids, separated by blanks
    };
    static const std::vector<Separating> separating = {
#include "separating_mistakes.inc"
    };
    std::vector<std::string> inputs;
    for (const Separating& s : separating) {
        std::vector<std::string> mistakes;
        for (std::string_view ids = s.mistakes; !ids.empty();) {
            const std::size_t blank = ids.find(' ');
            const std::string id(ids.substr(0, blank));
            ids.remove_prefix(blank == std::string_view::npos ? ids.size() : blank + 1);
            const wortel::grade::Mistake* m = wortel::grade::mistake(id);
            if (m == nullptr) continue;
            mistakes.push_back("{\"id\": " + json_string(id) +
                               ", \"sentence\": " + json_string(dutch != 0 ? m->nl : m->en) + "}");
        }
        inputs.push_back("{\"input\": " + json_string(s.input) +
                         ", \"mistakes\": " + json_array(mistakes, as_is) + "}");
    }
    answer = json_array(inputs, as_is);
    return answer.c_str();
}
