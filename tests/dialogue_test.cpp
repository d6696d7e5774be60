// The dialogue's failures, in process, on streams that fail as real files and devices do.
#include "dialogue.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "memory_stream.hpp"

namespace {

using wortel::support::Capture;
using wortel::support::FullOutput;
using wortel::support::Input;

const std::string prompt = " geef de wortelsq  \n";
const std::string write_error = "wortel: write error: ";

// An unbuffered output writes at once, so the flush before a read has nothing left to
// write and succeeds: the failed write shows only in the stream's error flag. That must
// still end the run with the message and status 1, before anything is read.
TEST(Dialogue, UnbufferedOutputThatFillsUp) {
    Input in("2\n\n");
    FullOutput out(FullOutput::fills_up ? 10 : 0);
    ASSERT_EQ(std::setvbuf(out.stream(), nullptr, _IONBF, 0), 0);
    Capture err;
    EXPECT_EQ(wortel::dialogue(in.stream(), out.stream(), err.stream()), 1);
    EXPECT_EQ(err.text().substr(0, write_error.size()), write_error);
    if (FullOutput::fills_up) {
        EXPECT_EQ(out.written(), prompt.substr(0, 10));
        EXPECT_EQ(err.text(), write_error + "No space left on device\n");
    }
    EXPECT_EQ(std::ftell(in.stream()), 0) << "read after a prompt that did not get out";
}

// An input that fails is a read error, with the system's reason, not "no number read".
TEST(Dialogue, ReadError) {
    Capture out;
    Capture err;
    const wortel::support::FailingInput in;
    EXPECT_EQ(wortel::dialogue(in.stream(), out.stream(), err.stream()), 1);
    EXPECT_EQ(out.text(), prompt);
    const std::string read_error = "wortel: read error: ";
    EXPECT_EQ(err.text().substr(0, read_error.size()), read_error);
    EXPECT_NE(err.text(), read_error + "\n");
}

// Writes one line of the dialogue's text from the numbers the watcher was given.
class Recorder : public wortel::Watcher {
public:
    std::string lines;
    int steps = 0;
    bool stalled = false;

    void read(float wortelsq) override { line(" we lossen op: x^2 - %f =0  \n", wortelsq); }
    void stepped(const wortel::Bisection& step) override {
        line(" xl xr %f %f\n", step.xl(), step.xr());
    }
    void ended(const wortel::Bisection& end) override {
        line(" wortel = %f  onzekerheid = %f \n", end.wortel(), end.onzekerheid());
        steps = end.steps();
        stalled = end.stalled();
    }

private:
    template <typename... Floats>
    void line(const char* format, Floats... values) {
        std::array<char, 100> text{};
        std::snprintf(text.data(), text.size(), format, static_cast<double>(values)...);
        lines += text.data();
    }
};

// The watcher sees the numbers behind every line the dialogue writes, as it writes them:
// the same lines follow from them, in the same order, and nothing else changes.
TEST(Dialogue, WatcherSeesTheNumbersOfEveryLine) {
    struct Case {
        const char* input;
        int steps;
        bool stalled;
    };
    for (const Case& run : {Case{"2\n\n", 15, false}, Case{"5000000\n\n", 35, true}}) {
        Input in(run.input);
        Capture out;
        Capture err;
        Recorder watcher;
        EXPECT_EQ(wortel::dialogue(in.stream(), out.stream(), err.stream(), &watcher), 0);
        const std::string written = out.text();
        const std::string pause = "type enter to continue";
        ASSERT_EQ(written.substr(0, prompt.size()), prompt);
        EXPECT_EQ(written.substr(prompt.size(), written.size() - prompt.size() - pause.size()),
                  watcher.lines)
            << "input " << run.input;
        EXPECT_EQ(watcher.steps, run.steps);
        EXPECT_EQ(watcher.stalled, run.stalled);
    }
}

}  // namespace
