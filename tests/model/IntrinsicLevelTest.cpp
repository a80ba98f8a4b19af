// The intrinsic level Ei against values computed apart from the program: the
// designed silicon's closed form written out from its constants, and for the
// other materials the Fermi level of the undoped material that
// tests/model/exact_carrier_model.py solves with mpmath (F1/2 from the
// polylogarithm), where n = p by charge neutrality alone.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/Model.h"
#include "tests/support/ExactModel.h"

namespace qv {
namespace {

// Ei = Eg/2 + (kT/2) ln(Nv/Nc) with the designed constants: Eg(T) =
// 1.17 - 4.73e-4 T^2/(T + 636) eV, Nc and Nv of the masses 0.33 and 0.55 with
// the same T^1.5 (their ratio is (0.55/0.33)^1.5), k = 8.617e-5 eV/K.
double DesignedIntrinsicLevel(double T) {
    const double Eg = 1.17 - 4.73e-4 * T * T / (T + 636.0);
    return Eg / 2.0 + 8.617e-5 * T / 2.0 * 1.5 * std::log(0.55 / 0.33);
}

TEST(IntrinsicLevel, DesignMaterialIsTheClosedFormOfItsConstants) {
    const BandParameters& band = MaterialFor(MaterialId::Design).band;
    for (double T : {1.0, 10.0, 77.0, 300.0, 555.5, 1000.0}) {
        EXPECT_NEAR(IntrinsicLevel(band, Statistics::Boltzmann, T), DesignedIntrinsicLevel(T), 1e-13)
            << "T = " << T;
    }
    // At 300 K, by hand: Eg = 1.17 - 42.57/936 = 1.124519 eV, and
    // (kT/2) ln(Nv/Nc) = 0.0129255 * 1.5 * 0.5108256 = 0.0099040 eV.
    EXPECT_NEAR(IntrinsicLevel(band, Statistics::Boltzmann, 300.0), 0.5721636, 1e-6);
}

TEST(IntrinsicLevel, NoLevelWithoutATemperature) {
    const BandParameters& band = MaterialFor(MaterialId::Si).band;
    for (Statistics statistics : {Statistics::Boltzmann, Statistics::FermiDirac})
        for (double T : {0.0, -10.0, std::nan("")})
            EXPECT_TRUE(std::isnan(IntrinsicLevel(band, statistics, T)));
}

struct ExactCase {
    MaterialId material;
    Statistics statistics;
};

// Germanium and gallium arsenide near 1500 K have a gap of a few kT, where
// Fermi-Dirac statistics move Ei away from the Boltzmann value.
const std::vector<ExactCase> kCases{{MaterialId::Si, Statistics::FermiDirac},
                                    {MaterialId::Si, Statistics::Boltzmann},
                                    {MaterialId::Ge, Statistics::FermiDirac},
                                    {MaterialId::GaAs, Statistics::FermiDirac},
                                    {MaterialId::Design, Statistics::FermiDirac}};
const std::vector<double> kTemperatures{1, 10, 77, 300, 1000, 1500};

// The exact Fermi level of each undoped case and temperature, in order.
std::vector<double> ExactLevels() {
    std::vector<std::string> cases;
    for (const ExactCase& c : kCases) {
        ModelConfiguration undoped = ConfigurationFor(c.material);
        undoped.statistics = c.statistics;
        cases.push_back(test::ExactCaseJson(undoped, kTemperatures));
    }
    std::vector<double> levels;
    for (const std::vector<double>& line : test::RunExactScript(QV_EXACT_MODEL, test::ExactInputJson(cases)))
        levels.push_back(line.empty() ? std::nan("") : line.front());
    return levels;
}

TEST(IntrinsicLevel, UndopedFermiLevelOfTheExactSolution) {
    const std::vector<double> exact = ExactLevels();
    ASSERT_EQ(exact.size(), kCases.size() * kTemperatures.size());
    std::size_t line = 0;
    for (const ExactCase& c : kCases) {
        const BandParameters& band = MaterialFor(c.material).band;
        for (double T : kTemperatures) {
            EXPECT_NEAR(IntrinsicLevel(band, c.statistics, T), exact[line], 1e-12)
                << MaterialFor(c.material).name
                << (c.statistics == Statistics::Boltzmann ? " Boltzmann" : " FD") << " at " << T << " K";
            ++line;
        }
    }
    // Fermi-Dirac statistics matter there: in hot gallium arsenide Ei lies
    // within 2 kT of the conduction band, which then holds fewer electrons
    // than Boltzmann's exponential says, and the level where n = p is some
    // meV higher than the Boltzmann one.
    const double hotGaAs = exact[3 * kTemperatures.size() + 5];
    EXPECT_GT(hotGaAs - IntrinsicLevel(MaterialFor(MaterialId::GaAs).band, Statistics::Boltzmann, 1500.0),
              3e-3);
}

}  // namespace
}  // namespace qv
