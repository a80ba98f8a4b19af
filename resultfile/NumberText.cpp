#include "resultfile/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

constexpr int kSignificantDigits = 6;

// A magnitude rounded to 6 significant digits: d.ddddd x 10^exponent.
struct RoundedDecimal {
    std::array<char, kSignificantDigits> digits{};
    int exponent = 0;
};

// std::to_chars rounds the exact binary value to nearest, ties to even, and
// never looks at the locale. The exponent it reports is the one after
// rounding, so 999999.5 comes out as 1.00000e+06.
RoundedDecimal RoundToSixDigits(double magnitude) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    // text is "d.ddddde+XX" (two or three exponent digits).
    RoundedDecimal rounded;
    rounded.digits[0] = text[0];
    for (int i = 1; i < kSignificantDigits; ++i) rounded.digits[i] = text[i + 1];
    const char* exponentText = text.data() + kSignificantDigits + 2;  // past "d.ddddde"
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, result.ptr, rounded.exponent);
    return rounded;
}

// Number of significant digits left once trailing zeros are dropped (at least 1).
int DigitsWithoutTrailingZeros(const RoundedDecimal& rounded) {
    int count = kSignificantDigits;
    while (count > 1 && rounded.digits[count - 1] == '0') --count;
    return count;
}

void AppendExponentialForm(std::string& out, const RoundedDecimal& rounded) {
    const int count = DigitsWithoutTrailingZeros(rounded);
    out += rounded.digits[0];
    if (count > 1) {
        out += '.';
        out.append(rounded.digits.data() + 1, static_cast<std::size_t>(count - 1));
    }
    out += 'e';
    out += rounded.exponent < 0 ? '-' : '+';
    const int absExponent = std::abs(rounded.exponent);
    if (absExponent < 10) out += '0';
    out += std::to_string(absExponent);
}

// -4 <= exponent <= 5: the digits placed around the point, trailing zeros of
// the fraction and a bare point removed.
void AppendFixedForm(std::string& out, const RoundedDecimal& rounded) {
    const int count = DigitsWithoutTrailingZeros(rounded);
    const int integerDigits = rounded.exponent + 1;  // 0 or fewer: the value is below 1
    if (integerDigits <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-integerDigits), '0');
        out.append(rounded.digits.data(), static_cast<std::size_t>(count));
        return;
    }
    out.append(rounded.digits.data(), static_cast<std::size_t>(integerDigits));
    if (count > integerDigits) {
        out += '.';
        out.append(rounded.digits.data() + integerDigits, static_cast<std::size_t>(count - integerDigits));
    }
}

}  // namespace

std::string ResultNumberText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "+INF";

    std::string out;
    if (std::signbit(value)) out += '-';
    const RoundedDecimal rounded = RoundToSixDigits(std::fabs(value));
    if (rounded.exponent < -4 || rounded.exponent >= kSignificantDigits) {
        AppendExponentialForm(out, rounded);
    } else {
        AppendFixedForm(out, rounded);
    }
    return out;
}

}  // namespace qv
