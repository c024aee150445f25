// The mouse over the editor's window through real Qt events: gutter clicks, the cursor
// shapes, Alt column selection and its painting, scrolling while selecting beyond the window,
// the wheel's partial notches, and the window messages answered through Perform. Qt Test's
// events are used where a modifier must be seen by the whole application (Alt, Ctrl).
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"
#include "platform/graphics/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// 60 numbered lines in a 300x200 editor, white text on a white page with a grey gutter.
struct MouseFixture : public TObject {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    std::vector<std::pair<int, TSynEditMark*>> gutterClicks;
    MouseFixture() : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, 240);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, 200);
        edit->SetColor(clWhite);
        edit->Font()->SetColor(clBlack);
        e.Gutter().SetColor(clBtnFace);
        for (int i = 1; i <= 60; ++i)
            e.Lines().Add("line " + std::to_string(i) + " of the text");
        e.OnGutterClick = TGutterClickEvent(this, &MouseFixture::GutterClicked);
        form.Show();
        edit->SetFocus();
        QApplication::processEvents();
    }
    ~MouseFixture() override { form.Hide(); }
    QWidget* W() { return edit->Handle(); }
    // A point a little inside a 1-based cell of the window.
    QPoint At(int column, int row)
    {
        const TPoint p = e.RowColumnToPixels({column, row});
        return {p.X + 2, p.Y + 3};
    }
    Qt::CursorShape Shape() { return W()->cursor().shape(); }
    void GutterClicked(TObject* sender, TMouseButton, int, int, int line, TSynEditMark* mark)
    {
        EXPECT_EQ(sender, &e);
        gutterClicks.push_back({line, mark});
    }
};

void Move(QWidget* w, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent m(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &m);
}

void Wheel(QWidget* w, int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWheelEvent wheel(QPointF(100, 50), w->mapToGlobal(QPointF(100, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

}  // namespace

TEST(SynEditControlMouse, AClickInTheGutterReportsItsLineAndMarkOnceOnRelease)
{
    MouseFixture f;
    f.e.SetBookMark(2, 1, 3);
    f.e.SetCaretAndSelection({5, 1}, {1, 1}, {5, 1});
    const QPoint mark(2, f.At(1, 3).y());
    QTest::mousePress(f.W(), Qt::LeftButton, Qt::NoModifier, mark);
    EXPECT_TRUE(f.gutterClicks.empty()) << "a left press waits for its release";
    QTest::mouseRelease(f.W(), Qt::LeftButton, Qt::NoModifier, mark);
    ASSERT_EQ(f.gutterClicks.size(), 1u);
    EXPECT_EQ(f.gutterClicks[0].first, 3);
    EXPECT_EQ(f.gutterClicks[0].second, f.e.Marks().Items(0));
    EXPECT_FALSE(f.e.SelAvail()) << "a press left of the text collapses the selection";

    // Released over the text, the press is no gutter click; the right button reports at once.
    QTest::mousePress(f.W(), Qt::LeftButton, Qt::NoModifier, QPoint(2, f.At(1, 5).y()));
    QTest::mouseRelease(f.W(), Qt::LeftButton, Qt::NoModifier, f.At(3, 5));
    EXPECT_EQ(f.gutterClicks.size(), 1u);
    QTest::mousePress(f.W(), Qt::RightButton, Qt::NoModifier, QPoint(2, f.At(1, 6).y()));
    ASSERT_EQ(f.gutterClicks.size(), 2u);
    EXPECT_EQ(f.gutterClicks[1], (std::pair<int, TSynEditMark*>{6, nullptr}));
    QTest::mouseRelease(f.W(), Qt::RightButton, Qt::NoModifier, QPoint(2, f.At(1, 6).y()));
    EXPECT_EQ(f.gutterClicks.size(), 2u);
}

TEST(SynEditControlMouse, TheCursorShowsWhatAPressWouldDo)
{
    MouseFixture f;
    TSynEdit& e = f.e;
    e.SetCaretAndSelection({9, 2}, {1, 2}, {9, 2});
    Move(f.W(), f.At(3, 1));
    EXPECT_EQ(f.Shape(), Qt::IBeamCursor);
    Move(f.W(), QPoint(1, 5));
    EXPECT_EQ(f.Shape(), Qt::ArrowCursor) << "the gutter's own cursor";
    e.Gutter().SetCursor(crHandPoint);
    Move(f.W(), QPoint(2, 5));
    EXPECT_EQ(f.Shape(), Qt::PointingHandCursor);
    Move(f.W(), f.At(3, 2));
    EXPECT_EQ(f.Shape(), Qt::ArrowCursor) << "a selection that can be dragged";
    e.SetOptions(e.Options() - eoDragDropEditing);
    Move(f.W(), f.At(3, 2));
    EXPECT_EQ(f.Shape(), Qt::IBeamCursor);
    EXPECT_EQ(f.edit->Cursor(), crIBeam) << "the control's Cursor stays what it was";

    struct Sink : TObject {
        TBufferCoord seen;
        void Cursor(TObject*, const TBufferCoord& at, TCursor& cursor)
        {
            seen = at;
            cursor = crCross;
        }
    } sink;
    e.OnMouseCursor = TMouseCursorEvent(&sink, &Sink::Cursor);
    Move(f.W(), f.At(4, 7));
    EXPECT_EQ(f.Shape(), Qt::CrossCursor);
    EXPECT_EQ(sink.seen, (TBufferCoord{4, 7}));
    e.OnMouseCursor = nullptr;
    EXPECT_EQ(f.edit->Perform(WM_SETCURSOR, 0, HTCLIENT), 1);
}

// A press on the selection, moved past the threshold, drags it: the cursor says move, or copy
// with Ctrl; a drag that ends nowhere stops the scroll timer and gives the cursor back.
TEST(SynEditControlMouse, DraggingTheSelectionShowsMoveOrCopyAndACancelStopsScrolling)
{
    TManualTimers timers;
    MouseFixture f;
    TSynEdit& e = f.e;
    e.SetCaretAndSelection({5, 1}, {1, 1}, {5, 1});
    const QPoint press = f.At(2, 1);
    QTest::mousePress(f.W(), Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(f.edit->MouseDownX(), press.x());
    EXPECT_EQ(f.edit->MouseDownY(), press.y());
    Move(f.W(), press + QPoint(TSynEditControl::kDragThreshold - 1, 0), Qt::LeftButton);
    EXPECT_FALSE(f.edit->Dragging()) << "below the threshold";
    Move(f.W(), press + QPoint(0, TSynEditControl::kDragThreshold), Qt::LeftButton);
    ASSERT_TRUE(f.edit->Dragging());
    EXPECT_EQ(e.SelText(), "line");

    TControl* target = f.edit;
    bool accept = false;
    const QPoint over = f.At(8, 3);
    target->DragOver(f.edit, over.x(), over.y(), dsDragMove, accept);
    EXPECT_TRUE(accept);
    EXPECT_EQ(f.Shape(), Qt::DragMoveCursor);
    EXPECT_EQ(e.CaretXY(), (TBufferCoord{8, 3})) << "the caret shows the drop point";
    QTest::keyPress(f.W(), Qt::Key_Control, Qt::ControlModifier);
    target->DragOver(f.edit, over.x(), over.y(), dsDragMove, accept);
    EXPECT_EQ(f.Shape(), Qt::DragCopyCursor);
    QTest::keyRelease(f.W(), Qt::Key_Control, Qt::NoModifier);

    // Below the window the view scrolls; the caret stays within the window.
    target->DragOver(f.edit, over.x(), f.W()->height() + 20, dsDragMove, accept);
    EXPECT_LE(e.CaretY(), e.TopLine() + e.LinesInWindow() - 1);
    EXPECT_GT(e.ScrollDeltaY(), 0);
    timers.Advance(TSynEdit::ScrollTimerInterval);
    EXPECT_GT(e.TopLine(), 1);
    EXPECT_EQ(e.SelText(), "line") << "dragging moves the caret, not the selection";
    f.edit->EndDrag(false);
    EXPECT_FALSE(f.edit->Dragging());
    const int top = e.TopLine();
    timers.Advance(5 * TSynEdit::ScrollTimerInterval);
    EXPECT_EQ(e.TopLine(), top) << "the canceled drag stopped the timer";
    EXPECT_NE(f.Shape(), Qt::DragMoveCursor);
}

// Alt+drag with eoAltSetsColumnMode selects a block of columns, painted as such: the
// selection colour fills columns 3 to 6 on lines 2 to 4 and nothing left or right of them.
TEST(SynEditControlMouse, AltDragSelectsAColumnBlockAndPaintsIt)
{
    MouseFixture f;
    TSynEdit& e = f.e;
    e.SetOptions(e.Options() + eoAltSetsColumnMode);
    QTest::mousePress(f.W(), Qt::LeftButton, Qt::AltModifier, f.At(3, 2));
    EXPECT_EQ(e.SelectionMode(), smColumn);
    Move(f.W(), f.At(7, 4) - QPoint(2, 0), Qt::LeftButton);
    QTest::mouseRelease(f.W(), Qt::LeftButton, Qt::AltModifier, f.At(7, 4) - QPoint(2, 0));
    EXPECT_EQ(e.ActiveSelectionMode(), smColumn);
    EXPECT_EQ(e.SelText(), "ne 2\r\nne 3\r\nne 4");

    // Mid-cell pixels of spaces (column 5 in every row, column 7 right of the block) and of
    // the letter left of it, so that no glyph hides the background.
    const QImage shot = f.W()->grab().toImage();
    const QColor selected = ToQColor(ColorToRGB(e.SelectedColor().Background()));
    auto px = [&](int column, int row) {
        const TPoint p = e.RowColumnToPixels({column, row});
        return QColor(shot.pixel(p.X + e.CharWidth() / 2, p.Y + e.TextHeight() / 2));
    };
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(px(5, row), selected) << "row " << row;
        EXPECT_NE(px(2, row), selected) << "row " << row;
        EXPECT_NE(px(7, row), selected) << "row " << row;
    }
    EXPECT_NE(px(5, 1), selected);
    EXPECT_NE(px(5, 5), selected);

    // A plain click goes back to normal selection.
    QTest::mouseClick(f.W(), Qt::LeftButton, Qt::NoModifier, f.At(2, 6));
    EXPECT_EQ(e.SelectionMode(), smNormal);
}

// Selecting past the bottom of the window scrolls a line a tick with the selection growing;
// the release stops it.
TEST(SynEditControlMouse, SelectingBeyondTheWindowScrollsOnTheTimerUntilRelease)
{
    TManualTimers timers;
    MouseFixture f;
    TSynEdit& e = f.e;
    const int rows = e.LinesInWindow();
    QTest::mousePress(f.W(), Qt::LeftButton, Qt::NoModifier, f.At(3, 2));
    const QPoint below(f.At(3, 1).x(), rows * e.TextHeight() + 2);
    Move(f.W(), below, Qt::LeftButton);
    EXPECT_EQ(e.TopLine(), 1);
    EXPECT_EQ(e.ScrollDeltaY(), 1);
    timers.Advance(TSynEdit::ScrollTimerInterval);
    EXPECT_EQ(e.TopLine(), 2);
    timers.Advance(2 * TSynEdit::ScrollTimerInterval);
    EXPECT_EQ(e.TopLine(), 4);
    EXPECT_EQ(e.CaretY(), 4 + rows - 1);
    EXPECT_EQ(e.BlockBegin(), (TBufferCoord{3, 2}));
    EXPECT_EQ(e.BlockEnd(), e.CaretXY());

    QTest::mouseRelease(f.W(), Qt::LeftButton, Qt::NoModifier, below);
    timers.Advance(5 * TSynEdit::ScrollTimerInterval);
    EXPECT_EQ(e.TopLine(), 4);
    EXPECT_EQ(timers.ActiveTimers(), 0);
}

TEST(SynEditControlMouse, WheelFractionsFromATouchpadAddUpToNotches)
{
    MouseFixture f;
    TSynEdit& e = f.e;
    for (int i = 0; i < 3; ++i)
        Wheel(f.W(), -30);
    EXPECT_EQ(e.TopLine(), 1);
    Wheel(f.W(), -30);
    EXPECT_EQ(e.TopLine(), 4);
    Wheel(f.W(), 240);
    EXPECT_EQ(e.TopLine(), 1);
    Wheel(f.W(), -120, Qt::ControlModifier);
    EXPECT_EQ(e.TopLine(), 1 + e.LinesInWindow()) << "Ctrl scrolls a window";
}

TEST(SynEditControlMouse, TextAndEditMessagesThroughPerform)
{
    MouseFixture f;
    TSynEdit& e = f.e;
    TSynEditControl& c = *f.edit;
    const char* text = "select 1\r\nfrom dual";
    EXPECT_EQ(c.Perform(WM_SETTEXT, 0, reinterpret_cast<intptr_t>(text)), -1);
    EXPECT_EQ(e.Lines().Count(), 2);
    EXPECT_EQ(c.Perform(WM_GETTEXTLENGTH), static_cast<intptr_t>(e.Text().size()));

    struct Case {
        int size;
        std::string got;
    };
    for (const Case& k : {Case{64, e.Text()}, Case{7, "select"}, Case{1, ""}}) {
        char buffer[80];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(c.Perform(WM_GETTEXT, k.size, reinterpret_cast<intptr_t>(buffer)),
                  static_cast<intptr_t>(k.got.size()));
        EXPECT_EQ(std::string(buffer), k.got) << "size " << k.size;
        EXPECT_EQ(buffer[k.size], '#') << "nothing written past the buffer";
    }
    char untouched = '#';
    EXPECT_EQ(c.Perform(WM_GETTEXT, 0, reinterpret_cast<intptr_t>(&untouched)), 0);
    EXPECT_EQ(untouched, '#');

    e.SetCaretAndSelection({7, 1}, {1, 1}, {7, 1});
    EXPECT_EQ(c.Perform(WM_CUT), 1);
    EXPECT_EQ(e.Lines().Get(0), " 1");
    e.SetCaretXY({3, 1});
    EXPECT_EQ(c.Perform(WM_PASTE), 1);
    EXPECT_EQ(e.Lines().Get(0), " 1select");
    c.Perform(WM_UNDO);
    EXPECT_EQ(e.Lines().Get(0), " 1");
    e.SetCaretAndSelection({3, 1}, {1, 1}, {3, 1});
    e.SetReadOnly(true);
    c.Perform(WM_CLEAR);
    c.Perform(WM_CUT);
    EXPECT_EQ(e.Lines().Get(0), " 1") << "a read-only editor keeps its text";
    e.SetReadOnly(false);
    c.Perform(WM_CLEAR);
    EXPECT_EQ(e.Lines().Get(0), "");

    struct Dlg {
        bool tabs, returns;
        intptr_t code;
    };
    for (const Dlg& d : {Dlg{false, false, 0x81}, Dlg{true, false, 0x83}, Dlg{false, true, 0x85}}) {
        e.SetWantTabs(d.tabs);
        e.SetWantReturns(d.returns);
        EXPECT_EQ(c.Perform(WM_GETDLGCODE), d.code);
    }
}
