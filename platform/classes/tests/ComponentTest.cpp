#include "platform/classes/Component.h"
#include "platform/classes/FilePaths.h"
#include "platform/classes/List.h"

#include <gtest/gtest.h>

namespace {

struct Watcher : TComponent {
    using TComponent::TComponent;
    TComponent* target = nullptr;
    int loaded = 0;
    void Notification(TComponent* c, TOperation op) override
    {
        TComponent::Notification(c, op);
        if (op == opRemove && c == target)
            target = nullptr;
    }
    void Loaded() override
    {
        TComponent::Loaded();
        ++loaded;
    }
};

}  // namespace

TEST(TComponent, OwnerFreesWhatItOwnsAndFindsByNameInAnyCase)
{
    auto owner = std::make_unique<TComponent>();
    auto* a = new TComponent(owner.get());
    a->SetName("edtName");
    auto* b = new Watcher(owner.get());
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->FindComponent("EDTNAME"), a);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_THROW(b->SetName("edtname"), EComponentError);
    EXPECT_THROW(b->SetName("1x"), EComponentError);
    delete a;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->FindComponent("edtName"), nullptr);
}

TEST(TComponent, FreeNotificationClearsReferencesAcrossOwners)
{
    Watcher watcher;
    auto* other = new TComponent();
    watcher.target = other;
    other->FreeNotification(&watcher);
    delete other;
    EXPECT_EQ(watcher.target, nullptr);

    // A sibling learns of a sibling's removal through the common owner.
    TComponent owner;
    auto* w = new Watcher(&owner);
    auto* s = new TComponent(&owner);
    w->target = s;
    delete s;
    EXPECT_EQ(w->target, nullptr);
}

TEST(TComponent, LoadingStateEndsWithLoaded)
{
    Watcher w;
    w.BeginLoading();
    EXPECT_TRUE(w.HasState(csLoading));
    w.Loaded();
    EXPECT_FALSE(w.HasState(csLoading));
    EXPECT_EQ(w.loaded, 1);
    EXPECT_EQ(w.ClassName(), "Watcher");
}

TEST(FilePaths, SplitsPathsWithoutMatchingTrailBytes)
{
    // 0xA5 0x2F cannot occur (trail bytes start at 0x40), but 0xA5 0x5C can: it is no delimiter here anyway.
    EXPECT_EQ(ExtractFileName("/a/b/c.sql"), "c.sql");
    EXPECT_EQ(ExtractFilePath("/a/b/c.sql"), "/a/b/");
    EXPECT_EQ(ExtractFileExt("/a.b/c"), "");
    EXPECT_EQ(ExtractFileExt("/a/c.tar.gz"), ".gz");
    EXPECT_EQ(ChangeFileExt("/a/c.sql", ".txt"), "/a/c.txt");
    EXPECT_EQ(ChangeFileExt("/a.b/c", ".txt"), "/a.b/c.txt");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
}

TEST(TList, ReportsBadIndexes)
{
    TList<int> list;
    int x = 1;
    list.Add(&x);
    try {
        list.Items(3);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
}
