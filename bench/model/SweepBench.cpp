// The cost of one default sweep, beside a baseline that evaluates the same
// bisection and formulas with nothing else: no observer, no table, no fault
// checks, no pass counting.

#include <benchmark/benchmark.h>

#include <cmath>

#include "model/Sweep.h"

namespace {

const qv::CarrierInputs kDefaults{39, 1e16, 45, 1e10};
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
        qv::RunSweep(kDefaults, table, silent);
        benchmark::ClobberMemory();
    }
    state.counters["per_pass"] = benchmark::Counter(
        kPassesPerSweep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DefaultSweep)->Unit(benchmark::kMicrosecond);

// The bare computation: the same formulas, in the same order, as plain code.
double BareFermiLevel(const qv::CarrierInputs& in, double T) {
    const double k = 8.617e-05;
    const double Ec = 1.17 - (0.000473 * T * T) / (T + 636.0);
    const double Ed = Ec - 0.001 * in.dEd;
    const double Ea = 0.001 * in.dEa;
    const double Nc = (std::pow(0.33, 1.5) * 4.83e15) * std::pow(T, 1.5);
    const double Nv = (std::pow(0.55, 1.5) * 4.83e15) * std::pow(T, 1.5);
    auto cut = [](double x) { return x <= -708.39599609375 ? 0.0 : std::exp(x); };
    auto clamp = [](double x) { return std::exp(x > 700.0 ? 700.0 : x < -700.0 ? -700.0 : x); };
    double lo = 0.0, hi = Ec;
    for (;;) {
        const double mid = (lo + hi) * 0.5;
        const double n = cut(-((Ec - mid) / (k * T))) * Nc;
        const double NaMinus = (1.0 / (clamp((Ea - mid) / (k * T)) + 1.0)) * in.Na;
        const double p = cut(-(mid / (k * T))) * Nv;
        const double NdPlus = (1.0 - 1.0 / (clamp((Ed - mid) / (k * T)) + 1.0)) * in.Nd;
        const double f = (n + NaMinus) - (p + NdPlus);
        (f >= 0.0 ? hi : lo) = mid;
        if (!(std::fabs(f) > 1e10)) return mid + n + p;
    }
}

void BM_BaselineFormulas(benchmark::State& state) {
    for (auto _ : state) {
        for (double T = 10.0; T < 1010.0; T += 10.0) benchmark::DoNotOptimize(BareFermiLevel(kDefaults, T));
    }
    state.counters["per_pass"] = benchmark::Counter(
        kPassesPerSweep, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BaselineFormulas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
