// The general model against an exact solution of the same equations:
// tests/model/exact_carrier_model.py solves each configuration of the table
// below with mpmath at 30 digits (F1/2 from the polylogarithm), in one run of
// Python for the whole table. Ef must agree within 1e-9 eV, and n, p, ni and
// the ionised totals within 1e-6 relative wherever the exact value is above
// 1e-250 cm^-3 (below that, the program's value must be below 1e-249 too).
// The table covers freeze-out, compensation, several species, degenerate
// doping with Fermi-Dirac statistics, Fermi levels beyond the band edges and
// levels outside the gap, from 1 K to 1500 K, for every material.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/FermiDirac.h"
#include "model/Model.h"
#include "tests/support/Configurations.h"
#include "tests/support/ExactModel.h"

namespace qv {
namespace {

struct ExactCase {
    const char* name;
    MaterialId material;
    Statistics statistics;
    std::vector<Species> donors;
    std::vector<Species> acceptors;
};

const std::vector<double> kTemperatures{1, 2, 5, 10, 20, 40, 77, 150, 300, 600, 1000, 1500};

// clang-format off
const std::vector<ExactCase> kCases{
    // Freeze-out below about 40 K, then saturation and the intrinsic range.
    {"SiPhosphorusBoltzmann", MaterialId::Si, Statistics::Boltzmann, {{45, 1e16, 2}}, {}},
    {"SiPhosphorusFermiDirac", MaterialId::Si, Statistics::FermiDirac, {{45, 1e16, 2}}, {}},
    // Compensation: the Fermi level pinned at the donor level at low T.
    {"SiCompensatedFermiDirac", MaterialId::Si, Statistics::FermiDirac, {{45, 1e16, 2}}, {{45, 1e15, 4}}},
    {"SiPTypeCompensatedBoltzmann", MaterialId::Si, Statistics::Boltzmann, {{45, 1e15, 2}}, {{74, 1e16, 4}}},
    {"SiSeveralSpecies", MaterialId::Si, Statistics::FermiDirac,
     {{45, 1e16, 2}, {54, 5e15, 2}, {43, 2e15, 2}}, {{45, 3e15, 4}, {157, 1e14, 4}}},
    // Degenerate doping: Ef in the conduction band from about 100 K on.
    {"SiDegenerateFermiDirac", MaterialId::Si, Statistics::FermiDirac, {{45, 1e20, 2}}, {}},
    {"SiDegenerateBoltzmann", MaterialId::Si, Statistics::Boltzmann, {{45, 1e20, 2}}, {}},
    // Exactly as many acceptors as donors: the balance is flat over most of the gap.
    {"SiEqualDonorsAndAcceptors", MaterialId::Si, Statistics::FermiDirac, {{45, 1e18, 2}}, {{45, 1e18, 4}}},
    {"GaAsDegenerateShallowDonors", MaterialId::GaAs, Statistics::FermiDirac, {{6, 1e18, 2}}, {}},
    {"GaAsAcceptorsBoltzmann", MaterialId::GaAs, Statistics::Boltzmann, {}, {{30, 1e17, 4}}},
    // Undoped germanium: near 1500 K the gap is a few kT and F1/2 matters.
    {"GeUndopedFermiDirac", MaterialId::Ge, Statistics::FermiDirac, {}, {}},
    {"GeMixedBoltzmann", MaterialId::Ge, Statistics::Boltzmann, {{12, 1e15, 2}}, {{11, 5e14, 4}}},
    // The design material in the general model, with and without its g = 1.
    {"DesignMaterialFermiDirac", MaterialId::Design, Statistics::FermiDirac, {{39, 1e16, 1}}, {{45, 1e10, 1}}},
    // Where the designed model finds no Fermi level (Ef above Ec).
    {"DesignMaterialManyDonors", MaterialId::Design, Statistics::Boltzmann, {{39, 3e19, 2}}, {{45, 1e10, 4}}},
    // Levels outside the gap: a donor above Ec, an acceptor below Ev.
    {"LevelsOutsideTheGap", MaterialId::Si, Statistics::FermiDirac, {{-100, 1e17, 2}}, {{-50, 1e15, 4}}},
};
// clang-format on

// The etas of the direct F1/2 check: both sides of each branch of
// LogFermiDiracHalf and of GSL's own ranges.
const std::vector<double> kEtas{-745, -100, -36.0000001, -35.9999999, -10, -1,   -0.5,
                                0,    0.5,  1,           3,           10,  29.9, 30.1,
                                1000, 1e6,  99999999.9,  100000000.1, 1e12};

ModelConfiguration ConfigurationOf(const ExactCase& c) {
    return test::ConfigurationOf(c.material, c.statistics, c.donors, c.acceptors);
}

// The exact values, one vector of numbers per line of the script's output,
// computed once for all the tests below.
const std::vector<std::vector<double>>& ExactLines() {
    static const std::vector<std::vector<double>> lines = [] {
        std::vector<std::string> cases;
        for (const ExactCase& c : kCases)
            cases.push_back(test::ExactCaseJson(ConfigurationOf(c), kTemperatures));
        return test::RunExactScript(QV_EXACT_MODEL, test::ExactInputJson(cases, kEtas));
    }();
    return lines;
}

// The worst deviations over the table, printed at the end for the record.
struct Worst {
    double ef = 0;
    double relative = 0;
    std::string efAt, relativeAt;
};

Worst& WorstSoFar() {
    static Worst worst;
    return worst;
}

void ExpectDensity(double ours, double exact, const char* what, const std::string& at) {
    if (exact > 1e-250) {
        const double relative = std::fabs(ours / exact - 1.0);
        EXPECT_LE(relative, 1e-6) << what << " " << at << ": " << test::ExactNumber(ours) << " against "
                                  << test::ExactNumber(exact);
        if (relative > WorstSoFar().relative) {
            WorstSoFar().relative = relative;
            WorstSoFar().relativeAt = std::string(what) + " " + at;
        }
    } else {
        EXPECT_LT(ours, 1e-249) << what << " " << at << ": exact " << test::ExactNumber(exact);
    }
}

TEST(ModelExact, TableMatchesTheExactSolution) {
    const auto& lines = ExactLines();
    ASSERT_EQ(lines.size(), kEtas.size() + kCases.size() * kTemperatures.size());
    std::size_t line = kEtas.size();
    for (const ExactCase& c : kCases) {
        const ModelConfiguration config = ConfigurationOf(c);
        ASSERT_NO_THROW(ValidateConfiguration(config)) << c.name;
        for (double T : kTemperatures) {
            const std::vector<double>& exact = lines[line++];
            ASSERT_EQ(exact.size(), 6u);
            const std::string at = std::string(c.name) + " at " + test::ExactNumber(T) + " K";
            const ModelRow row = SolveModelRow(config, T);
            EXPECT_EQ(row.T, T);
            const double ef = std::fabs(row.Ef - exact[0]);
            EXPECT_LE(ef, 1e-9) << "Ef " << at << ": " << test::ExactNumber(row.Ef) << " against "
                                << test::ExactNumber(exact[0]);
            if (ef > WorstSoFar().ef) {
                WorstSoFar().ef = ef;
                WorstSoFar().efAt = at;
            }
            ExpectDensity(row.n, exact[1], "n", at);
            ExpectDensity(row.p, exact[2], "p", at);
            ExpectDensity(row.ni, exact[3], "ni", at);
            ExpectDensity(row.NdIonised, exact[4], "Nd+", at);
            ExpectDensity(row.NaIonised, exact[5], "Na-", at);
        }
    }
    std::printf("worst |Ef - exact| = %.3g eV (%s); worst relative density error = %.3g (%s)\n",
                WorstSoFar().ef, WorstSoFar().efAt.c_str(), WorstSoFar().relative,
                WorstSoFar().relativeAt.c_str());
}

TEST(ModelExact, FermiDiracHalfOnBothSidesOfEachBranch) {
    const auto& lines = ExactLines();
    ASSERT_GE(lines.size(), kEtas.size());
    for (std::size_t i = 0; i < kEtas.size(); ++i) {
        const LogFermiHalf f = LogFermiDiracHalf(kEtas[i]);
        ASSERT_EQ(lines[i].size(), 2u);
        // ln F1/2 to a few units in the last place of F1/2 itself.
        EXPECT_NEAR(f.value, lines[i][0], 1e-14 * std::max(1.0, std::fabs(lines[i][0])))
            << "eta = " << test::ExactNumber(kEtas[i]);
        EXPECT_NEAR(f.slope / lines[i][1], 1.0, 1e-13) << "eta = " << test::ExactNumber(kEtas[i]);
    }
}

}  // namespace
}  // namespace qv
