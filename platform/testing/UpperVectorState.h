// Leaves the upper halves of the vector registers in use, as some library code does, for the
// tests of what clears them. False where the processor has no AVX.
#pragma once

#if defined(__x86_64__)
__attribute__((noinline)) inline bool DirtyUpperVectorState()
{
    if (!__builtin_cpu_supports("avx"))
        return false;
    // Written as assembly, in a function not built for AVX, so that the compiler adds no
    // vzeroupper after it.
    __asm__ volatile("vcmptrueps %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
    return true;
}
#else
inline bool DirtyUpperVectorState() { return false; }
#endif
