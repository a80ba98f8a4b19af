#pragma once
// The double that a decimal number read from a result file stands for.

#include "platform/DecimalToDouble.h"

namespace qv {

// The double nearest to the number (ties to even), with the number's sign,
// except at the ends of the range, where the result file's rules apply:
// a magnitude of 2^1024 or more gives an infinity, one between the largest
// finite double and 2^1024 gives the largest finite double, and a non-zero
// magnitude below the smallest positive subnormal (2^-1074) gives zero.
// Exact for any number of digits, in bounded memory. The exponent must stay
// within +-10^15 (the reader caps what it reads far below that).
double NearestDouble(const DecimalNumber& number);

}  // namespace qv
