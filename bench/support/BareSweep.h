#pragma once
// The bare computation of a sweep, the yardstick of the model's benchmarks:
// the bisection and the formulas of the carrier model in the same order, as
// plain code, with nothing else: no observer, no table, no fault checks, no
// pass counting. Build the including file with quorvane_strict_fp, as the
// model is built.

#include <cmath>

#include "model/Carrier.h"

namespace qv::bench {

// The program's default inputs, the sweep every benchmark times.
inline const CarrierInputs kDefaultInputs{39, 1e16, 45, 1e10};

inline double BareFermiLevel(const CarrierInputs& in, double T) {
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

// The 100 temperatures of a sweep, 10 K to 1000 K; `use` receives each
// result so that the compiler cannot drop the work.
template <class Use>
void BareSweep(const CarrierInputs& in, Use use) {
    for (double T = 10.0; T < 1010.0; T += 10.0) use(BareFermiLevel(in, T));
}

}  // namespace qv::bench
