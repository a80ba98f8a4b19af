#include "ui/CellText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Exception.h"

namespace qv {

namespace {

// ---------------------------------------------------------------- FormatCell

constexpr int kShownDigits = 15;
constexpr int kFirstRoundingDigits = 18;

// |v| = 0.d1...dm x 10^exponent.
template <std::size_t N>
struct DecimalDigits {
    std::array<char, N> digits{};
    int exponent = 0;
};

// The first 18 significant digits of |v|, rounded to nearest from its exact
// binary value.
DecimalDigits<kFirstRoundingDigits> FirstRounding(double magnitude) {
    char text[32];  // "d.ddddddddddddddddde-ddd" at most
    const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific,
                                    kFirstRoundingDigits - 1)
                          .ptr;
    DecimalDigits<kFirstRoundingDigits> rounded;
    rounded.digits[0] = text[0];
    std::copy(text + 2, text + kFirstRoundingDigits + 1, rounded.digits.begin() + 1);
    const char* exponentText = text + kFirstRoundingDigits + 2;  // after "e"
    if (*exponentText == '+') ++exponentText;
    int scientificExponent = 0;
    std::from_chars(exponentText, end, scientificExponent);
    rounded.exponent = scientificExponent + 1;
    return rounded;
}

// The digits shown in a cell: d1...dm, 1 <= m <= 15, d1 not zero.
struct CellDigits : DecimalDigits<kShownDigits> {
    int count = 0;
};

// The 18 digits rounded to 15 by the 16th alone (a second rounding: digits
// 17 and 18 no longer count), trailing zeros removed.
CellDigits SecondRounding(const DecimalDigits<kFirstRoundingDigits>& first) {
    CellDigits cell;
    std::copy_n(first.digits.begin(), kShownDigits, cell.digits.begin());
    cell.exponent = first.exponent;
    if (first.digits[kShownDigits] >= '5') {
        int i = kShownDigits - 1;
        for (; i >= 0 && cell.digits[i] == '9'; --i) cell.digits[i] = '0';
        if (i >= 0) {
            ++cell.digits[i];
        } else {  // 999...9 became 1000...0
            cell.digits[0] = '1';
            ++cell.exponent;
        }
    }
    cell.count = kShownDigits;
    while (cell.count > 1 && cell.digits[cell.count - 1] == '0') --cell.count;
    return cell;
}

std::string Scientific(const CellDigits& cell, std::string_view separator) {
    std::string text(1, cell.digits[0]);
    if (cell.count > 1) {
        text += separator;
        text.append(cell.digits.data() + 1, cell.count - 1);
    }
    text += 'E';
    text += std::to_string(cell.exponent - 1);
    return text;
}

std::string Fixed(const CellDigits& cell, std::string_view separator) {
    const int integerDigits = cell.exponent;
    std::string text(cell.digits.data(), std::min(cell.count, integerDigits));
    if (cell.count < integerDigits) text.append(integerDigits - cell.count, '0');
    if (cell.count > integerDigits) {
        text += separator;
        text.append(cell.digits.data() + integerDigits, cell.count - integerDigits);
    }
    return text;
}

std::string BelowOne(const CellDigits& cell, std::string_view separator) {
    std::string text = "0";
    text += separator;
    text.append(-cell.exponent, '0');
    text.append(cell.digits.data(), cell.count);
    return text;
}

std::string NonZeroMagnitudeText(double magnitude, std::string_view separator) {
    const CellDigits cell = SecondRounding(FirstRounding(magnitude));
    if (cell.exponent > kShownDigits || cell.exponent < -3) return Scientific(cell, separator);
    if (cell.exponent >= 1) return Fixed(cell, separator);
    return BelowOne(cell, separator);
}

// ----------------------------------------------------------------- GridRowOf

// A tenth truncated toward zero: its sign and its magnitude, the magnitude
// held at 2^63 once it is at least that large.
struct TruncatedTenth {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

constexpr std::uint64_t kHeldMagnitude = std::uint64_t{1} << 63;

std::int32_t RowOf(TruncatedTenth tenth) {
    constexpr std::uint64_t kMaxRow = std::numeric_limits<std::int32_t>::max();
    const std::uint64_t limit = tenth.negative ? kMaxRow + 1 : kMaxRow;
    if (tenth.magnitude > limit) throw EInvalidOp();
    const auto row = static_cast<std::int64_t>(tenth.magnitude);
    return static_cast<std::int32_t>(tenth.negative ? -row : row);
}

// An unsigned 128-bit integer, enough for a 53-bit by 64-bit product.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

Wide Multiply(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
    const std::uint64_t a0 = a & kLow32, a1 = a >> 32;
    const std::uint64_t b0 = b & kLow32, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (p00 & kLow32) | (middle << 32)};
}

// x >> n for n > 0, held at 2^63 when it is at least that large.
std::uint64_t ShiftDownHeld(Wide x, int n) {
    if (n >= 128) return 0;
    if (n >= 64) return std::min(x.high >> (n - 64), kHeldMagnitude);
    if ((x.high >> n) != 0) return kHeldMagnitude;
    return std::min((x.low >> n) | (x.high << (64 - n)), kHeldMagnitude);
}

// 0.1 rounded to a 64-bit significand: kTenth x 2^-67.
constexpr std::uint64_t kTenth = 0xCCCCCCCCCCCCCCCDu;
constexpr int kTenthScale = -67;

TruncatedTenth TenthByIntegers(double T) {
    // |T| = mantissa x 2^scale
    const auto bits = std::bit_cast<std::uint64_t>(T);
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t mantissa = biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int scale = (biasedExponent == 0 ? 1 : biasedExponent) - 1075;
    const bool negative = (bits >> 63) != 0;
    if (mantissa == 0) return {negative, 0};

    // The extended format rounds this exact product to nearest, a relative
    // change of at most 2^-64, and that never changes the truncated row.
    // Rounding cannot go down past an integer, which is representable. Nor up
    // to one: when |T| is below a multiple of ten N, N - |T| >= min(ulp(T), 1),
    // more than |T| 2^-63 for |T| < 2^63, while |T| x kTenth exceeds |T| / 10
    // only by the factor 1 + 2^-66; so it stays more than 2^-64 (relative)
    // below N / 10. Larger T have no 32-bit row at all.
    const Wide product = Multiply(mantissa, kTenth);  // x 2^(scale + kTenthScale)
    const int shift = -(scale + kTenthScale);
    if (shift <= 0) return {negative, kHeldMagnitude};  // the product is >= 2^63
    return {negative, ShiftDownHeld(product, shift)};
}

}  // namespace

std::string FormatCell(double v, std::string_view decimalSeparator) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    if (v == 0.0) return "0";
    const std::string_view separator = decimalSeparator.empty() ? "." : decimalSeparator;
    const std::string text = NonZeroMagnitudeText(std::fabs(v), separator);
    return v < 0 ? "-" + text : text;
}

std::int32_t GridRowOf(double T) {
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        if (!std::isfinite(T)) throw EInvalidOp();
        // With a 64-bit significand 0.1L is 0.1 rounded to nearest in that
        // format, and the hardware rounds the product to nearest in it.
        const long double tenth = std::trunc(static_cast<long double>(std::fabs(T)) * 0.1L);
        constexpr long double kHeld = 9223372036854775808.0L;  // 2^63
        return RowOf({std::signbit(T), tenth >= kHeld ? kHeldMagnitude : static_cast<std::uint64_t>(tenth)});
    } else {
        // long double is the double format, or wider than 64 bits: either
        // rounds the product differently near a row boundary.
        return detail::GridRowOfByIntegers(T);
    }
}

namespace detail {

std::int32_t GridRowOfByIntegers(double T) {
    if (!std::isfinite(T)) throw EInvalidOp();
    return RowOf(TenthByIntegers(T));
}

}  // namespace detail

}  // namespace qv
