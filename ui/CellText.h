#pragma once
// The texts and row numbers of the result grid: plain functions, no Qt.

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The cell text of v: general format with 15 significant digits.
// "NAN", "INF", "-INF"; "0" for both zeros; otherwise "-" for a negative v,
// then fixed notation when 0.0001 <= rounded |v| < 10^15, scientific
// ("1.5E-7", "1E15") outside it, trailing zeros removed, no thousands
// separator. The digits are those of |v| rounded to 18 significant digits,
// then to 15 by the 16th digit (5 and above round up). An empty separator
// stands for ".".
std::string FormatCell(double v, std::string_view decimalSeparator);

// The grid row of temperature T: T times 0.1, both taken with a 64-bit
// significand and the product rounded to nearest, truncated toward zero.
// 10k gives k, 15 gives 1, -10 gives -1. Throws EInvalidOp when T is not
// finite or the row does not fit in 32 bits.
std::int32_t GridRowOf(double T);

namespace detail {
// GridRowOf computed with integers only, for platforms whose long double has
// no 64-bit significand. Same results and errors as GridRowOf.
std::int32_t GridRowOfByIntegers(double T);
}  // namespace detail

}  // namespace qv
