#include "runner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wortel::grade {
namespace {

using Clock = std::chrono::steady_clock;

// argv for execv: pointers into strings that outlive the call.
std::vector<char*> argv_of(std::vector<std::string>& words) {
    std::vector<char*> argv(words.size() + 1, nullptr);
    // execv takes char*, which only the non-const data() gives.
    // cppcheck-suppress constParameterReference
    const auto pointer = [](std::string& word) { return word.data(); };
    std::transform(words.begin(), words.end(), argv.begin(), pointer);
    return argv;
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Everything `fd` gives until its end, or until `deadline` has passed (then `late` is set).
std::string read_until(int fd, Clock::time_point deadline, bool& late) {
    std::string data;
    std::array<char, 65536> buffer{};
    late = false;
    for (;;) {
        int timeout = -1;  // no deadline: wait as long as it takes
        if (deadline != Clock::time_point::max()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30));
        }
        pollfd ready = {fd, POLLIN, 0};
        const int waited = poll(&ready, 1, timeout);
        if (waited < 0 && errno == EINTR) continue;
        if (waited == 0) {
            late = true;
            return data;
        }
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return data;
        data.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

std::string read_all(int fd) {
    bool late = false;
    return read_until(fd, Clock::time_point::max(), late);
}

// The processes whose parent is this one: the run's orphans, handed to us as subreaper.
std::vector<pid_t> children() {
    std::vector<pid_t> found;
    const std::string self = std::to_string(getpid());
    std::error_code error;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold blanks and parentheses; the last ')'
        // ends it.
        const std::size_t name_end = line.rfind(')');
        if (name_end == std::string::npos) continue;
        std::istringstream fields(line.substr(name_end + 1));
        std::string state;
        std::string parent;
        if (fields >> state >> parent && parent == self)
            found.push_back(static_cast<pid_t>(std::stol(pid)));
    }
    return found;
}

// Kills the run's process group and every process that left it, until none is left.
void kill_everything(pid_t group) {
    kill(-group, SIGKILL);
    for (int round = 0; round < 1000; ++round) {
        for (const pid_t pid : children()) kill(pid, SIGKILL);
        pid_t reaped = 0;
        while ((reaped = waitpid(-1, nullptr, WNOHANG)) > 0) {
        }
        if (reaped < 0 && errno == ECHILD) return;
        usleep(1000);
    }
}

// A limit of `value`, or none where the system's limits cannot hold it (a 32-bit rlim_t).
void limit(int resource, std::uint64_t value) {
    const rlim_t bound = value < RLIM_INFINITY ? static_cast<rlim_t>(value) : RLIM_INFINITY;
    const rlimit both = {bound, bound};
    setrlimit(resource, &both);
}

// In the run's child, after fork: its own session and group, the limits, the streams.
[[noreturn]] void start_run(char** argv, const Limits& limits, int input, int output, int errors,
                            int reason) {
    setsid();
    limit(RLIMIT_CORE, 0);
    const rlimit cpu = {static_cast<rlim_t>(limits.cpu_seconds),
                        static_cast<rlim_t>(limits.cpu_seconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    if (limits.memory_bytes != 0) limit(RLIMIT_AS, limits.memory_bytes);
    limit(RLIMIT_FSIZE, limits.output_bytes);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(limits.with_errors ? output : errors, STDERR_FILENO);
    execvp(argv[0], argv);
    std::array<char, sizeof(int)> error{};
    std::memcpy(error.data(), &errno, sizeof(int));
    write_all(reason, std::string_view(error.data(), error.size()));
    _exit(127);
}

struct GuardOptions {
    Limits limits;
    std::string directory;
    std::string bwrap;
    std::vector<std::string> command;
};

// How a guard is started: `program` --guard WALL CPU OUTPUT MEMORY WITH-ERRORS DIRECTORY
// BWRAP -- COMMAND..., BWRAP "-" for none; parse_guard() reads it back.
std::vector<std::string> guard_command(const std::string& program, const Limits& limits,
                                       const std::string& directory, const std::string& bwrap,
                                       const std::vector<std::string>& command) {
    std::vector<std::string> words = {program,
                                      "--guard",
                                      std::to_string(limits.wall_seconds),
                                      std::to_string(limits.cpu_seconds),
                                      std::to_string(limits.output_bytes),
                                      std::to_string(limits.memory_bytes),
                                      limits.with_errors ? "1" : "0",
                                      directory,
                                      bwrap.empty() ? "-" : bwrap,
                                      "--"};
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

// The guard's report on its standard output: "END STATUS DETAIL-LENGTH ERRORS-LENGTH\n", the
// detail, the start of the run's standard error, then its output.
std::string report(Outcome::End end, int status, const std::string& detail,
                   const std::string& output, const std::string& errors = "") {
    return std::to_string(static_cast<int>(end)) + " " + std::to_string(status) + " " +
           std::to_string(detail.size()) + " " + std::to_string(errors.size()) + "\n" + detail +
           errors + output;
}

std::string self_path() {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

// Under bubblewrap: a guard of our own inside the sandbox runs the program and reports how it
// ended, as it would unconfined; this one relays the report. The sandbox's PID namespace
// ends with its first process, which dies with bubblewrap, which dies with us.
int guard_in_sandbox(const GuardOptions& options, const std::string& input) {
    const std::string self = self_path();
    std::vector<std::string> words = {options.bwrap,
                                      "--unshare-all",
                                      "--die-with-parent",
                                      "--new-session",
                                      "--cap-drop",
                                      "ALL",
                                      "--ro-bind",
                                      "/",
                                      "/",
                                      "--dev",
                                      "/dev",
                                      "--proc",
                                      "/proc",
                                      "--tmpfs",
                                      "/tmp",
                                      "--ro-bind",
                                      options.directory,
                                      options.directory};
    // The program, the files it is given (a compiled learner, a script) and the grader itself
    // may live under /tmp, which the sandbox replaces: their folders are seen as they are.
    std::vector<std::string> paths = options.command;
    paths.push_back(self);
    for (const std::string& word : paths) {
        std::error_code error;
        if (word.empty() || word.front() != '/' || !std::filesystem::exists(word, error)) continue;
        const std::string folder = word.substr(0, std::max<std::size_t>(word.rfind('/'), 1));
        words.insert(words.end(), {"--ro-bind", folder, folder});
    }
    words.insert(words.end(), {"--chdir", options.directory, "--"});
    const std::vector<std::string> inner =
        guard_command(self, options.limits, options.directory, "", options.command);
    words.insert(words.end(), inner.begin(), inner.end());
    std::vector<char*> argv = argv_of(words);

    std::array<int, 2> in{};
    std::array<int, 2> out{};
    if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0) return 1;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        setsid();
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);  // bubblewrap's own complaints
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    signal(SIGPIPE, SIG_IGN);
    write_all(in[1], input);
    close(in[1]);
    // The inner guard keeps the time; this bound only ends a sandbox that failed to start.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(options.limits.wall_seconds + 20.0));
    bool late = false;
    std::string data = read_until(out[0], deadline, late);
    kill_everything(child);
    int end = 0;
    int status = 0;
    std::size_t detail = 0;
    if (std::sscanf(data.c_str(), "%d %d %zu", &end, &status, &detail) != 3) {
        while (!data.empty() && data.back() == '\n') data.pop_back();
        data = report(Outcome::End::not_started, 0, "bwrap: " + data, "");
    }
    return write_all(STDOUT_FILENO, data) ? 0 : 1;
}

// What watching a run saw: its output, the start of its standard error, and how it ended.
struct Watched {
    std::string output;
    std::string errors;
    Outcome::End end = Outcome::End::exited;
    bool exited = false;
    int status = 0;  // as wait4 gives it
    rusage usage{};
};

// Reads what `fd` has now and keeps it, up to `most` bytes in all: the rest is read and dropped,
// so that the run never waits on a full pipe. False once it is closed.
bool read_some(int fd, std::string& kept, std::size_t most) {
    std::array<char, 65536> buffer{};
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) return false;
    const std::size_t room = most - std::min(kept.size(), most);
    kept.append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
    return true;
}

// Reads the run's output until it has ended and its output is closed, or a limit is hit.
Watched watch(pid_t child, int output, int errors, const Limits& limits) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(limits.wall_seconds));
    Watched run;
    bool open = true;
    bool errors_open = true;
    while (!run.exited || open) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            run.end = Outcome::End::time_limit;
            return run;
        }
        // The program has ended but something it started still holds its output.
        if (run.exited) kill_everything(child);
        // poll() passes over a negative descriptor: a stream that is closed.
        std::array<pollfd, 2> ready = {pollfd{open ? output : -1, POLLIN, 0},
                                       pollfd{errors_open ? errors : -1, POLLIN, 0}};
        const int timeout = static_cast<int>(std::min<long long>(left.count(), 20));
        const bool any = (open || errors_open) && poll(ready.data(), 2, timeout) > 0;
        // The output's cap and a byte more, to tell a run that wrote more; the standard error's
        // start and a byte more, likewise.
        if (any && ready[1].revents != 0)
            errors_open = read_some(errors, run.errors, standard_error_kept + 1);
        if (any && ready[0].revents != 0) {
            open = read_some(output, run.output, static_cast<std::size_t>(limits.output_bytes) + 1);
            if (run.output.size() > limits.output_bytes) {
                run.output.resize(static_cast<std::size_t>(limits.output_bytes));
                run.end = Outcome::End::output_limit;
                return run;
            }
        } else if (!open) {
            usleep(5000);
        }
        if (!run.exited && wait4(child, &run.status, WNOHANG, &run.usage) == child)
            run.exited = true;
    }
    return run;
}

// How a run that was not stopped by the wall clock or the output cap ended: the processor
// limit's signal, the memory cap (a failure near it: a program that finds no more memory
// crashes or gives up), another signal, or its exit status.
void classify(Watched& run, const Limits& limits) {
    const int raw = run.status;
    const double cpu =
        static_cast<double>(run.usage.ru_utime.tv_sec + run.usage.ru_stime.tv_sec) +
        (static_cast<double>(run.usage.ru_utime.tv_usec + run.usage.ru_stime.tv_usec) / 1e6);
    // glibc declares ru_maxrss as a member of a union with a word of the system call's size.
    const auto peak =
        static_cast<std::uint64_t>(run.usage.ru_maxrss) * 1024;  // NOLINT(*-pro-type-union-access)
    const bool signalled = WIFSIGNALED(raw);
    const int signal_number = signalled ? WTERMSIG(raw) : 0;
    const bool failed = signalled || WEXITSTATUS(raw) != 0;
    if (signal_number == SIGXCPU || (signal_number == SIGKILL && cpu >= limits.cpu_seconds)) {
        run.end = Outcome::End::time_limit;
    } else if (failed && limits.memory_bytes != 0 && peak >= limits.memory_bytes / 4 * 3) {
        run.end = Outcome::End::memory_limit;
    } else if (signalled) {
        run.end = Outcome::End::signalled;
        run.status = signal_number;
    } else {
        run.status = WEXITSTATUS(raw);
    }
}

int guard(const GuardOptions& options) {
    // Every process the run leaves behind becomes ours, not init's.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const std::string input = read_all(STDIN_FILENO);
    if (!options.bwrap.empty()) return guard_in_sandbox(options, input);

    std::vector<std::string> words = options.command;
    std::vector<char*> argv = argv_of(words);
    std::array<int, 2> in{};
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    std::array<int, 2> reason{};
    if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0 ||
        pipe2(err.data(), O_CLOEXEC) != 0 || pipe2(reason.data(), O_CLOEXEC) != 0 ||
        chdir(options.directory.c_str()) != 0)
        return 1;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) start_run(argv.data(), options.limits, in[0], out[1], err[1], reason[1]);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    close(reason[1]);
    // A program that never reads its input must not block us: the input is a line or two,
    // far less than a pipe holds, and a closed pipe is no error worth reporting.
    signal(SIGPIPE, SIG_IGN);
    write_all(in[1], input);
    close(in[1]);

    Watched run = watch(child, out[0], err[0], options.limits);
    kill_everything(child);
    if (!run.exited) wait4(child, &run.status, 0, &run.usage);
    const std::string error = read_all(reason[0]);
    if (error.size() == sizeof(int)) {
        int code = 0;
        std::memcpy(&code, error.data(), sizeof code);
        const std::string why = options.command[0] + ": " + std::strerror(code);
        return write_all(STDOUT_FILENO, report(Outcome::End::not_started, 0, why, "")) ? 0 : 1;
    }
    if (run.end == Outcome::End::exited) classify(run, options.limits);
    return write_all(STDOUT_FILENO, report(run.end, run.status, "", run.output, run.errors)) ? 0
                                                                                             : 1;
}

bool parse_guard(int argc, char** argv, GuardOptions& options) {
    // As guard_command() writes it.
    if (argc < 11 || std::string_view(argv[9]) != "--") return false;
    options.limits.wall_seconds = std::strtod(argv[2], nullptr);
    options.limits.cpu_seconds = static_cast<int>(std::strtol(argv[3], nullptr, 10));
    options.limits.output_bytes = static_cast<std::uint64_t>(std::strtoull(argv[4], nullptr, 10));
    options.limits.memory_bytes = static_cast<std::uint64_t>(std::strtoull(argv[5], nullptr, 10));
    options.limits.with_errors = std::string_view(argv[6]) == "1";
    options.directory = argv[7];
    options.bwrap = std::string_view(argv[8]) == "-" ? "" : argv[8];
    options.command.assign(argv + 10, argv + argc);
    return true;
}

}  // namespace

bool is_guard(int argc, char** argv) { return argc > 1 && std::string_view(argv[1]) == "--guard"; }

int guard_main(int argc, char** argv) {
    GuardOptions options;
    if (!parse_guard(argc, argv, options)) return 2;
    return guard(options);
}

std::string find_command(const std::string& name) {
    const auto executable = [](const std::string& file) {
        std::error_code error;
        return std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string::npos) return executable(name) ? name : "";
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (executable(candidate)) return candidate;
        start = end + 1;
    }
    return "";
}

Confinement find_confinement() {
    Confinement confinement;
    const std::string found = find_command("bwrap");
    if (found.empty()) {
        confinement.unconfined_because = "bwrap (bubblewrap) is not installed";
        return confinement;
    }
    // It must also be able to make its namespaces here (a container may forbid them).
    Limits limits;
    limits.wall_seconds = 30.0;
    limits.with_errors = true;
    Confinement trial{found, ""};
    const Outcome probe = run_confined({"true"}, "", "/", limits, trial);
    if (probe.end == Outcome::End::exited && probe.status == 0) return trial;
    confinement.unconfined_because = "bwrap cannot confine here: " + probe.output;
    while (!confinement.unconfined_because.empty() && confinement.unconfined_because.back() == '\n')
        confinement.unconfined_because.pop_back();
    return confinement;
}

Outcome run_confined(const std::vector<std::string>& command, std::string_view input,
                     const std::string& directory, const Limits& limits,
                     const Confinement& confinement) {
    Outcome outcome;
    std::vector<std::string> words =
        guard_command("wortel-grade", limits, directory, confinement.bwrap, command);
    std::vector<char*> argv = argv_of(words);
    std::array<int, 2> in{};
    std::array<int, 2> out{};
    if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0) {
        outcome.end = Outcome::End::not_started;
        outcome.detail = std::strerror(errno);
        return outcome;
    }
    const pid_t guard = fork();
    if (guard == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    write_all(in[1], input);
    close(in[1]);
    // The guard keeps its own time; this bound only ends a guard that went wrong.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::seconds(static_cast<long>(limits.wall_seconds) + 30);
    bool late = false;
    const std::string data = read_until(out[0], deadline, late);
    if (late) kill(guard, SIGKILL);
    close(out[0]);
    int raw = 0;
    waitpid(guard, &raw, 0);

    int end = 0;
    int status = 0;
    std::size_t detail = 0;
    std::size_t errors = 0;
    int used = 0;
    if (guard < 0 ||
        std::sscanf(data.c_str(), "%d %d %zu %zu%n", &end, &status, &detail, &errors, &used) != 4 ||
        data.size() < static_cast<std::size_t>(used) + 1 + detail + errors) {
        outcome.end = Outcome::End::not_started;
        outcome.detail = "the grader's guard failed";
        return outcome;
    }
    outcome.end = static_cast<Outcome::End>(end);
    outcome.status = status;
    const std::size_t body = static_cast<std::size_t>(used) + 1;
    outcome.detail = data.substr(body, detail);
    outcome.errors = data.substr(body + detail, errors);
    outcome.output = data.substr(body + detail + errors);
    return outcome;
}

}  // namespace wortel::grade
