// What each mistake of the grader's catalogue changes, proven over every input: runs the
// program's loop and every mistake on each positive float up to 1048576 and on the special
// values, and counts the inputs whose printed output differs from the program's. First it
// checks that the catalogue's loop without a mistake is the program: the same output as
// wortel::bisect on every input swept.
//
//   wortel-mistakes                      every input; prints the table (Markdown)
//   wortel-mistakes --every N            every N-th positive float, for a quick look
//   wortel-mistakes --threads T          T threads instead of one per core
//   wortel-mistakes --write SWEEP TABLE  also writes the counts to SWEEP (grade/sweep.tsv) and
//                                        chooses a few inputs on which every mistake that
//                                        changes anything differs from the program and from
//                                        every other, written to TABLE (grade/separating.txt):
//                                        the inputs TABLE holds already, and more where they
//                                        no longer tell every pair apart
//   wortel-mistakes --check SWEEP TABLE  with --every: checks the files against the catalogue:
//                                        every mistake counted, none that the sample sees change
//                                        an output counted as changing none, and TABLE still
//                                        telling every pair apart
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "arguments.hpp"
#include "bisection.hpp"
#include "catalogue.hpp"
#include "float_bits.hpp"

namespace {

using wortel::grade::catalogue;
using wortel::grade::Loop;
using wortel::grade::Printed;
using wortel::grade::Typed;

// 1048576 is 0x49800000: the positive floats up to it are these bit patterns.
constexpr std::uint32_t first_positive = 1;
constexpr std::uint32_t limit_bits = 0x49800000;

// Beside the positive floats: zero, negative numbers (every one behaves as 1 in the
// program), the first float above the limit and one far above it, the largest float, the
// infinities and NaN, as a person types them.
const std::vector<std::string>& special_inputs() {
    static const std::vector<std::string> all = {
        "0",           "-0",      "-4",           "-1",  "-0.25", "-1e-45", "-3.4e38",
        "1048576.125", "5000000", "3.4028235e38", "inf", "-inf",  "nan"};
    return all;
}

// A float as a person would type it: its shortest spelling that reads back as it.
std::string spelled(float value) {
    std::array<char, 64> text{};
    const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), end.ptr};
}

// The program itself, as the numbers it prints.
void program(const Typed& typed, Printed& printed) {
    printed.wortelsq = wortel::wide(typed.as_float);
    printed.trace.clear();
    printed.endless = false;
    const wortel::Bisection end =
        wortel::bisect(typed.as_float, [&](const wortel::Bisection& step) {
            printed.trace.push_back({wortel::wide(step.xl()), wortel::wide(step.xr())});
        });
    printed.wortel = wortel::wide(end.wortel());
    printed.onzekerheid = wortel::wide(end.onzekerheid());
}

// Per mistake: the inputs it changes, the first few of them in the order swept.
constexpr std::size_t kept = 24;
struct Changes {
    std::uint64_t count = 0;
    std::vector<std::uint64_t> first;  // indices in the sweep's order
};

struct Sweep {
    std::uint64_t every = 1;     // every-th positive float
    std::uint64_t positive = 0;  // how many of them
    std::uint64_t inputs() const { return positive + special_inputs().size(); }
    // The input at `index`: positive floats first, then the special values.
    std::string text(std::uint64_t index) const {
        if (index < positive)
            return spelled(
                wortel::from_bits(static_cast<std::uint32_t>(first_positive + (index * every))));
        return special_inputs()[static_cast<std::size_t>(index - positive)];
    }

    std::atomic<std::uint64_t> next{0};
    std::mutex mutex;
    std::vector<Changes> changes;  // by mistake
    std::uint64_t not_the_program = 0;
    std::string not_the_program_first;
};

constexpr std::uint64_t batch = 1 << 14;

void add_change(Changes& changes, std::uint64_t index) {
    ++changes.count;
    if (changes.first.size() < kept) changes.first.push_back(index);
}

void work(Sweep& sweep) {
    const std::vector<wortel::grade::Mistake>& mistakes = catalogue();
    std::vector<Changes> changes(mistakes.size());
    std::uint64_t not_the_program = 0;
    std::string not_the_program_first;
    Printed reference;
    Printed ours;
    Printed theirs;
    const Loop program_loop;
    for (std::uint64_t start = sweep.next.fetch_add(batch); start < sweep.inputs();
         start = sweep.next.fetch_add(batch)) {
        const std::uint64_t end = std::min(start + batch, sweep.inputs());
        for (std::uint64_t index = start; index < end; ++index) {
            const std::string text = sweep.text(index);
            const Typed typed = wortel::grade::typed_number(text);
            program(typed, reference);
            wortel::grade::run(program_loop, typed, ours);
            if (!wortel::grade::same_output(reference, ours)) {
                if (not_the_program++ == 0) not_the_program_first = text;
            }
            for (std::size_t m = 0; m < mistakes.size(); ++m) {
                wortel::grade::run(mistakes[m].loop, typed, theirs);
                if (!wortel::grade::same_output(reference, theirs)) add_change(changes[m], index);
            }
        }
    }
    const std::lock_guard<std::mutex> lock(sweep.mutex);
    for (std::size_t m = 0; m < mistakes.size(); ++m) {
        sweep.changes[m].count += changes[m].count;
        sweep.changes[m].first.insert(sweep.changes[m].first.end(), changes[m].first.begin(),
                                      changes[m].first.end());
    }
    if (not_the_program != 0 && sweep.not_the_program == 0)
        sweep.not_the_program_first = not_the_program_first;
    sweep.not_the_program += not_the_program;
}

// ---------------------------------------------------------------------------------------
// The separating inputs: a few on which each mistake that changes anything prints other
// text than the program and than every other such mistake. Greedy, as set cover goes: the
// candidate that tells apart the most pairs not yet told apart, the plainer first on a tie.
// ---------------------------------------------------------------------------------------

// Inputs a teacher would type first (the plain ones); then the special values and every
// mistake's first changed inputs, taken only for what no plain input tells apart.
std::vector<std::string> candidates(const Sweep& sweep, std::size_t& plain) {
    std::vector<std::string> all = {"2",       "547", "0.25", "9",           "1000.1", "1048576",
                                    "5000000", "0",   "-4",   "1048576.125", "1",      "4"};
    for (int n = 1; n <= 1100; ++n) all.push_back(std::to_string(n));
    for (int hundredths = 1; hundredths < 100; ++hundredths)
        all.push_back("0." + std::to_string(hundredths / 10) + std::to_string(hundredths % 10));
    std::vector<std::string> unique;
    std::set<std::string> seen;
    const auto first_time = [&seen](const std::string& text) { return seen.insert(text).second; };
    std::copy_if(all.begin(), all.end(), std::back_inserter(unique), first_time);
    plain = unique.size();
    std::vector<std::string> others = special_inputs();
    for (const Changes& changes : sweep.changes) {
        std::transform(changes.first.begin(), changes.first.end(), std::back_inserter(others),
                       [&sweep](std::uint64_t index) { return sweep.text(index); });
    }
    std::copy_if(others.begin(), others.end(), std::back_inserter(unique), first_time);
    return unique;
}

// Each run's whole text; index 0 is the program's, then the mistakes that change anything.
std::vector<std::string> outputs(const std::string& text, const std::vector<std::size_t>& active) {
    const Typed typed = wortel::grade::typed_number(text);
    Printed printed;
    program(typed, printed);
    std::vector<std::string> all = {wortel::grade::transcript(printed)};
    for (const std::size_t m : active) {
        wortel::grade::run(catalogue()[m].loop, typed, printed);
        all.push_back(wortel::grade::transcript(printed));
    }
    return all;
}

// The name of run i of outputs(): the program, or a mistake of `active`.
const char* run_name(std::size_t i, const std::vector<std::size_t>& active) {
    return i == 0 ? "the program" : catalogue()[active[i - 1]].id;
}

using Pairs = std::set<std::pair<std::size_t, std::size_t>>;

// The candidate that tells apart the most open pairs; a plain one if any plain one helps.
std::size_t best_candidate(const std::vector<std::vector<std::string>>& runs, std::size_t plain,
                           const Pairs& open) {
    std::size_t best = runs.size();
    std::size_t best_count = 0;
    for (std::size_t c = 0; c < runs.size(); ++c) {
        if (c == plain && best_count != 0) break;
        std::size_t count = 0;
        for (const auto& [a, b] : open) count += runs[c][a] != runs[c][b] ? 1 : 0;
        if (count > best_count) best = c, best_count = count;
    }
    return best;
}

std::vector<std::vector<std::string>> rows(const char* path);

// The inputs of the table as it stands, as places in the pool (added to it where missing):
// they keep their places, since teachers, the page and its hand-out know them. Inputs are
// added only where they no longer tell every mistake apart.
std::vector<std::size_t> inputs_kept(const char* path, std::vector<std::string>& pool) {
    std::vector<std::size_t> places;
    for (const std::vector<std::string>& row : rows(path)) {
        if (row.empty()) continue;
        const auto found = std::find(pool.begin(), pool.end(), row[0]);
        places.push_back(static_cast<std::size_t>(found - pool.begin()));
        if (found == pool.end()) pool.push_back(row[0]);
    }
    return places;
}

bool write_separating(const Sweep& sweep, const char* path) {
    std::vector<std::size_t> active;
    for (std::size_t m = 0; m < sweep.changes.size(); ++m)
        if (sweep.changes[m].count != 0) active.push_back(m);
    std::size_t plain = 0;
    std::vector<std::string> pool = candidates(sweep, plain);
    const std::vector<std::size_t> kept_inputs = inputs_kept(path, pool);
    std::vector<std::vector<std::string>> runs(pool.size());
    std::transform(pool.begin(), pool.end(), runs.begin(),
                   [&active](const std::string& text) { return outputs(text, active); });

    // The pairs still to tell apart: (0, i) is the program against a mistake.
    Pairs open;
    for (std::size_t a = 0; a <= active.size(); ++a)
        for (std::size_t b = a + 1; b <= active.size(); ++b) open.insert({a, b});
    std::vector<std::size_t> chosen;
    const auto tell_apart = [&](std::size_t input) {
        for (auto pair = open.begin(); pair != open.end();) {
            pair = runs[input][pair->first] != runs[input][pair->second] ? open.erase(pair)
                                                                         : std::next(pair);
        }
    };
    for (const std::size_t input : kept_inputs) {
        chosen.push_back(input);
        tell_apart(input);
    }
    while (!open.empty()) {
        const std::size_t best = best_candidate(runs, plain, open);
        if (best == pool.size()) {
            for (const auto& [a, b] : open)
                std::fprintf(stderr, "no input tells %s from %s\n", run_name(a, active),
                             run_name(b, active));
            return false;
        }
        chosen.push_back(best);
        tell_apart(best);
    }

    std::ofstream out(path);
    out << "# The grader's inputs: on these, every mistake of the catalogue that changes any\n"
           "# output prints other text than the program and than every other such mistake.\n"
           "# Made by wortel-mistakes --write; each line: the input as typed, then the\n"
           "# mistakes whose output differs from the program's on it.\n";
    for (const std::size_t c : chosen) {
        out << pool[c];
        for (std::size_t i = 0; i < active.size(); ++i)
            if (runs[c][i + 1] != runs[c][0]) out << ' ' << catalogue()[active[i]].id;
        out << '\n';
    }
    return static_cast<bool>(out);
}

// The tab-separated counts, with the sweep they come from.
bool write_sweep(const Sweep& sweep, const char* path) {
    std::ofstream out(path);
    out << "# What each mistake of the catalogue changes: the inputs of the sweep (every positive\n"
           "# float up to 1048576 and "
        << special_inputs().size() << " special values, " << sweep.inputs()
        << " in all) whose printed\n"
           "# output differs from the program's, and the first of them. Made by wortel-mistakes\n"
           "# --write; grade/separating.txt is made from the same sweep.\n"
           "# mistake\tinputs changed\tfirst such input\n";
    for (std::size_t m = 0; m < catalogue().size(); ++m) {
        const Changes& changes = sweep.changes[m];
        out << catalogue()[m].id << '\t' << changes.count << '\t'
            << (changes.first.empty() ? "-" : sweep.text(changes.first.front())) << '\n';
    }
    return static_cast<bool>(out);
}

// The lines of a file that are not comments, split at blanks and tabs.
std::vector<std::vector<std::string>> rows(const char* path) {
    std::vector<std::vector<std::string>> all;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> words;
        std::size_t at = 0;
        while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
            const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
            words.push_back(line.substr(at, end - at));
            at = end;
        }
        all.push_back(words);
    }
    return all;
}

// The sample against the counts of the full sweep: every mistake counted, none counted as
// changing nothing that the sample sees change an output. Sets `active` to those that change.
bool check_counts(const Sweep& sweep, const char* sweep_path, std::vector<std::size_t>& active) {
    bool good = true;
    std::map<std::string, std::uint64_t> counted;
    for (const std::vector<std::string>& row : rows(sweep_path))
        if (row.size() >= 2) counted[row[0]] = std::strtoull(row[1].c_str(), nullptr, 10);
    for (std::size_t m = 0; m < catalogue().size(); ++m) {
        const char* id = catalogue()[m].id;
        const auto found = counted.find(id);
        if (found == counted.end()) {
            std::printf("FAILED: %s is not in %s: run wortel-mistakes --write\n", id, sweep_path);
            good = false;
            continue;
        }
        if (found->second == 0 && sweep.changes[m].count != 0) {
            std::printf("FAILED: %s changes %s, counted as changing nothing in %s\n", id,
                        sweep.text(sweep.changes[m].first.front()).c_str(), sweep_path);
            good = false;
        }
        if (found->second != 0) active.push_back(m);
        counted.erase(found);
    }
    for (const auto& entry : counted) {
        std::printf("FAILED: %s counts %s, which the catalogue does not have\n", sweep_path,
                    entry.first.c_str());
        good = false;
    }
    return good;
}

// The table against the catalogue: every pair of the program and the mistakes that change
// output told apart by one of its inputs.
bool check_table(const char* table_path, const std::vector<std::size_t>& active) {
    std::vector<std::vector<std::string>> runs;
    for (const std::vector<std::string>& row : rows(table_path))
        if (!row.empty()) runs.push_back(outputs(row[0], active));
    bool good = true;
    for (std::size_t a = 0; a <= active.size(); ++a) {
        for (std::size_t b = a + 1; b <= active.size(); ++b) {
            const bool apart =
                std::any_of(runs.begin(), runs.end(),
                            [&](const std::vector<std::string>& r) { return r[a] != r[b]; });
            if (!apart) {
                std::printf("FAILED: no input of %s tells %s from %s\n", table_path,
                            run_name(a, active), run_name(b, active));
                good = false;
            }
        }
    }
    if (good) {
        std::printf(
            "%zu mistakes counted; the %zu inputs of %s tell the %zu that change output apart\n",
            catalogue().size(), runs.size(), table_path, active.size());
    }
    return good;
}

bool check(const Sweep& sweep, const char* sweep_path, const char* table_path) {
    std::vector<std::size_t> active;
    const bool counts = check_counts(sweep, sweep_path, active);
    return check_table(table_path, active) && counts;
}

// A count of at least 1 and at most `max`.
bool parse(const char* text, std::uint64_t max, std::uint64_t& value) {
    return wortel::support::parse_number(text, max, value) && value != 0;
}

struct Options {
    std::uint64_t every = 1;
    std::uint64_t threads = std::max(1U, std::thread::hardware_concurrency());
    const char* write = nullptr;
    const char* check = nullptr;
    const char* table = nullptr;
};

bool parse_options(int argc, char** argv, Options& o) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool valid = false;
        if (args[i] == "--every" && i + 1 < args.size()) {
            valid = parse(args[++i].c_str(), 0xffffffff, o.every);
        } else if (args[i] == "--threads" && i + 1 < args.size()) {
            valid = parse(args[++i].c_str(), 256, o.threads);
        } else if ((args[i] == "--write" || args[i] == "--check") && i + 2 < args.size()) {
            (args[i] == "--write" ? o.write : o.check) = argv[i + 2];
            o.table = argv[i + 3];
            i += 2;
            valid = true;
        }
        if (!valid) return false;
    }
    return true;
}

void print_table(const Sweep& sweep) {
    std::printf("| mistake | inputs changed | first such input |\n|---|---:|---|\n");
    for (std::size_t m = 0; m < catalogue().size(); ++m) {
        const Changes& changes = sweep.changes[m];
        std::printf("| `%s` | %" PRIu64 " | %s |\n", catalogue()[m].id, changes.count,
                    changes.first.empty() ? "none" : sweep.text(changes.first.front()).c_str());
    }
    std::printf("\n%" PRIu64 " inputs: every %" PRIu64
                " positive float up to 1048576, and %zu special values\n",
                sweep.inputs(), sweep.every, special_inputs().size());
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse_options(argc, argv, o)) {
        std::fputs(
            "usage: wortel-mistakes [--every N] [--threads T] [--write|--check SWEEP TABLE]\n",
            stderr);
        return 2;
    }
    Sweep sweep;
    sweep.every = o.every;
    sweep.positive = ((limit_bits - first_positive) / o.every) + 1;
    sweep.changes.resize(catalogue().size());
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(o.threads));  // at most 256
    for (std::uint64_t t = 0; t < o.threads; ++t) pool.emplace_back(work, std::ref(sweep));
    for (std::thread& thread : pool) thread.join();

    if (sweep.not_the_program != 0) {
        std::printf("FAILED: the catalogue's loop without a mistake is not the program on %" PRIu64
                    " inputs, the first %s\n",
                    sweep.not_the_program, sweep.not_the_program_first.c_str());
        return 1;
    }
    for (Changes& changes : sweep.changes) {
        std::sort(changes.first.begin(), changes.first.end());
        if (changes.first.size() > kept) changes.first.resize(kept);
    }
    if (o.check != nullptr) return check(sweep, o.check, o.table) ? 0 : 1;
    print_table(sweep);
    if (o.write != nullptr && (!write_sweep(sweep, o.write) || !write_separating(sweep, o.table)))
        return 1;
    return 0;
}
