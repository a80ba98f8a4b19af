// Start-up benchmark: how long from process start to the main window's first
// paint, and the peak memory, for Quorvane's main window beside a bare
// QMainWindow holding one QCustomPlot measured the same way in the same run.
//
//   startup_bench [RUNS]      (default 15 runs of each, interleaved)
//
// Beside the totals it prints the median of each part of the start-up, so
// that the difference can be placed.
//
// Runs startup_probe from the same folder with the current environment
// (QT_QPA_PLATFORM=offscreen when there is no display).

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/support/Statistics.h"

extern char** environ;

namespace {

using qv::bench::Median;

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The start-up's parts, in milliseconds: from process start to main(), to
// the application object, to the application prepared (for the bare window,
// its font database set up, which the program does while preparing), to the
// window(s) built, to the first paint.
constexpr int kParts = 5;
constexpr const char* kPartNames[kParts] = {"process start to main()", "QApplication made",
                                            "application prepared", "window(s) built", "shown and painted"};

struct Sample {
    double milliseconds;
    double peakMiB;
    double parts[kParts];
};

// Reads the probe's output: the first paint's moment, then a line with the
// moments of the parts.
bool ReadMoments(const std::string& text, long long started, Sample& sample) {
    std::vector<long long> moments;
    const char* p = text.c_str();
    for (char* end = nullptr;; p = end) {
        const long long value = std::strtoll(p, &end, 10);
        if (end == p) break;
        moments.push_back(value);
    }
    if (moments.size() != kParts) return false;
    const long long paint = moments[0];
    moments.erase(moments.begin());
    moments.insert(moments.begin(), started);
    moments.push_back(paint);
    sample.milliseconds = (paint - started) / 1e6;
    for (int i = 0; i < kParts; ++i) sample.parts[i] = (moments[i + 1] - moments[i]) / 1e6;
    return true;
}

// Starts the probe, reads the time it printed at its first paint, and takes
// its peak resident memory when it ends.
bool RunOnce(const std::string& probe, const char* mode, Sample& sample) {
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);

    char* argv[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(mode), nullptr};
    const long long started = MonotonicNanoseconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }

    std::string text;
    char buf[64];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    sample.peakMiB = usage.ru_maxrss / 1024.0;
    return ReadMoments(text, started, sample);
}

struct Summary {
    double medianMs, minMs, medianMiB;
    double parts[kParts];
};

Summary Summarise(const std::vector<Sample>& samples) {
    std::vector<double> ms, mib;
    for (const Sample& s : samples) {
        ms.push_back(s.milliseconds);
        mib.push_back(s.peakMiB);
    }
    Summary summary{Median(ms), *std::min_element(ms.begin(), ms.end()), Median(mib), {}};
    for (int i = 0; i < kParts; ++i) {
        std::vector<double> part;
        for (const Sample& s : samples) part.push_back(s.parts[i]);
        summary.parts[i] = Median(part);
    }
    return summary;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::string self(argv[0]);
    const std::string probe = self.substr(0, self.find_last_of('/') + 1) + "startup_probe";
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::vector<Sample> program, bare;
    for (int i = 0; i < runs + 1; ++i) {  // the first pair only warms the caches
        Sample p{}, b{};
        if (!RunOnce(probe, "program", p) || !RunOnce(probe, "bare", b)) {
            std::fprintf(stderr, "a probe run failed (%s)\n", probe.c_str());
            return 1;
        }
        if (i > 0) {
            program.push_back(p);
            bare.push_back(b);
        }
    }

    const Summary sp = Summarise(program), sb = Summarise(bare);
    // Each program run is paired with the bare run right after it, which
    // met the same state of the machine: the median of the pairs' ratios
    // moves less when the machine's speed drifts during the runs.
    std::vector<double> pairRatios;
    for (std::size_t i = 0; i < program.size(); ++i)
        pairRatios.push_back(program[i].milliseconds / bare[i].milliseconds);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("start to first paint, %d runs each, platform %s\n", runs, platform ? platform : "default");
    std::printf("%-28s %12s %12s %14s\n", "", "median ms", "min ms", "peak RSS MiB");
    std::printf("%-28s %12.1f %12.1f %14.1f\n", "Quorvane main window", sp.medianMs, sp.minMs, sp.medianMiB);
    std::printf("%-28s %12.1f %12.1f %14.1f\n", "bare window + QCustomPlot", sb.medianMs, sb.minMs,
                sb.medianMiB);
    std::printf("%-28s %12.2f %12.2f %14.2f   (goal: at most 1.3)\n", "ratio", sp.medianMs / sb.medianMs,
                sp.minMs / sb.minMs, sp.medianMiB / sb.medianMiB);
    std::printf("%-28s %12.2f\n", "median ratio of the pairs", Median(pairRatios));
    std::printf("\nmedian of each part, ms %15s %12s %12s\n", "Quorvane", "bare", "difference");
    for (int i = 0; i < kParts; ++i)
        std::printf("%-28s %12.1f %12.1f %12.1f\n", kPartNames[i], sp.parts[i], sb.parts[i],
                    sp.parts[i] - sb.parts[i]);
    return 0;
}
