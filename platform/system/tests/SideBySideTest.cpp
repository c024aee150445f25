#include "platform/system/SideBySide.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(SideBySide, PartsAreAtLeastOneAndNeverMoreThanAsked)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    struct Case {
        size_t count, perPart;
        unsigned most, want;
    } cases[] = {
        {0, 100, 8, 1},
        {99, 100, 8, 1},
        {200, 100, 8, std::min(2u, cores)},
        {1'000'000, 100, 8, std::min(8u, cores)},
        {1'000'000, 100, 1, 1},
        {5, 0, 8, std::min(5u, cores)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SideBySideParts(c.count, c.perPart, c.most), c.want) << c.count << " / " << c.perPart;
}

TEST(SideBySide, EveryPartRunsOnceAndIsDoneOnReturn)
{
    for (const unsigned parts : {0u, 1u, 2u, 7u, 64u}) {
        std::vector<int> runs(parts);
        std::atomic<unsigned> here = 0;
        const std::thread::id caller = std::this_thread::get_id();
        RunSideBySide(parts, [&](unsigned k) {
            ++runs[k];
            if (std::this_thread::get_id() == caller)
                ++here;
        });
        EXPECT_EQ(runs, std::vector<int>(parts, 1)) << parts;
        EXPECT_GE(here.load(), parts ? 1u : 0u) << "the caller runs part 0 itself";
    }
}

TEST(SideBySide, APartsFailureIsRaisedOnceAllAreDone)
{
    std::atomic<int> done = 0;
    EXPECT_THROW(RunSideBySide(4,
                               [&](unsigned k) {
                                   if (k == 2)
                                       throw std::runtime_error("part 2");
                                   ++done;
                               }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 3);
}
