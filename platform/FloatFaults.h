#pragma once
// Floating-point faults as errors. Nothing traps: a computation runs with the
// status flags cleared, and where a fault must end the operation the flags are
// turned into the matching error. Invalid operation, division by zero and
// overflow are faults; underflow, denormals and inexact results are not.

namespace qv {

// Clears every floating-point status flag, so that only what follows counts.
void ClearFloatFaults() noexcept;

// True when a fault flag (invalid, division by zero, overflow) is raised.
bool FloatFaultPending() noexcept;

// If a fault flag is raised, clears all flags and throws EZeroDivide,
// EOverflow or EInvalidOp (in that order of preference when several are set:
// a division by zero or an overflow usually comes first and causes the
// invalid operation that follows it). Otherwise does nothing.
void RaiseFloatFaults();

// a / b, with IEEE division faults raised as errors: a non-zero a over zero
// gives EZeroDivide, 0/0 and inf/inf EInvalidOp, a too-large quotient EOverflow;
// a NaN operand gives NaN without a fault.
double CheckedDivide(double a, double b);

}  // namespace qv
