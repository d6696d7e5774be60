// The numbers behind the page's figure, as the program computes them and as the C library
// prints them (with each step f(xl), f at the left end it started from, and wortel, the
// bracket's midpoint as the result line would print it after that step), for the browser
// tests and the page's unit tests to check the page against: nothing here comes from the page.
//
//   wortel_steps LINE...        for each line, the real dialogue on it (typed, with Enter),
//                               with a watcher that records every step; one JSON object a line
//   wortel_steps --g9 NUMBER... for each number, rounded to the nearest float: "%.9g" of it,
//                               one a line
//   wortel_steps --heron NUMBER...
//                               for each number, rounded to the nearest float: Heron's rule
//                               x <- (x + wortelsq / x) / 2 under the program's precision rule,
//                               every x and why it stopped; one JSON object a line
//   wortel_steps --read TEXT... for each text, what the program's reader takes of it: how many
//                               characters, and the float read or null; one JSON object a line
//
// A float is written as "%.17g" of its exact double, which reads back as that same double,
// the value the page's JavaScript gets from the module; infinities and NaN, which JSON has
// no numbers for, as the strings "inf", "-inf" and "nan". Every text is the C library's
// "%.9g", with NaN unsigned as the program prints it.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue.hpp"
#include "memory_stream.hpp"
#include "reader.hpp"

namespace {

std::string printed(const char* format, double value) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

// "%.9g", as the page's texts show a number.
std::string g9(double value) { return std::isnan(value) ? "nan" : printed("%.9g", value); }

// A JSON number that is exactly the double, or a string for what JSON cannot hold.
std::string number(double value) {
    if (std::isnan(value)) return "\"nan\"";
    if (std::isinf(value)) return value < 0 ? "\"-inf\"" : "\"inf\"";
    return printed("%.17g", value);
}

// A float, widened exactly: the value the page's JavaScript gets from the module.
std::string g9(float value) { return g9(wortel::wide(value)); }
std::string number(float value) { return number(wortel::wide(value)); }

std::string quoted(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // A control character as \u00XX (printed() formats doubles, not integers).
            constexpr std::string_view hex = "0123456789abcdef";
            json += "\\u00";
            json += hex[static_cast<unsigned char>(c) >> 4U];
            json += hex[static_cast<unsigned char>(c) & 0xFU];
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// A bracket [xl, xr] with its width, as the 64-bit difference the loop test compares.
std::string bracket(float xl, float xr) {
    const double width = wortel::wide(xr) - wortel::wide(xl);
    return "\"xl\":" + number(xl) + ",\"xr\":" + number(xr) + ",\"width\":" + number(width) +
           ",\"xlText\":" + quoted(g9(xl)) + ",\"xrText\":" + quoted(g9(xr)) +
           ",\"widthText\":" + quoted(g9(width));
}

class Recorder : public wortel::Watcher {
public:
    void read(float wortelsq) override {
        const wortel::Bisection start(wortelsq);
        json_ += ",\"wortelsq\":" + number(wortelsq) + ",\"wortelsqText\":" + quoted(g9(wortelsq)) +
                 ",\"eps\":" + number(wortel::eps) + ",\"epsText\":" + quoted(g9(wortel::eps)) +
                 ",\"start\":{" + bracket(start.xl(), start.xr()) + "}";
    }
    void stepped(const wortel::Bisection& step) override {
        steps_.push_back(
            "{" + bracket(step.xl(), step.xr()) + ",\"xm\":" + number(step.xm()) +
            ",\"fm\":" + number(step.fm()) + ",\"fl\":" + number(step.fl()) +
            ",\"wortel\":" + number(step.wortel()) + ",\"xmText\":" + quoted(g9(step.xm())) +
            ",\"fmText\":" + quoted(g9(step.fm())) + ",\"flText\":" + quoted(g9(step.fl())) +
            ",\"wortelText\":" + quoted(g9(step.wortel())) + "}");
    }
    void ended(const wortel::Bisection& end) override {
        json_ += ",\"end\":{\"count\":" + std::to_string(end.steps()) +
                 ",\"stalled\":" + (end.stalled() ? "true" : "false") +
                 ",\"wortel\":" + number(end.wortel()) +
                 ",\"onzekerheid\":" + number(end.onzekerheid()) +
                 ",\"wortelText\":" + quoted(g9(end.wortel())) +
                 ",\"onzekerheidText\":" + quoted(g9(end.onzekerheid())) + "}";
    }

    std::string json(std::string_view line, int status) const {
        std::string steps;
        for (const std::string& step : steps_) steps += (steps.empty() ? "" : ",") + step;
        return "{\"line\":" + quoted(line) + ",\"status\":" + std::to_string(status) + json_ +
               ",\"steps\":[" + steps + "]}";
    }

private:
    std::string json_;
    std::vector<std::string> steps_;
};

// Heron's rule with the solver's own widening and rounding: from max(wortelsq, 1), each x the
// 64-bit value of (x + wortelsq / x) / 2 rounded once to a float, until x comes back (to itself
// or to the value before it), is 0 (the next step would divide by it) or not a number, or 200
// steps have not settled it.
std::string heron(float wortelsq) {
    constexpr std::size_t cap = 200;
    std::vector<float> xs{wortelsq < 1.0f ? 1.0f : wortelsq};
    const char* ending = "cap";
    while (true) {
        const float x = xs.back();
        if (std::isnan(x)) {
            ending = "nan";
            break;
        }
        if (x == 0.0f) {
            ending = "zero";
            break;
        }
        if (xs.size() > cap) break;
        const float next =
            wortel::narrow((wortel::wide(x) + wortel::wide(wortelsq) / wortel::wide(x)) / 2.0);
        xs.push_back(next);
        if (next == x || (xs.size() >= 3 && next == xs[xs.size() - 3])) {
            ending = "settled";
            break;
        }
    }
    std::string list;
    for (const float x : xs) list += (list.empty() ? "" : ",") + number(x);
    return "{\"wortelsq\":" + number(wortelsq) + ",\"steps\":" + std::to_string(xs.size() - 1) +
           ",\"ending\":\"" + ending + "\",\"xs\":[" + list + "]}";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--g9") {
        for (auto arg = args.begin() + 1; arg != args.end(); ++arg) {
            const float value = std::strtof(std::string(*arg).c_str(), nullptr);
            std::printf("%s\n", g9(value).c_str());
        }
        return 0;
    }
    // What the reader takes of each text: how many characters, and the float or no number.
    if (!args.empty() && args.front() == "--read") {
        for (auto arg = args.begin() + 1; arg != args.end(); ++arg) {
            std::size_t used = 0;
            const wortel::Reading reading = wortel::read_number(*arg, used);
            const bool found = reading.outcome == wortel::Reading::number;
            std::printf("{\"text\":%s,\"used\":%zu,\"value\":%s}\n", quoted(*arg).c_str(), used,
                        found ? number(reading.value).c_str() : "null");
        }
        return 0;
    }
    if (!args.empty() && args.front() == "--heron") {
        for (auto arg = args.begin() + 1; arg != args.end(); ++arg) {
            std::printf("%s\n", heron(std::strtof(std::string(*arg).c_str(), nullptr)).c_str());
        }
        return 0;
    }
    for (const std::string_view line : args) {
        Recorder recorder;
        wortel::support::Input in(std::string(line) + "\n");
        wortel::support::Capture out;
        wortel::support::Capture err;
        const int status = wortel::dialogue(in.stream(), out.stream(), err.stream(), &recorder);
        std::printf("%s\n", recorder.json(line, status).c_str());
    }
    return 0;
}
