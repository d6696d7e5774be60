// The page's main: the program's own dialogue on the standard streams, as the console
// program runs it, with a watcher that hands the numbers behind every line to the page's
// figure (figure.js) the moment the line is written. The floats reach JavaScript as they
// are: a float converts to a JavaScript number exactly.
#include <emscripten.h>

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "dialogue.hpp"
#include "reader.hpp"

// Each hook calls the figure that the page gave the module, if any. The bodies are
// JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(void, figure_read, (float wortelsq), {
    if (Module['figure']) Module['figure'].read(wortelsq);
});
EM_JS(void, figure_step, (int step, float xl, float xr, float xm, float fm, float fl, float wortel), {
    if (Module['figure']) Module['figure'].step(step, xl, xr, xm, fm, fl, wortel);
});
EM_JS(void, figure_end, (int steps, int stalled, float wortel, float onzekerheid), {
    if (Module['figure']) Module['figure'].end(steps, stalled !== 0, wortel, onzekerheid);
});
// clang-format on

namespace {

class PageFigure : public wortel::Watcher {
public:
    void read(float wortelsq) override { figure_read(wortelsq); }
    // With f at the left end that the step started from, and the bracket's midpoint as the
    // result line would print it as wortel if the loop stopped here.
    void stepped(const wortel::Bisection& step) override {
        figure_step(step.steps(), step.xl(), step.xr(), step.xm(), step.fm(), step.fl(),
                    step.wortel());
    }
    void ended(const wortel::Bisection& end) override {
        figure_end(end.steps(), end.stalled() ? 1 : 0, end.wortel(), end.onzekerheid());
    }
};

}  // namespace

// How many characters of `text` the program's read of its number takes: the white space
// before the number and the number, not the character that ended it. The page says what the
// rest of the line was left for (reading.js); the program's own reader decides, so that the
// page never reads a line otherwise than the program.
extern "C" EMSCRIPTEN_KEEPALIVE int wortel_read_used(const char* text) {
    std::size_t used = 0;
    wortel::read_number(std::string_view(text), used);
    return static_cast<int>(used);
}

// The command line is accepted and ignored.
int main() {
    PageFigure figure;
    return wortel::dialogue(stdin, stdout, stderr, &figure);
}
