#include "platform/DecimalToDouble.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/platform/DecimalDigits.h"

namespace qv {
namespace {

using namespace test;  // the digits of the range's ends and SameBits
using Magnitude = DecimalMagnitude;

struct ConversionCase {
    std::string name;
    bool negative;
    std::string digits;
    long long exponent;
    double nearest;
    Magnitude magnitude;
    friend std::ostream& operator<<(std::ostream& os, const ConversionCase& c) { return os << c.name; }
};

class DecimalToDoubleTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(DecimalToDoubleTest, RoundsToNearestAndPlacesTheMagnitude) {
    const ConversionCase& c = GetParam();
    const DecimalConversion conversion = DecimalToDouble({c.negative, c.digits, c.exponent});
    EXPECT_TRUE(SameBits(conversion.nearest, c.nearest)) << conversion.nearest << " instead of " << c.nearest;
    EXPECT_EQ(conversion.magnitude, c.magnitude);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ordinary, DecimalToDoubleTest,
    ::testing::Values(
        ConversionCase{"NoDigits", false, "", 7, 0.0, Magnitude::kZero},
        ConversionCase{"NegativeZero", true, "000", 400, -0.0, Magnitude::kZero},
        ConversionCase{"Integer", false, "300", 0, 300.0, Magnitude::kWithinRange},
        ConversionCase{"LeadingAndTrailingZeros", true, "000964912000", -9, -0.964912, Magnitude::kWithinRange},
        ConversionCase{"TieToEven", false, "9007199254740993", 0, 9007199254740992.0, Magnitude::kWithinRange},
        // The same tie broken by a 1 three thousand digits further on.
        ConversionCase{"FarDigitBreaksTie", false, "9007199254740993" + std::string(3000, '0') + "1", -3001,
                       9007199254740994.0, Magnitude::kWithinRange}),
    ::testing::PrintToStringParamName());
// clang-format on

// Past the largest double: up to halfway to 2^1024 it still rounds down to
// it; from there on it rounds to infinity, and 2^1024 is where the binades end.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Top, DecimalToDoubleTest,
    ::testing::Values(
        ConversionCase{"JustBelowMaxPlusHalfUlp", false, MinusOne(kMaxPlusHalfUlp) + "9", -1, kMax,
                       Magnitude::kWithinRange},
        ConversionCase{"MaxPlusHalfUlp", false, kMaxPlusHalfUlp, 0, kInf, Magnitude::kRoundsToInfinity},
        ConversionCase{"JustBelowTwoTo1024", true, MinusOne(kTwoTo1024), 0, -kInf, Magnitude::kRoundsToInfinity},
        ConversionCase{"JustBelowTwoTo1024Long", false, MinusOne(kTwoTo1024) + std::string(2000, '9'), -2000,
                       kInf, Magnitude::kRoundsToInfinity},
        ConversionCase{"TwoTo1024", false, kTwoTo1024, 0, kInf, Magnitude::kAtLeastTwoTo1024},
        ConversionCase{"FarAbove", true, "1", 400, -kInf, Magnitude::kAtLeastTwoTo1024}),
    ::testing::PrintToStringParamName());
// clang-format on

// Below the smallest subnormal: the nearest double is that subnormal above
// half of it, and zero from the tie down.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Bottom, DecimalToDoubleTest,
    ::testing::Values(
        ConversionCase{"SmallestSubnormal", false, kFiveTo1074, -1074, kTiny, Magnitude::kWithinRange},
        ConversionCase{"JustBelowSmallestSubnormal", false, MinusOne(kFiveTo1074), -1074, kTiny,
                       Magnitude::kBelowSmallestSubnormal},
        ConversionCase{"JustAboveHalfSmallestSubnormal", true, Times(kFiveTo1074, 5) + "1", -1076, -kTiny,
                       Magnitude::kBelowSmallestSubnormal},
        ConversionCase{"HalfSmallestSubnormal", false, Times(kFiveTo1074, 5), -1075, 0.0,
                       Magnitude::kBelowSmallestSubnormal},
        ConversionCase{"FarBelow", true, "1", -400, -0.0, Magnitude::kBelowSmallestSubnormal},
        ConversionCase{"MidSubnormalTieToEven", false, kMidSubnormal, -1075, 2 * kTiny, Magnitude::kWithinRange}),
    ::testing::PrintToStringParamName());
// clang-format on

}  // namespace
}  // namespace qv
