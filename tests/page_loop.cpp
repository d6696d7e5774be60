// The dialogue with the loop that the page shows in its place: the loop is web/code.js's C
// text, compiled as it stands (page_loop.cmake takes it out of that file), and around it are
// the dialogue's texts, as dialogue.cpp writes them. Linked with digest.cpp instead of the
// program's dialogue, it must give the program's digest over the same inputs: the page shows
// the code that computes the program's floats, and prints its trace lines byte for byte.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "dialogue.hpp"
#include "reader.hpp"
#include "runaway.hpp"

namespace {

// Every NaN printed as the same positive one, as the program prints it.
double shown(float value) {
    return std::isnan(value) ? std::numeric_limits<double>::quiet_NaN()
                             : static_cast<double>(value);
}

struct Root {
    float wortel;
    float onzekerheid;
};

class PageLoop {
public:
    explicit PageLoop(std::FILE* out) : out_(out) {}

    // The page's text: wortelsq in, wortel and onzekerheid out, each trace line through the
    // member printf below. The text is C; the casts in it make every widening explicit but
    // the second operand's, which C (and C++) widen exactly on their own.
    Root run(float wortelsq) {
#include "loop.inc"
        return {wortel, onzekerheid};
    }

private:
    // The loop's printf, found before the C library's from inside run(): the trace line goes
    // to the dialogue's stream as printf would write it, and a loop that never ends fails at
    // once instead of writing until the test's timeout.
    void printf(const char* format, float xl, float xr) {
        if (++traced_ > wortel::support::runaway_steps) throw wortel::support::Runaway();
        std::fprintf(out_, format, static_cast<double>(xl), static_cast<double>(xr));
    }

    std::FILE* out_;
    int traced_ = 0;
};

bool flushed(std::FILE* out, std::FILE* err) {
    if (std::fflush(out) == 0 && std::ferror(out) == 0) return true;
    std::fprintf(err, "wortel: write error: %s\n", std::strerror(errno != 0 ? errno : EIO));
    return false;
}

}  // namespace

int wortel::dialogue(std::FILE* in, std::FILE* out, std::FILE* err, Watcher* /*watcher*/) {
    std::fputs(" geef de wortelsq  \n", out);
    if (!flushed(out, err)) return 1;
    const Reading reading = read_number(in);
    if (reading.outcome == Reading::read_error) {
        std::fprintf(err, "wortel: read error: %s\n", std::strerror(reading.error));
        return 1;
    }
    if (reading.outcome == Reading::no_number) {
        std::fputs("wortel: no number read\n", err);
        return 1;
    }
    std::fprintf(out, " we lossen op: x^2 - %f =0  \n", shown(reading.value));
    const Root root = PageLoop(out).run(reading.value);
    std::fprintf(out, " wortel = %f  onzekerheid = %f \n", shown(root.wortel),
                 shown(root.onzekerheid));
    std::fputs("type enter to continue", out);
    if (!flushed(out, err)) return 1;
    std::getc(in);
    std::getc(in);
    return 0;
}
