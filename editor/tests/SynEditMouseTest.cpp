// The model's side of the mouse: the wheel's accumulator, the scrolling while the mouse
// selects beyond the text, and gutter clicks with the mark under the click.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include <gtest/gtest.h>

namespace {

// 100 lines in a window of 40 columns by 10 rows, cells of 8 by 16 pixels.
struct MouseFixture : public TObject {
    TRecordingHost host;
    TSynEdit editor;
    int scrolls = 0;
    MouseFixture()
    {
        for (int i = 1; i <= 100; ++i)
            editor.Lines().Add("line " + std::to_string(i) + " " + std::string(60, 'x'));
        editor.SetHost(&host);
        editor.SetCharCell(8, 16);
        editor.SetClientSize(editor.GutterWidth() + 2 + 8 * 40, 16 * 10);
        editor.OnScroll = TScrollEvent(this, &MouseFixture::Scrolled);
    }
    void Scrolled(TObject*, TScrollBarKind kind)
    {
        EXPECT_EQ(kind, sbVertical);
        ++scrolls;
    }
    int TextRight() const { return editor.GutterWidth() + 40 * 8; }
};

}  // namespace

TEST(SynEditMouse, WheelDeltasAddUpToWholeNotches)
{
    struct Case {
        std::vector<int> deltas;
        bool ctrl;
        bool halfPage;
        int topLine;  // from 50
        int rest;
    };
    const Case cases[] = {
        {{-120}, false, false, 53, 0},          // one notch down: three lines
        {{120}, false, false, 47, 0},
        {{-30, -30, -30}, false, false, 50, -90},  // a touchpad's fractions wait
        {{-30, -30, -30, -30}, false, false, 53, 0},
        {{-100, 150}, false, false, 50, 50},    // what is left keeps its sign
        {{-250}, false, false, 56, -10},
        {{-120}, true, false, 60, 0},           // Ctrl: a window
        {{-120}, true, true, 55, 0},            // half a window
    };
    for (const Case& c : cases) {
        MouseFixture f;
        f.editor.SetOptions(c.halfPage ? f.editor.Options() + eoHalfPageScroll : f.editor.Options());
        f.editor.SetTopLine(50);
        for (int delta : c.deltas)
            EXPECT_TRUE(f.editor.DoMouseWheel(delta, c.ctrl));
        EXPECT_EQ(f.editor.TopLine(), c.topLine) << c.deltas.size() << " deltas from " << c.deltas[0];
        EXPECT_EQ(f.editor.MouseWheelAccumulator(), c.rest);
        EXPECT_EQ(f.scrolls, static_cast<int>(c.deltas.size())) << "every wheel message reports a scroll";
    }
}

// Beyond the text rectangle the timer runs; each cell further out scrolls one more.
TEST(SynEditMouse, ComputeScrollMeasuresHowFarTheMouseIsOutsideTheText)
{
    MouseFixture f;
    const int left = f.editor.GutterWidth(), right = f.TextRight(), bottom = 160;
    struct Case {
        int x, y, dx, dy;
    };
    const Case cases[] = {
        {left + 10, 50, 0, 0},        {left, 0, 0, 0},          {right - 1, bottom - 1, 0, 0},
        {right, 50, 1, 0},            {right + 8, 50, 2, 0},    {left - 1, 50, -1, 0},
        {left - 9, 50, -2, 0},        {left + 10, bottom, 0, 1}, {left + 10, bottom + 16, 0, 2},
        {left + 10, -1, 0, -1},       {left + 10, -17, 0, -2},  {right + 1, -1, 1, -1},
    };
    for (const Case& c : cases) {
        f.editor.ComputeScroll(c.x, c.y, true);
        EXPECT_EQ(f.editor.ScrollDeltaX(), c.dx) << c.x << "," << c.y;
        EXPECT_EQ(f.editor.ScrollDeltaY(), c.dy) << c.x << "," << c.y;
        EXPECT_EQ(f.host.TimerInterval, c.dx || c.dy ? TSynEdit::ScrollTimerInterval : 0);
    }
    f.editor.ComputeScroll(right + 50, bottom + 50, false);
    EXPECT_EQ(f.host.TimerInterval, 0) << "without a capture or a drag the timer stops";
}

TEST(SynEditMouse, TimerTicksScrollAndCarryTheCaretAndTheSelectionAlong)
{
    MouseFixture f;
    TSynEdit& e = f.editor;
    e.SetCaretXY({3, 5});
    e.SetBlockBegin({3, 5});
    const TPoint below{e.GutterWidth() + 2 + 8 * 4, 160 + 4};
    e.ComputeScroll(below.X, below.Y, true);
    ASSERT_EQ(e.ScrollDeltaY(), 1);
    e.ScrollTimerTick(below, false, true);
    EXPECT_EQ(e.TopLine(), 2);
    EXPECT_EQ(e.CaretY(), 11) << "the caret goes to the last row shown";
    EXPECT_EQ(e.BlockBegin(), (TBufferCoord{3, 5}));
    EXPECT_EQ(e.BlockEnd(), e.CaretXY());
    e.ScrollTimerTick(below, true, true);
    EXPECT_EQ(e.TopLine(), 12) << "Shift scrolls a page a tick";
    EXPECT_EQ(e.CaretY(), 21);

    // Dragging text (no selecting): the caret moves, the selection stays.
    const TBufferCoord selEnd = e.BlockEnd();
    const TPoint above{e.GutterWidth() + 2 + 8 * 4, -20};
    e.ComputeScroll(above.X, above.Y, true);
    ASSERT_EQ(e.ScrollDeltaY(), -2);
    e.ScrollTimerTick(above, false, false);
    EXPECT_EQ(e.TopLine(), 10);
    EXPECT_EQ(e.CaretY(), 10);
    EXPECT_EQ(e.BlockEnd(), selEnd);

    // Right, past the window's columns.
    const TPoint right{f.TextRight() + 3, 40};
    e.ComputeScroll(right.X, right.Y, true);
    e.ScrollTimerTick(right, false, true);
    EXPECT_GT(e.LeftChar(), 1);
    EXPECT_EQ(e.CaretX(), e.LeftChar() + e.CharsInWindow() - 1) << "the caret at the last column shown";
}

TEST(SynEditMouse, GutterClickReportsTheLineAndTheMarkUnderTheClick)
{
    MouseFixture f;
    TSynEdit& e = f.editor;
    e.SetBookMark(3, 1, 4);
    e.SetBookMark(7, 1, 4);
    struct Click {
        int line;
        TSynEditMark* mark;
    };
    std::vector<Click> clicks;
    struct Sink : TObject {
        std::vector<Click>* out;
        void Clicked(TObject*, TMouseButton, int, int, int line, TSynEditMark* mark) { out->push_back({line, mark}); }
    } sink;
    sink.out = &clicks;
    e.DoOnGutterClick(mbLeft, 2, 16 * 3 + 4);  // no handler: nothing happens
    e.OnGutterClick = TGutterClickEvent(&sink, &Sink::Clicked);
    const int xoffset = e.BookMarkOptions().Xoffset();
    TSynEditMarkList::TSynEditMarks marks{};
    e.Marks().MarksForLine(4, marks);
    ASSERT_NE(marks[1], nullptr);
    e.DoOnGutterClick(mbLeft, 1, 16 * 3 + 4);
    e.DoOnGutterClick(mbLeft, xoffset + 1, 16 * 3 + 4);
    e.DoOnGutterClick(mbLeft, 2 * xoffset + 1, 16 * 3 + 4);
    e.DoOnGutterClick(mbLeft, 1, 16 * 0 + 4);
    e.SetOptions(e.Options() + eoScrollPastEof);
    e.SetTopLine(95);
    e.DoOnGutterClick(mbLeft, 1, 16 * 8 + 4);  // row 103: past the last line
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[0].line, 4);
    EXPECT_EQ(clicks[0].mark, marks[0]);
    EXPECT_EQ(clicks[1].mark, marks[1]);
    EXPECT_EQ(clicks[2].mark, nullptr);
    EXPECT_EQ(clicks[3].line, 1);
    EXPECT_EQ(clicks[3].mark, nullptr);
}
