#include "editor/SynEditUndoList.h"

#include <gtest/gtest.h>

namespace {

class TAddedCounter : public TObject {
public:
    explicit TAddedCounter(TSynEditUndoList& list) { list.OnAddedUndo = TNotifyEvent(this, &TAddedCounter::Added); }
    int count = 0;

private:
    void Added(TObject*) { ++count; }
};

void Change(TSynEditUndoList& list, TSynUndoReason reason = 1, const char* text = "x")
{
    list.AddChange(reason, {1, 1}, {2, 1}, text, smNormal);
}

std::vector<uint32_t> Numbers(const TSynEditUndoList& list)
{
    std::vector<uint32_t> numbers;
    for (int i = 0; i < list.ItemCount(); ++i)
        numbers.push_back(list.Items(i).Number);
    return numbers;
}

}  // namespace

TEST(SynEditUndoList, BlocksShareOneNumberAndTheNextActionGetsAFreshOne)
{
    TSynEditUndoList list;
    TAddedCounter added(list);
    Change(list);
    Change(list);
    Change(list);
    list.BeginBlock();
    Change(list);
    list.BeginBlock();  // nested: still the same block
    Change(list);
    list.EndBlock();
    Change(list);
    EXPECT_EQ(list.BlockChangeNumber, 4u) << "the outer block is still open";
    list.EndBlock();
    list.EndBlock();  // unbalanced: does nothing
    Change(list);
    EXPECT_EQ(Numbers(list), (std::vector<uint32_t>{1, 2, 3, 4, 4, 4, 5}));
    EXPECT_EQ(list.BlockChangeNumber, 0u);
    EXPECT_EQ(added.count, 8) << "every push, plus once when the block closed";
}

TEST(SynEditUndoList, EmptyBlockDoesNotNotify)
{
    TSynEditUndoList list;
    TAddedCounter added(list);
    list.BeginBlock();
    list.EndBlock();
    Change(list);
    EXPECT_EQ(added.count, 1);
    EXPECT_EQ(Numbers(list), (std::vector<uint32_t>{2}));
}

TEST(SynEditUndoList, GroupBreaksAreAddedOnceAndSilently)
{
    TSynEditUndoList list;
    TAddedCounter added(list);
    list.AddGroupBreak();
    list.AddGroupBreak();
    EXPECT_EQ(list.ItemCount(), 1);
    EXPECT_EQ(list.LastChangeReason(), urGroupBreak);
    EXPECT_EQ(added.count, 0);
}

TEST(SynEditUndoList, LimitDropsTheOldestItems)
{
    TSynEditUndoList list;
    TAddedCounter added(list);
    list.SetMaxUndoActions(2);
    Change(list, 1, "a");
    Change(list, 1, "b");
    EXPECT_FALSE(list.Full());
    Change(list, 1, "c");
    EXPECT_TRUE(list.Full());
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.Items(0).ChangedText, "b");
    list.SetMaxUndoActions(-5);
    EXPECT_EQ(list.MaxUndoActions(), 0);
    EXPECT_EQ(list.ItemCount(), 0);
    Change(list);
    EXPECT_EQ(list.ItemCount(), 0) << "a limit of 0 keeps nothing";
    EXPECT_EQ(added.count, 4) << "but still reports the push";
    list.Clear();
    EXPECT_FALSE(list.Full());
}

TEST(SynEditUndoList, EmptyListAnswersNothingAndLockRecordsNothing)
{
    TSynEditUndoList list;
    TAddedCounter added(list);
    EXPECT_EQ(list.PopItem(), nullptr);
    EXPECT_EQ(list.PeekItem(), nullptr);
    EXPECT_EQ(list.LastChangeReason(), urNone);
    list.Lock();
    Change(list);
    EXPECT_FALSE(list.HasItems());
    EXPECT_EQ(added.count, 0);
    list.Unlock();
    list.Unlock();  // never below 0
    Change(list);
    EXPECT_TRUE(list.HasItems());
    list.PushItem(nullptr);
    EXPECT_EQ(list.ItemCount(), 1);
}

TEST(SynEditUndoList, SavedStateFollowsTheNewestItem)
{
    TSynEditUndoList list;
    EXPECT_FALSE(list.SavedState()) << "no state is marked at first";
    list.SetSavedState(true);
    EXPECT_TRUE(list.SavedState());
    Change(list);
    EXPECT_FALSE(list.SavedState());
    auto item = list.PopItem();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(list.SavedState());
    list.PushItem(std::move(item));
    list.SetSavedState(true);
    Change(list);
    list.SetSavedState(false);  // not the marked state: nothing changes
    list.PopItem();
    EXPECT_TRUE(list.SavedState());
    list.SetSavedState(false);
    EXPECT_FALSE(list.SavedState());
}

TEST(SynEditUndoList, AssignCopiesItemsAndCountersButNotTheMark)
{
    TSynEditUndoList source;
    source.SetMaxUndoActions(10);
    Change(source, 3, "abc");
    source.SetSavedState(true);
    source.RedoInProgress = true;
    TSynEditUndoList copy;
    copy.Assign(source);
    ASSERT_EQ(copy.ItemCount(), 1);
    EXPECT_NE(&copy.Items(0), &source.Items(0));
    EXPECT_EQ(copy.Items(0).ChangedText, "abc");
    EXPECT_EQ(copy.Items(0).Reason, 3);
    EXPECT_EQ(copy.MaxUndoActions(), 10);
    EXPECT_TRUE(copy.RedoInProgress);
    EXPECT_FALSE(copy.SavedState());
    Change(copy);
    EXPECT_EQ(copy.Items(1).Number, 2u) << "the next change number is copied";
}
