#include "model/BandDiagram.h"

namespace qv {

namespace {
constexpr double kMilli = 0.001;  // meV to eV
}  // namespace

BandDiagramRow BandDiagramAt(const ModelConfiguration& config, double T, double Ef) {
    BandDiagramRow row;
    row.T = T;
    row.Ec = BandGapOf(config.band, T);
    row.Ei = IntrinsicLevel(config.band, config.statistics, T);
    row.Ef = Ef;
    row.donorLevels.reserve(config.donors.size());
    for (const Species& d : config.donors) row.donorLevels.push_back(row.Ec - kMilli * d.meV);
    row.acceptorLevels.reserve(config.acceptors.size());
    for (const Species& a : config.acceptors) row.acceptorLevels.push_back(kMilli * a.meV);
    row.ionised = IonisedFractionsAt(config, T, Ef);
    return row;
}

}  // namespace qv
