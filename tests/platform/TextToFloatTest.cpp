#include "platform/TextToFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/Exception.h"

namespace {

using qv::TextToFloat;

// U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8.
constexpr const char* kArabicSeparator = "\xD9\xAB";

// A text as a test name shows it: long digit strings cut short.
std::string Shown(const std::string& text) {
    if (text.size() <= 30) return '"' + text + '"';
    return '"' + text.substr(0, 12) + "..." + text.substr(text.size() - 12) + "\" (" +
           std::to_string(text.size()) + " chars)";
}

struct Number {
    std::string text;
    std::string separator;
    double value;
};

void PrintTo(const Number& c, std::ostream* os) { *os << Shown(c.text) << " with " << Shown(c.separator); }

class TextToFloatAccepts : public testing::TestWithParam<Number> {};

TEST_P(TextToFloatAccepts, GivesTheNearestDouble) {
    const Number& c = GetParam();
    const double value = TextToFloat(c.text, c.separator);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << "sign of " << value;
}

const double kMax = std::numeric_limits<double>::max();
const double kTrueMin = std::numeric_limits<double>::denorm_min();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, TextToFloatAccepts, testing::Values(
    Number{"39", ".", 39.0},
    Number{"1e16", ".", 1e16},
    Number{"45", ".", 45.0},
    Number{"1e10", ".", 1e10},
    Number{"  -45  ", ".", -45.0},
    Number{"+1.5", ".", 1.5},
    Number{"1.", ".", 1.0},
    Number{".5", ".", 0.5},
    Number{"-.5e1", ".", -5.0},
    Number{"1E+3", ".", 1000.0},
    Number{"25e-1", ".", 2.5},
    Number{"007", ".", 7.0},
    Number{"-0", ".", -0.0},
    Number{"0e999999999999999999999", ".", 0.0},
    Number{"1,5", ",", 1.5},
    Number{" -2,5E-1 ", ",", -0.25},
    Number{std::string("1") + kArabicSeparator + "5", kArabicSeparator, 1.5},
    Number{"3.25", "", 3.25}));  // no separator given: "."
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rounding, TextToFloatAccepts, testing::Values(
    Number{"0.1", ".", 0.1},
    Number{"1.08123456789012345", ".", 1.08123456789012345},
    // Halfway between two doubles: to the even one.
    Number{"9007199254740993", ".", 9007199254740992.0},
    // Just above halfway, decided by the 40th digit.
    Number{"9007199254740993.000000000000000000001", ".", 9007199254740994.0},
    Number{"2.2250738585072011e-308", ".", 0x0.fffffffffffffp-1022},
    Number{"1.7976931348623158e308", ".", kMax},
    Number{"-1.7976931348623158e308", ".", -kMax},
    Number{"4.9e-324", ".", kTrueMin},
    Number{"2.4703282292062328e-324", ".", kTrueMin},
    // Below half the smallest subnormal: zero, keeping the sign.
    Number{"2.4703282292062327e-324", ".", 0.0},
    Number{"1e-400", ".", 0.0},
    Number{"-1e-400", ".", -0.0},
    Number{"1e-99999999999999999999", ".", 0.0},
    // Long digit strings whose exponent brings them back into range.
    Number{"0." + std::string(399, '0') + "1e400", ".", 1.0},
    Number{"1" + std::string(400, '0') + "e-400", ".", 1.0},
    Number{"0." + std::string(400, '0') + "1", ".", 0.0}));
// clang-format on

struct NotANumber {
    std::string text;
    std::string separator;
};

void PrintTo(const NotANumber& c, std::ostream* os) {
    *os << Shown(c.text) << " with " << Shown(c.separator);
}

class TextToFloatRejects : public testing::TestWithParam<NotANumber> {};

TEST_P(TextToFloatRejects, NamingTheWholeText) {
    const NotANumber& c = GetParam();
    try {
        TextToFloat(c.text, c.separator);
        FAIL() << "no error";
    } catch (const qv::EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + c.text + "' は浮動小数点数ではありません");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, TextToFloatRejects, testing::Values(
    NotANumber{"", "."},
    NotANumber{"   ", "."},
    NotANumber{"abc", "."},
    NotANumber{" abc ", "."},
    NotANumber{"INF", "."},
    NotANumber{"-inf", "."},
    NotANumber{"nan", "."},
    NotANumber{"NAN", "."},
    NotANumber{"1,5", "."},
    NotANumber{"1.5", ","},
    NotANumber{"1.5", kArabicSeparator},
    NotANumber{"1\xD9" "5", kArabicSeparator},  // half of the separator
    NotANumber{"0x10", "."},
    NotANumber{"1,000", "."},
    NotANumber{"1 000", "."},
    NotANumber{"1.2.3", "."},
    NotANumber{"1e", "."},
    NotANumber{"1e+", "."},
    NotANumber{"1e5.5", "."},
    NotANumber{"1 e5", "."},
    NotANumber{"e5", "."},
    NotANumber{".", "."},
    NotANumber{".e1", "."},
    NotANumber{"-", "."},
    NotANumber{"--1", "."},
    NotANumber{"+-1", "."},
    NotANumber{"- 1", "."},
    NotANumber{"\t1", "."},
    NotANumber{"1\n", "."},
    NotANumber{"1d", "."},
    NotANumber{"1.5f", "."},
    NotANumber{"\xEF\xBC\x91", "."}));  // FULLWIDTH DIGIT ONE
// clang-format on

struct TooLarge {
    std::string text;
};

void PrintTo(const TooLarge& c, std::ostream* os) { *os << Shown(c.text); }

class TextToFloatOverflows : public testing::TestWithParam<TooLarge> {};

TEST_P(TextToFloatOverflows, BeyondTheLargestDouble) {
    EXPECT_THROW(TextToFloat(GetParam().text, "."), qv::EOverflow);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Magnitudes, TextToFloatOverflows, testing::Values(
    TooLarge{"1e400"},
    TooLarge{"-1e400"},
    TooLarge{" 1E309 "},
    TooLarge{"1.7976931348623159e308"},  // rounds up to 2^1024
    TooLarge{"1e99999999999999999999"},
    TooLarge{"0.00001e314"},
    TooLarge{"1" + std::string(400, '0')}));
// clang-format on

}  // namespace
