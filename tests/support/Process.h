#pragma once
// Running a program from a test and collecting what it did.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

struct ProcessResult {
    int exitStatus = -1;  // 128 + the signal's number if a signal ended it
    std::string out;      // standard output (empty when sent elsewhere)
    std::string err;      // standard error (empty when sent elsewhere)
};

// Runs program with args, without a shell, standard input from /dev/null,
// in the test's environment, and waits for it to end. Standard output is
// collected, or goes to stdoutPath when given (e.g. "/dev/full").
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::optional<std::string>& stdoutPath = std::nullopt);

// Runs program as RunProcess does, with the path of a temporary file that
// holds input after args; the file is removed afterwards.
ProcessResult RunWithInputFile(const std::string& program, std::vector<std::string> args,
                               const std::string& input);

// The lines of a program's output, each as the numbers its words stand for
// (read by strtod: a value far below the double range reads as 0).
std::vector<std::vector<double>> NumberLines(const std::string& text);

// Where a started program's streams go, besides the defaults (standard
// input from /dev/null, standard output and error collected).
struct ProcessStreams {
    std::optional<std::string> stdoutPath;  // a file or device opened for writing
    std::optional<std::string> stderrPath;  // e.g. a terminal's name
    // Descriptors of the test given to the program under other numbers:
    // {the test's descriptor, the program's}.
    std::vector<std::pair<int, int>> passed;
};

// A program started from a test and left running, to be watched and sent
// signals while it works. One that still runs at the end is killed.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const ProcessStreams& streams = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    void Signal(int signal) const;

    // Waits for the end.
    ProcessResult Wait();
    // Waits for the end, at most for limit; nothing if it still runs then.
    std::optional<ProcessResult> WaitFor(std::chrono::milliseconds limit);

private:
    ProcessResult Ended(int exitStatus);

    class CaptureFiles;
    std::unique_ptr<CaptureFiles> capture_;
    pid_t pid_ = -1;
    bool ended_ = false;
    ProcessStreams streams_;
};

}  // namespace qv::test
