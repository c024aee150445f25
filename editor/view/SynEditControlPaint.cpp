// Painting of the editor control: the gutter with its line numbers, marks and border, the
// text rows (drawn through the text drawer, SynEditRowPainter), the right edge and the
// caret. Only the invalid rectangle is painted; every byte advances exactly one cell.
#include "editor/view/SynEditControl.h"

#include "editor/SynEditHighlighter.h"
#include "editor/view/SynEditGlyphs.h"
#include "editor/view/SynEditRowPainter.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// The drawer on the editor font, every byte advancing one cell of the editor's grid
// (CharWidth), whatever the drawer measured.
void SelectEditorFont(TheTextDrawer& drawer, const TFont& font, int charWidth)
{
    drawer.SetBaseFont(&font);
    drawer.SetCharExtra(charWidth - (drawer.GetCharWidth() - drawer.CharExtra()));
}

// The gutter's line numbers through the drawer, each right-aligned at the gutter's right
// offset and centred in its row: opaquely over its row in the gutter colour, or transparently
// over the gradient. Continuation rows of wrapped lines and the rest of the clip below the
// last number take the gutter colour (the gradient stays where it is on).
void PaintLineNumbers(TSynEdit& e, TheTextDrawer& drawer, TCanvas& canvas, const TRect& clip, int firstRow, int lastRow,
                      const TFont& editorFont)
{
    const TSynGutter& gutter = e.Gutter();
    const int gw = e.GutterWidth(), h = e.TextHeight();
    const bool gradient = gutter.Gradient();
    if (gutter.UseFontStyle()) {
        drawer.SetBaseFont(&gutter.Font());
        drawer.SetCharExtra(0);  // the gutter font's own cell
    } else
        drawer.SetStyle(0);
    drawer.SetForeColor(gutter.UseFontStyle() ? gutter.Font().Color() : editorFont.Color());
    drawer.SetBackColor(gutter.Color());
    TheDrawingScope drawing(drawer, canvas);
    const auto fill = [&](int top, int bottom) {
        if (!gradient && bottom > top)
            drawer.ExtTextOut(clip.Left, top, ETO_OPAQUE, {clip.Left, top, clip.Right, bottom}, {});
    };
    TRect lineRect{clip.Left, clip.Top, std::max(clip.Right, gw - 2), clip.Top};
    const int lastLine = e.RowToLine(lastRow);
    for (int line = e.RowToLine(firstRow); line <= lastLine; ++line) {
        const int top = (e.LineToRow(line) - e.TopLine()) * h;
        if (e.WordWrap())
            fill(lineRect.Bottom, top);
        lineRect.Top = top;
        lineRect.Bottom = top + h;
        AnsiString text = gutter.LineNumberText(line);
        if (e.OnGutterGetText)
            e.OnGutterGetText(&e, line, text);
        // The extent takes the extra spacing per character, as the drawer advances.
        const TSize extent = canvas.TextExtent(text);
        const int width = extent.cx + static_cast<int>(text.size()) * drawer.CharExtra();
        drawer.ExtTextOut(gw - gutter.RightOffset() - 2 - width, top + (h - extent.cy) / 2, gradient ? 0 : ETO_OPAQUE,
                          lineRect, text);
    }
    fill(std::max(lineRect.Bottom, clip.Top), clip.Bottom);
    if (gutter.UseFontStyle())
        SelectEditorFont(drawer, editorFont, e.CharWidth());
}

}  // namespace

TheTextDrawer& TSynEditControl::EditorDrawer()
{
    TheTextDrawer& drawer = Drawer();
    SelectEditorFont(drawer, *Font(), editor_->CharWidth());
    return drawer;
}

void TSynEditControl::Paint()
{
    TCanvas& canvas = *Canvas();
    TSynEdit& e = *editor_;
    const TRect clip = canvas.ClipRect();
    const int h = e.TextHeight();
    const int firstRow = e.TopLine() + std::max(0, clip.Top) / h;
    const int lastRow = std::min(e.DisplayLineCount(), e.TopLine() + (clip.Bottom + h - 1) / h);
    // Whatever a highlighter or an event does, the paint draws what it can: a failing gutter
    // leaves the text drawn, and the other way round.
    const auto guarded = [](auto&& paint) {
        try {
            paint();
        } catch (const std::exception&) {
            // A paint has no one to tell: what failed stays blank.
        }
    };
    if (clip.Left < e.GutterWidth())
        guarded([&] {
            PaintGutter(canvas, {clip.Left, clip.Top, std::min(clip.Right, e.GutterWidth()), clip.Bottom}, firstRow, lastRow);
        });
    if (e.GutterWidth() < clip.Right)
        guarded([&] {
            PaintTextLines(canvas, {std::max(clip.Left, e.GutterWidth()), clip.Top, clip.Right, clip.Bottom}, firstRow, lastRow);
        });
    // The handlers draw over the finished text in the editor's font and colour, the caret
    // after them.
    const auto prepareCanvas = [&] {
        canvas.SetFont(*Font());
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
    };
    if (e.OnPaint)
        guarded([&] {
            prepareCanvas();
            e.DoOnPaint(&canvas);
        });
    if (e.OnPaintTransient)
        guarded([&] {
            prepareCanvas();
            e.DoOnPaintTransient(ttAfter, &canvas);
        });
    PaintCaret(canvas);
}

void TSynEditControl::PaintGutter(TCanvas& canvas, const TRect& clip, int firstRow, int lastRow)
{
    TSynEdit& e = *editor_;
    const TSynGutter& gutter = e.Gutter();
    const int gw = e.GutterWidth(), h = e.TextHeight();
    if (gutter.Gradient())
        PaintGradient(canvas, gutter.GradientStartColor(), gutter.GradientEndColor(), false, {0, 0, gw, ClientHeight()},
                      gutter.GradientSteps());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(gutter.Color());
    // Numbers only on the first row of each line; continuation rows carry the wrap mark.
    const auto firstRowOfLine = [&e](int row) { return e.LineToRow(e.RowToLine(row)) == row; };
    if (gutter.ShowLineNumbers())
        PaintLineNumbers(e, EditorDrawer(), canvas, clip, firstRow, lastRow, *Font());
    else if (!gutter.Gradient())
        canvas.FillRect(clip);
    if (e.WordWrap() && wordWrapGlyph_->Visible())
        for (int row = firstRow; row <= lastRow; ++row)
            if (!firstRowOfLine(row))
                wordWrapGlyph_->PaintGlyph(canvas, gw - gutter.RightOffset() - 2 - wordWrapGlyph_->Width(),
                                           (row - e.TopLine()) * h, h);
    if (gutter.BorderStyle() != gbsNone && clip.Right >= gw - 2) {
        canvas.Pen()->SetWidth(1);
        canvas.Pen()->SetColor(gutter.BorderColor());
        if (gutter.BorderStyle() == gbsMiddle) {
            canvas.MoveTo(gw - 2, clip.Top);
            canvas.LineTo(gw - 2, clip.Bottom);
            canvas.Pen()->SetColor(gutter.Color());
        }
        canvas.MoveTo(gw - 1, clip.Top);
        canvas.LineTo(gw - 1, clip.Bottom);
    }
    const std::vector<int> offsets = PaintMarks(canvas, firstRow, lastRow);
    if (e.OnGutterPaint)
        for (int row = firstRow; row <= lastRow; ++row)
            if (firstRowOfLine(row))
                e.OnGutterPaint(&e, e.RowToLine(row), offsets[static_cast<size_t>(row - firstRow)],
                                (row - e.TopLine()) * h);
}

// The marks of the painted rows, one kind before the other (DrawBookmarksFirst); answers
// each row's offset after its marks. Pictures of one row stand Xoffset apart; the internal
// strip draws one picture per row only.
std::vector<int> TSynEditControl::PaintMarks(TCanvas& canvas, int firstRow, int lastRow)
{
    TSynEdit& e = *editor_;
    std::vector<int> offsets(static_cast<size_t>(std::max(0, lastRow - firstRow + 1)), 0);
    const TSynBookMarkOpt& options = e.BookMarkOptions();
    const TSynEditMarkList& marks = e.Marks();
    if (!options.GlyphsVisible() || marks.Count() == 0 || lastRow < firstRow)
        return offsets;
    const int firstLine = e.RowToLine(firstRow), lastLine = e.RowToLine(lastRow);
    const auto drawMark = [&](const TSynEditMark& mark) {
        const int row = e.LineToRow(mark.Line());
        if (row < firstRow || row > lastRow)
            return;
        int& o = offsets[static_cast<size_t>(row - firstRow)];
        const int y = (row - e.TopLine()) * e.TextHeight();
        const int index = mark.ImageIndex();
        if (!mark.InternalImage() && options.BookmarkImages()) {
            const TCustomImageList& images = *options.BookmarkImages();
            if (index < 0 || index >= images.Count())
                return;
            if (mark.IsBookmark() == options.DrawBookmarksFirst())
                o = 0;
            else if (o == 0)
                o = options.Xoffset();
            images.Draw(&canvas, options.LeftMargin() + o, y, index);
            o += options.Xoffset();
            return;
        }
        if (index < 0 || index >= kInternalImageCount)
            return;
        if (o == 0) {
            if (!internalImages_)
                internalImages_ = std::make_unique<TSynInternalImage>("SynEditInternalImages", kInternalImageCount);
            internalImages_->DrawPicture(canvas, index, options.LeftMargin() + o, y, e.TextHeight());
        }
        o += options.Xoffset();
    };
    bool skipped = false;
    for (bool firstKind : {true, false}) {
        if (!firstKind && !skipped)
            break;
        for (int i = 0; i < marks.Count(); ++i) {
            const TSynEditMark& mark = *marks.Items(i);
            if (!mark.Visible() || mark.Line() < firstLine || mark.Line() > lastLine)
                continue;
            if ((mark.IsBookmark() == options.DrawBookmarksFirst()) == firstKind)
                drawMark(mark);
            else
                skipped = true;
        }
    }
    return offsets;
}

void TSynEditControl::PaintTextLines(TCanvas& canvas, const TRect& clip, int firstRow, int lastRow)
{
    TSynEdit& e = *editor_;
    const int cw = e.CharWidth(), gw = e.GutterWidth();
    const int left = std::max(clip.Left, gw + 2);
    const int firstCol = e.LeftChar() + std::max(0, left - gw - 2) / cw;
    const int lastCol = e.LeftChar() + (clip.Right - gw - 2 + cw - 1) / cw;
    TheTextDrawer& drawer = EditorDrawer();
    TSynRowPainter rows(e, drawer, {left, clip.Top, clip.Right, clip.Bottom}, firstCol, lastCol, *Font(), Color(),
                        !e.HideSelection() || Focused());

    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(rows.PlainBackground());
    if (clip.Left < gw + 2)
        canvas.FillRect({clip.Left, clip.Top, gw + 2, clip.Bottom});
    {
        TheDrawingScope drawing(drawer, canvas);
        const TheHeldRowsScope held(drawer);
        // Whatever a highlighter or an event does, the other rows are still drawn.
        for (int row = firstRow; row <= lastRow; ++row) {
            try {
                rows.PaintRow(row);
            } catch (const std::exception&) {
                // A paint has no one to tell: the row stays blank and the next is drawn.
            }
        }
    }
    // Below the last line.
    const int below = (lastRow - e.TopLine() + 1) * e.TextHeight();
    if (below < clip.Bottom) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(rows.PlainBackground());
        canvas.FillRect({left, std::max(clip.Top, below), clip.Right, clip.Bottom});
    }
    if (e.RightEdge() > 0) {
        const int x = e.TextOffset() + e.RightEdge() * cw;
        if (x >= left && x <= clip.Right) {
            canvas.Pen()->SetWidth(1);
            canvas.Pen()->SetColor(e.RightEdgeColor());
            canvas.MoveTo(x, clip.Top);
            canvas.LineTo(x, clip.Bottom + 1);
        }
    }
}

void TSynEditControl::PaintCaret(TCanvas& canvas)
{
    const TRect r = CaretRect();
    if (r.Right > r.Left && r.Bottom > r.Top)
        canvas.InvertRect(r);
}
