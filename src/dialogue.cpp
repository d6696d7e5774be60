#include "dialogue.hpp"

#include <cmath>
#include <limits>

#include "bisection.hpp"

namespace wortel {
namespace {

// "%f" takes a double; widening a float is exact. A NaN's sign bit depends on the
// processor that made it (x86 sets it, ARM does not) and "%f" prints it, so every NaN is
// shown as the same positive quiet NaN to keep the output identical on every platform.
double shown(float value) {
    return std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : wide(value);
}

}  // namespace

int dialogue(std::FILE* in, std::FILE* out, std::FILE* err) {
    std::fputs(" geef de wortelsq  \n", out);
    std::fflush(out);  // the prompt must be visible while we wait, also on a pipe

    // " %f" skips white space, empty lines included, and rounds the number once, to float.
    float wortelsq = 0.0f;
    if (std::fscanf(in, " %f", &wortelsq) != 1) {
        std::fputs("wortel: no number read\n", err);
        return 1;
    }
    std::fprintf(out, " we lossen op: x^2 - %f =0  \n", shown(wortelsq));

    const Bisection bracket = bisect(wortelsq, [out](float xl, float xr) {
        std::fprintf(out, " xl xr %f %f\n", shown(xl), shown(xr));
    });
    std::fprintf(out, " wortel = %f  onzekerheid = %f \n", shown(bracket.wortel()),
                 shown(bracket.onzekerheid()));

    std::fputs("type enter to continue", out);
    std::fflush(out);
    // Two reads: the first usually takes the end of the number's line, the second waits
    // for Enter. What they read does not matter, and end of input ends the wait.
    std::getc(in);
    std::getc(in);
    return 0;
}

}  // namespace wortel
