// A live reference tells whether its component still exists, for every copy, whichever of
// the two goes first; a guarded method runs only while its object exists.
#include "platform/classes/LiveReference.h"

#include <gtest/gtest.h>

namespace {

class TCounter : public TComponent {
public:
    using TComponent::TComponent;
    int Calls = 0;
    void Count(int by) { Calls += by; }
};

TEST(LiveReference, EveryCopyLearnsThatTheComponentIsGone)
{
    auto* owner = new TComponent(nullptr);
    auto* watched = new TComponent(owner);
    const TLiveReference live(watched);
    const TLiveReference copy = live;
    EXPECT_TRUE(live.Alive());
    delete owner;  // frees the watched component with it
    EXPECT_FALSE(live.Alive());
    EXPECT_FALSE(copy.Alive());
}

TEST(LiveReference, AReferenceGoneFirstLeavesNoWatchBehind)
{
    auto* watched = new TComponent(nullptr);
    {
        const TLiveReference live(watched);
    }
    delete watched;  // would notify the freed watch
}

TEST(LiveReference, AGuardedMethodRunsOnlyWhileItsObjectExists)
{
    auto* counter = new TCounter(nullptr);
    const TMethodPtr<void(int)> count = Guarded(counter, &TCounter::Count);
    count(2);
    EXPECT_EQ(counter->Calls, 2);
    delete counter;
    count(3);  // would write into the freed object
}

}  // namespace
