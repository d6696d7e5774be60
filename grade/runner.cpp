#include "runner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/msg.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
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
#include <sstream>
#include <string>
#include <vector>

namespace wortel::grade {
namespace {

namespace fs = std::filesystem;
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

// Appends what `fd` gives next to `data`: false at its end, or once `deadline` has passed
// (then `late` is set).
bool read_some(int fd, Clock::time_point deadline, std::string& data, bool& late) {
    std::array<char, 65536> buffer{};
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
            return false;
        }
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data.append(buffer.data(), static_cast<std::size_t>(got));
        return true;
    }
}

// Everything `fd` gives until its end, or until `deadline` has passed (then `late` is set).
std::string read_until(int fd, Clock::time_point deadline, bool& late) {
    std::string data;
    late = false;
    while (read_some(fd, deadline, data, late)) {
    }
    return data;
}

std::string read_all(int fd) {
    bool late = false;
    return read_until(fd, Clock::time_point::max(), late);
}

// A small file (of /proc, /sys), which is read at once.
std::string read_file(const std::string& path) {
    std::string data;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return data;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        data.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return data;
}

bool write_file(const std::string& path, std::string_view text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write_all(fd, text);
    return close(fd) == 0 && written;
}

// A process as /proc/PID/stat shows it.
struct Process {
    pid_t pid = 0;
    pid_t parent = 0;
    long tasks = 1;  // its threads
};

std::vector<Process> process_table() {
    std::vector<Process> table;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        // pid (name) state ppid ... num_threads (the 20th): the name may hold blanks and
        // parentheses; the last ')' ends it.
        const std::string line = read_file("/proc/" + pid + "/stat");
        const std::size_t name_end = line.rfind(')');
        if (name_end == std::string::npos) continue;
        std::istringstream fields(line.substr(name_end + 1));
        Process process;
        process.pid = static_cast<pid_t>(std::stol(pid));
        std::string skipped;
        if (!(fields >> skipped >> process.parent)) continue;
        for (int field = 5; field < 20; ++field) fields >> skipped;
        if (!(fields >> process.tasks) || process.tasks < 1) process.tasks = 1;  // a zombie
        table.push_back(process);
    }
    return table;
}

// The processes whose parent is this one: the run's orphans, handed to us as subreaper.
std::vector<pid_t> children() {
    std::vector<pid_t> found;
    for (const Process& process : process_table())
        if (process.parent == getpid()) found.push_back(process.pid);
    return found;
}

// The processes and threads below this one: the run's, as its cap counts them.
long descendant_tasks() {
    const std::vector<Process> table = process_table();
    long tasks = 0;
    std::vector<pid_t> below = {getpid()};
    while (!below.empty()) {
        const pid_t parent = below.back();
        below.pop_back();
        for (const Process& process : table) {
            if (process.parent != parent) continue;
            tasks += process.tasks;
            below.push_back(process.pid);
        }
    }
    return tasks;
}

// Kills the run's process group and every process that left it, until none is left. What
// the group's kill ends is gone within a few milliseconds; only what is still there then has
// left the group, and is looked for among our children (a look at every process of the
// machine).
void kill_everything(pid_t group) {
    kill(-group, SIGKILL);
    for (int round = 0; round < 1000; ++round) {
        pid_t reaped = 0;
        while ((reaped = waitpid(-1, nullptr, WNOHANG)) > 0) {
        }
        if (reaped < 0 && errno == ECHILD) return;
        if (round >= 5)
            for (const pid_t pid : children()) kill(pid, SIGKILL);
        usleep(1000);
    }
}

// A limit of `value`, or none where the system's limits cannot hold it (a 32-bit rlim_t).
void limit(int resource, std::uint64_t value) {
    const rlim_t bound = value < RLIM_INFINITY ? static_cast<rlim_t>(value) : RLIM_INFINITY;
    const rlimit both = {bound, bound};
    setrlimit(resource, &both);
}

// A user namespace of the calling process's own, its user and group mapped to themselves:
// RLIMIT_NPROC then counts the processes in it alone (and, as ever, all of the user's against
// the limits of the namespaces above it).
bool own_user_namespace() {
    const std::string uid = std::to_string(geteuid());
    const std::string gid = std::to_string(getegid());
    return unshare(CLONE_NEWUSER) == 0 && write_file("/proc/self/setgroups", "deny") &&
           write_file("/proc/self/uid_map", uid + " " + uid + " 1") &&
           write_file("/proc/self/gid_map", gid + " " + gid + " 1");
}

// What a guard adds to a control group under bubblewrap: bubblewrap, its init in the sandbox,
// and the guard inside; and the memory they may use beside the run's.
constexpr int sandbox_processes = 3;
constexpr std::uint64_t sandbox_memory = std::uint64_t{64} << 20;

// A control group of a guard's own in `folder` (none for an empty one): its pids limit holds
// the run's processes and threads to the cap (with `own` more of the guard's), and where the
// memory controller is in it too (cgroup v2), its memory limit holds their memory as a whole
// to the memory cap. Removed with the guard.
class ControlGroup {
public:
    ControlGroup(const std::string& folder, const Limits& limits, int own) {
        if (folder.empty()) return;
        const std::string made = folder + "/wortel-grade." + std::to_string(getpid());
        // One left by a guard that died with the same process id, empty since.
        if (mkdir(made.c_str(), 0755) != 0 &&
            (errno != EEXIST || rmdir(made.c_str()) != 0 || mkdir(made.c_str(), 0755) != 0)) {
            error_ = "cannot make a control group in " + folder + ": " + std::strerror(errno);
            return;
        }
        path_ = made;
        if (!write_file(made + "/pids.max", std::to_string(limits.processes + own))) {
            error_ = "cannot set the pids limit of " + made + ": " + std::strerror(errno);
            return;
        }
        memory_ = access((made + "/memory.max").c_str(), F_OK) == 0;
        if (!memory_ || limits.memory_bytes == 0) return;
        const std::string bytes = std::to_string(limits.memory_bytes + sandbox_memory);
        // Swap too, where there is any: memory.max alone holds what is resident.
        if (!write_file(made + "/memory.max", bytes) ||
            (access((made + "/memory.swap.max").c_str(), F_OK) == 0 &&
             !write_file(made + "/memory.swap.max", "0")))
            error_ = "cannot set the memory limit of " + made + ": " + std::strerror(errno);
    }
    ControlGroup(const ControlGroup&) = delete;
    ControlGroup(ControlGroup&&) = delete;
    ControlGroup& operator=(const ControlGroup&) = delete;
    ControlGroup& operator=(ControlGroup&&) = delete;
    ~ControlGroup() {
        // Its last processes, killed and reaped, may take a moment to leave it.
        for (int round = 0;
             !path_.empty() && rmdir(path_.c_str()) != 0 && errno == EBUSY && round < 1000; ++round)
            usleep(1000);
    }

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    bool memory() const { return memory_; }
    // Moves the calling process (and what it starts from then on) into the group.
    bool join() const { return path_.empty() || write_file(path_ + "/cgroup.procs", "0"); }
    // How many times the kernel ended a process of the group for its memory limit.
    long oom_kills() const {
        if (!memory_) return 0;
        const std::string events = read_file(path_ + "/memory.events");
        const std::size_t at = events.find("oom_kill ");
        return at == std::string::npos ? 0 : std::strtol(events.c_str() + at + 9, nullptr, 10);
    }

private:
    std::string path_;
    std::string error_;
    bool memory_ = false;
};

// A guard's control group, once the guard has ended: removed where the guard could not, and
// when the guard had to be killed, what the group still holds of its runs killed first.
void remove_group(const std::string& path, bool kill_what_is_left) {
    for (int round = 0; round < 1000; ++round) {
        if (rmdir(path.c_str()) == 0 || errno != EBUSY || !kill_what_is_left) return;
        std::istringstream pids(read_file(path + "/cgroup.procs"));
        for (pid_t pid = 0; pids >> pid;) kill(pid, SIGKILL);
        usleep(1000);
    }
}

struct GuardOptions {
    Limits limits;
    std::string directory;
    std::string bwrap;
    ProcessCap cap = ProcessCap::none;
    std::string control_groups;  // where the guard makes its control group
    bool sandboxed = false;      // inside the sandbox, whose runs are cleared between them
    std::vector<std::string> command;
};

// In the run's child, after fork: its own session and group, its control group or user
// namespace, the limits, the streams; why it could not start, on `reason`.
[[noreturn]] void start_run(char** argv, const GuardOptions& options, const ControlGroup& group,
                            int input, int output, int errors, int reason) {
    setsid();
    const Limits& limits = options.limits;
    const bool own_namespace = options.cap == ProcessCap::user_namespace && limits.processes != 0;
    if (!group.join() || (own_namespace && !own_user_namespace())) {
        const int code = errno;
        write_all(reason, std::string("the process limit: ") +
                              (own_namespace ? "cannot make a user namespace: "
                                             : "cannot join its control group: ") +
                              std::strerror(code));
        _exit(127);
    }
    if (own_namespace) limit(RLIMIT_NPROC, static_cast<std::uint64_t>(limits.processes));
    // The first the kernel ends when memory runs out, in its control group or on the machine,
    // rather than a guard.
    write_file("/proc/self/oom_score_adj", "1000");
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
    const int code = errno;
    write_all(reason, std::string(argv[0]) + ": " + std::strerror(code));
    _exit(127);
}

// How a guard is started: `program` --guard WALL CPU OUTPUT MEMORY PROCESSES WITH-ERRORS
// DIRECTORY BWRAP CAP GROUPS SANDBOXED -- COMMAND..., BWRAP and GROUPS "-" for none;
// parse_guard() reads it back. Its standard input holds the inputs of its runs, each as its
// length, a line end and its bytes.
std::vector<std::string> guard_command(const std::string& program, const GuardOptions& options) {
    const Limits& limits = options.limits;
    std::vector<std::string> words = {program,
                                      "--guard",
                                      std::to_string(limits.wall_seconds),
                                      std::to_string(limits.cpu_seconds),
                                      std::to_string(limits.output_bytes),
                                      std::to_string(limits.memory_bytes),
                                      std::to_string(limits.processes),
                                      limits.with_errors ? "1" : "0",
                                      options.directory,
                                      options.bwrap.empty() ? "-" : options.bwrap,
                                      std::to_string(static_cast<int>(options.cap)),
                                      options.control_groups.empty() ? "-" : options.control_groups,
                                      options.sandboxed ? "1" : "0",
                                      "--"};
    words.insert(words.end(), options.command.begin(), options.command.end());
    return words;
}

bool parse_guard(int argc, char** argv, GuardOptions& options) {
    // As guard_command() writes it.
    if (argc < 15 || std::string_view(argv[13]) != "--") return false;
    const auto dash_for_none = [](const char* word) {
        return std::string_view(word) == "-" ? std::string() : std::string(word);
    };
    options.limits.wall_seconds = std::strtod(argv[2], nullptr);
    options.limits.cpu_seconds = static_cast<int>(std::strtol(argv[3], nullptr, 10));
    options.limits.output_bytes = static_cast<std::uint64_t>(std::strtoull(argv[4], nullptr, 10));
    options.limits.memory_bytes = static_cast<std::uint64_t>(std::strtoull(argv[5], nullptr, 10));
    options.limits.processes = static_cast<int>(std::strtol(argv[6], nullptr, 10));
    options.limits.with_errors = std::string_view(argv[7]) == "1";
    options.directory = argv[8];
    options.bwrap = dash_for_none(argv[9]);
    const long cap = std::strtol(argv[10], nullptr, 10);
    if (cap < 0 || cap > static_cast<long>(ProcessCap::user_namespace)) return false;
    options.cap = static_cast<ProcessCap>(cap);
    options.control_groups = dash_for_none(argv[11]);
    options.sandboxed = std::string_view(argv[12]) == "1";
    options.command.assign(argv + 14, argv + argc);
    return true;
}

std::string input_frames(const std::vector<std::string>& inputs) {
    std::string frames;
    for (const std::string& input : inputs) frames += std::to_string(input.size()) + "\n" + input;
    return frames;
}

bool parse_inputs(const std::string& frames, std::vector<std::string>& inputs) {
    for (std::size_t at = 0; at < frames.size();) {
        const std::size_t line_end = frames.find('\n', at);
        if (line_end == std::string::npos) return false;
        // Read as wide as strtoull gives, and checked against what is left before it is a
        // size (32 bits wide on 32-bit machines).
        const unsigned long long framed = std::strtoull(frames.c_str() + at, nullptr, 10);
        if (framed > frames.size() - line_end - 1) return false;
        const auto size = static_cast<std::size_t>(framed);
        inputs.push_back(frames.substr(line_end + 1, size));
        at = line_end + 1 + size;
    }
    return true;
}

// A guard's report of one run on its standard output: "END STATUS DETAIL-LENGTH
// ERRORS-LENGTH OUTPUT-LENGTH\n", the detail, the start of the run's standard error, then its
// output.
std::string report(const Outcome& outcome) {
    return std::to_string(static_cast<int>(outcome.end)) + " " + std::to_string(outcome.status) +
           " " + std::to_string(outcome.detail.size()) + " " +
           std::to_string(outcome.errors.size()) + " " + std::to_string(outcome.output.size()) +
           "\n" + outcome.detail + outcome.errors + outcome.output;
}

Outcome not_started(const std::string& why) {
    Outcome outcome;
    outcome.end = Outcome::End::not_started;
    outcome.detail = why;
    return outcome;
}

// A guard's reports as they come, each by its deadline.
class Reports {
public:
    explicit Reports(int fd) : fd_(fd) {}
    // The next report; false when none came by `deadline`, or what came is none (unread()).
    bool next(Clock::time_point deadline, Outcome& outcome) {
        bool late = false;
        std::size_t line_end = 0;
        while ((line_end = buffer_.find('\n')) == std::string::npos) {
            if (buffer_.size() > 64 || !read_some(fd_, deadline, buffer_, late)) return false;
        }
        int end = 0;
        int used = 0;
        std::size_t detail = 0;
        std::size_t errors = 0;
        std::size_t output = 0;
        // not_started is the last of the ends.
        if (std::sscanf(buffer_.c_str(), "%d %d %zu %zu %zu%n", &end, &outcome.status, &detail,
                        &errors, &output, &used) != 5 ||
            static_cast<std::size_t>(used) != line_end || end < 0 ||
            end > static_cast<int>(Outcome::End::not_started) || detail > (1U << 30) ||
            errors > (1U << 30) || output > (1U << 30))
            return false;
        const std::size_t body = line_end + 1;
        while (buffer_.size() < body + detail + errors + output)
            if (!read_some(fd_, deadline, buffer_, late)) return false;
        outcome.end = static_cast<Outcome::End>(end);
        outcome.detail = buffer_.substr(body, detail);
        outcome.errors = buffer_.substr(body + detail, errors);
        outcome.output = buffer_.substr(body + detail + errors, output);
        buffer_.erase(0, body + detail + errors + output);
        return true;
    }
    const std::string& unread() const { return buffer_; }

private:
    int fd_;
    std::string buffer_;
};

std::string self_path() {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
}

// A run of which the kernel killed a process for the memory limit of its control group hit
// that limit, whatever became of the rest of it: the rest may wait for the killed until the
// time limit, or fail without saying why.
void memory_ended(const ControlGroup& group, long kills_before, Outcome& outcome) {
    if (outcome.end != Outcome::End::not_started && group.oom_kills() > kills_before)
        outcome.end = Outcome::End::memory_limit;
}

// bubblewrap's command line: the sandbox, and in it a guard of our own.
std::vector<std::string> sandbox_command(const GuardOptions& options) {
    const std::string self = self_path();
    // /dev read-only but its shm, so that a run writes only where the guard inside clears.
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
                                      "--tmpfs",
                                      "/dev/shm",
                                      "--remount-ro",
                                      "/dev",
                                      "--proc",
                                      "/proc",
                                      "--tmpfs",
                                      "/tmp"};
    // The folder it runs in, the program, the files it is given (a compiled learner, a script)
    // and the grader itself may live under /tmp, which the sandbox replaces: their folders are
    // seen as they are, read-only; in /tmp itself the files alone, so that the rest of the
    // machine's /tmp stays out of sight and the sandbox's own writable. Never the root, nor
    // what is under the sandbox's own /proc and /dev: bound again, those would be the
    // machine's.
    const auto bind = [&words](const std::string& path) {
        const auto under = [&path](const std::string& top) {
            return path == top || path.rfind(top + "/", 0) == 0;
        };
        if (path != "/" && !under("/proc") && !under("/dev"))
            words.insert(words.end(), {"--ro-bind", path, path});
    };
    if (options.directory != "/tmp") bind(options.directory);
    std::vector<std::string> paths = options.command;
    paths.push_back(self);
    for (const std::string& word : paths) {
        std::error_code error;
        if (word.empty() || word.front() != '/' || !fs::exists(word, error)) continue;
        const std::string folder = word.substr(0, std::max<std::size_t>(word.rfind('/'), 1));
        bind(folder == "/tmp" ? word : folder);
    }
    words.insert(words.end(), {"--chdir", options.directory, "--"});
    GuardOptions inside = options;
    inside.bwrap.clear();
    inside.control_groups.clear();  // the group holds the sandbox from outside
    inside.sandboxed = true;
    const std::vector<std::string> inner = guard_command(self, inside);
    words.insert(words.end(), inner.begin(), inner.end());
    return words;
}

// Under bubblewrap: a guard of our own inside the sandbox runs the program on each input and
// reports how each run ended, as it would unconfined; this one relays the reports. The
// sandbox's PID namespace ends with its first process, which dies with bubblewrap, which dies
// with us.
int guard_in_sandbox(const GuardOptions& options, const std::vector<std::string>& inputs,
                     const ControlGroup& group) {
    std::vector<std::string> words = sandbox_command(options);
    std::vector<char*> argv = argv_of(words);
    std::array<int, 2> in{};
    std::array<int, 2> out{};
    std::array<int, 2> complaints{};  // bubblewrap's own, on its standard error
    if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0 ||
        pipe2(complaints.data(), O_CLOEXEC) != 0)
        return 1;
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        setsid();
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(complaints[1], STDERR_FILENO);
        if (!group.join()) {
            std::fprintf(stderr, "cannot join its control group: %s", std::strerror(errno));
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(complaints[1]);
    signal(SIGPIPE, SIG_IGN);
    write_all(in[1], input_frames(inputs));
    close(in[1]);
    Reports reports(out[0]);
    std::size_t done = 0;
    for (; done < inputs.size(); ++done) {
        // The guard inside keeps the time; this bound only ends a sandbox that went wrong.
        const Clock::time_point deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(options.limits.wall_seconds + 20.0));
        const long kills = group.oom_kills();
        Outcome outcome;
        if (!reports.next(deadline, outcome)) break;
        memory_ended(group, kills, outcome);
        if (!write_all(STDOUT_FILENO, report(outcome))) break;
    }
    kill_everything(child);
    if (done < inputs.size()) {
        std::string complaint = reports.unread() + read_all(complaints[0]);
        while (!complaint.empty() && complaint.back() == '\n') complaint.pop_back();
        // bubblewrap names itself in its own messages.
        if (complaint.empty())
            complaint = "bwrap ended before the runs, saying nothing";
        else if (complaint.rfind("bwrap: ", 0) != 0)
            complaint = "bwrap: " + complaint;
        for (; done < inputs.size(); ++done)
            if (!write_all(STDOUT_FILENO, report(not_started(complaint)))) return 1;
    }
    return 0;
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

// Reaps what of the run has ended (its orphans are ours to reap), and keeps how the run's own
// process ended.
void reap(pid_t child, Watched& run) {
    int status = 0;
    rusage usage{};
    pid_t pid = 0;
    while ((pid = wait4(-1, &status, WNOHANG, &usage)) > 0) {
        if (pid != child) continue;
        run.exited = true;
        run.status = status;
        run.usage = usage;
    }
}

// Reads what `fd` has now and keeps it, up to `most` bytes in all: the rest is read and dropped,
// so that the run never waits on a full pipe. False once it is closed.
bool keep_some(int fd, std::string& kept, std::size_t most) {
    std::array<char, 65536> buffer{};
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) return false;
    const std::size_t room = most - std::min(kept.size(), most);
    kept.append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
    return true;
}

// The run's two streams, and whether each is still open.
struct Streams {
    int output = -1;
    int errors = -1;
    bool output_open = true;
    bool errors_open = true;
};

// Reads what the run wrote next, or waits a little for it: false once its output passed the
// cap. The output is kept to the cap and a byte more, to tell a run that wrote more; the
// standard error's start likewise.
bool read_output(Streams& streams, const Limits& limits, std::chrono::milliseconds left,
                 Watched& run) {
    // poll() passes over a negative descriptor: a stream that is closed.
    std::array<pollfd, 2> ready = {pollfd{streams.output_open ? streams.output : -1, POLLIN, 0},
                                   pollfd{streams.errors_open ? streams.errors : -1, POLLIN, 0}};
    if (!streams.output_open && !streams.errors_open) {
        usleep(5000);
        return true;
    }
    if (poll(ready.data(), ready.size(), static_cast<int>(std::min<long long>(left.count(), 20))) <=
        0)
        return true;
    if (ready[1].revents != 0)
        streams.errors_open = keep_some(streams.errors, run.errors, standard_error_kept + 1);
    if (ready[0].revents != 0) {
        streams.output_open = keep_some(streams.output, run.output,
                                        static_cast<std::size_t>(limits.output_bytes) + 1);
        if (run.output.size() > limits.output_bytes) {
            run.output.resize(static_cast<std::size_t>(limits.output_bytes));
            return false;
        }
    }
    return true;
}

// Reads the run's output until it has ended and its output is closed, or a limit is hit.
Watched watch(pid_t child, Streams streams, const Limits& limits, ProcessCap cap) {
    const Clock::time_point started = Clock::now();
    const Clock::time_point deadline =
        started + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(limits.wall_seconds));
    // A run that lasts has its processes counted now and then: an honest one has ended before
    // the first count. Where the kernel holds them to the cap, ever more rarely: a count of
    // every process of the machine takes a millisecond or two, and a run at the cap can wait.
    auto between_counts = std::chrono::milliseconds(20);
    const auto most_between = std::chrono::milliseconds(cap == ProcessCap::none ? 20 : 320);
    Clock::time_point next_count = started + between_counts;
    const auto at_cap = [&limits] {
        return limits.processes != 0 && descendant_tasks() >= limits.processes;
    };
    Watched run;
    while (!run.exited || streams.output_open) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            // On a busy machine the last count may lie far back.
            run.end = at_cap() ? Outcome::End::process_limit : Outcome::End::time_limit;
            return run;
        }
        // The program has ended but something it started still holds its output.
        if (run.exited) kill_everything(child);
        if (!read_output(streams, limits, left, run)) {
            run.end = Outcome::End::output_limit;
            return run;
        }
        reap(child, run);
        if (!run.exited && Clock::now() >= next_count) {
            if (at_cap()) {
                run.end = Outcome::End::process_limit;
                return run;
            }
            between_counts = std::min(between_counts * 2, most_between);
            next_count = Clock::now() + between_counts;
        }
    }
    return run;
}

// How a run that was not stopped by a limit of the guard's ended: the processor limit's
// signal, the memory cap (a failure near it: a program that finds no more memory crashes or
// gives up), another signal, or its exit status.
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

// One run of the program on `input`, from the guard's folder: how it ended.
Outcome run_once(const GuardOptions& options, const std::string& input, const ControlGroup& group) {
    std::vector<std::string> words = options.command;
    std::vector<char*> argv = argv_of(words);
    std::array<int, 2> in{};
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    std::array<int, 2> reason{};
    if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0 ||
        pipe2(err.data(), O_CLOEXEC) != 0 || pipe2(reason.data(), O_CLOEXEC) != 0)
        return not_started(std::strerror(errno));
    const long kills = group.oom_kills();
    const pid_t child = fork();
    if (child < 0) return not_started(std::strerror(errno));
    if (child == 0) start_run(argv.data(), options, group, in[0], out[1], err[1], reason[1]);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    close(reason[1]);
    // A program that never reads its input must not block us: the input is a line or two,
    // far less than a pipe holds, and a closed pipe is no error worth reporting.
    write_all(in[1], input);
    close(in[1]);

    Watched run = watch(child, Streams{out[0], err[0]}, options.limits, options.cap);
    kill_everything(child);
    close(out[0]);
    close(err[0]);
    const std::string why = read_all(reason[0]);
    close(reason[0]);
    if (!why.empty()) return not_started(why);
    if (run.end == Outcome::End::exited) classify(run, options.limits);
    if (run.end == Outcome::End::process_limit) run.status = options.limits.processes;
    Outcome outcome;
    outcome.end = run.end;
    outcome.status = run.status;
    outcome.output = std::move(run.output);
    outcome.errors = std::move(run.errors);
    memory_ended(group, kills, outcome);
    return outcome;
}

// lstat()'s answer: the type's name is also the function's.
using FileStatus = struct stat;

// What is in the folder `path`, on the file system `device` (not what is mounted in it),
// removed, whatever permissions a run gave its folders.
void empty_folder(const std::string& path, dev_t device) {
    FileStatus folder{};
    if (lstat(path.c_str(), &folder) != 0 || folder.st_dev != device) return;
    chmod(path.c_str(), folder.st_mode | S_IRWXU);
    std::error_code error;
    const std::vector<fs::directory_entry> entries(fs::directory_iterator(path, error),
                                                   fs::directory_iterator());
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().string();
        FileStatus found{};
        if (lstat(name.c_str(), &found) != 0 || found.st_dev != device) continue;
        if (S_ISDIR(found.st_mode)) empty_folder(name, device);
        remove(name.c_str());
    }
}

// Between two runs in one sandbox, what the first left where a run can write: the files in
// the sandbox's own /tmp and /dev/shm, and its System V IPC objects. Every run starts as the
// first did.
void clear_left_behind() {
    for (const char* folder : {"/tmp", "/dev/shm"}) {
        FileStatus own{};
        if (access(folder, W_OK) == 0 && lstat(folder, &own) == 0) empty_folder(folder, own.st_dev);
    }
    // Each table: a line of headings, then a line per object with its id second.
    const auto remove_each = [](const char* table, void (*remove)(int)) {
        std::istringstream lines(read_file(table));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string key;
            int id = -1;
            if (fields >> key >> id) remove(id);
        }
    };
    remove_each("/proc/sysvipc/shm", [](int id) { shmctl(id, IPC_RMID, nullptr); });
    remove_each("/proc/sysvipc/msg", [](int id) { msgctl(id, IPC_RMID, nullptr); });
    remove_each("/proc/sysvipc/sem", [](int id) { semctl(id, 0, IPC_RMID); });
}

int guard(const GuardOptions& options) {
    // Every process the runs leave behind becomes ours, not init's.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::vector<std::string> inputs;
    if (!parse_inputs(read_all(STDIN_FILENO), inputs)) return 1;
    // Made by the guard outside the sandbox, the group holds the sandbox too.
    const bool grouped = options.cap == ProcessCap::control_group && options.limits.processes != 0;
    const ControlGroup group(grouped ? options.control_groups : "", options.limits,
                             options.bwrap.empty() ? 0 : sandbox_processes);
    if (!group.error().empty()) {
        for (std::size_t i = 0; i < inputs.size(); ++i)
            if (!write_all(STDOUT_FILENO,
                           report(not_started("the process limit: " + group.error()))))
                return 1;
        return 0;
    }
    if (!options.bwrap.empty()) return guard_in_sandbox(options, inputs, group);
    if (chdir(options.directory.c_str()) != 0) return 1;
    signal(SIGPIPE, SIG_IGN);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (i != 0 && options.sandboxed) clear_left_behind();
        if (!write_all(STDOUT_FILENO, report(run_once(options, inputs[i], group)))) return 1;
    }
    return 0;
}

bool has_word(const std::string& list, const char* word) {
    return ("," + list + ",").find("," + std::string(word) + ",") != std::string::npos;
}

// This process's own control group in cgroup v2 ("0::/path") and in v1's pids hierarchy
// ("N:controllers:/path"), each empty where there is none.
void own_groups(std::string& v2_path, std::string& v1_path) {
    std::istringstream groups(read_file("/proc/self/cgroup"));
    for (std::string line; std::getline(groups, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        if (line.compare(0, first, "0") == 0 && controllers.empty()) {
            v2_path = line.substr(second + 1);
        } else if (has_word(controllers, "pids")) {
            v1_path = line.substr(second + 1);
        }
    }
}

// The folders of the control group hierarchies that can count processes (cgroup v2, and v1's
// pids), from this process's own group in each: where a guard of ours may make its own.
std::vector<std::string> control_group_folders() {
    std::string v2_path;
    std::string v1_path;
    own_groups(v2_path, v1_path);
    std::vector<std::string> folders;
    std::istringstream mounts(read_file("/proc/self/mountinfo"));
    for (std::string line; std::getline(mounts, line);) {
        // ID PARENT DEVICE ROOT MOUNT-POINT OPTIONS... - TYPE SOURCE SUPER-OPTIONS
        std::istringstream fields(line);
        std::string skipped;
        std::string root;
        std::string point;
        fields >> skipped >> skipped >> skipped >> root >> point;
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos) continue;
        std::istringstream rest(line.substr(dash + 3));
        std::string type;
        std::string options;
        rest >> type >> skipped >> options;
        const bool v2 = type == "cgroup2" && !v2_path.empty();
        const bool v1 = type == "cgroup" && !v1_path.empty() && has_word(options, "pids");
        const std::string& path = v2 ? v2_path : v1_path;
        if ((!v2 && !v1) || path.compare(0, root.size(), root) != 0) continue;
        std::string own = point + (root == "/" ? path : path.substr(root.size()));
        while (own.size() > point.size() && own.back() == '/') own.pop_back();
        // In v2 a group with processes of its own has no controllers for groups below it
        // (but at the root): ours are made beside it.
        if (v2 && own != point) own.erase(own.rfind('/'));
        folders.insert(v2 ? folders.begin() : folders.end(), own);
    }
    return folders;
}

// How this machine lets the grader cap a run's processes: a control group where it may make
// one (root, mostly), else a user namespace of the run's own (where the kernel exempts root
// from RLIMIT_NPROC).
void find_process_cap(Confinement& confinement) {
    std::string why = "no control group with a pids limit can be made here";
    for (const std::string& folder : control_group_folders()) {
        const ControlGroup trial(folder, Limits{}, 0);
        if (trial.error().empty()) {
            confinement.cap = ProcessCap::control_group;
            confinement.control_groups = folder;
            confinement.group_memory = trial.memory();
            return;
        }
        why = trial.error();
    }
    if (geteuid() == 0 || getuid() == 0) {
        confinement.uncapped_because = why + ", and root is exempt from RLIMIT_NPROC";
        return;
    }
    const pid_t child = fork();
    if (child == 0) _exit(own_user_namespace() ? 0 : std::clamp(errno, 1, 255));
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0) {
        confinement.cap = ProcessCap::user_namespace;
        return;
    }
    confinement.uncapped_because =
        why + ", and no user namespace either: " +
        (child > 0 && WIFEXITED(status) ? std::strerror(WEXITSTATUS(status)) : "fork failed");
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
        return fs::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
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

Confinement find_confinement(bool use_bwrap) {
    Confinement confinement;
    find_process_cap(confinement);
    if (!use_bwrap) return confinement;
    const std::string found = find_command("bwrap");
    if (found.empty()) {
        confinement.unconfined_because = "bwrap (bubblewrap) is not installed";
        return confinement;
    }
    // It must also be able to make its namespaces here (a container may forbid them), with
    // the processes capped as the runs will be.
    Limits limits;
    limits.wall_seconds = 30.0;
    limits.with_errors = true;
    Confinement trial = confinement;
    trial.bwrap = found;
    const Outcome probe = run_confined({"true"}, {""}, "/", limits, trial).front();
    if (probe.end == Outcome::End::exited && probe.status == 0) return trial;
    confinement.unconfined_because =
        "bwrap cannot confine here: " + (probe.detail.empty() ? probe.output : probe.detail);
    while (!confinement.unconfined_because.empty() && confinement.unconfined_because.back() == '\n')
        confinement.unconfined_because.pop_back();
    return confinement;
}

std::string describe_process_cap(const Confinement& confinement, int processes) {
    if (processes == 0) return "processes not capped (--process-limit 0)";
    const std::string most =
        "at most " + std::to_string(processes) + " processes and threads a run";
    switch (confinement.cap) {
        case ProcessCap::control_group:
            return most + (confinement.group_memory
                               ? " and its memory as a whole capped (a control group of its own)"
                               : " (a control group of its own)");
        case ProcessCap::user_namespace:
            return most + " (RLIMIT_NPROC in a user namespace of its own)";
        case ProcessCap::none:
            break;
    }
    return "processes NOT capped (" + confinement.uncapped_because +
           "): a run is only stopped once it is seen with " + std::to_string(processes);
}

std::vector<Outcome> run_confined(const std::vector<std::string>& command,
                                  const std::vector<std::string>& inputs,
                                  const std::string& directory, const Limits& limits,
                                  const Confinement& confinement) {
    std::vector<Outcome> outcomes(inputs.size(), not_started("the grader's guard failed"));
    GuardOptions options;
    options.limits = limits;
    options.directory = directory;
    options.bwrap = confinement.bwrap;
    options.cap = confinement.cap;
    options.control_groups = confinement.control_groups;
    options.command = command;
    std::vector<std::string> words = guard_command("wortel-grade", options);
    std::vector<char*> argv = argv_of(words);
    std::array<int, 2> in{};
    std::array<int, 2> out{};
    if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0) {
        std::fill(outcomes.begin(), outcomes.end(), not_started(std::strerror(errno)));
        return outcomes;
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
    if (guard < 0) {
        close(in[1]);
        close(out[0]);
        return outcomes;
    }
    write_all(in[1], input_frames(inputs));
    close(in[1]);
    Reports reports(out[0]);
    std::size_t done = 0;
    while (done < inputs.size()) {
        // The guard keeps its own time; this bound only ends a guard that went wrong.
        const Clock::time_point deadline =
            Clock::now() + std::chrono::seconds(static_cast<long>(limits.wall_seconds) + 30);
        Outcome outcome;
        if (!reports.next(deadline, outcome)) break;
        outcomes[done++] = std::move(outcome);
    }
    const bool failed = done < inputs.size();
    if (failed) kill(guard, SIGKILL);
    close(out[0]);
    // Ended but not yet reaped, so that no other guard can have its process id meanwhile.
    siginfo_t ended{};
    waitid(P_PID, static_cast<id_t>(guard), &ended, WEXITED | WNOWAIT);
    if (!confinement.control_groups.empty())
        remove_group(confinement.control_groups + "/wortel-grade." + std::to_string(guard), failed);
    int raw = 0;
    waitpid(guard, &raw, 0);
    return outcomes;
}

}  // namespace wortel::grade
