// quorvane-sweep writing large studies, as a user runs it: 10,000 and
// 250,000 sweeps (grids of donor by acceptor densities, both evenly spaced
// on a log scale) as one CSV, once with -o FILE and once to standard output
// redirected to a file in the same folder, in one run. For each: the wall
// time from start to end, the child's processor time and its peak resident
// memory (getrusage of the child), and the file's size; then how much -o
// costs over standard output. The load average is printed before and after,
// as the times depend on it.
//
// -o puts the file on disk before it ends (the safe replacement syncs it);
// standard output leaves that to the system, after the program's end. A
// third row shows standard output with the file synced at the end, for the
// time until both hold the same on disk.
//
//   sweep_output_bench [RUNS [LARGE_RUNS [PROGRAM]]]
//
// runs each 10,000 case RUNS times (3) and each 250,000 case LARGE_RUNS
// times (1), in turns, and shows the medians. PROGRAM is the quorvane-sweep
// to run (the one built beside the benchmark), e.g. another version's to
// compare.
//
// The files (2.3 GB for 250,000 sweeps) go to a temporary folder, one at a
// time, removed after each run and at the end.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "bench/support/BenchFolder.h"
#include "bench/support/LoadAverage.h"
#include "bench/support/Statistics.h"
#include "bench/support/SweepRuns.h"

namespace {

namespace fs = std::filesystem;

using qv::bench::LoadAverage;
using qv::bench::LogSpaced;

// A grid of side by side sweeps: donor densities 1e14 to 1e18 by acceptor
// densities 1e10 to 1e15.
std::vector<std::string> StudyArgs(int side) {
    return {"--dEd",    "39", "--Nd", LogSpaced(14, 18, side), "--dEa", "45", "--Na", LogSpaced(10, 15, side),
            "--format", "csv"};
}

struct Run {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user and system time
    double peakMiB = 0;
    std::uintmax_t bytes = 0;
};

const char* program = QV_SWEEP_PROGRAM;

// Runs quorvane-sweep with args, standard output to stdoutPath, and syncs
// the written file after its end when told to; exits the benchmark unless
// the program ends with status 0.
Run RunProgram(const std::vector<std::string>& args, const fs::path& stdoutPath, const fs::path& written,
               bool synced = false) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<qv::bench::ChildUsage> usage = qv::bench::RunChild(program, args, stdoutPath.c_str());
    if (!usage) {
        std::fprintf(stderr, "cannot start %s\n", program);
        std::exit(1);
    }
    if (synced) {
        const int fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            std::fprintf(stderr, "cannot sync %s\n", written.c_str());
            std::exit(1);
        }
        ::close(fd);
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (!usage->succeeded) {
        std::fprintf(stderr, "quorvane-sweep failed (status %d)\n", usage->status);
        std::exit(1);
    }
    Run run;
    run.wallSeconds = wall.count();
    run.cpuSeconds = usage->cpuSeconds;
    run.peakMiB = usage->peakMiB;
    run.bytes = fs::file_size(written);
    return run;
}

// The medians of the runs (the peak memory's greatest value).
Run Summary(const std::vector<Run>& runs) {
    std::vector<double> wall, cpu;
    Run summary;
    for (const Run& run : runs) {
        wall.push_back(run.wallSeconds);
        cpu.push_back(run.cpuSeconds);
        summary.peakMiB = std::max(summary.peakMiB, run.peakMiB);
        summary.bytes = run.bytes;
    }
    summary.wallSeconds = qv::bench::Median(wall);
    summary.cpuSeconds = qv::bench::Median(cpu);
    return summary;
}

void Print(int sweeps, const char* target, const Run& run, int runs) {
    std::printf("%8d  %-22s %9.2f %10.2f %10.1f %12.1f  %d\n", sweeps, target, run.wallSeconds,
                run.cpuSeconds, run.peakMiB, static_cast<double>(run.bytes) / 1e6, runs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int smallRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int largeRuns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    if (argc > 3) program = argv[3];
    qv::bench::BenchFolder folder("qv-sweep-output-bench");
    const fs::path file = folder / "study.csv";
    const fs::path redirected = folder / "stdout.csv";

    std::printf("%s\nload average before: %s (on %ld cores)\n", program, LoadAverage().c_str(),
                ::sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%8s  %-22s %9s %10s %10s %12s  %s\n", "sweeps", "target", "wall s", "cpu s", "peak MiB",
                "file MB", "runs");
    std::vector<std::pair<int, double>> costs;
    for (const auto& [side, runs] : {std::pair{100, smallRuns}, std::pair{500, largeRuns}}) {
        const int sweeps = side * side;
        std::vector<Run> withO, toStdout, toStdoutSynced;
        // Taken in turns, so that a change of the load falls on both alike.
        for (int i = 0; i < runs; ++i) {
            std::vector<std::string> args = StudyArgs(side);
            args.insert(args.end(), {"-o", file.string()});
            withO.push_back(RunProgram(args, "/dev/null", file));
            fs::remove(file);
            toStdout.push_back(RunProgram(StudyArgs(side), redirected, redirected));
            fs::remove(redirected);
            toStdoutSynced.push_back(RunProgram(StudyArgs(side), redirected, redirected, true));
            fs::remove(redirected);
        }
        const Run o = Summary(withO);
        const Run out = Summary(toStdout);
        Print(sweeps, "-o FILE", o, runs);
        Print(sweeps, "standard output > FILE", out, runs);
        Print(sweeps, "  the same, then synced", Summary(toStdoutSynced), runs);
        costs.emplace_back(sweeps, (o.wallSeconds / out.wallSeconds - 1) * 100);
    }
    for (const auto& [sweeps, percent] : costs) {
        std::printf("-o over standard output, %d sweeps: %+.1f %% wall time\n", sweeps, percent);
    }
    std::printf("load average after: %s\n", LoadAverage().c_str());
}
