#pragma once
// Running quorvane-sweep from a benchmark: its standard output to a file,
// its processor time and peak memory from the kernel's account of it, and
// the comma lists of a study's densities.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace qv::bench {

// What a program that ended used, and how it ended.
struct ChildUsage {
    bool succeeded = false;  // it ended with status 0
    int status = 0;          // as wait4 gave it
    double cpuSeconds = 0;   // user and system time
    double peakMiB = 0;
};

// Runs program with args, its standard output to stdoutPath (made or
// emptied), and waits for its end. Nothing when it cannot be started.
inline std::optional<ChildUsage> RunChild(const char* program, std::vector<std::string> args,
                                          const char* stdoutPath) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath, O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    ChildUsage usage;
    rusage resources{};
    ::wait4(pid, &usage.status, 0, &resources);
    usage.succeeded = WIFEXITED(usage.status) && WEXITSTATUS(usage.status) == 0;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    usage.cpuSeconds = seconds(resources.ru_utime) + seconds(resources.ru_stime);
    usage.peakMiB = static_cast<double>(resources.ru_maxrss) / 1024.0;
    return usage;
}

// count values from 10^from to 10^to, evenly spaced in the exponent, as a
// comma list.
inline std::string LogSpaced(double from, double to, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "%.6g", std::pow(10.0, from + (to - from) * i / (count - 1)));
        if (i > 0) text += ',';
        text += value;
    }
    return text;
}

}  // namespace qv::bench
