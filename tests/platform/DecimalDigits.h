#pragma once
// Exact decimal digits of powers and products, worked out digit by digit, for
// tests at the ends of the range of doubles.

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace qv::test {

// Decimal digits of factor x (the integer in digits), by schoolbook multiplication.
inline std::string Times(const std::string& digits, unsigned long long factor) {
    std::string reversed;
    unsigned long long carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const unsigned long long product = static_cast<unsigned long long>(*it - '0') * factor + carry;
        reversed += static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    for (; carry > 0; carry /= 10) reversed += static_cast<char>('0' + carry % 10);
    return {reversed.rbegin(), reversed.rend()};
}

inline std::string Power(unsigned long long base, int exponent) {
    std::string digits = "1";
    for (int i = 0; i < exponent; ++i) digits = Times(digits, base);
    return digits;
}

// Digits minus one unit in the last place (digits not a power of ten).
inline std::string MinusOne(std::string digits) {
    std::size_t i = digits.size();
    while (digits[--i] == '0') digits[i] = '9';
    --digits[i];
    return digits;
}

inline constexpr double kMax = std::numeric_limits<double>::max();
inline constexpr double kTiny = std::numeric_limits<double>::denorm_min();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

// 2^1024 and 2^-1074 = 5^1074 x 10^-1074.
inline const std::string kTwoTo1024 = Power(2, 1024);
inline const std::string kFiveTo1074 = Power(5, 1074);
// Halfway from the largest finite double to the next power of two: 2^970 x (2^54 - 1).
inline const std::string kMaxPlusHalfUlp = Times(Power(2, 970), (1ULL << 54) - 1);
// 1.5 x 2^-1074, halfway between the two smallest subnormals: 3 x 5^1075 x 10^-1075.
inline const std::string kMidSubnormal = Times(Power(5, 1075), 3);

// True when the two doubles have the same bits (tells -0 from 0).
inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace qv::test
