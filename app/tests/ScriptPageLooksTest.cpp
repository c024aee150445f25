// What the user sees of a script page: its toolbars at the window sizes people use (every
// button within reach, a new row only where the next control does not fit), the glyphs of
// the frame's images on the editor's buttons, and numbers at the right of their cells.
#include "ScriptPageFixture.h"

#include "app/utScript/ScriptGlyphs.h"

#include <map>
#include <set>

namespace {

class ScriptLooks : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        page_ = NewPage();
        ASSERT_NE(page_, nullptr);
        frame_ = page_->ScriptEditor;
    }
    // The window as the user sizes it by hand, not maximized.
    void Resize(int width, int height)
    {
        main_->SetWindowState(wsNormal);
        main_->SetBounds(0, 0, width, height);
        // The bars post their new sizes to their parents, which align again in turn.
        for (int i = 0; i < 3; ++i)
            Application->ProcessMessages();
    }
    // Checks that every control of Bar lies inside it and that each row after the first
    // begins only where its first control would have passed the previous row's end; answers
    // the number of rows.
    static int Rows(TRzToolbar* bar)
    {
        const int limit = bar->Width() - bar->Margin();
        std::map<int, int> rowEnds;  // by row, where its last control ends
        TRzToolbarControlList& list = bar->ToolbarControls();
        for (int i = 0; i < list.Count(); ++i) {
            TControl* control = list.Items(i).Control;
            EXPECT_NE(control, nullptr);
            if (!control)
                continue;
            EXPECT_TRUE(control->Visible()) << control->Name();
            EXPECT_GE(control->Left(), bar->Margin()) << control->Name();
            EXPECT_LE(control->Left() + control->Width(), limit) << control->Name();
            EXPECT_LE(control->Top() + control->Height(), bar->Height()) << control->Name();
            const int row = (control->Top() + control->Height() / 2 - bar->TopMargin()) / bar->RowHeight();
            if (row > 0 && !rowEnds.contains(row)) {
                EXPECT_GT(rowEnds[row - 1] + control->Width(), limit) << control->Name();
            }
            rowEnds[row] = control->Left() + control->Width();
        }
        EXPECT_EQ(bar->Height(), static_cast<int>(rowEnds.size()) * bar->RowHeight() + 2 * bar->TopMargin());
        return static_cast<int>(rowEnds.size());
    }
    std::vector<TRect> Bounds(TWinControl* parent) const
    {
        std::vector<TRect> bounds;
        for (int i = 0; i < parent->ControlCount(); ++i)
            bounds.push_back(parent->Controls(i)->BoundsRect());
        return bounds;
    }

    TfrmScriptEditor* page_ = nullptr;
    TfraScript* frame_ = nullptr;
};

}  // namespace

TEST_F(ScriptLooks, EveryButtonIsWithinReachAndRowsBreakOnlyWhereTheNextControlDoesNotFit)
{
    struct Case {
        int width, height;
        int rows;
    } cases[] = {{1280, 1024, 1}, {1024, 740, 1}, {800, 600, 2}, {640, 480, 2}, {1280, 1024, 1}, {640, 480, 2}};
    std::map<int, std::vector<TRect>> firstSeen;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Resize(c.width, c.height);
        ASSERT_EQ(main_->Width(), c.width);
        TRzToolbar* bar = frame_->RzToolbar1;
        EXPECT_EQ(Rows(bar), c.rows);
        EXPECT_EQ(Rows(main_->RzToolbar1), 1);
        // The editor begins under the last row and keeps five whole lines to show, at
        // 640 x 480 too, while the grid below keeps its bar and rows.
        EXPECT_EQ(frame_->Script->Top(), bar->Top() + bar->Height());
        EXPECT_GE(frame_->Script->Editor().LinesInWindow(), 5);
        EXPECT_GE(frame_->Grid->Height(), 4 * frame_->Grid->DefaultRowHeight());

        // The result bar: the navigator ends where the view button begins, and the buttons
        // stay inside the bar.
        TRzPanel* results = frame_->RzPanel2;
        EXPECT_LE(frame_->DBNavigator->Left() + frame_->DBNavigator->Width(), frame_->tbView->Left());
        EXPECT_GE(frame_->DBNavigator->Width(), 200);
        EXPECT_EQ(frame_->tbExport->Left() + frame_->tbExport->Width(), results->ClientWidth());

        // The same size again gives the same places.
        std::vector<TRect> seen = Bounds(bar);
        for (const TRect& r : Bounds(results))
            seen.push_back(r);
        seen.push_back(frame_->PanelEditor->BoundsRect());
        auto [known, first] = firstSeen.try_emplace(c.width, seen);
        if (!first) {
            EXPECT_EQ(seen, known->second);
        }
    }
}

TEST_F(ScriptLooks, EditorButtonsShowTheirGlyphsAndOnlyCopyItsCaption)
{
    struct Expect {
        TRzToolButton* button;
        const char* hint;
        int image;
    } expected[] = {
        {frame_->tbExecute, "Execute(F5)", sgExecute},
        {frame_->tbOpenQB, "Open Query Builder", sgQueryBuilder},
        {frame_->tnNote, "取得 Object Name(F2)", sgObjectName},
        {frame_->tbSave, "Save", sgSave},
        {frame_->tbSaveAs, "SaveAs", sgSaveAs},
        {frame_->tbUndo, "Undo", sgUndo},
        {frame_->tbRedo, "Redo", sgRedo},
        {frame_->tbCopy, "Copy", sgCopy},
        {frame_->tbCut, "", sgCut},
        {frame_->tbPaste, "", sgPaste},
        {frame_->tbFindStr, "Find", sgFind},
        {frame_->tbNextFind, "Find Next", sgFindNext},
    };
    Resize(1280, 1024);
    QCursor::setPos(frame_->Script->Handle()->mapToGlobal(QPoint(100, 100)));  // no button is hot
    TRzToolbar* bar = frame_->RzToolbar1;
    const QImage shot = bar->Handle()->grab().toImage();
    for (const Expect& e : expected) {
        TRzToolButton* b = e.button;
        SCOPED_TRACE(b->Name());
        EXPECT_EQ(b->Hint(), Ansi(e.hint));
        EXPECT_EQ(b->ImageIndex(), e.image);
        EXPECT_EQ(b->Cursor(), crHandPoint);
        EXPECT_EQ(b->ShowCaption(), b == frame_->tbCopy);
        EXPECT_EQ(b->Height(), 25);
        if (b != frame_->tbCopy) {
            EXPECT_EQ(b->Width(), 25);
        }
        // The glyph whole somewhere on the button's face: every opaque pixel of the image.
        const QImage& glyph = frame_->ImageList1->Image(e.image);
        bool found = false;
        for (int y = b->Top(); !found && y + glyph.height() <= b->Top() + b->Height(); ++y)
            for (int x = b->Left(); !found && x + glyph.width() <= b->Left() + b->Width(); ++x) {
                bool all = true;
                for (int gy = 0; all && gy < glyph.height(); ++gy)
                    for (int gx = 0; all && gx < glyph.width(); ++gx)
                        if (qAlpha(glyph.pixel(gx, gy)) == 255)
                            all = (shot.pixel(x + gx, y + gy) | 0xFF000000u) == (glyph.pixel(gx, gy) | 0xFF000000u);
                found = all;
            }
        EXPECT_TRUE(found);
    }
    // Copy's caption stands right of its glyph and widens the button.
    EXPECT_GT(frame_->tbCopy->Width(), 25);
}

TEST_F(ScriptLooks, TheFrameDrawsADistinctGlyphForEveryImageItUses)
{
    TImageList* images = frame_->ImageList1;
    ASSERT_EQ(images->Count(), ScriptGlyphCount);
    EXPECT_EQ(images->Width(), 16);
    std::vector<QImage> seen;
    for (int i : {sgStringGridView, sgCopy, sgCut, sgPaste, sgExecute, sgSave, sgSaveAs, sgUndo, sgRedo, sgFind,
                  sgFindNext, sgQueryBuilder, sgObjectName, sgDBGridView}) {
        SCOPED_TRACE(i);
        const QImage& glyph = images->Image(i);
        int opaque = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                opaque += qAlpha(glyph.pixel(x, y)) == 255;
        EXPECT_GT(opaque, 30);  // a picture, not an empty cell
        EXPECT_LT(opaque, 16 * 16);
        for (const QImage& other : seen)
            EXPECT_NE(glyph, other);
        seen.push_back(glyph);
    }
    // The view button wears the data-grid glyph while the data grid shows.
    const QImage& view = frame_->tbView->Glyph()->Image();
    ASSERT_EQ(view.size(), QSize(16, 16));
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            drawn += view.pixel(x, y) != view.pixel(0, 0);
    EXPECT_GT(drawn, 30);
}

TEST_F(ScriptLooks, NumbersOfADecimalColumnStandAtTheRightOfTheirCells)
{
    ConnectSQLite({"create table prices (id integer primary key, name varchar(20), price decimal(10,2))",
                   "insert into prices values (1, 'tea', 12.5)",
                   Ansi("insert into prices values (2, '長名字的商品', 1234.75)")});
    Resize(1280, 1024);
    ASSERT_TRUE(Run(page_, "select * from prices order by id"));
    TDataSet* result = Shown(page_);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->FieldByName("price")->AsString(), "12.5");
    TDBGrid* grid = frame_->Grid;
    const QImage shot = grid->Handle()->grab().toImage();
    // Where the ink of a cell begins and ends, from the cell's own edges.
    const auto ink = [&](int col, int row) {
        const TRect cell = InWindow(grid, grid->CellRect(col, row));
        const QRgb background = shot.pixel(cell.Left + 1, cell.Top + 1);
        int first = cell.Right, last = cell.Left - 1;
        for (int y = cell.Top + 1; y < cell.Bottom - 1; ++y)
            for (int x = cell.Left + 1; x < cell.Right - 1; ++x)
                if (shot.pixel(x, y) != background) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first - cell.Left, cell.Right - 1 - last};
    };
    const struct {
        const char* field;
        int col;
        TAlignment alignment;
    } columns[] = {{"id", 1, taRightJustify}, {"name", 2, taLeftJustify}, {"price", 3, taRightJustify}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(result->FieldByName(c.field)->Alignment(), c.alignment);
        EXPECT_EQ(grid->Columns()->Items(c.col - 1)->Alignment(), c.alignment);
        for (int row = 1; row <= 2; ++row) {
            const auto [fromLeft, fromRight] = ink(c.col, row);
            if (c.alignment == taRightJustify)
                EXPECT_LT(fromRight, fromLeft) << row;
            else
                EXPECT_LT(fromLeft, fromRight) << row;
            EXPECT_LE(std::min(fromLeft, fromRight), 4) << row;
        }
    }
}
