#pragma once
// Running a program from a test and collecting what it did.

#include <optional>
#include <string>
#include <vector>

namespace qv::test {

struct ProcessResult {
    int exitStatus = -1;  // 128 + the signal's number if a signal ended it
    std::string out;      // standard output (empty when sent elsewhere)
    std::string err;      // standard error
};

// Runs program with args, without a shell, standard input from /dev/null,
// in the test's environment, and waits for it to end. Standard output is
// collected, or goes to stdoutPath when given (e.g. "/dev/full").
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::optional<std::string>& stdoutPath = std::nullopt);

}  // namespace qv::test
