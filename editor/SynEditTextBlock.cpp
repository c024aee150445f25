#include "editor/SynEditTextBlock.h"

#include "platform/system/SideBySide.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

// Slices of a file read side by side: enough bytes each that a thread is worth starting.
constexpr size_t kBytesPerSlice = size_t(8) << 20;
constexpr unsigned kMostSlices = 4;
// Parts of fresh memory made ready side by side: a few huge pages each.
constexpr size_t kBytesPerPreparedPart = size_t(4) << 20;

// One slice: the bytes from Offset wanted, then those read and an error.
struct TSlice {
    size_t Offset = 0;
    size_t Wanted = 0;
    size_t Read = 0;
    int Error = 0;
};

// Reads a slice a piece at a time.
void ReadSlice(int fd, char* data, TSlice& slice)
{
    constexpr size_t kPiece = size_t(256) << 10;
    while (slice.Read < slice.Wanted) {
        const size_t want = std::min(kPiece, slice.Wanted - slice.Read);
        char* const into = data + slice.Offset + slice.Read;
        const ssize_t n = ::pread(fd, into, want, static_cast<off_t>(slice.Offset + slice.Read));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            slice.Error = errno;
            return;
        }
        if (n == 0)
            return;
        slice.Read += static_cast<size_t>(n);
    }
}

}  // namespace

size_t CountLineFeeds(const char* p, const char* end)
{
    size_t count = 0;
#ifdef __SSE2__
    // Each byte lane counts up to 255 line feeds before the lanes are summed.
    const __m128i lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    while (end - p >= 16) {
        __m128i lanes = zero;
        for (int i = 0; i < 255 && end - p >= 16; ++i, p += 16)
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lf));
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += static_cast<size_t>(_mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    for (; p < end; ++p)
        count += *p == '\n' ? 1 : 0;
    return count;
}

std::vector<size_t> TextSliceOffsets(size_t size)
{
    const unsigned count = SideBySideParts(size, kBytesPerSlice, kMostSlices);
    std::vector<size_t> offsets(count);
    for (size_t k = 0; k < count; ++k)
        offsets[k] = size * k / count;
    return offsets;
}

void PrepareSideBySide(void* data, size_t bytes)
{
    constexpr size_t kPage = 4096;
    const auto first = reinterpret_cast<uintptr_t>(data);
    const uintptr_t start = (first + kPage - 1) / kPage * kPage;
    const uintptr_t end = (first + bytes) / kPage * kPage;
    if (end <= start)
        return;
    const unsigned parts = SideBySideParts(end - start, kBytesPerPreparedPart, kMostSlices);
    RunSideBySide(parts, [&](unsigned k) {
        const uintptr_t from = (start + (end - start) * k / parts) / kPage * kPage;
        const uintptr_t to = (start + (end - start) * (k + 1) / parts) / kPage * kPage;
        // Advice only: where it is not had, the pages are cleared as they are first written.
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    });
}

int ReadTextBlock(int fd, size_t size, std::unique_ptr<TSynTextBlock>& block)
{
    block = std::make_unique<TSynTextBlock>(size);
    const std::vector<size_t> offsets = TextSliceOffsets(size);
    const auto count = static_cast<unsigned>(offsets.size());
    std::vector<TSlice> slices(count);
    for (unsigned k = 0; k < count; ++k) {
        slices[k].Offset = offsets[k];
        slices[k].Wanted = (k + 1 < count ? offsets[k + 1] : size) - offsets[k];
    }
    RunSideBySide(count, [fd, data = block->Data, &slices](unsigned k) { ReadSlice(fd, data, slices[k]); });
    // The text is the slices up to the first that came back short: a file cut meanwhile
    // ends there, and nothing read past a gap belongs to it.
    for (const TSlice& slice : slices) {
        if (slice.Error)
            return slice.Error;
        block->Size += slice.Read;
        if (slice.Read < slice.Wanted)
            break;
    }
    return 0;
}
