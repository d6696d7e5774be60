// wortel-grade: runs a learner's own program on the inputs that tell the typical mistakes
// apart, compares what it prints with what wortel prints, byte for byte, and says which
// mistake of the catalogue it makes. See doc/grader.md and wortel-grade(1).
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.hpp"
#include "judge.hpp"
#include "report.hpp"
#include "runner.hpp"

namespace {

namespace fs = std::filesystem;
using wortel::grade::Language;
using wortel::grade::Program;
using wortel::grade::Session;

// The separating inputs (grade/separating.txt), as the build read them.
const std::vector<std::string> table_inputs = {
#include "separating.inc"
};

// Split at single blanks by compile(), so a flag can hold no blank itself and two blanks in a row
// would pass the compiler an empty argument. -std=c11 rather than gnu11 leaves the GNU dialect
// out, and the same words end up in the compile command kept with the program.
constexpr const char* c_flags = "-std=c11 -O2";
constexpr const char* cxx_flags = "-std=c++17 -O2";

// Plain text, checked against nothing: the ranges and the option names that really hold are those
// in parse_valued() and parse_option(), so a change there needs one here. --help sends it to
// standard output, errors append it to their message on standard error.
const char* const usage =
    "usage: wortel-grade [OPTION...] PROGRAM [ARG...]\n"
    "       wortel-grade [OPTION...] --class [--with COMMAND] FILE|FOLDER...\n"
    "Runs a learner's program (an executable, a command such as 'python3 learner.py', a .c or\n"
    ".cpp file, compiled first, a .py file, run with python3, or a .m file, run with octave) on\n"
    "the inputs that tell the typical mistakes apart, and says where its output differs from\n"
    "wortel's and which mistake it makes.\n"
    "  --class              grade every FILE and every program in every FOLDER, in parallel,\n"
    "                       each by its kind; ends with what the class got wrong and how often\n"
    "  --with COMMAND       run each file of no kind known with COMMAND (ruby, node, ...)\n"
    "  --input NUMBER       grade on NUMBER too (may be given more than once)\n"
    "  --only               grade on the numbers of --input alone\n"
    "  --lang nl|en         the report's language (by default from LC_ALL, LC_MESSAGES, LANG)\n"
    "  --jobs N             N runs at a time (default: one per core)\n"
    "  --time-limit S       wall-clock seconds per run (default 10)\n"
    "  --cpu-limit S        processor seconds per run (default 10)\n"
    "  --output-limit B     bytes of output per run (default 1048576)\n"
    "  --memory-limit M     MiB of memory per run (default 512; 0: no cap, for programs\n"
    "                       built with AddressSanitizer, which reserve terabytes)\n"
    "  --process-limit N    processes and threads of a run at once (default 64; 0: no cap)\n"
    "  --csv FILE, --json FILE, --junit FILE, --gradescope FILE, --html FILE\n"
    "                       also write that report to FILE; - for standard output, which it\n"
    "                       then has alone (the terminal's report goes to standard error)\n"
    "  --feedback DIR       write each program's whole report to a file of its own in DIR\n"
    "  --page URL           the page that the links open (default index.html)\n"
    "  --no-bwrap           run unconfined even where bubblewrap works (the limits apply)\n"
    "Exit status: 0 when every program is exact, 1 when one is not, 2 when the grader could\n"
    "not grade (a missing file, a source that does not compile, a bad option).\n";

// Filled once by parse() and then read by the rest of the run. The session inside is the
// exception: main() takes a reference to it and hands it on beside the const Options, so that
// confine() and grade_all() write to a part of the very object they also read as `o`.
struct Options {
    Session session;
    wortel::grade::Limits limits;
    bool class_mode = false;
    bool only = false;
    bool no_bwrap = false;
    std::vector<std::string> with;
    std::vector<std::string> added;
    std::vector<std::string> entries;  // the program and its arguments, or the class
    // hardware_concurrency() may return 0 when the number of cores is not known, hence the floor
    // of 1; grade_all() relies on at least one job.
    unsigned jobs = std::max(1U, std::thread::hardware_concurrency());
    std::string csv, json, junit, gradescope, html, feedback;
};

// Gives back the status for "could not grade", so that a caller can write `return fail(...)`. It
// also fits the parsers, where 2 is neither 0 nor 1 and so ends the parsing.
int fail(const std::string& message) {
    std::fprintf(stderr, "wortel-grade: %s\n", message.c_str());
    return 2;
}

// The first variable that is set and not empty decides, even where it names a third language:
// LC_ALL=C with LANG=nl_NL.UTF-8 gives English. Two letters are compared, so nl_NL and nl_BE both
// give Dutch.
Language language_of_environment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return std::strncmp(value, "nl", 2) == 0 ? Language::nl : Language::en;
    }
    return Language::en;
}

// The whole text must be a number within the bounds, both included. Empty text leaves `end` at the
// start and "10s" leaves it at the s, so both are refused; "nan" parses but fails the comparisons.
// `value` is written even when the answer is false, so look at the answer first.
bool number_option(const std::string& text, double low, double high, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && value >= low && value <= high;
}

// An option with a value at args[i], which moves i on to it: 1 when taken, 0 when it is not
// one, else the exit status to end with.
int parse_valued(const std::vector<std::string>& args, std::size_t& i, Options& o) {
    // Each takes its value and says whether it was a good one.
    using Setter = std::function<bool(const std::string&)>;
    // The setter keeps a reference to the field, which outlives it: the fields belong to the
    // caller's Options, the setters to one call of parse_valued().
    const auto text = [](std::string& into) {
        return Setter([&into](const std::string& v) { return into = v, true; });
    };
    // Low, high and set are parameters of this lambda and gone when it returns, so the setter must
    // copy them ([=]); by reference they would dangle.
    const auto number = [](double low, double high, const std::function<void(double)>& set) {
        return Setter([=](const std::string& v) {
            double n = 0;
            if (!number_option(v, low, high, n)) return false;
            set(n);
            return true;
        });
    };
    // The casts below drop a fraction: --jobs 2.7 gives 2. Memory is typed in MiB and shifted to
    // bytes, after the cast to 64 bits: 512 << 20 is 536870912, and the highest value, 65536,
    // gives 2 to the power 36, too much for 32 bits.
    const std::map<std::string, Setter> options = {
        {"--csv", text(o.csv)},
        {"--json", text(o.json)},
        {"--junit", text(o.junit)},
        {"--gradescope", text(o.gradescope)},
        {"--html", text(o.html)},
        {"--feedback", text(o.feedback)},
        {"--page", text(o.session.page)},
        {"--with", [&o](const std::string& v) { return o.with = {v}, true; }},
        {"--input",
         [&o](const std::string& v) {
             // Kept as typed, not as a number, because the text itself is what the learner's
             // program will read. It is stored before it is checked, which does no harm: a refusal
             // ends the program.
             o.added.push_back(v);
             return wortel::grade::typed_number(v).number;
         }},
        {"--lang",
         [&o](const std::string& v) {
             o.session.language = v == "nl" ? Language::nl : Language::en;
             return v == "nl" || v == "en";
         }},
        {"--jobs", number(1, 256, [&o](double n) { o.jobs = static_cast<unsigned>(n); })},
        {"--time-limit", number(0.1, 3600, [&o](double n) { o.limits.wall_seconds = n; })},
        {"--cpu-limit",
         number(1, 3600, [&o](double n) { o.limits.cpu_seconds = static_cast<int>(n); })},
        {"--output-limit",
         number(1024, 1e9,
                [&o](double n) { o.limits.output_bytes = static_cast<std::uint64_t>(n); })},
        {"--memory-limit",
         number(0, 65536,
                [&o](double n) { o.limits.memory_bytes = static_cast<std::uint64_t>(n) << 20; })},
        {"--process-limit",
         number(0, 100000, [&o](double n) { o.limits.processes = static_cast<int>(n); })},
    };
    const auto option = options.find(args[i]);
    // An option of this table that stands last, without its value, also gives 0; parse_option()
    // then refuses it because of its leading dashes. A value is taken whatever it looks like, so
    // `--csv -` works.
    if (option == options.end() || i + 1 >= args.size()) return 0;
    const std::string& value = args[++i];
    if (option->second(value)) return 1;
    if (option->first == "--input") {
        return fail("--input " + value +
                    ": not a number; what a program does with text that is not a number is "
                    "left to it by the exercise");
    }
    return fail("bad value for " + option->first + ": " + value + "\n" + usage);
}

// One option at args[i] (and its value, which moves i on): 1 when taken, 0 when it is not an
// option, else the exit status to end with (-1: the usage was asked for).
int parse_option(const std::vector<std::string>& args, std::size_t& i, Options& o) {
    const std::string& a = args[i];
    if (a == "--help") {
        std::fputs(usage, stdout);
        return -1;
    }
    // Switches without a value, tried before the valued options; finding one leaves i where it is.
    const std::map<std::string, bool*> flags = {
        {"--class", &o.class_mode}, {"--only", &o.only}, {"--no-bwrap", &o.no_bwrap}};
    const auto flag = flags.find(a);
    if (flag != flags.end()) {
        *flag->second = true;
        return 1;
    }
    const int valued = parse_valued(args, i, o);
    if (valued != 0) return valued;
    // What starts with two dashes and was not taken is an error, never the program to grade.
    // Anything else, a single dash included, gives 0 and so starts the entries.
    if (a.rfind("--", 0) == 0) return fail("unknown option or bad value: " + a + "\n" + usage);
    return 0;
}

// Returns 0 when parsed, else the exit status (-1: the usage was asked for).
int parse(const std::vector<std::string>& args, Options& o) {
    o.session.language = language_of_environment();
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const int taken = parse_option(args, i, o);
        // The first word that is no option ends the options for good: in `--jobs 2 python3 a.py
        // --csv x` the last two words go to the learner's program. In a class, too, options must
        // come before the files.
        if (taken == 0) break;  // the program and its arguments, or the class's entries
        if (taken != 1) return taken;
    }
    o.entries.assign(args.begin() + static_cast<std::ptrdiff_t>(std::min(i, args.size())),
                     args.end());
    if (o.entries.empty()) return fail(std::string("no program to grade\n") + usage);
    if (!o.gradescope.empty() && o.class_mode)
        return fail("--gradescope grades one program, not a class");
    // Two reports on standard output would run into each other. The feedback option is not in this
    // list, as it names a folder.
    const std::vector<std::string> reports = {o.csv, o.json, o.junit, o.gradescope, o.html};
    if (std::count(reports.begin(), reports.end(), "-") > 1)
        return fail("only one report can be written to standard output (-)");
    if (!o.only) o.session.inputs = table_inputs;
    // The table's inputs come first, then those of --input in the order given. Duplicates are
    // dropped by their text, so 2 and 2.0 both stay: a program may treat them differently.
    for (const std::string& input : o.added) {
        if (std::find(o.session.inputs.begin(), o.session.inputs.end(), input) ==
            o.session.inputs.end())
            o.session.inputs.push_back(input);
    }
    // grade_all() needs at least one input: it clamps the number of guards between 1 and the
    // number of inputs, which is undefined when that is 0.
    if (o.session.inputs.empty()) return fail("--only without any --input");
    return 0;
}

// Extensions are compared with their case: .C is C++ and .c is C. `cxx` is set in either case and
// means something only when the answer is true.
bool is_source(const fs::path& path, bool& cxx) {
    const std::string ext = path.extension().string();
    cxx = ext == ".cpp" || ext == ".cc" || ext == ".cxx" || ext == ".C";
    return cxx || ext == ".c";
}

bool runnable(const std::string& name) { return !wortel::grade::find_command(name).empty(); }

// A source compiled with the system's compiler and fixed flags, into the work directory;
// the compiler is trusted, but a source may still make it run long or write much.
void compile(const fs::path& source, bool cxx, const std::string& binary, Program& p) {
    // Leaves either p.command, the binary to run, or p.problem, the reason there is none;
    // grade_all() passes over a program with a problem. The command line and the compiler's output
    // are kept in both cases where there are any.
    std::vector<std::string> command = {cxx ? "c++" : "cc"};
    const std::string flags = cxx ? cxx_flags : c_flags;
    // Cuts the flags at the blanks. For "-std=c11 -O2" the first round takes 8 characters from 0
    // and goes on at 9, the second finds no blank, takes the rest up to 12 and sets `at` to 13,
    // past the end.
    for (std::size_t at = 0; at < flags.size();) {
        const std::size_t end = std::min(flags.find(' ', at), flags.size());
        command.push_back(flags.substr(at, end - at));
        at = end + 1;
    }
    // An absolute path starts with a slash, so a source named like an option is still read as a
    // file. The maths library comes after the source, because a linker may look in a library only
    // for names already missing when it gets there.
    command.insert(command.end(), {"-o", binary, fs::absolute(source).string()});
    if (!cxx) command.push_back("-lm");
    for (const std::string& word : command)
        p.compile_command += (p.compile_command.empty() ? "" : " ") + word;
    if (!runnable(command.front())) {
        p.problem = "no compiler: " + command.front() + " is not installed";
        return;
    }
    // The compiler gets limits of its own, not those of --time-limit and the like, which are meant
    // for the learner's program: 120 seconds, 4 GiB, 64 KiB of output. It also gets a default
    // Confinement and not the one of confine(): under bwrap the file system is read-only, while
    // the binary must land in the work directory.
    wortel::grade::Limits compiling;
    compiling.wall_seconds = 120;
    compiling.cpu_seconds = 120;
    compiling.memory_bytes = std::uint64_t{4} << 30;
    compiling.output_bytes = std::uint64_t{1} << 16;
    compiling.with_errors = true;
    compiling.processes = 0;
    // One empty input gives one outcome, taken by front(). It is copied, so that it does not
    // depend on the vector the call returned.
    const wortel::grade::Outcome built =
        wortel::grade::run_confined(command, {""}, fs::current_path().string(), compiling,
                                    wortel::grade::Confinement{})
            .front();
    p.compile_output = built.output;
    // Any other end counts as not compiling, a time or output limit as well.
    if (built.end != wortel::grade::Outcome::End::exited || built.status != 0) {
        p.problem = "does not compile";
        return;
    }
    p.command = {binary};
}

// The interpreter that runs a file of this kind, or none.
std::vector<std::string> interpreter_of(const fs::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".py") return {"python3"};
    if (ext == ".m") return {"octave", "--no-gui", "--quiet"};
    return {};
}

// Why a file that is neither executable nor of a kind known cannot be run, and what would run
// it: a script says so on its first line.
std::string cannot_run(const fs::path& path) {
    // A file that cannot be opened leaves the line empty and gets the general advice at the end.
    std::ifstream in(path, std::ios::binary);
    std::string first;
    std::getline(in, first);
    std::string why =
        "is not executable, and not a kind of file that wortel-grade runs (.c, .cpp, .py, .m)";
    // The bound on the length keeps a very long first line out of the message. From "#!
    // /usr/bin/ruby" the search starts after the two marks and skips the blank, which leaves
    // "/usr/bin/ruby".
    if (first.rfind("#!", 0) == 0 && first.size() < 200) {
        const std::size_t start = first.find_first_not_of(" \t", 2);
        const std::string interpreter = start == std::string::npos ? "" : first.substr(start);
        return why + ": it starts as a script for '" + interpreter +
               "'; make it executable (chmod +x) or grade it with --with COMMAND";
    }
    return why + "; grade it with --with COMMAND, the command that runs it";
}

// A command given a file to run (python3 learner.py) is named by that file: the last argument
// that is one.
std::string named_by_file(const std::string& command, const std::vector<std::string>& arguments) {
    // Searched from the back, so that for `python3 -u learner.py` the reports and the feedback
    // file carry learner.py and not python3. In a class there are no arguments, and the name stays
    // the path.
    for (auto a = arguments.rbegin(); a != arguments.rend(); ++a) {
        std::error_code error;
        if (fs::is_regular_file(*a, error)) return *a;
    }
    return command;
}

// A program of the class, or the one program: what to run, by the kind of file, or why it
// cannot be run.
Program program_for(const fs::path& path, const std::vector<std::string>& arguments,
                    const Options& o, const std::string& work, int number) {
    Program p;
    p.name = path.string();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    const bool file = fs::is_regular_file(status);
    // A bare name is looked up as a command only when nothing of that name exists here: a file
    // called octave in the current folder goes before the installed one.
    const bool command_on_path = !fs::exists(status) &&
                                 path.string().find('/') == std::string::npos &&
                                 runnable(path.string());
    const std::vector<std::string> interpreter = interpreter_of(path);
    bool cxx = false;
    // The order of the cases matters. The kind goes before the executable bit, so a .c file that
    // happens to be executable is compiled and a .py file goes to python3; --with comes after
    // both, and leaves a file that can run by itself alone.
    if (file && is_source(path, cxx)) {
        // The number is the place in the class and keeps the binaries apart: jan/wortel.c and
        // piet/wortel.c would otherwise overwrite each other's in the one work directory.
        compile(path, cxx, work + "/program-" + std::to_string(number), p);
    } else if (file && !interpreter.empty()) {
        if (runnable(interpreter.front())) {
            p.command = interpreter;
            p.command.push_back(fs::absolute(path).string());
        } else {
            p.problem = "needs " + interpreter.front() + " to run, which is not installed";
        }
    } else if (file && access(path.c_str(), X_OK) == 0) {
        // Made absolute because a name without a slash would be sought on the PATH and not in the
        // current folder.
        p.command = {fs::absolute(path).string()};
    } else if (file && !o.with.empty()) {
        p.command = o.with;
        p.command.push_back(fs::absolute(path).string());
    } else if (fs::is_directory(status)) {
        p.problem = "is a folder: grade a class of programs with --class";
    } else if (command_on_path) {
        p.command = {path.string()};  // python3, octave, ...
    } else if (!fs::exists(status)) {
        p.problem = "no such file or command";
    } else if (!file) {
        p.problem = "is not a file that can be run";
    } else {
        p.problem = cannot_run(path);
    }
    if (p.problem.empty()) p.command.insert(p.command.end(), arguments.begin(), arguments.end());
    p.name = named_by_file(p.name, arguments);
    return p;
}

// The class: every file named, and the files of every folder named (sorted, not recursive, no
// hidden ones).
bool class_files(const std::vector<std::string>& entries, std::vector<fs::path>& files,
                 std::string& problem) {
    for (const std::string& entry : entries) {
        std::error_code error;
        if (fs::is_directory(entry, error)) {
            std::vector<fs::path> found;
            // Not the files that an archive or a file manager leaves (.DS_Store, ._wortel.c).
            for (const fs::directory_entry& file : fs::directory_iterator(entry, error))
                if (file.is_regular_file() && file.path().filename().string().front() != '.')
                    found.push_back(file.path());
            if (found.empty()) {
                problem = entry + ": an empty folder";
                return false;
            }
            // A folder is read in no fixed order; sorting gives the same order of programs in the
            // reports each time. It is done per folder, so the entries keep the order in which
            // they were typed.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            // Not checked here: a name that does not exist becomes a program whose problem
            // program_for() fills in, and the rest of the class is still graded.
            files.emplace_back(entry);
        }
    }
    return true;
}

bool write_report(const std::string& path, const std::string& text) {
    // An empty path means that the report was not asked for, which counts as success, so
    // write_reports() need not test each one.
    if (path.empty()) return true;
    if (path == "-") return std::fputs(text.c_str(), stdout) >= 0;
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Catches a file that could not be opened too: the stream has then already failed and the
    // writing does nothing.
    if (!out) {
        std::fprintf(stderr, "wortel-grade: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The work directory of compiled programs, gone with us.
class WorkDirectory {
public:
    WorkDirectory() {
        // mkdtemp() puts the name it chose over the six X's, so it needs a string it may change.
        // On failure path_ stays empty, which main() checks.
        std::string name = (fs::temp_directory_path() / "wortel-grade.XXXXXX").string();
        if (mkdtemp(name.data()) != nullptr) path_ = name;
    }
    // Not copied and not moved: the destructor of a second owner would remove the folder while the
    // first still runs programs from it.
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory(WorkDirectory&&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;
    WorkDirectory& operator=(WorkDirectory&&) = delete;
    ~WorkDirectory() {
        std::error_code ignored;
        // With an error code remove_all() reports a failure there instead of throwing it, which
        // would end the process from a destructor.
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Finds how runs can be confined, and records it in the session for the reports. It warns on
// standard error when there is no bwrap or when a cap on processes was wanted but cannot be kept;
// with --process-limit 0 none was wanted, so a missing cap gives no warning.
wortel::grade::Confinement confine(const Options& o, Session& session) {
    wortel::grade::Confinement confinement = wortel::grade::find_confinement(!o.no_bwrap);
    if (o.no_bwrap) confinement.unconfined_because = "--no-bwrap";
    session.confined = !confinement.bwrap.empty();
    session.confinement =
        (session.confined
             ? "confined by bwrap: no network, the file system read-only but a private /tmp"
             : "UNCONFINED (" + confinement.unconfined_because + "): only the limits apply") +
        "; " + wortel::grade::describe_process_cap(confinement, o.limits.processes);
    const bool capped =
        confinement.cap != wortel::grade::ProcessCap::none || o.limits.processes == 0;
    if (!session.confined || !capped)
        std::fprintf(stderr, "wortel-grade: %s\n", session.confinement.c_str());
    return confinement;
}

// Where the terminal's report goes: standard output, unless a report is written there.
std::FILE* terminal(const Options& o) {
    const std::array<const std::string*, 5> reports = {&o.csv, &o.json, &o.junit, &o.gradescope,
                                                       &o.html};
    const bool taken = std::any_of(reports.begin(), reports.end(),
                                   [](const std::string* path) { return *path == "-"; });
    return taken ? stderr : stdout;
}

// Every run of every program, over the cores; in a class, each program's line as soon as it
// and those before it are done. A program's runs are made one after the other under one guard
// (in one sandbox), which costs a run little more than the program itself; its inputs are
// split over several guards only where there are fewer programs than jobs.
void grade_all(const Options& o, Session& session, const wortel::grade::Confinement& confinement) {
    struct Task {
        std::size_t program;
        std::size_t first;  // input
        std::size_t count;
    };
    const std::size_t inputs = session.inputs.size();
    const auto graded =
        static_cast<std::size_t>(std::count_if(session.programs.begin(), session.programs.end(),
                                               [](const Program& p) { return p.problem.empty(); }));
    // Jobs divided by programs, rounded up, between 1 and the number of inputs. With 8 jobs, 3
    // programs and 20 inputs: 10 / 3 = 3 guards each, slices of 22 / 3 = 7, so tasks of 7, 7 and 6
    // inputs. With 30 programs it is 37 / 30 = 1 guard and one task of 20. The inner max avoids
    // dividing by 0 when no program can run.
    const std::size_t guards = std::clamp<std::size_t>(
        (o.jobs + graded - 1) / std::max<std::size_t>(graded, 1), 1, inputs);
    const std::size_t slice = (inputs + guards - 1) / guards;
    std::vector<Task> tasks;
    std::vector<std::size_t> left(session.programs.size(), 0);
    for (std::size_t p = 0; p < session.programs.size(); ++p) {
        if (!session.programs[p].problem.empty()) continue;
        // Sized before the threads start: the workers then write to different elements without a
        // lock, and nothing moves under them.
        session.programs[p].judgements.resize(inputs);
        for (std::size_t first = 0; first < inputs; first += slice)
            tasks.push_back({p, first, std::min(slice, inputs - first)});
        // Counts the inputs still to be judged. A program with a problem stays at 0 and so counts
        // as done from the start.
        left[p] = inputs;
    }
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::size_t printed = 0;
    // Goes on from where it stopped, so each program is summarized once, in order, after its last
    // input. With 0, 5, 0 inputs left it prints the first and waits; when the second reaches 0 it
    // prints that one and the third.
    const auto print_done = [&] {  // under the mutex
        while (printed < session.programs.size() && left[printed] == 0) {
            Program& p = session.programs[printed++];
            wortel::grade::summarize(p, session);
            if (o.class_mode)
                std::fputs(wortel::grade::class_line(p, session).c_str(), terminal(o));
            std::fflush(terminal(o));
        }
    };
    const auto worker = [&] {
        // The atomic counter hands each task to one worker; a worker that gets a number past the
        // last task stops.
        for (std::size_t t = next++; t < tasks.size(); t = next++) {
            const Task& task = tasks[t];
            Program& p = session.programs[task.program];
            std::vector<std::string> typed;
            for (std::size_t i = task.first; i < task.first + task.count; ++i)
                typed.push_back(session.inputs[i] + "\n\n");
            const std::vector<wortel::grade::Outcome> outcomes = wortel::grade::run_confined(
                p.command, typed, fs::current_path().string(), o.limits, confinement);
            for (std::size_t i = 0; i < task.count; ++i) {
                const wortel::grade::Outcome& outcome = outcomes[i];
                wortel::grade::Judgement& judged = p.judgements[task.first + i];
                // The whole judgement is assigned here, so the two fields on standard error must
                // be filled in after it, or they would be lost.
                judged =
                    wortel::grade::judge(session.inputs[task.first + i], outcome, session.language);
                judged.standard_error =
                    outcome.errors.substr(0, wortel::grade::standard_error_kept);
                judged.standard_error_cut =
                    outcome.errors.size() > wortel::grade::standard_error_kept;
            }
            // Running and judging are done outside the lock, which covers the count and the
            // printing. The lock also makes sure that the worker which brings a count to 0 sees
            // the judgements other workers wrote for that program.
            const std::lock_guard<std::mutex> lock(mutex);
            left[task.program] -= task.count;
            print_done();
        }
    };
    {
        // Without this call a class in which no program can be run would print nothing, since no
        // task would ever reach print_done(). No thread runs yet; the lock just keeps to the rule.
        const std::lock_guard<std::mutex> lock(mutex);
        print_done();  // the programs that could not be run
    }
    const std::size_t threads =
        std::min<std::size_t>(o.jobs, std::max<std::size_t>(tasks.size(), 1));
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (std::size_t j = 0; j < threads; ++j) pool.emplace_back(worker);
    // From here on the session is read without the mutex, which is right only because every worker
    // has ended.
    for (std::thread& thread : pool) thread.join();
}

// The name of a program's feedback file: the file's own name, or where two programs of the
// class have the same one (klas/jan/wortel.c, klas/piet/wortel.c), its path as given.
std::string feedback_name(const Program& p, const Session& session) {
    const std::string base = fs::path(p.name).filename().string();
    const bool shared = std::count_if(session.programs.begin(), session.programs.end(),
                                      [&base](const Program& other) {
                                          return fs::path(other.name).filename() == base;
                                      }) > 1;
    // One klas/jan/wortel.c gives wortel.c.txt; with a second wortel.c in the class it gives
    // klas_jan_wortel.c.txt. Dropping the root and normalizing keep a leading slash and "./" out
    // of the name, and with the slashes replaced it stays one file within the folder.
    std::string name = shared ? fs::path(p.name).relative_path().lexically_normal().string() : base;
    std::replace(name.begin(), name.end(), '/', '_');
    return name + ".txt";
}

bool write_feedback(const std::string& folder, const Session& session) {
    std::error_code error;
    // A folder that already exists is no error, so a second run writes over the feedback of the
    // first.
    fs::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "wortel-grade: cannot make %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    bool written = true;
    for (const Program& p : session.programs) {
        const std::string path = (fs::path(folder) / feedback_name(p, session)).string();
        // The call stands before `&& written` on purpose: the other way round, one failed file
        // would keep the later ones from being written.
        written = write_report(path, wortel::grade::feedback_report(p, session)) && written;
    }
    return written;
}

// Must come after grade_all(), since the reports are made from the judgements and summaries. As
// with the feedback, one failure does not stop the rest. The Gradescope report is built only when
// asked for: it is for a single program, and parse() refuses it for a class.
bool write_reports(const Options& o, const Session& session) {
    bool written = write_report(o.csv, wortel::grade::csv_report(session));
    written = write_report(o.json, wortel::grade::json_report(session)) && written;
    written = write_report(o.junit, wortel::grade::junit_report(session)) && written;
    written = write_report(o.html, wortel::grade::html_report(session)) && written;
    if (!o.gradescope.empty())
        written = write_report(o.gradescope, wortel::grade::gradescope_report(session)) && written;
    if (!o.feedback.empty()) written = write_feedback(o.feedback, session) && written;
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before anything else: a process started as a guard goes its own way here, without
    // reading its arguments as options and without making a work directory.
    if (wortel::grade::is_guard(argc, argv)) return wortel::grade::guard_main(argc, argv);
    Options o;
    const int parsed = parse({argv + 1, argv + argc}, o);
    // -1 stands for --help, which is a success and so ends with 0.
    if (parsed != 0) return parsed < 0 ? 0 : parsed;
    // Must live until the end of main(): the compiled programs are run from it during grade_all(),
    // and every return below removes it.
    const WorkDirectory work;
    if (work.path().empty())
        return fail(std::string("cannot make a temporary directory: ") + std::strerror(errno));
    Session& session = o.session;
    const wortel::grade::Confinement confinement = confine(o, session);

    std::vector<fs::path> files;
    std::vector<std::string> arguments;
    if (o.class_mode) {
        std::string problem;
        if (!class_files(o.entries, files, problem)) return fail(problem);
    } else {
        files = {o.entries.front()};
        arguments.assign(o.entries.begin() + 1, o.entries.end());
    }
    session.programs.resize(files.size());
    // Sources are compiled here, one after the other, before the first run starts. The index is
    // the number that names the binary.
    for (std::size_t i = 0; i < files.size(); ++i)
        session.programs[i] = program_for(files[i], arguments, o, work.path(), static_cast<int>(i));
    grade_all(o, session, confinement);

    if (o.class_mode) {
        std::fputs(wortel::grade::class_summary(session).c_str(), terminal(o));
    } else {
        std::fputs(wortel::grade::text_report(session.programs.front(), session).c_str(),
                   terminal(o));
    }
    std::fflush(terminal(o));
    const bool written = write_reports(o, session);
    // The highest status wins: 2 for a report that could not be written or a program that could
    // not be run, else 1 for one that is not exact. A class with one source that does not compile
    // and one wrong program ends with 2, in whichever order they come.
    int status = written ? 0 : 2;
    for (const Program& p : session.programs) {
        if (!p.problem.empty()) {
            if (o.class_mode)
                std::fprintf(stderr, "wortel-grade: %s: %s\n", p.name.c_str(), p.problem.c_str());
            status = 2;
        } else if (!p.exact && status == 0) {
            status = 1;
        }
    }
    return status;
}
