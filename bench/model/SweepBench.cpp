// The cost of one default sweep, beside a baseline that evaluates the same
// bisection and formulas with nothing else (bench/support/BareSweep.h).

#include <benchmark/benchmark.h>

#include "bench/support/BareSweep.h"
#include "model/Sweep.h"

namespace {

constexpr double kPassesPerSweep = 2343;

class Silent : public qv::SweepObserver {
public:
    void StepStarted(double T) override { benchmark::DoNotOptimize(T); }
    void RowReady(int, const qv::ResultRow& row) override { benchmark::DoNotOptimize(row); }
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
BENCHMARK(BM_DefaultSweep)->Unit(benchmark::kMicrosecond);

void BM_BaselineFormulas(benchmark::State& state) {
    for (auto _ : state) {
        qv::bench::BareSweep(qv::bench::kDefaultInputs,
                             [](double result) { benchmark::DoNotOptimize(result); });
    }
    state.counters["per_pass"] = benchmark::Counter(
        kPassesPerSweep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BaselineFormulas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
