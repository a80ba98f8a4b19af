#include "platform/VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace qv {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Compiled for AVX, so that the intrinsic is available; only called where
// the processor has it.
__attribute__((target("avx"))) void ZeroUpperHalves() { _mm256_zeroupper(); }

bool HasAvx() {
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return hasAvx;
}

}  // namespace

void ReleaseUpperVectorHalves() {
    if (HasAvx()) ZeroUpperHalves();
}

#else

void ReleaseUpperVectorHalves() {}

#endif

}  // namespace qv
