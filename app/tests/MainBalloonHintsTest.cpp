// The main window's hints are balloons: the form file's component takes over the
// application's hint window, and a toolbar button's hint comes up in it after the pause.
#include "MainWindowFixture.h"

#include "controls/containers/RzBHints.h"
#include "platform/controls/Timers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

TEST_F(MainWindow, AToolbarButtonsHintShowsAsABalloon)
{
    TManualTimers timers;
    TfrmMain* f = Open();
    f->Show();
    f->Handle()->move(200, 200);  // clear of the work area's edges
    auto* hints = dynamic_cast<TRzBalloonHints*>(f->FindComponent("RzBalloonHints1"));
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->CenterThreshold(), 0);
    EXPECT_EQ(hints->FrameColor(), cl3DDkShadow);
    EXPECT_EQ(hints->Font()->Height(), -11);
    EXPECT_EQ(hints->Font()->Name(), "Tahoma");
    EXPECT_EQ(hints->Bitmaps()->TransparentColor, clOlive);

    auto* button = dynamic_cast<TControl*>(f->FindComponent("tbConnect"));
    ASSERT_NE(button, nullptr);
    QWidget* bar = f->RzToolbar1->Handle();
    const QPointF at(button->Left() + 10, button->Top() + 10);
    QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    timers.Advance(Application->HintPause);

    auto* balloon = dynamic_cast<TRzCustomHintWindow*>(Application->HintWindow());
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->Active());
    EXPECT_EQ(balloon->Caption(), "Connect DB");
    EXPECT_TRUE(balloon->ShowBalloon);
    EXPECT_EQ(balloon->FrameColor, cl3DDkShadow);
    EXPECT_EQ(balloon->BalloonHints(), hints);
    // The tail's tip touches the mouse.
    const TPoint spot = button->ClientToScreen({10, 10});
    const TRect bounds = balloon->BoundsRect();
    EXPECT_EQ(bounds.Left, spot.X - 10);
    EXPECT_TRUE(bounds.Top == spot.Y || bounds.Bottom == spot.Y);
    Application->CancelHint();
}
