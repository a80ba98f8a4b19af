#include "resultfile/DecimalValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "tests/platform/DecimalDigits.h"

namespace qv {
namespace {

using namespace test;  // the digits of the range's ends and SameBits

struct ValueCase {
    std::string name;
    bool negative;
    std::string digits;
    long long exponent;
    double expected;
    friend std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << c.name; }
};

class NearestDoubleTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NearestDoubleTest, GivesTheNearestDoubleWithinTheRangeRules) {
    const ValueCase& c = GetParam();
    const double value = NearestDouble({c.negative, c.digits, c.exponent});
    EXPECT_TRUE(SameBits(value, c.expected)) << value << " instead of " << c.expected;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ordinary, NearestDoubleTest,
    ::testing::Values(ValueCase{"Zero", false, "0", 0, 0.0},
                      ValueCase{"NoDigits", false, "", 7, 0.0},
                      ValueCase{"NegativeZero", true, "000", 0, -0.0},
                      ValueCase{"ZeroWithHugeExponent", false, "0", 1'000'000, 0.0},
                      ValueCase{"Integer", false, "300", 0, 300.0},
                      ValueCase{"Fraction", true, "5", -1, -0.5},
                      ValueCase{"LeadingAndTrailingZeros", false, "000964912000", -9, 0.964912},
                      ValueCase{"TieToEvenDown", false, "9007199254740993", 0, 9007199254740992.0},
                      ValueCase{"TieToEvenUp", false, "9007199254740995", 0, 9007199254740996.0},
                      // The same tie with a 1 three thousand digits further on.
                      ValueCase{"FarDigitBreaksTie", false,
                                "9007199254740993" + std::string(3000, '0') + "1", -3001,
                                9007199254740994.0}),
    ::testing::PrintToStringParamName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Overflow, NearestDoubleTest,
    ::testing::Values(ValueCase{"FarAbove", false, "1", 400, kInf},
                      ValueCase{"FarAboveNegative", true, "1", 400, -kInf},
                      ValueCase{"TwoTo1024", false, kTwoTo1024, 0, kInf},
                      ValueCase{"TwoTo1024Negative", true, kTwoTo1024, 0, -kInf},
                      ValueCase{"JustBelowTwoTo1024", false, MinusOne(kTwoTo1024), 0, kMax},
                      ValueCase{"JustBelowTwoTo1024Long", false,
                                MinusOne(kTwoTo1024) + std::string(2000, '9'), -2000, kMax},
                      ValueCase{"MaxPlusHalfUlp", false, kMaxPlusHalfUlp, 0, kMax},
                      ValueCase{"LargestFiniteText", false, "179769", 303, 1.79769e308}),
    ::testing::PrintToStringParamName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Underflow, NearestDoubleTest,
    ::testing::Values(ValueCase{"FarBelow", false, "1", -400, 0.0},
                      ValueCase{"FarBelowNegative", true, "1", -400, -0.0},
                      ValueCase{"SmallestSubnormal", false, kFiveTo1074, -1074, kTiny},
                      ValueCase{"SmallestSubnormalText", false, "494066", -329, kTiny},
                      ValueCase{"JustBelowSmallestSubnormal", false, MinusOne(kFiveTo1074), -1074, 0.0},
                      // Nearer to 2^-1074 than to 0, but below it.
                      ValueCase{"ThreeE324", false, "3", -324, 0.0},
                      ValueCase{"HalfSmallestSubnormal", false, Times(kFiveTo1074, 5), -1075, 0.0},
                      ValueCase{"MidSubnormalTieToEven", false, kMidSubnormal, -1075, 2 * kTiny},
                      // The midpoint give or take a unit 1200 digits down.
                      ValueCase{"JustBelowMidSubnormal", false,
                                MinusOne(kMidSubnormal) + std::string(1200, '9'), -2275, kTiny},
                      ValueCase{"JustAboveMidSubnormal", false,
                                kMidSubnormal + std::string(1199, '0') + "1", -2275, 2 * kTiny}),
    ::testing::PrintToStringParamName());
// clang-format on

}  // namespace
}  // namespace qv
