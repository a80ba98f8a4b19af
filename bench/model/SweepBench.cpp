// The cost of one default sweep, beside a baseline that evaluates the same
// bisection and formulas with nothing else (bench/support/BareSweep.h); the
// general model's sweeps of the same 100 temperatures, one donor and one
// acceptor, with Boltzmann and with Fermi-Dirac statistics; and a study of
// 10,000 Fermi-Dirac sweeps on two threads. After the runs it prints each
// general sweep's median processor time over the designed sweep's, and the
// load average the figures were taken under.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/support/BareSweep.h"
#include "bench/support/LoadAverage.h"
#include "model/Model.h"
#include "model/Sweep.h"

namespace {

using qv::bench::LoadAverage;

constexpr double kPassesPerSweep = 2343;

class Silent : public qv::SweepObserver {
public:
    void StepStarted(double T) override { benchmark::DoNotOptimize(T); }
    void RowReady(int, const qv::ResultRow& row) override { benchmark::DoNotOptimize(row); }
};

class SilentModel : public qv::ModelSweepObserver {
public:
    void StepStarted(double T) override { benchmark::DoNotOptimize(T); }
    void RowReady(int, const qv::ModelRow& row) override { benchmark::DoNotOptimize(row); }
};

void BM_DefaultSweep(benchmark::State& state) {
    qv::ResultTable table;
    Silent silent;
    for (auto _ : state) {
        qv::RunSweep(qv::bench::kDefaultInputs, table, silent);
        benchmark::ClobberMemory();
    }
    state.counters["per_pass"] = benchmark::Counter(
        kPassesPerSweep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DefaultSweep)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly();

void BM_BaselineFormulas(benchmark::State& state) {
    for (auto _ : state) {
        qv::bench::BareSweep(qv::bench::kDefaultInputs,
                             [](double result) { benchmark::DoNotOptimize(result); });
    }
    state.counters["per_pass"] = benchmark::Counter(
        kPassesPerSweep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BaselineFormulas)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly();

// Silicon with the default inputs' levels and densities (g = 2 and 4), the
// designed sweep's 100 temperatures.
qv::ModelConfiguration SiliconSweep(qv::Statistics statistics) {
    const qv::Material& si = qv::MaterialFor(qv::MaterialId::Si);
    qv::ModelConfiguration config = qv::ConfigurationFor(qv::MaterialId::Si);
    config.statistics = statistics;
    config.donors = {qv::DonorOf(si, 39, 1e16)};
    config.acceptors = {qv::AcceptorOf(si, 45, 1e10)};
    return config;
}

void GeneralSweep(benchmark::State& state, qv::Statistics statistics) {
    const qv::ModelConfiguration config = SiliconSweep(statistics);
    std::vector<qv::ModelRow> rows;
    SilentModel silent;
    for (auto _ : state) {
        qv::RunModelSweep(config, rows, silent);
        benchmark::ClobberMemory();
    }
}

void BM_GeneralBoltzmannSweep(benchmark::State& state) { GeneralSweep(state, qv::Statistics::Boltzmann); }
BENCHMARK(BM_GeneralBoltzmannSweep)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly();

void BM_GeneralFermiDiracSweep(benchmark::State& state) { GeneralSweep(state, qv::Statistics::FermiDirac); }
BENCHMARK(BM_GeneralFermiDiracSweep)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly();

// 100 donor densities (1e14 to 1e18) by 100 acceptor densities (1e10 to
// 1e15), evenly spaced in the exponent, each a Fermi-Dirac sweep of silicon,
// shared between two threads; the rows are kept, not written.
void BM_TenThousandFermiDiracSweepsOnTwoThreads(benchmark::State& state) {
    auto share = [](int first) {
        qv::ModelConfiguration config = SiliconSweep(qv::Statistics::FermiDirac);
        std::vector<qv::ModelRow> rows;
        SilentModel silent;
        for (int i = first; i < 10000; i += 2) {
            config.donors[0].density = std::pow(10.0, 14.0 + 4.0 * (i / 100) / 99.0);
            config.acceptors[0].density = std::pow(10.0, 10.0 + 5.0 * (i % 100) / 99.0);
            qv::RunModelSweep(config, rows, silent);
        }
    };
    for (auto _ : state) {
        std::thread other(share, 1);
        share(0);
        other.join();
    }
}
BENCHMARK(BM_TenThousandFermiDiracSweepsOnTwoThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Keeps each benchmark's median processor time, for the ratios at the end.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string before = LoadAverage();
    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto designed = reporter.medians.find("BM_DefaultSweep");
    if (designed != reporter.medians.end()) {
        std::printf("\nMedian processor time over the designed sweep's (%.2f us):\n", designed->second);
        for (const auto& [name, budget] :
             {std::pair<const char*, double>{"BM_GeneralBoltzmannSweep", 1.5},
              std::pair<const char*, double>{"BM_GeneralFermiDiracSweep", 3.0}}) {
            const auto it = reporter.medians.find(name);
            if (it == reporter.medians.end()) continue;
            const double ratio = it->second / designed->second;
            std::printf("  %-28s %6.2f us  %5.2fx (budget %.1fx)%s\n", name, it->second, ratio, budget,
                        ratio <= budget ? "" : "  OVER");
        }
    }
    std::printf("Load average before: %s, after: %s\n", before.c_str(), LoadAverage().c_str());
    return 0;
}
