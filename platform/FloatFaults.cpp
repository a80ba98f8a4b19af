#include "platform/FloatFaults.h"

#include <cfenv>
#include <cmath>

#include "platform/Exception.h"

namespace qv {

namespace {
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

void ClearFloatFaults() noexcept { std::feclearexcept(FE_ALL_EXCEPT); }

bool FloatFaultPending() noexcept { return std::fetestexcept(kFaultFlags) != 0; }

void RaiseFloatFaults() {
    const int raised = std::fetestexcept(kFaultFlags);
    if (raised == 0) return;
    ClearFloatFaults();
    if (raised & FE_DIVBYZERO) throw EZeroDivide();
    if (raised & FE_OVERFLOW) throw EOverflow();
    throw EInvalidOp();
}

double CheckedDivide(double a, double b) {
    // A quiet NaN passes through a division without a fault.
    if (std::isnan(a) || std::isnan(b)) return a / b;
    if (b == 0.0) {
        if (a == 0.0) throw EInvalidOp();
        throw EZeroDivide();
    }
    if (std::isinf(a) && std::isinf(b)) throw EInvalidOp();
    const double q = a / b;
    if (std::isinf(q) && !std::isinf(a)) throw EOverflow();
    return q;
}

}  // namespace qv
