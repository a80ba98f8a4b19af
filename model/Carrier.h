#pragma once
// Carrier statistics of doped silicon at one temperature: the Fermi level
// from charge neutrality, and the free electron and hole densities.

namespace qv {

// The four user inputs.
struct CarrierInputs {
    double dEd = 0.0;  // donor level depth below the conduction band edge, meV
    double Nd = 0.0;   // donor density, cm^-3
    double dEa = 0.0;  // acceptor level height above the valence band edge, meV
    double Na = 0.0;   // acceptor density, cm^-3
};

// The result at one temperature.
struct ResultRow {
    double T = 0.0;   // temperature, K
    double Ef = 0.0;  // Fermi level above the valence band edge, eV
    double n = 0.0;   // free electron density, cm^-3
    double p = 0.0;   // free hole density, cm^-3

    friend bool operator==(const ResultRow&, const ResultRow&) = default;
};

// A row together with the number of bisection passes it took.
struct RowSolution {
    ResultRow row;
    int passes = 0;
};

// The result at temperature T (K, positive). Throws ENoFermiLevel when no
// Fermi level between the band edges balances the charge within the
// tolerance, and EOverflow / EZeroDivide / EInvalidOp on a floating-point
// fault (only with inputs near the limits of the double range).
ResultRow ComputeRow(const CarrierInputs& inputs, double T);

// The same computation, also reporting how many bisection passes it took.
RowSolution SolveRow(const CarrierInputs& inputs, double T);

// The band gap at temperature T, eV.
double BandGap(double T);

}  // namespace qv
