#pragma once
// The double nearest to a decimal number, correctly rounded for any number of
// digits, with where the number lies against the range of doubles. The input
// fields and the result file reader each read their own notation and apply
// their own rule at the ends of the range on top of this.

#include <string_view>

namespace qv {

// A decimal number: (-1)^negative x digits x 10^exponent, where digits is a
// string of '0'..'9' read as an integer (possibly empty, meaning zero).
struct DecimalNumber {
    bool negative = false;
    std::string_view digits;
    long long exponent = 0;
};

// Where a number's exact magnitude lies.
enum class DecimalMagnitude {
    kZero,
    // Non-zero and below 2^-1074, the smallest positive subnormal: the
    // nearest double is zero or, above half of it, that subnormal.
    kBelowSmallestSubnormal,
    // From 2^-1074 up to where rounding stays finite.
    kWithinRange,
    // Between the largest finite double and 2^1024, but near enough 2^1024
    // that it rounds to infinity.
    kRoundsToInfinity,
    // 2^1024 or more: past every double's binade.
    kAtLeastTwoTo1024,
};

struct DecimalConversion {
    // The nearest double with the number's sign (ties to even), as IEEE 754
    // rounds: an infinity once the magnitude rounds past the largest double.
    double nearest = 0.0;
    DecimalMagnitude magnitude = DecimalMagnitude::kZero;
};

// Exact for any number of digits, in bounded memory. The exponent and the
// number of digits must each stay within +-10^15.
DecimalConversion DecimalToDouble(const DecimalNumber& number);

}  // namespace qv
