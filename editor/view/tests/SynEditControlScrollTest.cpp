// The editor's scroll bars through real Qt events and actions: every move of a bar reaches
// the editor as WM_HSCROLL or WM_VSCROLL and follows the editor's rules, the thumb shows the
// scroll hint while it is held, and the thumb of a long text reaches its last line.
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/Messages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// LineCount numbered lines ("line 100 " and 50 x at most 59 columns), or lines of one "x" in a
// huge text, in an editor of 300 by Height pixels; the scroll requests it receives are recorded.
struct ScrollFixture : public TObject {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    std::vector<TMessage> messages;
    int scrolls = 0;
    explicit ScrollFixture(int lineCount = 100, int height = 200) : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, height + 40);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, height);
        AnsiString text;
        for (int i = 1; i <= lineCount; ++i)
            text += (lineCount > 1000 ? "x" : "line " + std::to_string(i) + " " + std::string(50, 'x')) + "\r\n";
        e.SetText(text);
        e.SetOptions(e.Options() - eoScrollPastEol);
        e.OnScroll = TScrollEvent(this, &ScrollFixture::Scrolled);
        TWndMethod original = edit->WindowProc;
        edit->WindowProc = [this, original](TMessage& m) {
            if (m.Msg == WM_HSCROLL || m.Msg == WM_VSCROLL)
                messages.push_back(m);
            original(m);
        };
        form.Show();
        QApplication::processEvents();
    }
    ~ScrollFixture() override { form.Hide(); }
    void Scrolled(TObject*, TScrollBarKind) { ++scrolls; }
    QScrollBar* Bar(Qt::Orientation orientation)
    {
        for (QScrollBar* bar : edit->Handle()->findChildren<QScrollBar*>())
            if (bar->orientation() == orientation)
                return bar;
        return nullptr;
    }
    // The codes of the vertical requests received, and forgets them.
    std::vector<int> Codes()
    {
        std::vector<int> codes;
        for (const TMessage& m : messages)
            codes.push_back(static_cast<int>(m.WParam & 0xFFFF));
        messages.clear();
        return codes;
    }
};

intptr_t Request(TScrollCode code, int position = 0) { return MakeLParam(code, position); }

QRect Part(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent m(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &m);
}

void Click(QWidget* w, QPoint at)
{
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

}  // namespace

// Requests through Perform, with their result 0, move the view and the Qt bar with it.
TEST(SynEditControlScroll, PerformedRequestsMoveTheViewAndTheBars)
{
    ScrollFixture f;
    TSynEdit& e = f.e;
    QScrollBar* vertical = f.Bar(Qt::Vertical);
    QScrollBar* horizontal = f.Bar(Qt::Horizontal);
    ASSERT_TRUE(vertical && horizontal);
    const int rows = e.LinesInWindow(), last = 100 - rows + 1;
    struct Case {
        unsigned msg;
        intptr_t wParam;
        int topLine;
        int leftChar;
    };
    const Case cases[] = {
        {WM_VSCROLL, Request(SB_LINEDOWN), 2, 1},
        {WM_VSCROLL, Request(SB_PAGEDOWN), 2 + rows, 1},
        {WM_VSCROLL, Request(SB_THUMBTRACK, 40), 40, 1},
        {WM_VSCROLL, Request(SB_BOTTOM), last, 1},
        {WM_VSCROLL, Request(SB_PAGEUP), last - rows, 1},
        {WM_VSCROLL, Request(SB_TOP), 1, 1},
        {WM_HSCROLL, Request(SB_LINERIGHT), 1, 2},
        {WM_HSCROLL, Request(SB_THUMBPOSITION, 9), 1, 9},
        {WM_HSCROLL, Request(SB_RIGHT), 1, 59 - e.CharsInWindow() + 1},
        {WM_HSCROLL, Request(SB_LEFT), 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.edit->Perform(c.msg, c.wParam, 0), 0);
        EXPECT_EQ(e.TopLine(), c.topLine) << "code " << (c.wParam & 0xFFFF);
        EXPECT_EQ(e.LeftChar(), c.leftChar) << "code " << (c.wParam & 0xFFFF);
        EXPECT_EQ(vertical->value(), e.TopLine());
        EXPECT_EQ(horizontal->value(), e.LeftChar());
        EXPECT_EQ(f.edit->GetScrollInfo(sbVertical).Pos, e.TopLine());
    }
    EXPECT_EQ(f.scrolls, 10);
    EXPECT_TRUE(e.IsScrolling()) << "until the end of the scroll";
    f.edit->Perform(WM_HSCROLL, Request(SB_ENDSCROLL), 0);
    EXPECT_FALSE(e.IsScrolling());
}

// What the bars do reaches the editor as requests: Qt's own page step (a window) gives way to
// eoScrollByOneLess, a click on an arrow is a line and its release ends the scroll, and the
// wheel over a bar is the editor's wheel.
TEST(SynEditControlScroll, BarActionsAreRequestsUnderTheEditorsRules)
{
    ScrollFixture f;
    TSynEdit& e = f.e;
    e.SetOptions(e.Options() + eoScrollByOneLess);
    QScrollBar* vertical = f.Bar(Qt::Vertical);
    const int rows = e.LinesInWindow();
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(e.TopLine(), rows);
    EXPECT_EQ(vertical->value(), rows);
    EXPECT_EQ(f.Codes(), std::vector<int>{SB_PAGEDOWN});
    vertical->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(e.TopLine(), 100 - rows + 1);
    vertical->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(e.TopLine(), 1);
    EXPECT_EQ(f.Codes(), (std::vector<int>{SB_BOTTOM, SB_TOP}));

    Click(vertical, Part(vertical, QStyle::SC_ScrollBarAddLine).center());
    EXPECT_EQ(e.TopLine(), 2);
    EXPECT_EQ(f.Codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
    Click(vertical, Part(vertical, QStyle::SC_ScrollBarAddPage).center());
    EXPECT_EQ(e.TopLine(), 2 + rows - 1);
    EXPECT_EQ(f.Codes(), (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));

    QScrollBar* horizontal = f.Bar(Qt::Horizontal);
    horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(e.LeftChar(), 2);
    EXPECT_EQ(f.Codes(), std::vector<int>{SB_LINERIGHT});

    const int top = e.TopLine();
    const QPoint at = Part(vertical, QStyle::SC_ScrollBarAddPage).center();
    QWheelEvent wheel(QPointF(at), vertical->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vertical, &wheel);
    EXPECT_EQ(e.TopLine(), top + 3);
    EXPECT_TRUE(f.Codes().empty());
    EXPECT_FALSE(e.IsScrolling());
}

// Holding the thumb: thumb-track requests while it moves, the hint beside the bar naming the
// top line, then the thumb position and the end of the scroll, which hides the hint.
TEST(SynEditControlScroll, DraggingTheThumbShowsTheTopLineInAHint)
{
    ScrollFixture f;
    TSynEdit& e = f.e;
    e.SetScrollHintColor(clYellow);
    QScrollBar* vertical = f.Bar(Qt::Vertical);
    const QPoint grip = Part(vertical, QStyle::SC_ScrollBarSlider).center();
    SendMouse(vertical, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    SendMouse(vertical, QEvent::MouseMove, grip + QPoint(0, 40), Qt::LeftButton);
    EXPECT_TRUE(e.IsScrolling());
    EXPECT_GT(e.TopLine(), 1);
    THintWindow* hint = TSynEditControl::ScrollHintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->Active());
    EXPECT_EQ(hint->Text(), "Top Line: " + std::to_string(e.TopLine()));
    EXPECT_EQ(hint->Color(), clYellow);
    const TPoint origin = f.edit->ClientToScreen({0, 0});
    EXPECT_EQ(hint->Left(), origin.X + e.ClientWidth() - hint->Width() - 4);
    EXPECT_EQ(hint->Top(), origin.Y + 10);
    EXPECT_LE(hint->Width(), TSynEditControl::kScrollHintMaxWidth);

    SendMouse(vertical, QEvent::MouseMove, grip + QPoint(0, 60), Qt::LeftButton);
    const int top = e.TopLine();
    EXPECT_EQ(hint->Text(), "Top Line: " + std::to_string(top));
    SendMouse(vertical, QEvent::MouseButtonRelease, grip + QPoint(0, 60), Qt::NoButton);
    EXPECT_EQ(e.TopLine(), top);
    EXPECT_FALSE(e.IsScrolling());
    EXPECT_FALSE(hint->Active());
    const std::vector<int> codes = f.Codes();
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(codes.front(), SB_THUMBTRACK);
    EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()), (std::vector<int>{SB_THUMBPOSITION, SB_ENDSCROLL}));

    // Following the thumb, the hint goes down with it.
    e.SetOptions(e.Options() + eoScrollHintFollows);
    f.edit->Perform(WM_VSCROLL, Request(SB_THUMBTRACK, 10), 0);
    const int high = hint->Top();
    f.edit->Perform(WM_VSCROLL, Request(SB_THUMBTRACK, 80), 0);
    EXPECT_GT(hint->Top(), high + 50);
    f.edit->Perform(WM_VSCROLL, Request(SB_ENDSCROLL), 0);
    EXPECT_FALSE(hint->Active());
    EXPECT_EQ(TSynEditControl::ScrollHintWindow(), hint) << "one hint window for every editor";
}

// 500,000 lines in a window of a few rows: the bar is scaled to 0 .. 32767 and its page rounds
// to nothing, yet its positions stay within the 15 bits a request carries, and dragging the
// thumb to the bottom shows the last line.
TEST(SynEditControlScroll, TheThumbOfAHugeTextReachesItsLastLine)
{
    constexpr int n = 500000;
    ScrollFixture f(n, 120);
    TSynEdit& e = f.e;
    ASSERT_LT(32767.0 * e.LinesInWindow() / n, 0.5);
    QScrollBar* vertical = f.Bar(Qt::Vertical);
    EXPECT_EQ(vertical->minimum(), 0);
    EXPECT_LE(vertical->maximum(), 32767);
    const TSynEditControl::TScrollInfo info = f.edit->GetScrollInfo(sbVertical);
    EXPECT_EQ(info.Max, 32767);
    EXPECT_EQ(info.Page, 0);

    f.edit->Perform(WM_VSCROLL, Request(SB_THUMBTRACK, vertical->maximum()), 0);
    EXPECT_EQ(e.TopLine() + e.LinesInWindow() - 1, n);
    f.edit->Perform(WM_VSCROLL, Request(SB_TOP), 0);
    f.edit->Perform(WM_VSCROLL, Request(SB_ENDSCROLL), 0);

    const QPoint grip = Part(vertical, QStyle::SC_ScrollBarSlider).center();
    SendMouse(vertical, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    SendMouse(vertical, QEvent::MouseMove, grip + QPoint(0, 500), Qt::LeftButton);
    SendMouse(vertical, QEvent::MouseButtonRelease, grip + QPoint(0, 500), Qt::NoButton);
    EXPECT_EQ(e.TopLine() + e.LinesInWindow() - 1, n);
    EXPECT_EQ(vertical->value(), vertical->maximum());
}
