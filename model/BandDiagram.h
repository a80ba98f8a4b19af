#pragma once
// The band diagram of a configuration at a Fermi level: the band edges, the
// intrinsic level and each donor's and acceptor's level, in eV above the
// valence band edge (Ev = 0), beside the fraction of each species that is
// ionised there.

#include <vector>

#include "model/Model.h"

namespace qv {

// One temperature of the diagram.
struct BandDiagramRow {
    double T = 0.0;                      // K
    double Ec = 0.0;                     // the conduction band edge: the band gap, BandGapOf
    double Ei = 0.0;                     // the intrinsic level, IntrinsicLevel (NaN where there is none)
    double Ef = 0.0;                     // the Fermi level given
    std::vector<double> donorLevels;     // Ed = Ec - depth of each donor, in the configuration's order
    std::vector<double> acceptorLevels;  // Ea = height of each acceptor
    IonisedFractions ionised;            // IonisedFractionsAt

    friend bool operator==(const BandDiagramRow&, const BandDiagramRow&) = default;
};

// The diagram at temperature T (K) with the Fermi level Ef (eV above Ev):
// of a Run's row, say, or of a row read from a file.
BandDiagramRow BandDiagramAt(const ModelConfiguration& config, double T, double Ef);

}  // namespace qv
