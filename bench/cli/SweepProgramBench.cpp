// quorvane-sweep as a process, timed from start to end (wall clock), with the
// child's processor time and peak resident memory as counters:
//   - one default sweep to a result file;
//   - 10,000 sweeps, 100 donor densities (1e14 to 1e18) by 100 acceptor
//     densities (1e10 to 1e15), both spaced evenly on a log scale, to one CSV
//     file (about 90 MB), on all cores;
//   - the same 10,000 sweeps with the general model: silicon (--material si)
//     with Fermi-Dirac statistics and its degeneracy factors.
// The files go to a temporary folder that is removed at the end.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/BenchFolder.h"
#include "bench/support/SweepRuns.h"

namespace {

qv::bench::BenchFolder& Folder() {
    static qv::bench::BenchFolder folder("qv-sweep-bench");
    return folder;
}

using qv::bench::ChildUsage;
using qv::bench::LogSpaced;

// Runs quorvane-sweep with args, its standard output to /dev/null, and
// fails the benchmark unless it ends with status 0.
ChildUsage RunProgram(benchmark::State& state, const std::vector<std::string>& args) {
    const std::optional<ChildUsage> usage = qv::bench::RunChild(QV_SWEEP_PROGRAM, args, "/dev/null");
    if (!usage) {
        state.SkipWithError("cannot start quorvane-sweep");
        return {};
    }
    if (!usage->succeeded) state.SkipWithError("quorvane-sweep failed");
    return *usage;
}

void RunRepeatedly(benchmark::State& state, const std::vector<std::string>& args) {
    ChildUsage last;
    for (auto _ : state) last = RunProgram(state, args);
    state.counters["child_cpu_s"] = last.cpuSeconds;
    state.counters["child_peak_MiB"] = last.peakMiB;
}

void BM_OneSweepToResultFile(benchmark::State& state) {
    RunRepeatedly(state, {"--dEd", "39", "--Nd", "1e16", "--dEa", "45", "--Na", "1e10", "-o",
                          (Folder() / "one.txt").string()});
}
BENCHMARK(BM_OneSweepToResultFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenThousandSweepsToCsv(benchmark::State& state) {
    RunRepeatedly(
        state, {"--dEd", "39", "--Nd", LogSpaced(14, 18, 100), "--dEa", "45", "--Na", LogSpaced(10, 15, 100),
                "--format", "csv", "-o", (Folder() / "study.csv").string()});
}
BENCHMARK(BM_TenThousandSweepsToCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_TenThousandFermiDiracSweepsToCsv(benchmark::State& state) {
    RunRepeatedly(state, {"--material", "si", "--statistics", "fermi-dirac", "--dEd", "45", "--Nd",
                          LogSpaced(14, 18, 100), "--dEa", "45", "--Na", LogSpaced(10, 15, 100), "--format",
                          "csv", "-o", (Folder() / "study-fd.csv").string()});
}
BENCHMARK(BM_TenThousandFermiDiracSweepsToCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
