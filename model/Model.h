#pragma once
// The general carrier model: a material given by its band parameters,
// Boltzmann or Fermi-Dirac carriers, any number of donor and acceptor species
// with degeneracy factors, and any temperature range. Charge neutrality is
// solved for the Fermi level on the whole real line to the precision of a
// double. Whenever a configuration is the design's (IsDesignConfiguration),
// the sweep runs the designed model of Carrier.h and Sweep.h instead, and its
// four columns are exactly those of RunSweep.

#include <vector>

#include "model/Carrier.h"
#include "model/Material.h"

namespace qv {

// One donor or acceptor species.
struct Species {
    double meV = 0.0;         // a donor's depth below Ec, an acceptor's height above Ev
    double density = 0.0;     // cm^-3
    double degeneracy = 1.0;  // g in N+ = N / (1 + g exp((Ef - Ed)/kT)) (donors), likewise acceptors

    friend bool operator==(const Species&, const Species&) = default;
};

// count temperatures from min to max: T_k = min + (k - 1)(max - min)/(count - 1),
// k = 1 ... count (a single temperature when count is 1 and min = max).
struct TemperatureRange {
    double min = 10.0;  // K
    double max = 1000.0;
    int count = 100;

    double At(int k) const;

    friend bool operator==(const TemperatureRange&, const TemperatureRange&) = default;
};

inline constexpr int kMaxTemperatureCount = 1000000;

struct ModelConfiguration {
    MaterialId material = MaterialId::Design;  // the preset the band parameters come from
    BandParameters band;                       // the preset's, or overridden
    Statistics statistics = Statistics::Boltzmann;
    std::vector<Species> donors;
    std::vector<Species> acceptors;
    TemperatureRange temperatures;

    friend bool operator==(const ModelConfiguration&, const ModelConfiguration&) = default;
};

// The material's band parameters and statistics, no species, 10 K to 1000 K
// in 100 steps.
ModelConfiguration ConfigurationFor(MaterialId material);

// A donor or acceptor species of the material with its default degeneracy.
Species DonorOf(const Material& material, double meV, double density);
Species AcceptorOf(const Material& material, double meV, double density);

// The designed model's configuration of the four inputs: the design
// material, Boltzmann statistics, the donor and the acceptor with g = 1, and
// 10 K to 1000 K in 100 steps.
ModelConfiguration DesignConfiguration(const CarrierInputs& inputs = {});

// True for the designed model's configuration: the design material with its
// own band parameters, Boltzmann statistics, exactly one donor and one
// acceptor, both with g = 1, and 10 K to 1000 K in 100 steps.
bool IsDesignConfiguration(const ModelConfiguration& config);

// The designed model's four inputs of a design configuration.
CarrierInputs DesignInputs(const ModelConfiguration& config);

// Throws EParameterError naming the first parameter the model cannot take.
// A design configuration takes whatever the designed model takes; any other
// needs densities >= 0 and finite, degeneracy factors > 0, finite levels,
// temperatures of at least 1 K (min <= max, 1 to kMaxTemperatureCount steps),
// and band parameters that keep Eg, Nc and Nv finite (Nc, Nv > 0) over the
// whole range.
void ValidateConfiguration(const ModelConfiguration& config);

// One temperature's results.
struct ModelRow {
    double T = 0.0;           // K
    double Ef = 0.0;          // eV above the valence band edge
    double n = 0.0;           // cm^-3, free electrons
    double p = 0.0;           // cm^-3, free holes
    double Eg = 0.0;          // eV, the band gap
    double ni = 0.0;          // cm^-3, either carrier's density without doping, same statistics
    double NdIonised = 0.0;   // cm^-3, all donor species together
    double NaIonised = 0.0;   // cm^-3, all acceptor species together
    bool degenerate = false;  // Boltzmann statistics with Ef within 3 kT of a band edge or beyond

    friend bool operator==(const ModelRow&, const ModelRow&) = default;
};

// The general model's row at temperature T (K) of a valid configuration,
// whether or not it is the design's. Densities below the normal double range
// are 0; a density beyond the double range throws EOverflow.
ModelRow SolveModelRow(const ModelConfiguration& config, double T);

// The intrinsic level Ei at temperature T (K): the Fermi level of the
// undoped material, where n = p, in eV above the valence band edge. With
// Boltzmann statistics Ei = Eg/2 + (kT/2) ln(Nv/Nc); with Fermi-Dirac
// statistics the root of Nc F1/2((Ei - Ec)/kT) = Nv F1/2(-Ei/kT). NaN for a
// temperature at or below 0 K, or one at which the band gap or the densities
// of states are not finite doubles.
double IntrinsicLevel(const BandParameters& band, Statistics statistics, double T);

// The band gap Eg(T) = Eg0 - alpha T^2/(T + beta) at temperature T (K), eV:
// the conduction band edge Ec above Ev = 0. For the design material it is
// the designed model's BandGap(T) to the last bit.
double BandGapOf(const BandParameters& band, double T);

// The fraction of each species that is ionised at temperature T (K) when the
// Fermi level is Ef (eV above Ev), in the configuration's order: of a donor
// Nd+/Nd = 1/(1 + g exp((Ef - Ed)/kT)) with Ed = Ec - its depth, of an
// acceptor Na-/Na = 1/(1 + g exp((Ea - Ef)/kT)) with Ea = its height, as the
// model ionises them (also for a species of density 0). NaN for a temperature
// at or below 0 K or a NaN Fermi level.
struct IonisedFractions {
    std::vector<double> donors;
    std::vector<double> acceptors;

    friend bool operator==(const IonisedFractions&, const IonisedFractions&) = default;
};
IonisedFractions IonisedFractionsAt(const ModelConfiguration& config, double T, double Ef);

// Receives a sweep's notifications, StepStarted(T) then RowReady(k, row) for
// k = 1 ... count.
class ModelSweepObserver {
public:
    virtual void StepStarted(double T) = 0;
    virtual void RowReady(int k, const ModelRow& row) = 0;

protected:
    ~ModelSweepObserver() = default;
};

// Validates the configuration (nothing is computed when it is not valid),
// then replaces the rows with one per temperature. A design configuration
// runs RunSweep: its rows' T, Ef, n and p are the designed model's, the other
// columns are computed from them with the design's constants, and its errors
// (ENoFermiLevel, floating-point faults) end the sweep as RunSweep's do,
// keeping the rows before. The general model never lacks a Fermi level.
void RunModelSweep(const ModelConfiguration& config, std::vector<ModelRow>& rows,
                   ModelSweepObserver& observer);

}  // namespace qv
