#include "tests/support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace qv::test {

namespace {

namespace fs = std::filesystem;

// A temporary file for a stream of the child, removed at the end.
class CaptureFile {
public:
    CaptureFile() {
        std::string pattern = (fs::temp_directory_path() / "qv-process-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("mkstemp failed");
        ::close(fd);
        path_ = pattern;
    }
    ~CaptureFile() { ::unlink(path_.c_str()); }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;

    const std::string& Path() const { return path_; }
    std::string Contents() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_;
};

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    void Open(int fd, const std::string& path, int flags) {
        ::posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0600);
    }
    void Pass(int from, int to) { ::posix_spawn_file_actions_adddup2(&actions_, from, to); }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

int ExitStatusOf(int status) {
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

// The status of the ended child, or nothing while it runs (with hang false).
std::optional<int> Reap(pid_t pid, bool hang) {
    int status = 0;
    for (;;) {
        const pid_t reaped = ::waitpid(pid, &status, hang ? 0 : WNOHANG);
        if (reaped == pid) return ExitStatusOf(status);
        if (reaped == 0) return std::nullopt;
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
}

}  // namespace

class ChildProcess::CaptureFiles {
public:
    CaptureFile out;
    CaptureFile err;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const ProcessStreams& streams)
    : capture_(std::make_unique<CaptureFiles>()), streams_(streams) {
    SpawnActions actions;
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Open(STDOUT_FILENO, streams.stdoutPath.value_or(capture_->out.Path()), O_WRONLY | O_TRUNC);
    // O_NOCTTY: a terminal given as standard error does not become the
    // test's controlling terminal.
    actions.Open(STDERR_FILENO, streams.stderrPath.value_or(capture_->err.Path()), O_RDWR | O_NOCTTY);
    for (const auto& [from, to] : streams.passed) actions.Pass(from, to);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, program.c_str(), actions.Get(), nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
}

ChildProcess::~ChildProcess() {
    if (ended_) return;
    ::kill(pid_, SIGKILL);
    static_cast<void>(Reap(pid_, true));
}

void ChildProcess::Signal(int signal) const { ::kill(pid_, signal); }

ProcessResult ChildProcess::Wait() { return Ended(*Reap(pid_, true)); }

std::optional<ProcessResult> ChildProcess::WaitFor(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::optional<int> status = Reap(pid_, false);
    while (!status && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        status = Reap(pid_, false);
    }
    if (!status) return std::nullopt;
    return Ended(*status);
}

ProcessResult ChildProcess::Ended(int exitStatus) {
    ended_ = true;
    ProcessResult result;
    result.exitStatus = exitStatus;
    if (!streams_.stdoutPath) result.out = capture_->out.Contents();
    if (!streams_.stderrPath) result.err = capture_->err.Contents();
    return result;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::optional<std::string>& stdoutPath) {
    return ChildProcess(program, args, {stdoutPath, std::nullopt, {}}).Wait();
}

ProcessResult RunWithInputFile(const std::string& program, std::vector<std::string> args,
                               const std::string& input) {
    std::string path = (fs::temp_directory_path() / "qv-input-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) throw std::runtime_error("no temporary file for the program's input");
    ::close(fd);
    std::ofstream(path) << input;
    args.push_back(path);
    ProcessResult result = RunProcess(program, args);
    fs::remove(path);
    return result;
}

std::vector<std::vector<double>> NumberLines(const std::string& text) {
    std::vector<std::vector<double>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<double> values;
        for (std::string w; words >> w;) values.push_back(std::strtod(w.c_str(), nullptr));
        lines.push_back(values);
    }
    return lines;
}

}  // namespace qv::test
