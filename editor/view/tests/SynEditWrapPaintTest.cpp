// Word wrap, the special-character display and the gutter's pictures in pixels: the real
// control on the offscreen platform, and the picture routines on bitmaps.
#include "editor/view/SynEditControl.h"
#include "editor/view/SynEditGlyphs.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/QtBridge.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QColor Rgb(TColor c) { return ToQColor(ColorToRGB(c)); }

// A bitmap as rows of characters: '.' for Paper, '#' for anything else.
std::vector<std::string> Picture(TBitmap& bitmap, TColor paper)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x)
            row += bitmap.Canvas()->Pixel(x, y) == ColorToRGB(paper) ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

bool HasInk(const QImage& image, const TRect& r, const QColor& paper)
{
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (QColor(image.pixel(x, y)) != paper)
                return true;
    return false;
}

// A 300x200 editor with a white text area and black text on a shown form.
struct WrapFixture {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    explicit WrapFixture(const std::vector<std::string>& lines) : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, 240);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, 200);
        edit->SetColor(clWhite);
        edit->Font()->SetColor(clBlack);
        e.Gutter().SetColor(clBtnFace);
        e.Gutter().SetShowLineNumbers(true);
        e.SetRightEdge(0);
        for (const std::string& line : lines)
            e.Lines().Add(line);
        form.Show();
        QApplication::processEvents();
    }
    ~WrapFixture() { form.Hide(); }
    QImage Shot() { return edit->Handle()->grab().toImage(); }
    // The pixels of Cells cells from (Column, Row).
    TRect Cells(int column, int row, int cells = 1)
    {
        const TPoint p = e.RowColumnToPixels({column, row});
        return {p.X, p.Y, p.X + cells * e.CharWidth(), p.Y + e.TextHeight()};
    }
    // What one character looks like drawn at Offset in a white strip of Cells cells.
    QImage Reference(char16_t glyph, int offset, int cells = 1)
    {
        TBitmap b(cells * e.CharWidth(), e.TextHeight());
        b.Canvas()->Brush()->SetColor(clWhite);
        b.Canvas()->FillRect({0, 0, b.Width(), b.Height()});
        b.Canvas()->SetFont(*edit->Font());
        b.Canvas()->TextOutW(offset, 0, std::u16string_view(&glyph, 1));
        return b.Image().copy();
    }
};

bool SamePixels(const QImage& shot, const TRect& r, const QImage& reference)
{
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (QColor(shot.pixel(x, y)) != QColor(reference.pixel(x - r.Left, y - r.Top)))
                return false;
    return true;
}

}  // namespace

TEST(SynEditGlyphs, GradientBandsFollowTheSteps)
{
    struct Case {
        int steps;
        bool horizontal;
        std::vector<int> greys;  // along the gradient, one per pixel of 10
    } cases[] = {
        {1, true, {0, 0, 0, 0, 0, 255, 255, 255, 255, 255}},  // one step draws two bands
        {4, true, {0, 0, 0, 85, 85, 170, 170, 170, 255, 255}},
        {4, false, {0, 0, 0, 85, 85, 170, 170, 170, 255, 255}},
    };
    const auto greysOf = [](int steps, bool horizontal) {
        TBitmap b(horizontal ? 10 : 1, horizontal ? 1 : 10);
        PaintGradient(*b.Canvas(), clBlack, clWhite, horizontal, {0, 0, b.Width(), b.Height()}, steps);
        std::vector<int> greys;
        for (int i = 0; i < 10; ++i)
            greys.push_back(GetRValue(b.Canvas()->Pixel(horizontal ? i : 0, horizontal ? 0 : i)));
        return greys;
    };
    for (const Case& c : cases)
        EXPECT_EQ(greysOf(c.steps, c.horizontal), c.greys) << c.steps << (c.horizontal ? " across" : " down");
    EXPECT_EQ(greysOf(999, true), greysOf(256, true)) << "at most 256 bands";
}

TEST(SynEditGlyphs, GlyphsAreFittedToTheLineAndTheirMaskIsNotDrawn)
{
    TBitmap user(3, 4);  // rows 0..3; fuchsia is its mask
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            user.Canvas()->SetPixel(x, y, x == 1 ? clFuchsia : clBlack);
    user.Canvas()->SetPixel(0, 0, clRed);  // marks the top row
    TSynGlyph glyph("SynEditWrapped", kEditorPictureMask);
    EXPECT_EQ(glyph.Width(), 9);  // the internal picture
    glyph.SetGlyph(user);
    glyph.SetMaskColor(clFuchsia);
    EXPECT_EQ(glyph.Width(), 3);
    struct Case {
        int lineHeight;
        std::vector<std::string> picture;
    } cases[] = {
        {8, {"......", "......", ".#.#..", ".#.#..", ".#.#..", ".#.#..", "......", "......"}},  // centred
        {2, {".#.#..", ".#.#.."}},  // the middle two rows: not the red top row
    };
    for (const Case& c : cases) {
        TBitmap target(6, c.lineHeight);
        target.Canvas()->Brush()->SetColor(clWhite);
        target.Canvas()->FillRect({0, 0, 6, c.lineHeight});
        glyph.PaintGlyph(*target.Canvas(), 1, 0, c.lineHeight);
        EXPECT_EQ(Picture(target, clWhite), c.picture) << c.lineHeight;
        EXPECT_EQ(target.Canvas()->Pixel(1, c.lineHeight == 2 ? 0 : 2), c.lineHeight == 2 ? clBlack : clRed);
    }
}

TEST(SynEditGlyphs, InternalImagesShareOneStripPerName)
{
    EXPECT_THROW(TSynInternalImage("NoSuchPicture", 3), EResNotFound);
    EXPECT_EQ(TSynInternalImage::SharedCount(), 0);
    {
        TSynInternalImage a("SynEditInternalImages", 10), b("syneditinternalimages", 10);
        EXPECT_EQ(TSynInternalImage::SharedCount(), 1);
        EXPECT_EQ(a.Width(), 12);
        TBitmap target(40, 16);
        target.Canvas()->Brush()->SetColor(clWhite);
        target.Canvas()->FillRect({0, 0, 40, 16});
        a.DrawPicture(*target.Canvas(), 10, 0, 0, 16);  // no such picture
        a.DrawPicture(*target.Canvas(), -1, 0, 0, 16);
        EXPECT_EQ(Picture(target, clWhite), std::vector<std::string>(16, std::string(40, '.')));
        b.DrawPicture(*target.Canvas(), 3, 20, 0, 16);  // 12 rows centred in 16
        EXPECT_EQ(target.Canvas()->Pixel(21, 1), clWhite);
        EXPECT_EQ(target.Canvas()->Pixel(21, 2), clBlack);   // the card's frame
        EXPECT_EQ(target.Canvas()->Pixel(23, 4), clYellow);  // its paper
        EXPECT_EQ(target.Canvas()->Pixel(20, 8), clWhite);   // the mask column left of the card
    }
    EXPECT_EQ(TSynInternalImage::SharedCount(), 0);
}

// Word wrap: the continuation rows show their slice of the line from column 1, carry the
// wrap mark in the gutter and no line number.
TEST(SynEditWrapPaint, ContinuationRowsShowTheirSliceAndTheWrapMark)
{
    WrapFixture f({std::string(40, 'x') + " " + std::string(5, 'y'), "z"});
    TSynEdit& e = f.e;
    e.SetWordWrap(true);
    QApplication::processEvents();
    const int columns = e.CharsInWindow();
    ASSERT_GT(columns, 10);
    ASSERT_LT(columns, 40);
    ASSERT_EQ(e.LineToRow(2), e.DisplayLineCount());  // "z" is the last row
    const int rows = e.DisplayLineCount() - 1;  // the rows of line 1
    ASSERT_GE(rows, 2);
    const QImage shot = f.Shot();
    const QColor white = Rgb(clWhite), face = Rgb(clBtnFace);
    const int th = e.TextHeight(), gw = e.GutterWidth();
    const int glyphX = gw - e.Gutter().RightOffset() - 2 - f.edit->WordWrapGlyph().Width();
    // A continuation row's gutter is the wrap mark alone; a first row's shows its number.
    TBitmap mark(gw - 2, th);
    mark.Canvas()->Brush()->SetColor(clBtnFace);
    mark.Canvas()->FillRect({0, 0, gw - 2, th});
    f.edit->WordWrapGlyph().PaintGlyph(*mark.Canvas(), glyphX, 0, th);
    const QImage markImage = mark.Image().copy();
    for (int row = 1; row <= e.DisplayLineCount(); ++row) {
        const bool continuation = row > 1 && row <= rows;
        const int top = (row - 1) * th;
        EXPECT_TRUE(HasInk(shot, f.Cells(1, row), white)) << "text from column 1 of row " << row;
        EXPECT_EQ(SamePixels(shot, {0, top, gw - 2, top + th}, markImage), continuation) << "gutter of row " << row;
        EXPECT_TRUE(HasInk(shot, {0, top, gw - 2, top + th}, face)) << "gutter of row " << row;
    }
    // The first row ends at the window's width: nothing beyond its last cell.
    const int firstRow = e.WordWrapMapper()->RowLengthOf(1);
    EXPECT_EQ(firstRow, columns);
    EXPECT_FALSE(HasInk(shot, {f.Cells(columns + 1, 1).Left, 0, 300 - TSynEditControl::kScrollBarSize, th}, white));
    // The row holding the blank and the y's: the y's start where the row's slice says.
    const TBufferCoord yStart{42, 1};
    const TDisplayCoord cell = e.BufferToDisplayPos(yStart);
    EXPECT_GT(cell.Row, 1);
    EXPECT_TRUE(HasInk(shot, f.Cells(cell.Column, cell.Row), white));
    EXPECT_FALSE(HasInk(shot, f.Cells(e.WordWrapMapper()->RowLengthOf(cell.Row) + 1, cell.Row), white));
    EXPECT_FALSE(f.edit->Editor().WordWrapMapper() == nullptr);
}

// Visible blanks, tabs and line ends are the characters meant, drawn as such.
TEST(SynEditWrapPaint, SpecialCharactersShowTheirGlyphs)
{
    WrapFixture f({"line one", "a b\tc", "end"});
    TSynEdit& e = f.e;
    e.SetTabWidth(4);  // the tab after "a b" fills column 4 only; "c" at 5
    const TRect blank = f.Cells(2, 2), tab = f.Cells(4, 2), lineEnd = f.Cells(6, 2);
    const QColor white = Rgb(clWhite);
    QImage shot = f.Shot();
    for (const TRect& r : {blank, tab, lineEnd})
        EXPECT_FALSE(HasInk(shot, r, white)) << "nothing shown while the display is off";

    e.SetOptions(e.Options() + eoShowSpecialChars);
    f.edit->Invalidate();
    QApplication::processEvents();
    shot = f.Shot();
    const int cw = e.CharWidth();
    EXPECT_TRUE(SamePixels(shot, blank, f.Reference(u'\u00B7', 0))) << "middle dot";
    EXPECT_TRUE(SamePixels(shot, tab, f.Reference(u'\u00BB', 0))) << "guillemet in a one-cell tab";
    EXPECT_TRUE(SamePixels(shot, lineEnd, f.Reference(u'\u00B6', 0))) << "pilcrow after the last cell";
    EXPECT_TRUE(HasInk(shot, blank, white));

    // A tab of two cells: its guillemet straddles them.
    e.Lines().Put(1, "ab\tc");
    QApplication::processEvents();
    shot = f.Shot();
    EXPECT_TRUE(SamePixels(shot, f.Cells(3, 2, 2), f.Reference(u'\u00BB', cw / 2, 2)));
}
