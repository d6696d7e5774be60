// The dialogue's failures, in process, on streams that fail as real files and devices do.
#include "dialogue.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "memory_stream.hpp"
#include "runaway.hpp"

namespace {

using wortel::support::Capture;
using wortel::support::FailingInput;
using wortel::support::FullOutput;
using wortel::support::Input;
using wortel::support::RunawayGuard;
using wortel::support::unread;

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

// The pause reads two characters, whatever they are, and no more: the first usually ends
// the number's line, the second is the Enter the user is asked for.
TEST(Dialogue, PauseReadsTwoCharacters) {
    struct Case {
        const char* input;
        const char* unread;
    };
    for (const Case& run :
         {Case{"2\nab\n", "b\n"}, Case{"2 xy", "y"}, Case{"2\n\n\n", "\n"}, Case{"2\n", ""}}) {
        Input in(run.input);
        Capture out;
        Capture err;
        RunawayGuard guard;
        EXPECT_EQ(wortel::dialogue(in.stream(), out.stream(), err.stream(), &guard), 0);
        EXPECT_EQ(unread(in.stream()), run.unread) << "input " << run.input;
    }
}

// Whoever watches the dialogue sees the result line written just before the pause: closing
// the output's descriptor then makes everything after the prompt, still in the stream's
// buffer, fail at the pause's flush. Any temporary file has a descriptor, on every platform.
class CutOffAfterTheResult : public RunawayGuard {
public:
    explicit CutOffAfterTheResult(std::FILE* out) : out_(out) {}
    void ended(const wortel::Bisection& /*end*/) override {
#if defined(_WIN32)
        _close(_fileno(out_));
#else
        close(fileno(out_));
#endif
    }

private:
    std::FILE* out_;
};

struct CloseStream {
    void operator()(std::FILE* stream) const {
        std::fclose(stream);  // NOLINT(cppcoreguidelines-owning-memory): the stream's owner
    }
};

// Output that fails after the prompt got out is caught at the pause: the message and status
// 1, and nothing is read, since the user never saw what to press Enter for.
TEST(Dialogue, OutputThatFailsBeforeThePause) {
    Input in("2\nab");
    // Closed when the test ends, however it ends (an assertion returns early).
    const std::unique_ptr<std::FILE, CloseStream> out(std::tmpfile());
    ASSERT_NE(out, nullptr);
    Capture err;
    CutOffAfterTheResult cut(out.get());
    EXPECT_EQ(wortel::dialogue(in.stream(), out.get(), err.stream(), &cut), 1);
    EXPECT_EQ(err.text(), write_error + std::strerror(EBADF) + "\n");
    EXPECT_EQ(unread(in.stream()), "\nab") << "read at the pause after the output failed";
}

#if !defined(_WIN32)
// A stream that fails without saying why (errno untouched) still gets a reason: input/output
// error, whether the prompt did not get out or what came after it.
TEST(Dialogue, OutputThatFailsWithoutAReason) {
    for (const std::size_t room : {std::size_t{0}, prompt.size()}) {
        Input in("2\n\n");
        FullOutput out(room, 0);
        Capture err;
        RunawayGuard guard;
        errno = 0;  // as at the start of a program
        EXPECT_EQ(wortel::dialogue(in.stream(), out.stream(), err.stream(), &guard), 1);
        EXPECT_EQ(err.text(), write_error + std::strerror(EIO) + "\n") << room << " bytes of room";
    }
}
#endif

// An input that fails is a read error, with the system's reason, not "no number read", and
// not a number either when a whole one came before the failure: the text was not read to
// its end. A stream that fails without a reason is an input/output error.
TEST(Dialogue, ReadError) {
    struct Case {
        const char* text;
        int reason;
    };
    std::vector<Case> cases = {{"", EBADF}, {"2", EBADF}, {"  -4.5e1", EBADF}};
    if (FailingInput::any_reason) cases.push_back({"2", 0});
    const std::string read_error = "wortel: read error: ";
    for (const Case& run : cases) {
        Capture out;
        Capture err;
        const FailingInput in(run.text, run.reason);
        EXPECT_EQ(wortel::dialogue(in.stream(), out.stream(), err.stream()), 1);
        EXPECT_EQ(out.text(), prompt);
        const int reason = run.reason != 0 ? run.reason : EIO;
        EXPECT_EQ(err.text(), read_error + std::strerror(reason) + "\n")
            << "input '" << run.text << "', then errno " << run.reason;
    }
}

// Writes one line of the dialogue's text from the numbers the watcher was given.
class Recorder : public wortel::Watcher {
public:
    std::string lines;
    int steps = 0;
    bool stalled = false;

    void read(float wortelsq) override { line(" we lossen op: x^2 - %f =0  \n", wortelsq); }
    void stepped(const wortel::Bisection& step) override {
        wortel::support::bounded(step);
        line(" xl xr %f %f\n", step.xl(), step.xr());
    }
    void ended(const wortel::Bisection& end) override {
        line(" wortel = %f  onzekerheid = %f \n", end.wortel(), end.onzekerheid());
        steps = end.steps();
        stalled = end.stalled();
    }

private:
    // The line as the dialogue's printf writes it, from the floats the watcher was given.
    void line(const char* format, float value) {
        std::array<char, 100> text{};
        std::snprintf(text.data(), text.size(), format, static_cast<double>(value));
        lines += text.data();
    }
    void line(const char* format, float first, float second) {
        std::array<char, 100> text{};
        std::snprintf(text.data(), text.size(), format, static_cast<double>(first),
                      static_cast<double>(second));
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
