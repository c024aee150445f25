// Real mouse events on a shown page control: selecting, hot tracking, the close button, the
// scroller's repeat and dragging a tab. The timers are driven by hand.
#include "controls/containers/RzPageControl.h"
#include "controls/containers/RzTabButtons.h"

#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Shown {
    TManualTimers timers;
    TForm form{nullptr};
    TRzPageControl* pc;
    int closes = 0;

    explicit Shown(int pages, int width = 400)
    {
        form.SetBounds(0, 0, width, 200);
        pc = new TRzPageControl(&form);
        pc->SetParent(&form);
        pc->SetAlign(alClient);
        pc->SetTabStyle(tsRoundCorners);
        form.Show();
        for (int i = 0; i < pages; ++i) {
            auto* sheet = new TRzTabSheet(&form);
            sheet->SetCaption("Page" + std::to_string(i));
            sheet->SetPageControl(pc);
        }
        pc->SetTabIndex(0);
        Settle();
    }
    void Settle() { Application->ProcessMessages(); }
    TPoint Centre(int tab) const
    {
        const TRect r = pc->GetTabRect(tab);
        return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    static void Send(TWinControl* c, QEvent::Type type, Qt::MouseButton button, TPoint p, Qt::MouseButtons held)
    {
        const QPointF local(p.X, p.Y);
        const QPoint global = c->Handle()->mapToGlobal(local.toPoint());
        QMouseEvent e(type, local, QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(c->Handle(), &e);
    }
    static void Move(TWinControl* c, TPoint p, Qt::MouseButtons held = Qt::NoButton)
    {
        Send(c, QEvent::MouseMove, Qt::NoButton, p, held);
    }
    static void Press(TWinControl* c, TPoint p, Qt::MouseButton b = Qt::LeftButton) { Send(c, QEvent::MouseButtonPress, b, p, b); }
    static void Release(TWinControl* c, TPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(c, QEvent::MouseButtonRelease, b, p, Qt::NoButton);
    }
    static void Click(TWinControl* c, TPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        Press(c, p, b);
        Release(c, p, b);
    }
};

TEST(RzTabsInput, LeftAndRightPressesSelectTheTabUnderThePointer)
{
    Shown s(3);
    int clicks = 0;
    s.pc->OnTabClick = TNotifyEvent([&](TObject*) { ++clicks; });
    Shown::Click(s.pc, s.Centre(2));
    EXPECT_EQ(s.pc->TabIndex(), 2);
    Shown::Click(s.pc, s.Centre(1), Qt::RightButton);
    EXPECT_EQ(s.pc->TabIndex(), 1);
    EXPECT_EQ(s.pc->ActivePage()->Caption(), "Page1");
    Shown::Click(s.pc, s.Centre(1));  // the current tab: focus and the click event only
    EXPECT_EQ(s.pc->TabIndex(), 1);
    EXPECT_EQ(clicks, 3);
    Shown::Click(s.pc, Point(s.pc->Width() / 2, s.pc->Height() / 2));  // the card
    EXPECT_EQ(s.pc->TabIndex(), 1);
}

TEST(RzTabsInput, HotTrackingFollowsThePointerAndTheTimerEndsIt)
{
    Shown s(3);
    Shown::Move(s.pc, s.Centre(1));
    EXPECT_EQ(s.pc->HotTab(), 1);
    EXPECT_EQ(s.timers.ActiveTimers(), 1);
    // The tick compares the cursor, turned into client coordinates, with the tabs.
    QCursor::setPos(s.pc->Handle()->mapToGlobal(QPoint(s.Centre(1).X, s.Centre(1).Y)));
    s.timers.Advance(60);
    EXPECT_EQ(s.pc->HotTab(), 1);
    QCursor::setPos(s.pc->Handle()->mapToGlobal(QPoint(s.pc->Width() / 2, s.pc->Height() / 2)));
    s.timers.Advance(60);
    EXPECT_EQ(s.pc->HotTab(), -1);
    EXPECT_EQ(s.timers.ActiveTimers(), 0);
    Shown::Move(s.pc, s.Centre(2));
    Shown::Move(s.pc, Point(s.pc->Width() / 2, s.pc->Height() / 2));
    EXPECT_EQ(s.pc->HotTab(), -1);
}

TEST(RzTabsInput, TabHintsShowOverTabsAndTheControlsOwnHintElsewhere)
{
    Shown s(2);
    s.pc->SetHint("pages");
    s.pc->Loaded();
    s.Settle();
    s.pc->Tabs().Items(1)->Hint = "second";
    s.pc->SetTabHints(true);
    Shown::Move(s.pc, s.Centre(1));
    EXPECT_EQ(s.pc->Hint(), "second");
    const TRect strip = s.pc->TabStripRect();
    Shown::Move(s.pc, Point(strip.Right - 60, strip.Top + 2));  // the empty strip
    EXPECT_EQ(s.pc->Hint(), "");
    Shown::Move(s.pc, Point(s.pc->Width() / 2, s.pc->Height() / 2));
    EXPECT_EQ(s.pc->Hint(), "pages");
}

TEST(RzTabsInput, TheCloseButtonClosesOnlyWhenAllowedAndReleasedOverIt)
{
    Shown s(2);
    s.pc->SetShowCloseButton(true);
    s.Settle();
    TRzTabCloseButton* close = s.pc->CloseButton();
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Visible());
    const TPoint mid = Point(close->Width() / 2, close->Height() / 2);
    Shown::Click(close, mid);
    EXPECT_EQ(s.pc->PageCount(), 2);  // no OnClose handler
    s.pc->OnClose = TRzTabCloseEvent([](TObject*, bool& allow) { allow = true; });
    Shown::Press(close, mid);
    EXPECT_TRUE(close->Pressed());
    Shown::Move(close, Point(-20, -20), Qt::LeftButton);
    EXPECT_FALSE(close->Pressed());
    Shown::Release(close, Point(-20, -20));
    EXPECT_EQ(s.pc->PageCount(), 2);
    Shown::Click(close, mid);
    EXPECT_EQ(s.pc->PageCount(), 1);
    EXPECT_EQ(s.pc->ActivePage()->Caption(), "Page1");
}

TEST(RzTabsInput, HoldingAScrollerHalfRepeatsAfterTheFirstInterval)
{
    Shown s(8, 260);
    ASSERT_TRUE(s.pc->ScrollNeeded());
    TRzTabScroller* scroller = s.pc->Scroller();
    ASSERT_NE(scroller, nullptr);
    int scrolls = 0;
    s.pc->OnScrolledTabs = TNotifyEvent([&](TObject*) { ++scrolls; });
    const TRect right = scroller->HalfRect(1);
    const TPoint p = Point((right.Left + right.Right) / 2, (right.Top + right.Bottom) / 2);
    Shown::Press(scroller, p);
    s.timers.Advance(399);
    EXPECT_EQ(scrolls, 0);
    s.timers.Advance(1);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(s.pc->FirstShownTab(), 1);
    s.timers.Advance(200);
    EXPECT_EQ(scrolls, 3);
    Shown::Release(scroller, p);
    EXPECT_EQ(scrolls, 4);  // once more on release
    s.timers.Advance(1000);
    EXPECT_EQ(scrolls, 4);
    // At the start the left half fires but nothing moves.
    const int first = s.pc->FirstShownTab();
    s.pc->SetTabIndex(0);
    EXPECT_EQ(s.pc->FirstShownTab(), 0);
    EXPECT_TRUE(scroller->HalfAtEnd(0));
    const TRect left = scroller->HalfRect(0);
    Shown::Click(scroller, Point(left.Left + 3, left.Top + 3));
    EXPECT_EQ(scrolls, 5);
    EXPECT_EQ(s.pc->FirstShownTab(), 0);
    EXPECT_GT(first, 0);
}

TEST(RzTabsInput, ANewPageMadeActiveIsScrolledIntoView)
{
    Shown s(3, 260);
    for (int i = 3; i < 12; ++i) {
        auto* sheet = new TRzTabSheet(&s.form);
        sheet->SetCaption("Page" + std::to_string(i));
        sheet->SetPageControl(s.pc);
        s.pc->SetActivePage(sheet);
        s.Settle();
        ASSERT_EQ(s.pc->TabIndex(), i);
        EXPECT_TRUE(s.pc->IsTabShown(i)) << i;
    }
    ASSERT_TRUE(s.pc->ScrollNeeded());
    // And back to the first.
    s.pc->SetTabIndex(0);
    s.Settle();
    EXPECT_TRUE(s.pc->IsTabShown(0));
}

TEST(RzTabsInput, DroppingATabOnAnotherMovesTheCurrentPageThere)
{
    Shown s(3);
    s.pc->SetAllowTabDragging(true);
    TRzTabSheet* moved = s.pc->Pages(2);
    Shown::Press(s.pc, s.Centre(2));
    ASSERT_EQ(s.pc->TabIndex(), 2);
    Shown::Move(s.pc, Point(s.Centre(2).X - 1, s.Centre(2).Y), Qt::LeftButton);   // begins the drag
    Shown::Move(s.pc, Point(s.Centre(2).X - 2, s.Centre(2).Y), Qt::LeftButton);   // its starting point
    Shown::Move(s.pc, s.Centre(0), Qt::LeftButton);
    EXPECT_TRUE(s.pc->DropMarkShown());
    Shown::Release(s.pc, s.Centre(0));
    EXPECT_FALSE(s.pc->DropMarkShown());
    EXPECT_EQ(s.pc->Pages(0), moved);
    EXPECT_EQ(s.pc->ActivePage(), moved);
}

TEST(RzTabsInput, ArrowKeysWalkTheEnabledTabs)
{
    Shown s(3);
    s.pc->Pages(1)->SetTabEnabled(false);
    s.Settle();
    s.pc->Perform(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(s.pc->TabIndex(), 2);
    s.pc->Perform(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(s.pc->TabIndex(), 0);
    s.pc->Perform(WM_KEYDOWN, VK_END);
    EXPECT_EQ(s.pc->TabIndex(), 2);
}

}  // namespace
