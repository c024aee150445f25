// The page control as the navigator uses it: pages opened, switched, moved and closed on a
// shown form, with the events in their order.
#include "controls/containers/RzPageControl.h"
#include "controls/containers/RzSplit.h"

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

#include <gtest/gtest.h>

namespace {

struct Pages {
    TForm form{nullptr};
    TRzPageControl* pc;
    std::vector<std::string> events;

    explicit Pages(int count = 0)
    {
        form.SetBounds(0, 0, 400, 300);
        pc = new TRzPageControl(&form);
        pc->SetParent(&form);
        pc->SetAlign(alClient);
        pc->OnPageChange = TNotifyEvent([this](TObject*) {
            events.push_back("page:" + (pc->ActivePage() ? pc->ActivePage()->Caption() : std::string("none")));
        });
        pc->OnChanging = TRzTabChangingEvent([this](TObject*, int index, bool&) {
            events.push_back("changing:" + std::to_string(index));
        });
        form.Show();
        for (int i = 0; i < count; ++i)
            Open("P" + std::to_string(i));
        events.clear();
    }
    // As the navigator opens a script page.
    TRzTabSheet* Open(const std::string& caption)
    {
        auto* sheet = new TRzTabSheet(&form);
        sheet->SetCaption(caption);
        sheet->SetPageControl(pc);
        pc->SetTabIndex(pc->PageCount() - 1);
        Application->ProcessMessages();
        return sheet;
    }
    void AllowClose()
    {
        pc->OnClose = TRzTabCloseEvent([](TObject*, bool& allow) { allow = true; });
    }
    std::string Active() const { return pc->ActivePage() ? pc->ActivePage()->Caption() : "none"; }
};

TEST(RzPageControl, OpeningAPageAddsItsTabAtTheEndAndShowsIt)
{
    Pages p(2);
    TRzTabSheet* third = p.Open("P2");
    EXPECT_EQ(p.pc->PageCount(), 3);
    EXPECT_EQ(p.pc->TabIndex(), 2);
    EXPECT_EQ(p.pc->ActivePage(), third);
    EXPECT_EQ(p.events, (std::vector<std::string>{"changing:2", "page:P2"}));
    EXPECT_TRUE(third->Visible());
    EXPECT_FALSE(p.pc->Pages(0)->Visible());
    // The page fills the card below the strip.
    const TRect display = p.pc->DisplayRect();
    EXPECT_EQ(third->BoundsRect(), display);
    EXPECT_GT(display.Top, 10);
    third->SetCaption("Renamed");
    EXPECT_EQ(p.pc->Tabs().Items(2)->Caption, "Renamed");
}

TEST(RzPageControl, ClosingMakesTheTabBeforeCurrent)
{
    struct Case {
        int pages;
        int close;
        std::string active;
        int tabIndex;
    };
    const Case cases[] = {
        {1, 0, "none", -1},
        {3, 0, "P1", 0},
        {3, 2, "P1", 1},
        {3, 1, "P0", 0},
    };
    for (const Case& c : cases) {
        Pages p(c.pages);
        p.AllowClose();
        p.pc->SetActivePageIndex(c.close);
        p.events.clear();
        p.pc->CloseActiveTab();
        EXPECT_EQ(p.pc->PageCount(), c.pages - 1);
        EXPECT_EQ(p.Active(), c.active) << c.pages << " pages, closing " << c.close;
        EXPECT_EQ(p.pc->TabIndex(), c.tabIndex);
        // Once with no page, once for the new one (when one is left).
        std::vector<std::string> expected{"page:none"};
        if (c.active != "none")
            expected.push_back("page:" + c.active);
        std::erase_if(p.events, [](const std::string& e) { return e.rfind("changing", 0) == 0; });
        EXPECT_EQ(p.events, expected);
    }
}

TEST(RzPageControl, WithoutAnOnCloseThatAllowsNothingCloses)
{
    Pages p(2);
    p.pc->CloseActiveTab();
    EXPECT_EQ(p.pc->PageCount(), 2);
    p.pc->OnClose = TRzTabCloseEvent([](TObject*, bool&) {});
    p.pc->CloseActiveTab();
    EXPECT_EQ(p.pc->PageCount(), 2);
}

TEST(RzPageControl, AHiddenTabShiftsTheTabsAfterIt)
{
    Pages p(3);
    p.pc->Pages(1)->SetTabVisible(false);
    EXPECT_EQ(p.pc->Tabs().Count(), 2);
    EXPECT_EQ(p.pc->Pages(1)->GetTabIndex(), -1);
    EXPECT_EQ(p.pc->Pages(2)->GetTabIndex(), 1);
    EXPECT_EQ(p.pc->PageForTab(1), p.pc->Pages(2));
    EXPECT_EQ(p.pc->TabIndex(), 1);  // the active page P2 keeps its tab
    EXPECT_EQ(p.Active(), "P2");
}

TEST(RzPageControl, PageIndexMovesAPageAndRejectsAPlaceBeyondTheEnd)
{
    Pages p(3);
    std::vector<std::pair<int, int>> moves;
    p.pc->OnTabOrderChange = TRzTabOrderChangeEvent([&](TObject*, int from, int to) { moves.push_back({from, to}); });
    TRzTabSheet* first = p.pc->Pages(0);
    try {
        first->SetPageIndex(3);
        FAIL() << "PageIndex 3 accepted";
    } catch (const ERzTabControlError& e) {
        EXPECT_STREQ(e.what(), "3 is an invalid PageIndex value. PageIndex must be between 0 and 2");
    }
    first->SetPageIndex(2);
    EXPECT_EQ(p.pc->Pages(2), first);
    EXPECT_EQ(p.pc->Tabs().Items(2)->Caption, "P0");
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(p.Active(), "P2");
    EXPECT_EQ(p.pc->TabIndex(), 1);
}

TEST(RzPageControl, ARefusedChangeKeepsThePage)
{
    Pages p(2);
    p.pc->OnChanging = TRzTabChangingEvent([](TObject*, int, bool& allow) { allow = false; });
    p.pc->SetTabIndex(0);
    EXPECT_EQ(p.pc->TabIndex(), 1);
    EXPECT_EQ(p.Active(), "P1");
    EXPECT_FALSE(p.pc->Pages(0)->Visible());
}

TEST(RzPageControl, SheetColourAndVisibility)
{
    Pages p(2);
    EXPECT_FALSE(p.pc->UseColoredTabs());
    p.pc->Pages(0)->SetColor(clRed);
    EXPECT_TRUE(p.pc->UseColoredTabs());
    EXPECT_EQ(p.pc->Tabs().Items(0)->Color, clRed);
    try {
        p.pc->Pages(0)->SetVisible(true);
        FAIL() << "a page was shown directly";
    } catch (const ERzTabControlError& e) {
        EXPECT_STREQ(e.what(), "You cannot change the Visible property of a page");
    }
}

TEST(RzPageControl, TabIndexBeyondTheTabsSelectsNone)
{
    Pages p(2);
    p.pc->SetTabIndex(2);
    EXPECT_EQ(p.pc->TabIndex(), -1);
    Pages none;
    EXPECT_EQ(none.pc->TabIndex(), -1);
    EXPECT_EQ(none.pc->TabAtPos(5, 5), -1);
}

// A paint with a dirty layout paints the old one: the rebuild, which may ask OnChanging,
// waits for the message loop.
TEST(RzPageControl, PaintingNeitherAsksOnChangingNorMovesTabs)
{
    Pages p(3);
    const TRect before = p.pc->GetTabRect(0);
    p.events.clear();
    p.pc->Pages(2)->SetTabEnabled(false);
    p.pc->Pages(0)->SetCaption("A much longer caption");
    EXPECT_EQ(p.pc->GetTabRect(0), before);  // the last layout holds until the next one
    p.pc->Repaint();
    EXPECT_TRUE(p.events.empty());
    EXPECT_EQ(p.pc->GetTabRect(0), before);
    EXPECT_EQ(p.pc->TabIndex(), 2);
    Application->ProcessMessages();
    // The rebuild moves off the disabled tab, asking first.
    EXPECT_EQ(p.pc->TabIndex(), 1);
    EXPECT_EQ(p.events.front(), "changing:1");
    EXPECT_GT(p.pc->GetTabRect(0).Right, before.Right);
}

}  // namespace

TEST(RzPageControl, ShowingAControlOnAPageBehindBringsThatPageForward)
{
    Pages p(3);
    // Page P0 holds a splitter whose lower pane is hidden and holds an edit.
    auto* splitter = new TRzSplitter(&p.form);
    splitter->SetParent(p.pc->Pages(0));
    splitter->SetAlign(alClient);
    auto* edit = new TEdit(&p.form);
    edit->SetParent(splitter->LowerRightPane());
    splitter->LowerRight()->SetVisible(false);
    ASSERT_EQ(p.Active(), "P2");
    p.events.clear();
    edit->Show();
    EXPECT_EQ(p.Active(), "P0");
    EXPECT_TRUE(splitter->LowerRightPane()->Visible());
    EXPECT_TRUE(edit->Showing());
    EXPECT_EQ(p.events, (std::vector<std::string>{"changing:0", "page:P0"}));
    // Shown again on the page in front: nothing changes.
    p.events.clear();
    edit->Show();
    EXPECT_TRUE(p.events.empty());
}
