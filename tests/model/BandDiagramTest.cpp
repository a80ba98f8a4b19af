// The band diagram against values computed apart from the program:
// tests/model/exact_band_diagram.py gives, at the exact Fermi level of each
// configuration below (mpmath, exact_carrier_model.py), the band edge, the
// intrinsic level, each species' level and its ionised fraction, written out
// from their physics; and fixed values that follow from the formulas by hand.

#include "model/BandDiagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "model/Carrier.h"
#include "tests/support/Configurations.h"
#include "tests/support/ExactModel.h"

namespace qv {
namespace {

struct DiagramCase {
    const char* name;
    MaterialId material;
    Statistics statistics;
    std::vector<Species> donors;
    std::vector<Species> acceptors;
};

const std::vector<double> kTemperatures{1, 10, 40, 100, 300, 1000};

// clang-format off
const std::vector<DiagramCase> kCases{
    // Phosphorus in silicon: frozen out at low T (held by the few acceptors
    // at 1 K), ionised at room temperature.
    {"SiPhosphorus", MaterialId::Si, Statistics::FermiDirac, {{45, 1e16, 2}}, {{45, 1e10, 4}}},
    // Several species of both kinds, and a species of density 0.
    {"SiSeveralSpecies", MaterialId::Si, Statistics::FermiDirac,
     {{45, 1e16, 2}, {54, 5e15, 2}, {39, 0, 2}}, {{45, 3e15, 4}, {157, 1e14, 4}}},
    // p-type germanium with Boltzmann statistics, no donors.
    {"GeAcceptors", MaterialId::Ge, Statistics::Boltzmann, {}, {{11, 1e15, 4}}},
    // The design's configuration: its Ef comes from the designed model's
    // bisection, a little off the exact root at low T; the general model's
    // is compared here, as the diagram of any Fermi level is the same
    // formulas.
    {"DesignMaterialGeneral", MaterialId::Design, Statistics::Boltzmann, {{39, 1e16, 1}}, {{45, 1e10, 1}}},
};
// clang-format on

ModelConfiguration ConfigurationOf(const DiagramCase& c) {
    return test::ConfigurationOf(c.material, c.statistics, c.donors, c.acceptors);
}

// The script's lines, one vector of numbers each, in the order of the cases
// and temperatures.
std::vector<std::vector<double>> ExactLines() {
    std::vector<std::string> cases;
    for (const DiagramCase& c : kCases)
        cases.push_back(test::ExactCaseJson(ConfigurationOf(c), kTemperatures));
    return test::RunExactScript(QV_EXACT_BAND_DIAGRAM, test::ExactInputJson(cases));
}

// A fraction within 1e-9 relative where the exact one is above 1e-250 (the
// Fermi level's last bits move it by kT-relative amounts), else tiny too.
void ExpectFraction(double ours, double exact, const std::string& what) {
    if (exact > 1e-250)
        EXPECT_LE(std::fabs(ours / exact - 1.0), 1e-9)
            << what << ": " << test::ExactNumber(ours) << " against " << test::ExactNumber(exact);
    else
        EXPECT_LT(ours, 1e-249) << what << ": exact " << test::ExactNumber(exact);
}

TEST(BandDiagram, MatchesTheExactSolutionAtItsFermiLevel) {
    const std::vector<std::vector<double>> lines = ExactLines();
    ASSERT_EQ(lines.size(), kCases.size() * kTemperatures.size());
    std::size_t line = 0;
    for (const DiagramCase& c : kCases) {
        const ModelConfiguration config = ConfigurationOf(c);
        const std::size_t m = c.donors.size();
        const std::size_t k = c.acceptors.size();
        for (double T : kTemperatures) {
            const std::vector<double>& exact = lines[line++];
            ASSERT_EQ(exact.size(), 3 + 2 * (m + k));
            const std::string at = std::string(c.name) + " at " + test::ExactNumber(T) + " K";
            const double Ef = SolveModelRow(config, T).Ef;
            ASSERT_NEAR(Ef, exact[0], 1e-9) << at;
            const BandDiagramRow row = BandDiagramAt(config, T, Ef);
            EXPECT_EQ(row.T, T);
            EXPECT_EQ(row.Ef, Ef);
            EXPECT_NEAR(row.Ec, exact[1], 1e-13) << "Ec " << at;
            EXPECT_NEAR(row.Ei, exact[2], 1e-12) << "Ei " << at;
            ASSERT_EQ(row.donorLevels.size(), m);
            ASSERT_EQ(row.acceptorLevels.size(), k);
            ASSERT_EQ(row.ionised.donors.size(), m);
            ASSERT_EQ(row.ionised.acceptors.size(), k);
            for (std::size_t i = 0; i < m; ++i) {
                EXPECT_NEAR(row.donorLevels[i], exact[3 + i], 1e-13) << "Ed" << i + 1 << " " << at;
                ExpectFraction(row.ionised.donors[i], exact[3 + m + k + i], "Nd+/Nd " + at);
            }
            for (std::size_t i = 0; i < k; ++i) {
                EXPECT_NEAR(row.acceptorLevels[i], exact[3 + m + i], 1e-13) << "Ea" << i + 1 << " " << at;
                ExpectFraction(row.ionised.acceptors[i], exact[3 + 2 * m + k + i], "Na-/Na " + at);
            }
        }
    }
}

// With the Fermi level on a species' level, 1/(1 + g) of it is ionised; a
// kT away from it, 1/(1 + g e^±1).
TEST(BandDiagram, FractionsOfAFermiLevelOnAndNearTheLevels) {
    ModelConfiguration config = ConfigurationFor(MaterialId::Si);
    config.donors = {{45, 1e16, 2}};
    config.acceptors = {{74, 1e15, 4}};
    const double T = 150.0;
    const double kT = 8.617333262e-5 * T;
    const double Ed = 1.170 - 4.73e-4 * T * T / (T + 636.0) - 0.045;
    const double Ea = 0.074;
    EXPECT_NEAR(IonisedFractionsAt(config, T, Ed).donors[0], 1.0 / 3.0, 1e-15);
    EXPECT_NEAR(IonisedFractionsAt(config, T, Ed + kT).donors[0], 1.0 / (1.0 + 2.0 * std::exp(1.0)), 1e-14);
    EXPECT_NEAR(IonisedFractionsAt(config, T, Ea).acceptors[0], 1.0 / 5.0, 1e-15);
    EXPECT_NEAR(IonisedFractionsAt(config, T, Ea - kT).acceptors[0], 1.0 / (1.0 + 4.0 * std::exp(1.0)),
                1e-14);
    // Far from the level: fully ionised, or none of it without underflow
    // trouble.
    EXPECT_EQ(IonisedFractionsAt(config, T, -5.0).donors[0], 1.0);
    EXPECT_EQ(IonisedFractionsAt(config, T, 50.0).donors[0], 0.0);
    EXPECT_EQ(IonisedFractionsAt(config, T, 50.0).acceptors[0], 1.0);
}

// The design material's diagram has the designed model's band gap, to the
// last bit, and its intrinsic level in closed form.
TEST(BandDiagram, DesignMaterialHasTheDesignedGap) {
    const ModelConfiguration config = DesignConfiguration({39, 1e16, 45, 1e10});
    for (double T : {10.0, 77.0, 300.0, 1000.0}) {
        const BandDiagramRow row = BandDiagramAt(config, T, 0.5);
        EXPECT_EQ(row.Ec, BandGap(T)) << T;
        EXPECT_EQ(row.donorLevels, std::vector<double>{BandGap(T) - 0.039}) << T;
        EXPECT_EQ(row.acceptorLevels, std::vector<double>{0.045}) << T;
        const double Ei = BandGap(T) / 2.0 + 8.617e-5 * T / 2.0 * 1.5 * std::log(0.55 / 0.33);
        EXPECT_NEAR(row.Ei, Ei, 1e-13) << T;
    }
}

TEST(BandDiagram, NoFractionsWithoutATemperatureOrAFermiLevel) {
    ModelConfiguration config = ConfigurationFor(MaterialId::Si);
    config.donors = {{45, 1e16, 2}};
    config.acceptors = {{45, 1e10, 4}};
    for (const auto& [T, Ef] : std::vector<std::pair<double, double>>{
             {0.0, 0.5}, {-10.0, 0.5}, {300.0, std::numeric_limits<double>::quiet_NaN()}}) {
        const IonisedFractions f = IonisedFractionsAt(config, T, Ef);
        EXPECT_TRUE(std::isnan(f.donors[0])) << T;
        EXPECT_TRUE(std::isnan(f.acceptors[0])) << T;
    }
}

}  // namespace
}  // namespace qv
