#include "platform/data/PodBuffer.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// A buffer grown from a few values to blocks of many megabytes, by appends, inserts and
// resizes, keeps every value where it was put; blocks grown in place or moved alike.
TEST(PodBuffer, GrowingPastTheMappedSizeKeepsEveryValue)
{
    for (size_t reserveFirst : {size_t(0), size_t(300000)}) {
        TPodBuffer<uint64_t> values;
        TPodBuffer<char> other;  // another mapped block, so that growing in place is not always possible
        values.reserve(reserveFirst);
        const size_t n = 3000000;  // 24 MB: several doublings past the mapped size
        for (size_t i = 0; i < n; ++i) {
            values.push_back(i * 2654435761u);
            if (i % 1000 == 0)
                other.append("0123456789", 10);
        }
        values.insert(5, 42);
        values.resize(n + 10, 7);
        ASSERT_EQ(values.size(), n + 10);
        EXPECT_EQ(values[5], 42u);
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(values[i < 5 ? i : i + 1], i * 2654435761u) << i;
        EXPECT_EQ(values[n + 9], 7u);
        EXPECT_EQ(other.size(), 30000u);
        EXPECT_EQ(other[29999], '9');
        TPodBuffer<uint64_t> moved(std::move(values));
        EXPECT_EQ(moved[n - 1 + 1], (n - 1) * 2654435761u);
    }
}

// Pages of the block from Data for Bytes that are resident.
size_t ResidentPages(const void* data, size_t bytes)
{
    const auto first = reinterpret_cast<uintptr_t>(data) / 4096 * 4096;
    const size_t pages = (reinterpret_cast<uintptr_t>(data) + bytes - first + 4095) / 4096;
    std::vector<unsigned char> in(pages);
    EXPECT_EQ(mincore(reinterpret_cast<void*>(first), pages * 4096, in.data()), 0);
    return size_t(std::count_if(in.begin(), in.end(), [](unsigned char v) { return v & 1; }));
}

TEST(PodBuffer, RoomReleasedHoldsNoPagesAndTakesValuesAgain)
{
    for (size_t n : {size_t(1000), size_t(300000), size_t(1000000), size_t(1 << 20)}) {
        TPodBuffer<uint64_t> values;
        for (size_t i = 0; i < n; ++i)
            values.push_back(i * 3);
        // The room past the values, touched as a huge page is when its first byte is.
        if (values.capacity() > n)
            std::memset(values.data() + n, 1, (values.capacity() - n) * sizeof(uint64_t));
        values.release_room();
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(values[i], i * 3) << n << ": " << i;
        if (values.capacity() * sizeof(uint64_t) >= HugeBlockThreshold) {
            const size_t roomFrom = (n * sizeof(uint64_t) + 4095) / 4096 * 4096;
            const auto* bytes = reinterpret_cast<const char*>(values.data());
            EXPECT_EQ(ResidentPages(bytes + roomFrom, values.capacity() * sizeof(uint64_t) - roomFrom), 0u) << n;
        }
        for (size_t i = 0; i < n; ++i)
            values.push_back(i);
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(values[n + i], i) << n << ": " << i;
        EXPECT_EQ(values[n - 1], (n - 1) * 3);
    }
}
