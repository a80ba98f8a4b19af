// The carrier model at one temperature: reference rows, pass counts, the
// corner cases of the occupancy clamp and the exponential cut-off, and the
// border where no Fermi level between the band edges balances the charge.

#include "model/Carrier.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "platform/Exception.h"

namespace qv {
namespace {

const CarrierInputs kDefaults{39, 1e16, 45, 1e10};

// A double written with 15 significant digits, the precision the reference
// values are given in.
std::string Digits15(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

struct ReferenceRow {
    double T;
    const char* Eg;
    const char* Ef;
    const char* n;
    const char* p;
    int passes;
};

void PrintTo(const ReferenceRow& r, std::ostream* os) { *os << "T=" << r.T; }

class DefaultReference : public testing::TestWithParam<ReferenceRow> {};

TEST_P(DefaultReference, MatchesTo15Digits) {
    const ReferenceRow& ref = GetParam();
    const RowSolution s = SolveRow(kDefaults, ref.T);
    EXPECT_EQ(s.row.T, ref.T);
    EXPECT_EQ(Digits15(BandGap(ref.T)), ref.Eg);
    EXPECT_EQ(Digits15(s.row.Ef), ref.Ef);
    EXPECT_EQ(Digits15(s.row.n), ref.n);
    EXPECT_EQ(Digits15(s.row.p), ref.p);
    EXPECT_EQ(s.passes, ref.passes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Carrier, DefaultReference,
    testing::Values(
        ReferenceRow{10, "1.16992678018576", "1.14250662127515", "438.562722077683", "0", 7},
        ReferenceRow{300, "1.12451923076923", "0.964907118620781", "9.90673968100313e+15",
                     "630.69585804079", 23},
        ReferenceRow{1000, "0.880880195599022", "0.475112639813522", "2.61012000419342e+17",
                     "2.5115176903694e+17", 27}));
// clang-format on

TEST(Carrier, HoleDensityUnderflowsToExactZeroAt10K) {
    // exp(-(Ef/kT)) at 10 K is far below the cut-off: exactly 0, not a subnormal.
    EXPECT_EQ(ComputeRow(kDefaults, 10).p, 0.0);
    EXPECT_FALSE(std::signbit(ComputeRow(kDefaults, 10).p));
    EXPECT_GT(ComputeRow(kDefaults, 20).p, 0.0);
}

TEST(Carrier, PassCountsAtLowTemperatures) {
    EXPECT_EQ(SolveRow(kDefaults, 10).passes, 7);
    EXPECT_EQ(SolveRow(kDefaults, 20).passes, 14);
    EXPECT_EQ(SolveRow(kDefaults, 30).passes, 20);
}

TEST(Carrier, DefaultSweepTemperaturesTake2343PassesInAll) {
    int total = 0;
    for (int k = 1; k <= 100; ++k) {
        const int passes = SolveRow(kDefaults, 10.0 * k).passes;
        if (k > 3) {
            EXPECT_GE(passes, 18) << "T = " << 10 * k;
            EXPECT_LE(passes, 28) << "T = " << 10 * k;
        }
        total += passes;
    }
    EXPECT_EQ(total, 2343);
}

TEST(Carrier, UndopedAcceptsTheFirstMidpointUpTo320K) {
    const CarrierInputs undoped{39, 0, 45, 0};
    for (int T = 10; T <= 320; T += 10) {
        const RowSolution s = SolveRow(undoped, T);
        EXPECT_EQ(s.passes, 1) << "T = " << T;
        EXPECT_EQ(s.row.Ef, BandGap(T) * 0.5) << "T = " << T;
    }
    EXPECT_EQ(Digits15(ComputeRow(undoped, 300).Ef), "0.562259615384615");
    EXPECT_GT(SolveRow(undoped, 330).passes, 1);
    const RowSolution hot = SolveRow(undoped, 1000);
    EXPECT_EQ(Digits15(hot.row.Ef), "0.473453479589562");
    EXPECT_EQ(hot.passes, 28);
}

TEST(Carrier, DonorDeeperThanTheGapNeverIonizes) {
    // NdPlus is exactly 0, so at 10 K the imbalance at midgap is Na = 1e10
    // exactly, which still meets the tolerance.
    const CarrierInputs deep{2000, 1e16, 45, 1e10};
    for (int T = 10; T <= 330; T += 10) {
        const RowSolution s = SolveRow(deep, T);
        EXPECT_EQ(s.passes, 1) << "T = " << T;
        EXPECT_EQ(s.row.Ef, BandGap(T) * 0.5) << "T = " << T;
    }
    EXPECT_EQ(SolveRow(deep, 340).passes, 7);
}

TEST(Carrier, NegativeDonorDensityActsLikeAnAcceptor) {
    EXPECT_EQ(Digits15(ComputeRow({39, -1e16, 45, 1e10}, 10).Ef), "0.00157637924624941");
}

// Levels so far outside the gap that the occupancy exponents are in the
// thousands: unclamped, exp() would overflow. Clamped at +-700, every such
// level gives the same factor, so the rows agree with those of a level just
// far enough out to be clamped at every pass.
struct ClampCase {
    const char* name;
    CarrierInputs farOut;
    CarrierInputs clamped;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class OccupancyClamp : public testing::TestWithParam<ClampCase> {};

TEST_P(OccupancyClamp, BeyondTheBoundBehavesAsAtTheBound) {
    const ClampCase& c = GetParam();
    for (double T : {10.0, 300.0}) {
        ResultRow far{};
        ASSERT_NO_THROW(far = ComputeRow(c.farOut, T)) << "T = " << T;
        EXPECT_EQ(far, ComputeRow(c.clamped, T)) << "T = " << T;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Carrier, OccupancyClamp,
    testing::Values(
        // Donor level far above Ec: fully ionized.
        ClampCase{"DonorAbove", {-1e7, 1e16, 45, 1e10}, {-1e6, 1e16, 45, 1e10}},
        // Donor level far below Ev: never ionized.
        ClampCase{"DonorBelow", {1e7, 1e16, 45, 1e10}, {1e6, 1e16, 45, 1e10}},
        // Acceptor level far above Ec: never ionized.
        ClampCase{"AcceptorAbove", {39, 1e16, 1e7, 1e16}, {39, 1e16, 1e6, 1e16}},
        // Acceptor level far below Ev: fully ionized.
        ClampCase{"AcceptorBelow", {39, 1e10, -1e7, 1e16}, {39, 1e10, -1e6, 1e16}}),
    [](const testing::TestParamInfo<ClampCase>& info) { return info.param.name; });
// clang-format on

TEST(Carrier, FaultFlagsLeftByOthersAreNotReadAsOurs) {
    std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
    EXPECT_NO_THROW(ComputeRow(kDefaults, 300));
}

TEST(Carrier, OverflowOfTheImbalanceRaisesEOverflow) {
    // Both impurities fully ionized with opposite signs: the imbalance
    // exceeds the double range.
    EXPECT_THROW(ComputeRow({39, -1e308, 45, 1e308}, 10), EOverflow);
    // The fault does not linger: the next computation is normal.
    EXPECT_EQ(SolveRow(kDefaults, 300).passes, 23);
}

// The border of the no-solution case: just inside it every step completes,
// just outside it the step raises ENoFermiLevel naming its temperature
// instead of running for ever.
struct BorderCase {
    const char* name;
    CarrierInputs inputs;
    double T;
    int passes;  // 0: no Fermi level
};

void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.name; }

class NoFermiLevelBorder : public testing::TestWithParam<BorderCase> {};

TEST_P(NoFermiLevelBorder, CompletesInsideAndRaisesOutside) {
    const BorderCase& c = GetParam();
    if (c.passes > 0) {
        EXPECT_EQ(SolveRow(c.inputs, c.T).passes, c.passes);
        return;
    }
    try {
        SolveRow(c.inputs, c.T);
        FAIL() << "expected ENoFermiLevel";
    } catch (const ENoFermiLevel& e) {
        EXPECT_EQ(e.Temperature(), c.T);
        EXPECT_NE(e.Message().find(std::to_string(static_cast<int>(c.T)) + " K"), std::string::npos)
            << e.Message();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Carrier, NoFermiLevelBorder,
    testing::Values(BorderCase{"DonorsInside", {39, 2.5725e19, 45, 1e10}, 260, 34},
                    BorderCase{"DonorsOutside", {39, 2.57251e19, 45, 1e10}, 260, 0},
                    BorderCase{"ManyDonorsAt100K", {39, 1e20, 45, 1e10}, 100, 0},
                    BorderCase{"ManyDonorsAt1000K", {39, 1e20, 45, 1e10}, 1000, 0},
                    BorderCase{"AcceptorsInside", {39, 1e16, 45, 6.8664e19}, 300, 35},
                    BorderCase{"AcceptorsOutside", {39, 1e16, 45, 6.868e19}, 300, 0}),
    [](const testing::TestParamInfo<BorderCase>& info) { return info.param.name; });
// clang-format on

TEST(Carrier, ManyDonorsFailOnlyInsideTheirTemperatureBand) {
    // Nd = 3e19 has no solution from 180 K to 390 K and completes elsewhere.
    const CarrierInputs inputs{39, 3e19, 45, 1e10};
    for (int T = 10; T <= 1000; T += 10) {
        const bool outside = T >= 180 && T <= 390;
        if (outside) {
            EXPECT_THROW(ComputeRow(inputs, T), ENoFermiLevel) << "T = " << T;
        } else {
            EXPECT_NO_THROW(ComputeRow(inputs, T)) << "T = " << T;
        }
    }
}

}  // namespace
}  // namespace qv
