#include "platform/system/VectorState.h"

#if defined(__x86_64__)

#include <cpuid.h>

namespace {

__attribute__((target("avx"))) void ZeroUpper() { __builtin_ia32_vzeroupper(); }

// XGETBV with ECX = 1 answers which state components are in use.
bool CanAskInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & (1u << 2));
}

}  // namespace

void ClearUpperVectorState()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        ZeroUpper();
}

bool UpperVectorStateInUse()
{
    static const bool can = CanAskInUse();
    if (!can)
        return false;
    unsigned lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    constexpr unsigned kUpperHalves = 1u << 2;  // the AVX state component
    return lo & kUpperHalves;
}

#else

void ClearUpperVectorState() {}
bool UpperVectorStateInUse() { return false; }

#endif
