// The application's hints through real mouse moves: the pauses on a driven clock, what the
// control (CM_HINTSHOW) and OnShowHint make of a hint, the swappable window class, and the
// plain window's border in pixels.
#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"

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

// A control that has its say in CM_HINTSHOW: the hint text and colour it gives the window.
class TSayingControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    AnsiString Say;
    bool Refuse = false;
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == CM_HINTSHOW) {
            auto* info = reinterpret_cast<THintInfo*>(m.LParam);
            if (!Say.empty())
                info->HintStr = Say;
            info->HintColor = clYellow;
            m.Result = Refuse;
            return;
        }
        TCustomControl::Dispatch(m);
    }
};

class TMarkedHintWindow : public THintWindow {
public:
    using THintWindow::THintWindow;
};

struct HintedForm {
    TManualTimers timers;
    TForm form{nullptr};
    TSayingControl* first = Add("first|long first", 10);
    TSayingControl* second = Add("second", 70);
    TSayingControl* silent = Add("", 130);

    explicit HintedForm(TPoint at = {100, 100})
    {
        form.SetBounds(at.X, at.Y, 300, 70);
        form.Show();
    }
    ~HintedForm() { Application->CancelHint(); }
    TSayingControl* Add(const AnsiString& hint, int left)
    {
        auto* c = new TSayingControl(&form);
        c->SetParent(&form);
        c->SetBounds(left, 10, 50, 50);
        c->SetHint(hint);
        c->SetShowHint(true);
        return c;
    }
    bool Showing() const { return Application->HintWindow() && Application->HintWindow()->Active(); }
    AnsiString Shown() const { return Showing() ? Application->HintWindow()->Text() : AnsiString("(none)"); }
};

}  // namespace

TEST(Hints, PausesOnTheDrivenClockShowMoveAndHideTheHint)
{
    HintedForm f;
    MoveMouse(f.first, {5, 5});
    f.timers.Advance(Application->HintPause - 1);
    EXPECT_FALSE(f.Showing());
    f.timers.Advance(1);
    EXPECT_EQ(f.Shown(), "first");  // the short hint only
    // Below the mouse, clear of the cursor.
    const TPoint at = f.first->ClientToScreen({5, 5});
    EXPECT_EQ(Application->HintWindow()->Left(), at.X);
    EXPECT_EQ(Application->HintWindow()->Top(), at.Y + 20);

    // On to the next control while hints show: it follows after the short pause.
    MoveMouse(f.second, {5, 5});
    EXPECT_FALSE(f.Showing());
    f.timers.Advance(Application->HintShortPause);
    EXPECT_EQ(f.Shown(), "second");
    f.timers.Advance(Application->HintHidePause);
    EXPECT_FALSE(f.Showing());
    // It stays away while the mouse stays on that control.
    MoveMouse(f.second, {6, 6});
    f.timers.Advance(Application->HintPause);
    EXPECT_FALSE(f.Showing());

    // A control without a hint cancels; coming back waits the whole pause again.
    MoveMouse(f.silent, {5, 5});
    MoveMouse(f.first, {5, 5});
    f.timers.Advance(Application->HintShortPause);
    EXPECT_FALSE(f.Showing());
    f.timers.Advance(Application->HintPause);
    EXPECT_EQ(f.Shown(), "first");
    // A click puts the hint away.
    QWidget* w = f.first->Handle();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    EXPECT_FALSE(f.Showing());
    EXPECT_EQ(f.timers.ActiveTimers(), 0);
}

TEST(Hints, TheControlAndOnShowHintShapeOrRefuseTheHint)
{
    HintedForm f;
    f.first->Say = "said by the control";
    THintInfo seen;
    bool canShow = true;
    Application->OnShowHint = [&](AnsiString& hint, bool& show, THintInfo& info) {
        seen = info;
        hint += "!";
        show = canShow;
    };
    MoveMouse(f.first, {7, 8});
    f.timers.Advance(Application->HintPause);
    EXPECT_EQ(f.Shown(), "said by the control!");
    EXPECT_EQ(seen.HintControl, f.first);
    EXPECT_EQ(seen.CursorPos, (TPoint{7, 8}));
    EXPECT_EQ(Application->HintWindow()->Color(), clYellow);

    canShow = false;
    MoveMouse(f.second, {5, 5});
    f.timers.Advance(Application->HintShortPause);
    EXPECT_FALSE(f.Showing());

    canShow = true;
    f.first->Refuse = true;
    MoveMouse(f.first, {5, 5});
    f.timers.Advance(Application->HintPause);
    EXPECT_FALSE(f.Showing());
    Application->OnShowHint = nullptr;
}

TEST(Hints, TurningHintsOffAndOnMakesAWindowOfTheNewClass)
{
    HintedForm f;
    const THintWindowClass previous = Application->HintWindowClass();
    Application->SetShowHint(false);
    EXPECT_EQ(Application->HintWindow(), nullptr);
    MoveMouse(f.first, {5, 5});
    f.timers.Advance(Application->HintPause);
    EXPECT_EQ(Application->HintWindow(), nullptr);

    Application->SetHintWindowClass(&HintWindowClassOf<TMarkedHintWindow>);
    Application->SetShowHint(true);
    EXPECT_NE(dynamic_cast<TMarkedHintWindow*>(Application->HintWindow()), nullptr);

    Application->SetShowHint(false);
    Application->SetHintWindowClass(previous);
    Application->SetShowHint(true);
    EXPECT_EQ(dynamic_cast<TMarkedHintWindow*>(Application->HintWindow()), nullptr);
}

TEST(Hints, ThePlainWindowHasAOnePixelBorderAroundTheHintColour)
{
    HintedForm f;
    MoveMouse(f.first, {5, 5});
    f.timers.Advance(Application->HintPause);
    ASSERT_TRUE(f.Showing());
    THintWindow* window = Application->HintWindow();
    EXPECT_EQ(window->ClientRect(), Rect(0, 0, window->Width() - 2, window->Height() - 2));
    const QImage shot = window->Handle()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(window->Width() - 1, window->Height() / 2), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::yellow));  // the control chose clYellow
}

TEST(Hints, AHintThatWouldPassTheWorkAreaGoesAboveTheMouseAndInside)
{
    const TRect area = Screen->WorkAreaRect();
    struct Case {
        const char* what;
        TPoint formAt;
        bool second;
    } cases[] = {
        {"last rows", {area.Left + 100, area.Bottom - 70}, false},
        {"bottom right corner", {area.Right - 200, area.Bottom - 70}, true},
    };
    for (const Case& c : cases) {
        HintedForm f(c.formAt);
        f.second->SetHint("a hint long enough to reach past the right edge of the screen");
        TSayingControl* control = c.second ? f.second : f.first;
        MoveMouse(control, {5, 45});
        f.timers.Advance(Application->HintPause);
        ASSERT_TRUE(f.Showing()) << c.what;
        const TRect r = Application->HintWindow()->BoundsRect();
        EXPECT_TRUE(r.Left >= area.Left && r.Top >= area.Top && r.Right <= area.Right && r.Bottom <= area.Bottom)
            << c.what << ": " << r.Left << "," << r.Top << "-" << r.Right << "," << r.Bottom;
        EXPECT_LE(r.Bottom, control->ClientToScreen({5, 45}).Y) << c.what;
    }
}
