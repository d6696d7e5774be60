#include "dialogue.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "bisection.hpp"
#include "reader.hpp"

namespace wortel {
namespace {

// "%f" takes a double; widening a float is exact. A NaN's sign bit depends on the
// processor that made it (x86 sets it, ARM does not) and "%f" prints it, so every NaN is
// shown as the same positive quiet NaN to keep the output identical on every platform.
double shown(float value) {
    return std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : wide(value);
}

// Hands everything written so far to the system, so that it is visible while we wait for
// input. True when all of it got there; otherwise says why on `err`: a user who never saw
// the text must not be told, by the exit status, that all went well.
bool flushed(std::FILE* out, std::FILE* err) {
    if (std::fflush(out) == 0 && std::ferror(out) == 0) return true;
    // A failed write(2) leaves its reason in errno, and the calls since then do not clear
    // it. A stream that fails without saying why gets "input/output error".
    const int reason = errno != 0 ? errno : EIO;
    std::fprintf(err, "wortel: write error: %s\n", std::strerror(reason));
    return false;
}

}  // namespace

int dialogue(std::FILE* in, std::FILE* out, std::FILE* err, Watcher* watcher) {
    std::fputs(" geef de wortelsq  \n", out);
    if (!flushed(out, err)) return 1;  // nobody was asked: read nothing

    // As " %f": white space, empty lines included, then the number, rounded once to float.
    const Reading reading = read_number(in);
    if (reading.outcome == Reading::read_error) {
        std::fprintf(err, "wortel: read error: %s\n", std::strerror(reading.error));
        return 1;
    }
    if (reading.outcome == Reading::no_number) {
        std::fputs("wortel: no number read\n", err);
        return 1;
    }
    const float wortelsq = reading.value;
    std::fprintf(out, " we lossen op: x^2 - %f =0  \n", shown(wortelsq));
    if (watcher != nullptr) watcher->read(wortelsq);

    const Bisection bracket = bisect(wortelsq, [out, watcher](const Bisection& step) {
        std::fprintf(out, " xl xr %f %f\n", shown(step.xl()), shown(step.xr()));
        if (watcher != nullptr) watcher->stepped(step);
    });
    std::fprintf(out, " wortel = %f  onzekerheid = %f \n", shown(bracket.wortel()),
                 shown(bracket.onzekerheid()));
    if (watcher != nullptr) watcher->ended(bracket);

    std::fputs("type enter to continue", out);
    if (!flushed(out, err)) return 1;  // the root never reached the user
    // Two reads: the first usually takes the end of the number's line, the second waits
    // for Enter. What they read does not matter, and end of input ends the wait.
    std::getc(in);
    std::getc(in);
    return 0;
}

}  // namespace wortel
