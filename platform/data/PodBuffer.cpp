#include "platform/data/PodBuffer.h"

#include <sys/mman.h>

#include <cstdint>

void* MapHugeBlock(size_t bytes)
{
    // Mapped one unit larger, then trimmed to the boundary at both ends.
    size_t span = bytes + HugeBlockUnit;
    void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    auto first = reinterpret_cast<uintptr_t>(p);
    uintptr_t start = (first + HugeBlockUnit - 1) / HugeBlockUnit * HugeBlockUnit;
    uintptr_t end = start + bytes;
    if (start > first)
        munmap(p, start - first);
    if (first + span > end)
        munmap(reinterpret_cast<void*>(end), first + span - end);
    // Advice only: without huge pages the block works the same, just faults more often.
    madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void UnmapHugeBlock(void* block, size_t bytes) { munmap(block, bytes); }

void ReleasePages(void* data, size_t bytes)
{
    constexpr uintptr_t Page = 4096;
    const auto first = reinterpret_cast<uintptr_t>(data);
    const uintptr_t start = (first + Page - 1) / Page * Page;
    const uintptr_t end = (first + bytes) / Page * Page;
    // Advice only: where the system keeps the pages, they merely stay resident.
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

void AdviseHugePages(void* data, size_t bytes)
{
    const auto first = reinterpret_cast<uintptr_t>(data);
    const uintptr_t start = (first + HugeBlockUnit - 1) / HugeBlockUnit * HugeBlockUnit;
    const uintptr_t end = (first + bytes) / HugeBlockUnit * HugeBlockUnit;
    // Advice only: without huge pages the memory works the same, just faults more often.
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

void* GrowHugeBlock(void* block, size_t bytes, size_t newBytes)
{
    // Where the address space after the block is free, the block simply grows.
    if (mremap(block, bytes, newBytes, 0) != MAP_FAILED)
        return block;
    // Else its pages move to the start of a fresh block: the kernel moves their page table
    // entries, nothing is copied and no page is touched twice.
    void* fresh = MapHugeBlock(newBytes);
    if (mremap(block, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, fresh) == MAP_FAILED) {
        UnmapHugeBlock(fresh, newBytes);
        throw std::bad_alloc();
    }
    return fresh;
}
