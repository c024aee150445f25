#include "platform/controls/Grids.h"

#include "platform/graphics/QtBridge.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A grid of 20x10 cells with one-pixel lines, one fixed row and column, no border:
// columns start at x 0, 21, 42, ... and rows at y 0, 11, 22, ...
struct GridFixture {
    TForm form{nullptr};
    TStringGrid* grid;
    GridFixture(int cols, int rows, int width = 200, int height = 100)
    {
        form.SetBounds(0, 0, width + 20, height + 20);
        grid = new TStringGrid(&form);
        grid->SetParent(&form);
        grid->SetBorderStyle(bsNone);
        grid->SetDefaultColWidth(20);
        grid->SetDefaultRowHeight(10);
        grid->SetColCount(cols);
        grid->SetRowCount(rows);
        grid->SetBounds(0, 0, width, height);
        grid->SetColor(clWhite);
        grid->Font()->SetName("DejaVu Sans");
        grid->Font()->SetHeight(-9);
        grid->Font()->SetColor(clBlack);
        form.Show();
    }
    ~GridFixture() { form.Hide(); }
    QImage Shot() { return grid->Handle()->grab().toImage(); }
    void Key(uint16_t key) { grid->Perform(WM_KEYDOWN, key); }
    void Click(int x, int y)
    {
        grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
        grid->Perform(WM_LBUTTONUP, 0, MakeLParam(x, y));
    }
};

QColor Px(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }
QColor Rgb(TColor c) { return ToQColor(ColorToRGB(c)); }

}  // namespace

TEST(GridAxisLayout, CellsFallWhereTheirExtentsAndLinesPutThem)
{
    TGridAxis axis;
    axis.SetDefaultExtent(20);
    axis.SetCount(1000000);
    axis.SetExtent(2, 5);
    // One fixed cell, and cell 2 the first scrolling cell shown: it starts after the fixed line.
    TGridAxisDrawInfo info = CalcAxisDrawInfo(axis, 1, 1, 2, 60);
    EXPECT_EQ(info.FixedBoundary, 21);
    EXPECT_EQ(CellStart(info, axis, 2), 21);
    EXPECT_EQ(CellStart(info, axis, 3), 27);
    EXPECT_EQ(CellStart(info, axis, 1), -1);   // scrolled away
    EXPECT_EQ(info.LastFullVisibleCell, 3);    // 27 + 21 = 48; cell 4 would end at 69
    EXPECT_EQ(info.LastVisibleCell, 4);
    EXPECT_EQ(info.GridBoundary, 60);
    struct Case {
        int pixel, cell;
    } cases[] = {{0, 0}, {20, 0}, {21, 2}, {26, 2}, {27, 3}, {59, 4}, {60, -1}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CellAtPixel(info, axis, c.pixel), c.cell) << "pixel " << c.pixel;
    // The farthest scroll shows the last cell whole: 39 pixels hold one cell and its line.
    EXPECT_EQ(LastFirstCell(axis, 1, 1, 60), 999999);
    EXPECT_EQ(LastFirstCell(axis, 1, 1, 63), 999998);
}

TEST(StringGrid, PaintsLinesFixedCellsSelectionAndClippedText)
{
    GridFixture f(3, 3);
    f.grid->SetCells(1, 0, "A");
    f.grid->SetCells(2, 2, "WWWWWWWWWWWWWWWWWWWW");
    QImage shot = f.Shot();
    EXPECT_EQ(Px(shot, 20, 5), QColor(Qt::black));         // fixed vertical line
    EXPECT_EQ(Px(shot, 5, 10), QColor(Qt::black));         // fixed horizontal line
    EXPECT_EQ(Px(shot, 41, 15), Rgb(clSilver));            // data vertical line
    EXPECT_EQ(Px(shot, 30, 21), Rgb(clSilver));            // data horizontal line
    EXPECT_EQ(Px(shot, 0, 0), Rgb(clBtnHighlight));        // fixed cells stand raised
    EXPECT_EQ(Px(shot, 19, 9), Rgb(clBtnShadow));
    EXPECT_EQ(Px(shot, 10, 5), Rgb(clBtnFace));
    EXPECT_EQ(Px(shot, 22, 13), Rgb(clHighlight));         // the current cell, grid not focused
    EXPECT_EQ(Px(shot, 44, 13), QColor(Qt::white));
    // The long text stays inside its cell: nothing dark right of the grid's last line.
    bool inked = false;
    for (int x = 63; x < 120; ++x)
        for (int y = 22; y < 32; ++y)
            inked = inked || Px(shot, x, y) != QColor(Qt::white);
    EXPECT_FALSE(inked);
    bool textShown = false;
    for (int x = 44; x < 62; ++x)
        for (int y = 24; y < 32; ++y)
            textShown = textShown || Px(shot, x, y).lightness() < 128;
    EXPECT_TRUE(textShown);
}

TEST(StringGrid, ADoubleByteCharacterThatTheCellsEdgeWouldCutIsLeftOut)
{
    GridFixture f(3, 3);
    f.grid->Font()->SetName("Noto Sans CJK TC");
    f.grid->Font()->SetHeight(-12);
    f.grid->SetDefaultRowHeight(18);
    TCanvas* canvas = f.grid->Canvas();
    canvas->SetFont(*f.grid->Font());
    const int two = canvas->TextWidth(Ansi("台北")), three = canvas->TextWidth(Ansi("台北市"));
    ASSERT_LT(two + 4, three);
    // Room for two characters and half of the third.
    f.grid->SetColWidths(1, 2 + two + (three - two) / 2);
    f.grid->SetCells(1, 1, Ansi("台北市"));
    f.grid->SetCells(2, 1, "x");
    f.grid->SetCol(2);
    const TRect cell = f.grid->CellRect(1, 1);
    const QImage shot = f.Shot();
    auto inked = [&](int fromX, int toX) {
        for (int x = fromX; x < toX; ++x)
            for (int y = cell.Top; y < cell.Bottom; ++y)
                if (Px(shot, x, y).lightness() < 160)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(cell.Left, cell.Left + 2 + two));
    EXPECT_FALSE(inked(cell.Left + 2 + two + 1, cell.Right));

    // A single-byte character at the edge is clipped as before.
    f.grid->SetCells(1, 1, "WWWWWWWWWWWWWWWWWWWWWWWW");
    const QImage ascii = f.Shot();
    bool atEdge = false;
    for (int y = cell.Top; y < cell.Bottom; ++y)
        atEdge = atEdge || Px(ascii, cell.Right - 1, y).lightness() < 160;
    EXPECT_TRUE(atEdge);
}

TEST(StringGrid, FocusedCurrentCellShowsItsFocusFrameInsteadOfTheHighlight)
{
    GridFixture f(3, 3);
    f.form.Handle()->activateWindow();
    f.grid->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f.grid->Focused());
    QImage shot = f.Shot();
    EXPECT_EQ(Px(shot, 30, 15), QColor(Qt::white));   // inside: the window colour
    EXPECT_NE(Px(shot, 21, 11), QColor(Qt::white));   // the dotted frame's corner
}

TEST(StringGrid, MouseToCellCountsFromInsideTheBorderAndFollowsTheScroll)
{
    GridFixture f(6, 50);
    f.grid->SetBorderStyle(bsSingle);
    f.grid->SetTopRow(10);
    struct Case {
        int x, y, col, row;
    } cases[] = {{0, 0, 0, 0}, {20, 10, 0, 0}, {21, 11, 1, 10}, {21, 22, 1, 11}, {110, 5, 5, 0},
                 {130, 5, -1, -1}, {5, 95, 0, 17}};
    for (const Case& c : cases) {
        int col = -2, row = -2;
        f.grid->MouseToCell(c.x, c.y, col, row);
        EXPECT_EQ(col, c.col) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
    // A click lands on the cell under the pointer, the window's own border not counted.
    f.Click(2 + 42 + 3, 2 + 22 + 3);
    EXPECT_EQ(f.grid->Col(), 2);
    EXPECT_EQ(f.grid->Row(), 11);
}

TEST(StringGrid, SelectCellCanRefuseACellToKeysAndClicks)
{
    GridFixture f(4, 6);
    std::vector<std::pair<int, int>> asked;
    f.grid->OnSelectCell = [&](TObject*, int col, int row, bool& can) {
        asked.push_back({col, row});
        can = row != 2;
    };
    f.Key(VK_DOWN);
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_EQ(asked.back(), (std::pair{1, 2}));
    f.Click(30, 25);  // cell (1, 2)
    EXPECT_EQ(f.grid->Row(), 1);
    f.Click(50, 38);  // cell (2, 3)
    EXPECT_EQ(f.grid->Col(), 2);
    EXPECT_EQ(f.grid->Row(), 3);
    f.grid->SetRow(2);
    EXPECT_EQ(f.grid->Row(), 3);
}

TEST(StringGrid, KeysMoveTheCurrentCellAndScrollWithTheScrollBarsInStep)
{
    // 100 rows in 100 pixels: the fixed row and eight rows show, then a horizontal bar.
    GridFixture f(20, 100);
    EXPECT_LT(f.grid->ClientWidth(), 200);   // a vertical bar takes its place
    EXPECT_LT(f.grid->ClientHeight(), 100);  // and a horizontal one
    const int page = f.grid->VisibleRowCount();
    ASSERT_GT(page, 2);
    f.Key(VK_NEXT);
    EXPECT_EQ(f.grid->Row(), 1 + page);
    EXPECT_EQ(f.grid->TopRow(), 1 + page);
    f.Key(VK_END);
    EXPECT_EQ(f.grid->Col(), 19);
    EXPECT_GT(f.grid->LeftCol(), 1);
    f.Key(VK_HOME);
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_EQ(f.grid->LeftCol(), 1);
    for (int i = 0; i < 200; ++i)
        f.Key(VK_DOWN);
    EXPECT_EQ(f.grid->Row(), 99);
    EXPECT_EQ(f.grid->TopRow(), 100 - page);

    // The scroll bar follows the grid, and the grid follows the bar.
    auto* bar = f.grid->Handle()->findChildren<QScrollBar*>().value(0);
    ASSERT_NE(bar, nullptr);
    QScrollBar* vert = bar->orientation() == Qt::Vertical ? bar : f.grid->Handle()->findChildren<QScrollBar*>()[1];
    EXPECT_EQ(vert->value(), f.grid->TopRow() - 1);
    EXPECT_EQ(vert->maximum(), 100 - page - 1);
    vert->setValue(40);
    EXPECT_EQ(f.grid->TopRow(), 41);
    EXPECT_EQ(f.grid->Row(), 99);  // scrolling alone leaves the current cell
}

TEST(StringGrid, InplaceEditorWritesTheCellAndEscapePutsItBack)
{
    GridFixture f(3, 3);
    f.grid->SetOptions(f.grid->Options() + goEditing);
    f.grid->SetCells(1, 1, "old");
    f.Key(VK_F1 + 1);
    TInplaceEdit* editor = f.grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(f.grid->EditorMode());
    EXPECT_EQ(editor->Text(), "old");
    EXPECT_EQ(editor->BoundsRect(), Rect(21, 11, 41, 21));
    editor->SetText("new");
    EXPECT_EQ(f.grid->Cells(1, 1), "new");
    editor->Perform(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(f.grid->Cells(1, 1), "old");
    EXPECT_FALSE(f.grid->EditorMode());

    // Typed into the grid, a character opens the editor with it; Down moves on and keeps it.
    f.grid->Perform(WM_CHAR, 'x');
    ASSERT_TRUE(f.grid->EditorMode());
    EXPECT_EQ(f.grid->Cells(1, 1), "x");
    editor->Perform(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(f.grid->Row(), 2);
    EXPECT_EQ(f.grid->Cells(1, 1), "x");
    EXPECT_FALSE(f.grid->EditorMode());

    // Without goEditing nothing opens.
    f.grid->SetOptions(f.grid->Options() - goEditing);
    f.Key(VK_F1 + 1);
    EXPECT_FALSE(f.grid->EditorMode());
}

TEST(StringGrid, ColsAndRowsAreListsOverTheCellsAndMovesCarryTheCells)
{
    GridFixture f(3, 3);
    TStringList row;
    row.SetText("NO.\r\nname\r\namount\r\nbeyond\r\n");
    f.grid->SetRows(0, row);
    EXPECT_EQ(f.grid->Cells(2, 0), "amount");
    EXPECT_EQ(f.grid->Cols(1)->Get(0), "name");
    f.grid->Cols(2)->Put(1, "12.5");
    EXPECT_EQ(f.grid->Cells(2, 1), "12.5");
    EXPECT_EQ(f.grid->Rows(1)->Count(), 3);
    EXPECT_THROW(f.grid->Rows(1)->Add("x"), EListError);

    f.grid->SetOptions(f.grid->Options() + goColMoving);
    std::pair<int, int> moved{-1, -1};
    f.grid->OnColumnMoved = [&](TObject*, int from, int to) { moved = {from, to}; };
    f.grid->SetColWidths(2, 30);
    f.grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(50, 5));  // title of column 2
    f.grid->Perform(WM_LBUTTONUP, 0, MakeLParam(25, 5));             // dropped on column 1
    EXPECT_EQ(moved, (std::pair{2, 1}));
    EXPECT_EQ(f.grid->Cells(1, 0), "amount");
    EXPECT_EQ(f.grid->Cells(1, 1), "12.5");
    EXPECT_EQ(f.grid->ColWidths(1), 30);

    // Shrinking drops the cells cut off.
    f.grid->SetRowCount(2);
    f.grid->SetRowCount(3);
    EXPECT_EQ(f.grid->Cells(1, 2), "");
}

// Cells "C,R" for every cell of rows 1 to Rows, as a result set's rows would answer them.
class TNumberedCells : public TGridCellSource {
public:
    explicit TNumberedCells(int rows) : rows_(rows) {}
    bool CellText(int col, int row, AnsiString& text) const override
    {
        if (row < 1 || row > rows_)
            return false;
        text = IntToStr(col) + "," + IntToStr(row);
        return true;
    }

private:
    int rows_;
};

TEST(StringGrid, ACellSourceFillsTheCellsTheGridHoldsNoTextFor)
{
    GridFixture f(3, 4);
    f.grid->SetCells(1, 0, "name");
    f.grid->SetCells(2, 2, "own");
    auto source = std::make_shared<TNumberedCells>(1000000);
    f.grid->SetCellSource(source);
    f.grid->SetRowCount(1000001);
    EXPECT_EQ(f.grid->Cells(1, 0), "name");  // the source has no row 0
    EXPECT_EQ(f.grid->Cells(0, 0), "");
    EXPECT_EQ(f.grid->Cells(1, 1), "1,1");
    EXPECT_EQ(f.grid->Cells(2, 2), "own");   // the grid's own text stands over the source's
    EXPECT_EQ(f.grid->Cells(2, 1000000), "2,1000000");
    EXPECT_EQ(f.grid->Cols(1)->Get(500000), "1,500000");
    EXPECT_EQ(f.grid->Rows(3)->Get(2), "2,3");
    // A million rows shown, none of them copied.
    EXPECT_LT(f.grid->CellMemoryBytes(), size_t(4096));
    // The painted cells are the source's: row 1's text is drawn.
    bool inked = false;
    const QImage shot = f.Shot();
    for (int x = 23; x < 40; ++x)
        for (int y = 13; y < 20; ++y)
            inked = inked || Px(shot, x, y).lightness() < 128;
    EXPECT_TRUE(inked);

    // Detached, the grid keeps the texts within its size as its own and lets the source go.
    f.grid->SetRowCount(3);
    f.grid->DetachCellSource();
    EXPECT_EQ(f.grid->CellSource(), nullptr);
    EXPECT_EQ(source.use_count(), 1);
    f.grid->SetRowCount(5);
    const std::vector<std::vector<AnsiString>> kept = {
        {"", "name", ""}, {"0,1", "1,1", "2,1"}, {"0,2", "1,2", "own"}, {"", "", ""}, {"", "", ""}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(f.grid->Cells(c, r), kept[size_t(r)][size_t(c)]) << c << "," << r;
}

TEST(StringGrid, MovingAColumnOrARowOfASourcesCellsMovesTheirTexts)
{
    for (const bool column : {true, false}) {
        GridFixture f(3, 4);
        f.grid->SetCellSource(std::make_shared<TNumberedCells>(3));
        if (column) {
            f.grid->SetOptions(f.grid->Options() + goColMoving);
            f.grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(50, 5));  // title of column 2
            f.grid->Perform(WM_LBUTTONUP, 0, MakeLParam(25, 5));             // dropped on column 1
            EXPECT_EQ(f.grid->Cells(1, 1), "2,1");
            EXPECT_EQ(f.grid->Cells(2, 3), "1,3");
        } else {
            f.grid->SetOptions(f.grid->Options() + goRowMoving);
            f.grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 35));  // row 3's fixed cell
            f.grid->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 15));             // dropped on row 1
            EXPECT_EQ(f.grid->Cells(1, 1), "1,3");
            EXPECT_EQ(f.grid->Cells(1, 2), "1,1");
        }
        EXPECT_EQ(f.grid->CellSource(), nullptr) << column;
    }
}

TEST(StringGrid, DraggingAColumnLineSizesTheColumn)
{
    GridFixture f(3, 3);
    f.grid->SetOptions(f.grid->Options() + goColSizing);
    f.grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(41, 5));  // the line after column 1
    f.grid->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(56, 5));
    f.grid->Perform(WM_LBUTTONUP, 0, MakeLParam(56, 5));
    EXPECT_EQ(f.grid->ColWidths(1), 35);
    EXPECT_EQ(f.grid->CellRect(2, 1), Rect(57, 11, 77, 21));
}

namespace {

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

QScrollBar* VertBar(TCustomGrid* grid)
{
    for (QScrollBar* bar : grid->Handle()->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical)
            return bar;
    return nullptr;
}

}  // namespace

TEST(StringGrid, AnUpdateAppliesItsChangesOnceAtItsEndAndRepaintsOnlyWhatShows)
{
    GridFixture f(3, 2);
    QScrollBar* bar = VertBar(f.grid);
    ASSERT_NE(bar, nullptr);
    PaintCounter counter;
    f.grid->Handle()->installEventFilter(&counter);
    Application->ProcessMessages();

    // Nested updates: nothing reaches the scroll bar before the outer one ends.
    f.grid->BeginUpdate();
    f.grid->BeginUpdate();
    for (int r = 1; r < 1000; ++r) {
        f.grid->SetRowCount(r + 1);
        f.grid->SetCells(1, r, IntToStr(r));
    }
    f.grid->EndUpdate();
    EXPECT_FALSE(bar->isVisibleTo(f.grid->Handle()));
    f.grid->EndUpdate();
    // 100 pixels: the fixed row and 8 rows of 11; the farthest scroll starts at row 992.
    EXPECT_TRUE(bar->isVisibleTo(f.grid->Handle()));
    EXPECT_EQ(bar->maximum(), 991);
    counter.Paints = 0;
    Application->ProcessMessages();
    EXPECT_GT(counter.Paints, 0);
    EXPECT_EQ(f.grid->Cells(1, 999), "999");
    const QImage shot = f.Shot();
    bool inked = false;  // "2" in cell (1, 2)
    for (int x = 23; x < 41; ++x)
        for (int y = 23; y < 32; ++y)
            inked = inked || Px(shot, x, y).lightness() < 128;
    EXPECT_TRUE(inked);

    // Rows and cells added below the window change the scroll range but paint nothing.
    counter.Paints = 0;
    f.grid->BeginUpdate();
    f.grid->SetRowCount(2000);
    for (int r = 1000; r < 2000; ++r)
        f.grid->SetCells(1, r, IntToStr(r));
    f.grid->EndUpdate();
    Application->ProcessMessages();
    EXPECT_EQ(counter.Paints, 0);
    EXPECT_EQ(bar->maximum(), 1991);

    // A column widened inside the window repaints.
    f.grid->BeginUpdate();
    f.grid->SetColWidths(1, 40);
    f.grid->EndUpdate();
    Application->ProcessMessages();
    EXPECT_GT(counter.Paints, 0);
    f.grid->Handle()->removeEventFilter(&counter);
}
