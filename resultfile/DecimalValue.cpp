/*
 * Turns a parsed decimal into a double, clamping overflow below 2^1024 to the largest finite value
 * and flushing tiny magnitudes to a signed zero.
 */
#include "resultfile/DecimalValue.h"

#include <cmath>
#include <limits>

namespace qv {

double NearestDouble(const DecimalNumber& number) {
    const DecimalConversion conversion = DecimalToDouble(number);
    switch (conversion.magnitude) {
    case DecimalMagnitude::kRoundsToInfinity:
        return std::copysign(std::numeric_limits<double>::max(), conversion.nearest);
    case DecimalMagnitude::kBelowSmallestSubnormal: return std::copysign(0.0, conversion.nearest);
    case DecimalMagnitude::kZero:
    case DecimalMagnitude::kWithinRange:
    // Other cases keep DecimalToDouble's nearest value, which is the signed infinity for 2^1024 or
    // more.
    case DecimalMagnitude::kAtLeastTwoTo1024: break;
    }
    return conversion.nearest;
}

}  // namespace qv
