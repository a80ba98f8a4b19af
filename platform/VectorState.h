#pragma once
// The state of the processor's wide vector registers between computations.

namespace qv {

// Marks the upper halves of the 256-bit vector registers as unused. Code
// that returns with them in use (some of the drawing code the window runs)
// makes each later instruction of the model, which uses the older 128-bit
// encoding, wait on those halves: a sweep then runs many times slower. A
// no-op on processors without such registers; changes no value.
void ReleaseUpperVectorHalves();

}  // namespace qv
