// Balloon hints shown through real mouse moves and the driven hint pause: where the balloon
// lands and which corner it takes, its outline in pixels, the mouse leaving it, and the
// application given back its own hints when the component goes.
#include "controls/containers/RzBHints.h"

#include "platform/controls/Timers.h"
#include "platform/graphics/Region.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void MoveMouse(TWinControl* control, TPoint p)
{
    QWidget* w = control->Handle();
    const QPointF local(p.X, p.Y);
    QMouseEvent e(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A form of the application's with balloon hints and one hinted control placed at Where.
struct BalloonForm {
    TManualTimers timers;
    TForm* form = new TForm(Application);
    TRzBalloonHints* hints = new TRzBalloonHints(form);
    TCustomControl* control = new TCustomControl(form);
    TRect appRect;  // the rectangle the application asked for, as OnSetHintRect saw it

    BalloonForm(TPoint where, TSize size = {60, 30}, const AnsiString& hint = "a hint of several words")
    {
        form->SetBounds(where.X, where.Y, size.cx + 20, size.cy + 20);
        control->SetParent(form);
        control->SetBounds(0, 0, size.cx, size.cy);
        control->SetHint(hint);
        control->SetShowHint(true);
        hints->SetOnSetHintRect([this](TObject*, TCanvas*, TRect& r, const AnsiString&, TRzHintCorner) {
            if (!window()->Active())
                appRect = r;
        });
        form->Show();
    }
    ~BalloonForm()
    {
        Application->CancelHint();
        delete form;
    }
    TRzCustomHintWindow* window() const { return dynamic_cast<TRzCustomHintWindow*>(Application->HintWindow()); }
    void Hover(TPoint p)
    {
        MoveMouse(control, p);
        timers.Advance(Application->HintPause);
    }
};

TRect WorkArea() { return Screen->WorkAreaRect(); }

}  // namespace

TEST(RzBalloonHints, TheBalloonTakesTheCornerThatFitsTheWorkArea)
{
    const TRect area = WorkArea();
    struct Case {
        const char* what;
        TPoint formAt;
        TRzHintCorner corner;
    } cases[] = {
        {"room all round", {area.Left + 300, area.Top + 300}, hcUpperRight},
        {"at the top of the screen", {area.Left + 300, area.Top}, hcLowerRight},
        {"at the right edge", {area.Right - 40, area.Top + 300}, hcUpperLeft},
    };
    for (const Case& c : cases) {
        BalloonForm f(c.formAt);
        f.hints->SetCenterThreshold(0);
        f.Hover({10, 12});
        TRzCustomHintWindow* w = f.window();
        ASSERT_TRUE(w && w->Active()) << c.what;
        EXPECT_EQ(w->CornerInUse(), c.corner) << c.what;
        const TPoint spot = f.control->ClientToScreen({10, 12});
        const int width = std::max(f.appRect.Width() + 8, 55), height = f.appRect.Height() + 8 + 20;
        EXPECT_EQ(w->Width(), width) << c.what;
        EXPECT_EQ(w->Height(), height) << c.what;
        const TPoint expected = c.corner == hcUpperRight   ? TPoint{spot.X - 10, spot.Y - height}
                                : c.corner == hcLowerRight ? TPoint{spot.X - 10, spot.Y}
                                                           : TPoint{spot.X - width - 1, spot.Y - height};
        EXPECT_EQ(w->BoundsRect().TopLeft(), expected) << c.what;
        EXPECT_EQ(w->Corner, hcUpperRight) << "flips leave the preferred corner alone";
    }
}

TEST(RzBalloonHints, HintsAtTheScreensEdgesStayInsideTheWorkArea)
{
    const TRect area = WorkArea();
    struct Case {
        const char* what;
        TPoint formAt;
        TPoint mouse;
        bool balloon;
    } cases[] = {
        {"rectangle, mouse on the last rows", {area.Left + 300, area.Bottom - 50}, {10, 28}, false},
        {"rectangle, bottom right corner", {area.Right - 80, area.Bottom - 50}, {58, 28}, false},
        {"balloon, bottom right corner", {area.Right - 80, area.Bottom - 50}, {58, 28}, true},
        {"balloon, top left corner", {area.Left, area.Top}, {1, 1}, true},
    };
    for (const Case& c : cases) {
        BalloonForm f(c.formAt);
        f.hints->SetShowBalloon(c.balloon);
        f.hints->SetCenterThreshold(0);
        f.Hover(c.mouse);
        TRzCustomHintWindow* w = f.window();
        ASSERT_TRUE(w && w->Active()) << c.what;
        const TRect r = w->BoundsRect();
        EXPECT_TRUE(r.Left >= area.Left && r.Top >= area.Top && r.Right <= area.Right && r.Bottom <= area.Bottom)
            << c.what << ": " << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom;
        if (!c.balloon) {  // above the mouse: the application's rectangle, grown by its 2-pixel frame
            EXPECT_LE(r.Bottom, f.control->ClientToScreen(c.mouse).Y + 2) << c.what;
        }
    }
}

TEST(RzBalloonHints, ShortHintsSmallControlsPlainAndTaillessHints)
{
    const TPoint middle{WorkArea().Left + 300, WorkArea().Top + 300};
    {
        BalloonForm f(middle, {60, 30}, "ok");
        f.Hover({10, 12});
        EXPECT_EQ(f.window()->Width(), 55);
    }
    {
        // A small tool button's tail points at its centre wherever the mouse is on it.
        BalloonForm f(middle, {16, 16});
        f.hints->SetCenterThreshold(80);
        f.Hover({2, 3});
        const TPoint centre = f.control->ClientToScreen({8, 8});
        EXPECT_EQ(f.window()->BoundsRect().TopLeft(), (TPoint{centre.X - 10, centre.Y - f.window()->Height()}));
    }
    {
        BalloonForm f(middle);
        f.hints->SetShowBalloon(false);
        f.Hover({10, 12});
        TRzCustomHintWindow* w = f.window();
        EXPECT_EQ(w->BoundsRect(), Bounds(f.appRect.Left - 12, f.appRect.Top - 2, std::max(f.appRect.Width() + 4, 55),
                                          f.appRect.Height() + 4));
        EXPECT_EQ(w->ClientRect(), Rect(0, 0, w->Width() - 2, w->Height() - 2));
    }
    {
        BalloonForm f(middle);
        f.hints->SetCorner(hcNone);
        f.Hover({10, 12});
        // No tail: the application's rectangle stays where it was, inflated by 2.
        EXPECT_EQ(f.window()->BoundsRect(), Bounds(f.appRect.Left - 12, f.appRect.Top - 2,
                                                   std::max(f.appRect.Width() + 4, 55), f.appRect.Height() + 4));
    }
}

TEST(RzBalloonHints, TheBalloonIsARoundedBoxWithAnOpenTail)
{
    BalloonForm f({WorkArea().Left + 300, WorkArea().Top + 300});
    f.hints->SetCenterThreshold(0);
    f.hints->SetFrameColor(clRed);
    f.hints->SetColor(clYellow);
    f.Hover({10, 12});
    TRzCustomHintWindow* w = f.window();
    ASSERT_EQ(w->CornerInUse(), hcUpperRight);
    // Body above, tail below at the left: B = (0, 0, W, H - 20), tip T = (10, H - 2).
    const int W = w->Width(), H = w->Height(), bottom = H - 20;
    const TRegion region = w->BalloonRegion();
    EXPECT_FALSE(region.Contains({0, 0})) << "rounded corner cut";
    EXPECT_TRUE(region.Contains({4, 0}));
    EXPECT_TRUE(region.Contains({10, H - 2})) << "tail tip";
    EXPECT_FALSE(region.Contains({W - 5, H - 5})) << "beside the tail";

    const QImage shot = w->Handle()->grab().toImage();
    auto at = [&](int x, int y) { return shot.pixelColor(x, y); };
    EXPECT_EQ(at(W / 2, 0), QColor(Qt::red)) << "top edge";
    EXPECT_EQ(at(1, 2), QColor(Qt::red)) << "rounding pixel";
    EXPECT_EQ(at(10, H - 3), QColor(Qt::red)) << "tail's upright edge";
    EXPECT_EQ(at(15, bottom - 1), QColor(Qt::yellow)) << "the tail opens into the body";
    EXPECT_EQ(at(15, bottom - 2), QColor(Qt::yellow)) << "its base line painted over";
    EXPECT_EQ(at(W / 2, bottom - 1), QColor(Qt::red)) << "bottom edge beside the tail";
}

TEST(RzBalloonHints, MovingThreePixelsOverTheBalloonHidesIt)
{
    BalloonForm f({WorkArea().Left + 300, WorkArea().Top + 300});
    f.Hover({10, 12});
    TRzCustomHintWindow* w = f.window();
    ASSERT_TRUE(w->Active());
    const TPoint rested = w->ScreenToClient(f.control->ClientToScreen({10, 12}));
    MoveMouse(w, {rested.X + 1, rested.Y - 1});
    EXPECT_TRUE(w->Active());
    MoveMouse(w, {rested.X + 3, rested.Y - 1});
    EXPECT_FALSE(w->Active());
}

TEST(RzBalloonHints, FreeingTheComponentGivesTheApplicationItsHintsBack)
{
    const THintWindowClass plain = Application->HintWindowClass();
    int ownNotices = 0;
    Application->OnShowHint = [&](AnsiString&, bool&, THintInfo&) { ++ownNotices; };
    {
        BalloonForm f({WorkArea().Left + 300, WorkArea().Top + 300});
        EXPECT_NE(Application->HintWindowClass(), plain);
        f.Hover({10, 12});
        EXPECT_EQ(ownNotices, 0) << "the balloon window takes the notice";
        EXPECT_EQ(f.window()->BalloonHints(), f.hints);
        delete f.hints;
        f.hints = nullptr;
        EXPECT_EQ(Application->HintWindowClass(), plain);
        EXPECT_EQ(f.window(), nullptr);
        // Hints look as before and the notice reaches the application's own handler.
        MoveMouse(f.control, {20, 12});
        f.Hover({10, 12});
        ASSERT_TRUE(Application->HintWindow() && Application->HintWindow()->Active());
        EXPECT_EQ(ownNotices, 1);
    }
    Application->OnShowHint = nullptr;
}
