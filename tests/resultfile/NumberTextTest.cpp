#include "resultfile/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace qv {
namespace {

struct TextCase {
    const char* name;
    double value;
    const char* text;
    friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }
};

class ResultNumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ResultNumberTextTest, WritesGeneralNotationWithSixDigits) {
    EXPECT_EQ(ResultNumberText(GetParam().value), GetParam().text);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FileFormatTable, ResultNumberTextTest,
    ::testing::Values(TextCase{"Zero", 0.0, "0"},
                      TextCase{"Integer", 300.0, "300"},
                      TextCase{"Thousand", 1000.0, "1000"},
                      TextCase{"LargestFixed", 100000.0, "100000"},
                      TextCase{"RoundsToSixDigits", 123456.7, "123457"},
                      TextCase{"RoundsUpToNextPower", 999999.5, "1e+06"},
                      TextCase{"LargeExponential", 1e16, "1e+16"},
                      TextCase{"Fraction", 0.9, "0.9"},
                      TextCase{"FractionRounded", 0.964912345, "0.964912"},
                      TextCase{"SmallestFixed", 0.0001, "0.0001"},
                      TextCase{"SmallExponential", 2.9e-05, "2.9e-05"},
                      TextCase{"ThreeDigitExponent", 1e-300, "1e-300"},
                      TextCase{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(),
                               "4.94066e-324"},
                      TextCase{"LargestFinite", std::numeric_limits<double>::max(), "1.79769e+308"},
                      TextCase{"Negative", -0.5, "-0.5"}),
    ::testing::PrintToStringParamName());
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    SignsAndSpecialValues, ResultNumberTextTest,
    ::testing::Values(TextCase{"NegativeZero", -0.0, "-0"},
                      TextCase{"NegativeExponential", -1e-300, "-1e-300"},
                      TextCase{"PositiveInfinity", kInf, "+INF"},
                      TextCase{"NegativeInfinity", -kInf, "-INF"},
                      TextCase{"NotANumber", std::nan(""), "NAN"}),
    ::testing::PrintToStringParamName());
// clang-format on

// Rounding works on the exact binary value, to nearest, ties to even; the
// form (fixed or exponential) follows the exponent after rounding.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RoundingEdges, ResultNumberTextTest,
    ::testing::Values(TextCase{"BelowHalfStaysFixed", 999999.4, "999999"},
                      TextCase{"MillionIsExponential", 1e6, "1e+06"},
                      TextCase{"SevenDigits", 1234567.0, "1.23457e+06"},
                      TextCase{"ExactTieDown", 100000.5, "100000"},
                      TextCase{"ExactTieUp", 100001.5, "100002"},
                      TextCase{"ExactTieInFraction", 12345.75, "12345.8"},
                      TextCase{"ExactTieInFractionDown", 12345.25, "12345.2"},
                      // 1234.565 is stored as 1234.5650000000000546.., above the tie.
                      TextCase{"BinaryAboveTie", 1234.565, "1234.57"},
                      // 3.000005 is stored as 3.0000049999999998107.., below the tie.
                      TextCase{"BinaryBelowTie", 3.000005, "3"},
                      TextCase{"RoundsUpIntoFixed", 0.00009999995, "0.0001"},
                      TextCase{"LargestExponentialBelowFixed", 0.0000999994, "9.99994e-05"},
                      TextCase{"TenMicro", 0.00001, "1e-05"},
                      TextCase{"LeadingFractionZeros", 0.000123456, "0.000123456"},
                      TextCase{"SmallestNormal", 2.2250738585072014e-308, "2.22507e-308"},
                      TextCase{"HundredExponent", 1e100, "1e+100"}),
    ::testing::PrintToStringParamName());
// clang-format on

}  // namespace
}  // namespace qv
