#include "controls/containers/RzSplit.h"
#include "controls/containers/RzSplitCursors.h"

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>

namespace {

// A shown form holding one splitter; mouse events reach the splitter's widget as Qt delivers them.
struct ShownSplitter {
    TForm form{nullptr};
    TRzSplitter* s;
    explicit ShownSplitter(TOrientation orientation = orHorizontal, int w = 400, int h = 300)
    {
        form.SetBounds(0, 0, w + 50, h + 50);
        s = new TRzSplitter(&form);
        s->SetParent(&form);
        s->SetOrientation(orientation);
        s->SetBounds(0, 0, w, h);
        form.Show();
    }
    void Send(QEvent::Type type, Qt::MouseButton button, int x, int y)
    {
        const QPointF local(x, y);
        const QPoint global = s->Handle()->mapToGlobal(local.toPoint());
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, local, QPointF(global), button, held, Qt::NoModifier);
        QApplication::sendEvent(s->Handle(), &e);
    }
    void Press(int x, int y) { Send(QEvent::MouseButtonPress, Qt::LeftButton, x, y); }
    void Drag(int x, int y) { Send(QEvent::MouseMove, Qt::LeftButton, x, y); }
    void Move(int x, int y) { Send(QEvent::MouseMove, Qt::NoButton, x, y); }
    void Release(int x, int y) { Send(QEvent::MouseButtonRelease, Qt::LeftButton, x, y); }
    void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    TPoint HotSpotCentre() const
    {
        const TRect h = s->HotSpotRect();
        return {h.Left + h.Width() / 2, h.Top + h.Height() / 2};
    }
};

}  // namespace

TEST(RzSplitter, PanesAndBarFollowThePositionInBothOrientations)
{
    struct Case {
        TOrientation orientation;
        int position;
        TRect upperLeft, bar, lowerRight;
    } cases[] = {
        {orHorizontal, 100, Rect(0, 0, 100, 300), Rect(100, 0, 104, 300), Rect(104, 0, 400, 300)},
        {orVertical, 120, Rect(0, 0, 400, 120), Rect(0, 120, 400, 124), Rect(0, 124, 400, 300)},
    };
    for (const Case& c : cases) {
        TRzSplitter s(nullptr);
        s.SetOrientation(c.orientation);
        s.SetBounds(0, 0, 400, 300);
        s.SetPosition(c.position);
        EXPECT_EQ(s.UpperLeftPane()->BoundsRect(), c.upperLeft);
        EXPECT_EQ(s.BarRect(), c.bar);
        EXPECT_EQ(s.LowerRightPane()->BoundsRect(), c.lowerRight);
    }
}

TEST(RzSplitter, PositionIsCutToTheMarginsAndARefusedChangeLeavesItAlone)
{
    TRzSplitter s(nullptr);
    s.SetBounds(0, 0, 400, 300);
    s.SetBorderOuter(fsLowered);  // BorderSize 4: two pixels each for the left and the top side
    s.SetMarginMin(30);
    s.SetMarginMax(50);
    s.SetPosition(5);
    EXPECT_EQ(s.Position(), 30);
    s.SetPosition(INT_MAX);
    EXPECT_EQ(s.BorderSize(), 4);
    EXPECT_EQ(s.Position(), 400 - 50 - 4 - 2 * 4);
    struct Refuser {
        void Changing(TObject*, int, bool& allow) { allow = false; }
    } refuser;
    s.OnChanging = TPositionChangingEvent(&refuser, &Refuser::Changing);
    s.SetPosition(100);
    EXPECT_EQ(s.Position(), 338);
}

TEST(RzSplitter, PercentPositionsAgainstTheSizeLessHalfTheBarAndSurvivesResizing)
{
    TRzSplitter s(nullptr);
    s.SetOrientation(orVertical);
    s.SetSplitterWidth(7);
    s.SetBounds(0, 0, 200, 304);
    s.SetPercent(60);
    EXPECT_TRUE(s.UsePercent());
    EXPECT_EQ(s.Position(), 181);  // round(0.6 * 301)
    s.SetBounds(0, 0, 200, 504);
    EXPECT_EQ(s.Position(), 301);  // round(0.6 * 501)
    EXPECT_EQ(s.Percent(), 60);
}

TEST(RzSplitter, APercentSplitterSqueezedAndRestoredComesBackAtItsShare)
{
    for (int squeezed : {0, 1, 3, 5, 7, 9, 12}) {
        TRzSplitter s(nullptr);
        s.SetOrientation(orVertical);
        s.SetSplitterWidth(7);
        s.SetBounds(0, 0, 200, 304);
        s.SetPercent(60);
        s.SetBounds(0, 0, 200, squeezed);
        EXPECT_EQ(s.Percent(), 60) << squeezed;
        s.SetBounds(0, 0, 200, 304);
        EXPECT_EQ(s.Percent(), 60) << squeezed;
        EXPECT_EQ(s.Position(), 181) << squeezed;
    }
    // A drag still sets the share.
    TRzSplitter s(nullptr);
    s.SetOrientation(orVertical);
    s.SetBounds(0, 0, 200, 304);
    s.SetPercent(60);
    s.MoveBar(151);
    EXPECT_EQ(s.Percent(), 50);
}

// Squeezed below its bar and margins, the bar stays within the room left, from 0 to the size
// less the bar: no pane gets a negative size.
TEST(RzSplitter, APositionSqueezedBelowTheBarStaysWithinTheRoomLeft)
{
    for (int margins : {0, 10}) {
        for (int squeezed : {0, 1, 3, 5, 7, 9, 12, 30}) {
            TRzSplitter s(nullptr);
            s.SetOrientation(orVertical);
            s.SetSplitterWidth(7);
            s.SetMarginMin(margins);
            s.SetMarginMax(margins);
            s.SetBounds(0, 0, 200, 304);
            s.SetPercent(60);
            s.SetBounds(0, 0, 200, squeezed);
            const int room = std::max(0, squeezed - 7 - 2 * s.BorderSize());
            EXPECT_GE(s.Position(), 0) << "height " << squeezed << ", margins " << margins;
            EXPECT_LE(s.Position(), room) << "height " << squeezed << ", margins " << margins;
            s.SetPosition(-5);
            EXPECT_GE(s.Position(), 0) << "height " << squeezed << ", margins " << margins;
        }
    }
}

TEST(RzSplitter, ANegativeBarWidthIsTakenAsNone)
{
    TRzSplitter s(nullptr);
    s.SetBounds(0, 0, 400, 300);
    s.SetPosition(100);
    s.SetSplitterWidth(-5);
    EXPECT_EQ(s.SplitterWidth(), 0);
    EXPECT_EQ(s.UpperLeftPane()->BoundsRect(), Rect(0, 0, 100, 300));
    EXPECT_EQ(s.LowerRightPane()->BoundsRect(), Rect(100, 0, 400, 300));
}

TEST(RzSplitter, AnUpperLeftPaneSqueezedBySmallerWindowReturnsToItsDraggedSize)
{
    TRzSplitter s(nullptr);
    s.SetBounds(0, 0, 400, 100);
    s.MoveBar(250);
    s.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(s.Position(), 200 - 4);
    s.SetBounds(0, 0, 400, 100);
    EXPECT_EQ(s.Position(), 250);
}

TEST(RzSplitter, ALowerRightFixedPaneKeepsItsSize)
{
    TRzSplitter s(nullptr);
    s.SetBounds(0, 0, 400, 100);
    s.SetFixedPane(fpLowerRight);
    s.MoveBar(300);
    s.SetBounds(0, 0, 600, 100);
    EXPECT_EQ(s.Position(), 500);
    EXPECT_EQ(s.LowerRightPane()->Width(), 600 - 500 - 4);
}

TEST(RzSplitter, WithOnePaneHiddenTheOtherFillsAndTheBarIsGoneWhateverThePosition)
{
    TRzSplitter s(nullptr);
    s.SetBounds(0, 0, 400, 300);
    s.LowerRight()->SetVisible(false);
    EXPECT_EQ(s.UpperLeftPane()->BoundsRect(), Rect(0, 0, 400, 300));
    EXPECT_EQ(s.BarRect().Width(), 0);
    EXPECT_EQ(s.LowerRightPane()->Width(), 0);
    // A position far past the end stays inside the splitter, so no pane width wraps.
    s.SetPosition(INT_MAX);
    EXPECT_LE(s.Position(), 400);
    s.LowerRight()->SetVisible(true);
    EXPECT_GE(s.LowerRightPane()->Width(), 0);
    EXPECT_EQ(s.UpperLeftPane()->Width() + 4 + s.LowerRightPane()->Width(), 400);
}

TEST(RzSplitter, ShowingAControlInAHiddenPaneShowsThePaneAndTheSplitterTakesTheActiveControl)
{
    ShownSplitter t;
    auto* top = new TEdit(&t.form);
    top->SetParent(t.s->UpperLeftPane());
    auto* bottom = new TEdit(&t.form);
    bottom->SetParent(t.s->LowerRightPane());
    t.s->LowerRight()->SetVisible(false);
    t.form.SetActiveControl(top);
    // Visible already, yet not showing: Show goes up the parents.
    ASSERT_TRUE(bottom->Visible());
    ASSERT_FALSE(bottom->Showing());
    bottom->Show();
    EXPECT_TRUE(t.s->LowerRightPane()->Visible());
    EXPECT_TRUE(bottom->Showing());
    EXPECT_GT(t.s->LowerRightPane()->Width(), 0);
    EXPECT_EQ(t.form.ActiveControl(), t.s);
    // A control shown in a visible pane changes nothing.
    t.form.SetActiveControl(top);
    top->Show();
    EXPECT_EQ(t.form.ActiveControl(), top);
}

TEST(RzSplitter, StylesAndTheHotSpotWidenTheBar)
{
    TRzSplitter s(nullptr);
    s.SetHotSpotVisible(true);
    EXPECT_EQ(s.SplitterWidth(), 7);
    TRzSplitter g(nullptr);
    g.SetSplitterStyle(ssGroove);
    EXPECT_EQ(g.SplitterWidth(), 6);
}

TEST(RzSplitter, HotSpotIsCentredOnTheBarAtItsSizePercent)
{
    TRzSplitter s(nullptr);
    s.SetBounds(0, 0, 400, 300);
    s.SetHotSpotVisible(true);
    s.SetPosition(100);
    // 40% of 300 is 120: 60 pixels above and below the middle at 150.
    EXPECT_EQ(s.HotSpotRect(), Rect(100, 90, 107, 210));
}

TEST(RzSplitter, DraggingTheBarMovesItOnReleaseAndEscapeLeavesItWhereItWas)
{
    ShownSplitter f;
    f.Press(102, 20);
    f.Drag(152, 20);
    ASSERT_NE(f.s->DragLineControl(), nullptr);
    EXPECT_EQ(f.s->DragLineControl()->Left(), 150);
    EXPECT_EQ(f.s->Position(), 100);  // not real time: only the line moved
    f.Release(152, 20);
    EXPECT_EQ(f.s->Position(), 150);
    EXPECT_EQ(f.s->DragLineControl(), nullptr);

    f.Press(152, 20);
    f.Drag(252, 20);
    uint16_t esc = VK_ESCAPE;
    f.s->Perform(WM_KEYDOWN, esc);
    f.Release(252, 20);
    EXPECT_EQ(f.s->Position(), 150);
}

TEST(RzSplitter, RealTimeDragMovesThePanesWithTheMouse)
{
    ShownSplitter f;
    f.s->RealTimeDrag = true;
    f.Press(102, 20);
    f.Drag(132, 20);
    EXPECT_EQ(f.s->Position(), 130);
    EXPECT_EQ(f.s->UpperLeftPane()->Width(), 130);
    f.Release(132, 20);
}

TEST(RzSplitter, HotSpotClickCollapsesToTheMaximumAndTheNextRestores)
{
    ShownSplitter f;
    f.s->SetHotSpotVisible(true);
    f.s->SetHotSpotDirection(hsdMax);
    f.s->SetMarginMax(40);
    const TPoint c = f.HotSpotCentre();
    f.Click(c.X, c.Y);
    EXPECT_TRUE(f.s->HotSpotClosedToMax());
    // The margins do not apply while collapsed.
    EXPECT_EQ(f.s->Position(), 400 - 7);
    const TPoint c2 = f.HotSpotCentre();
    f.Click(c2.X, c2.Y);
    EXPECT_FALSE(f.s->HotSpotClosed());
    EXPECT_EQ(f.s->Position(), 100);
}

TEST(RzSplitter, APressOnTheHotSpotFollowedByADragMovesInsteadOfCollapsing)
{
    ShownSplitter f;
    f.s->SetHotSpotVisible(true);
    const TPoint c = f.HotSpotCentre();
    f.Press(c.X, c.Y);
    f.Drag(c.X + 40, c.Y);
    f.Release(c.X + 40, c.Y);
    EXPECT_FALSE(f.s->HotSpotClosed());
    EXPECT_EQ(f.s->Position(), 140);
}

TEST(RzSplitter, HotSpotPaintsItsFrameArrowsAndDots)
{
    ShownSplitter f(orVertical, 200, 100);
    f.s->SetHotSpotVisible(true);
    f.s->SetPosition(40);
    const TRect h = f.s->HotSpotRect();  // 80 wide, 7 high
    ASSERT_EQ(h, Rect(60, 40, 140, 47));
    const QImage img = f.s->Handle()->grab().toImage();
    auto at = [&](int x, int y) {
        const QColor q = img.pixelColor(x, y);
        return static_cast<TColor>(q.red() | q.green() << 8 | q.blue() << 16);
    };
    EXPECT_EQ(at(h.Left, h.Top), ColorToRGB(clBtnShadow));
    EXPECT_EQ(at(h.Right - 1, h.Bottom - 1), ColorToRGB(clBtnShadow));
    // Both arrows of hsdMin point up: the tip one row above the centre.
    const int my = h.Top + h.Height() / 2;
    EXPECT_EQ(at(h.Left + 8, my - 1), ColorToRGB(clHighlight));
    EXPECT_EQ(at(h.Right - 8, my - 1), ColorToRGB(clHighlight));
    // Dots every 3 pixels from 15 in.
    EXPECT_EQ(at(h.Left + 15, my), ColorToRGB(clHighlight));
    EXPECT_EQ(at(h.Left + 16, my), ColorToRGB(clBtnFace));
    EXPECT_EQ(at(h.Left + 18, my), ColorToRGB(clHighlight));
}

// A cursor's pixel as drawn: 'X' black, 'o' white, ' ' transparent.
static char CursorPixel(const QCursor& c, int x, int y)
{
    if (QColor(c.mask().toImage().pixel(x, y)) == Qt::white)
        return ' ';
    return QColor(c.bitmap().toImage().pixel(x, y)) == Qt::black ? 'X' : 'o';
}

TEST(RzSplitter, TheBarAndTheHotSpotShowTheSplittersOwnCursors)
{
    struct Case {
        TOrientation orientation;
        bool lockBar;
        TPoint mouse;  // relative to the hot spot's centre
        TCursor cursor;
        QPoint hotSpot;
    };
    // The hot spot is 40% of the bar's length around its middle; 100 pixels away is plain bar.
    const Case cases[] = {
        {orHorizontal, false, {0, 0}, crRzSplitHorzHotSpot, {0, 0}},
        {orHorizontal, false, {0, 100}, crRzSplitHorz, {8, 8}},
        {orVertical, false, {0, 0}, crRzSplitVertHotSpot, {0, 0}},
        {orVertical, false, {130, 0}, crRzSplitVert, {8, 8}},
        {orHorizontal, false, {-50, 0}, crDefault, {}},
        {orHorizontal, true, {0, 100}, crDefault, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.lockBar << " " << c.mouse.X << "," << c.mouse.Y);
        ShownSplitter f(c.orientation);
        f.s->SetHotSpotVisible(true);
        f.s->LockBar = c.lockBar;
        const TPoint centre = f.HotSpotCentre();
        f.Move(centre.X + c.mouse.X, centre.Y + c.mouse.Y);
        EXPECT_EQ(f.s->Cursor(), c.cursor);
        const QCursor shown = f.s->Handle()->cursor();
        if (c.cursor == crDefault) {
            EXPECT_EQ(shown.shape(), Qt::ArrowCursor);
            continue;
        }
        ASSERT_EQ(shown.shape(), Qt::BitmapCursor);
        EXPECT_EQ(shown.hotSpot(), c.hotSpot);
    }
}

TEST(RzSplitter, BarCursorsAreDoubleBarsAroundTheirHotPoint)
{
    ShownSplitter f;
    f.Move(f.s->Position() + 1, 5);
    const QCursor horz = f.s->Handle()->cursor();
    // Across the hot point's row: arrow shaft, white edge, black bar, white gap, black bar, white edge.
    std::string row;
    for (int x = 0; x <= 16; ++x)
        row += CursorPixel(horz, x, 8);
    EXPECT_EQ(row, "oXXXXXoXoXoXXXXXo");
    // Above the arrows only the double bar, and nothing right of the picture.
    std::string top;
    for (int x = 0; x <= 16; ++x)
        top += CursorPixel(horz, x, 2);
    EXPECT_EQ(top, "      oXoXo      ");
    EXPECT_EQ(CursorPixel(horz, 20, 20), ' ');

    f.s->SetOrientation(orVertical);
    f.Move(5, f.s->Position() + 1);
    ASSERT_EQ(f.s->Cursor(), crRzSplitVert);
    const QCursor vert = f.s->Handle()->cursor();
    std::string column;
    for (int y = 0; y <= 16; ++y)
        column += CursorPixel(vert, 8, y);
    EXPECT_EQ(column, "oXXXXXoXoXoXXXXXo");
}
