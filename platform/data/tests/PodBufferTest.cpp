#include "platform/data/PodBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>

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
