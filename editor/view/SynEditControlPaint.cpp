// Painting of the editor control: the gutter with its line numbers and border, the text
// rows with the highlighter's colours and the selection, the right edge and the caret. Only
// the invalid rectangle is painted; every byte advances exactly one cell.
#include "editor/view/SynEditControl.h"

#include "editor/SynEditHighlighter.h"
#include "editor/view/SynEditGlyphs.h"
#include "platform/graphics/Canvas.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

namespace {

struct TCellLook {
    TColor Fg;
    TColor Bg;
    TSynFontStyles Style;
    bool operator==(const TCellLook&) const = default;
};

// The display columns [Start, End) of Row that the selection covers; empty when none.
struct TRowSelection {
    int Start = 0;
    int End = 0;
};

TRowSelection SelectionOfRow(const TSynEdit& e, int row, const AnsiString& text)
{
    if (!e.SelAvail())
        return {};
    const TDisplayCoord b = e.BufferToDisplayPos(e.BlockBegin()), en = e.BufferToDisplayPos(e.BlockEnd());
    if (row < b.Row || row > en.Row)
        return {};
    switch (e.ActiveSelectionMode()) {
    case smLine: return {1, INT_MAX};
    case smColumn: {
        int start = std::min(b.Column, en.Column), end = std::max(b.Column, en.Column);
        // A double-byte character is selected whole or not at all.
        auto onTrail = [&text](int column) {
            return column > 1 && column <= static_cast<int>(text.size()) && ByteType(text, static_cast<size_t>(column - 1)) == mbTrailByte;
        };
        if (onTrail(start))
            ++start;
        if (onTrail(end))
            ++end;
        return {start, end};
    }
    case smNormal:
    default: return {row == b.Row ? b.Column : 1, row == en.Row ? en.Column : INT_MAX};
    }
}

// A glyph of the special-character display in the cell at X: the characters meant (middle
// dot, guillemet, pilcrow), not their code page 1252 bytes, which are lead bytes in code
// page 950.
void PaintSpecialGlyph(TCanvas& canvas, char16_t glyph, int x, int top)
{
    canvas.TextOutW(x, top, std::u16string_view(&glyph, 1));
}

// The guillemet of one tab, drawn from its first cell at the middle of its cells (the
// expanded tab runs to the next tab stop). Column is the cell's 0-based column in the line.
template <class ColumnX>
void PaintTabGlyph(TCanvas& canvas, const AnsiString& text, int cell, int column, int tabWidth, const ColumnX& columnX,
                   int top)
{
    if (cell > 1 && text[static_cast<size_t>(cell - 2)] == '\t' && column % tabWidth != 0)
        return;  // not the first cell of its tab
    int n = 1;
    while ((column + n) % tabWidth != 0 && cell + n <= static_cast<int>(text.size()) &&
           text[static_cast<size_t>(cell + n - 1)] == '\t')
        ++n;
    const int cw = columnX(2) - columnX(1);
    PaintSpecialGlyph(canvas, u'\u00BB', columnX(cell + n / 2 - 1) + (n % 2 == 0 ? cw / 2 : cw), top);
}

}  // namespace

void TSynEditControl::Paint()
{
    TCanvas& canvas = *Canvas();
    TSynEdit& e = *editor_;
    const TRect clip = canvas.ClipRect();
    const int h = e.TextHeight();
    const int firstRow = e.TopLine() + std::max(0, clip.Top) / h;
    const int lastRow = std::min(e.DisplayLineCount(), e.TopLine() + (clip.Bottom + h - 1) / h);
    // Whatever a highlighter or an event does, the paint draws what it can.
    try {
        if (clip.Left < e.GutterWidth())
            PaintGutter(canvas, {clip.Left, clip.Top, std::min(clip.Right, e.GutterWidth()), clip.Bottom}, firstRow, lastRow);
        if (e.GutterWidth() < clip.Right)
            PaintTextLines(canvas, {std::max(clip.Left, e.GutterWidth()), clip.Top, clip.Right, clip.Bottom}, firstRow, lastRow);
    } catch (const std::exception&) {
    }
    PaintCaret(canvas);
}

void TSynEditControl::PaintGutter(TCanvas& canvas, const TRect& clip, int firstRow, int lastRow)
{
    TSynEdit& e = *editor_;
    const TSynGutter& gutter = e.Gutter();
    const int gw = e.GutterWidth(), h = e.TextHeight();
    if (gutter.Gradient()) {
        PaintGradient(canvas, gutter.GradientStartColor(), gutter.GradientEndColor(), false, {0, 0, gw, ClientHeight()},
                      gutter.GradientSteps());
    } else {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(gutter.Color());
        canvas.FillRect(clip);
    }
    // Numbers only on the first row of each line; continuation rows carry the wrap mark.
    const auto firstRowOfLine = [&e](int row) { return e.LineToRow(e.RowToLine(row)) == row; };
    if (gutter.ShowLineNumbers()) {
        canvas.SetFont(gutter.UseFontStyle() ? gutter.Font() : *Font());
        canvas.Brush()->SetStyle(bsClear);
        for (int row = firstRow; row <= lastRow; ++row) {
            if (!firstRowOfLine(row))
                continue;
            const int line = e.RowToLine(row);
            AnsiString text = gutter.LineNumberText(line);
            if (e.OnGutterGetText)
                e.OnGutterGetText(&e, line, text);
            const TSize extent = canvas.TextExtent(text);
            const int top = (row - e.TopLine()) * h;
            canvas.TextOut(gw - gutter.RightOffset() - 2 - extent.cx, top + (h - extent.cy) / 2, text);
        }
        canvas.SetFont(*Font());
    }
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
    if (e.OnGutterPaint)
        for (int row = firstRow; row <= lastRow; ++row)
            if (firstRowOfLine(row))
                e.OnGutterPaint(&e, e.RowToLine(row), 0, (row - e.TopLine()) * h);
}

void TSynEditControl::PaintTextLines(TCanvas& canvas, const TRect& clip, int firstRow, int lastRow)
{
    TSynEdit& e = *editor_;
    const int cw = e.CharWidth(), h = e.TextHeight(), gw = e.GutterWidth();
    const int left = std::max(clip.Left, gw + 2);
    const int firstCol = e.LeftChar() + std::max(0, left - gw - 2) / cw;
    const int lastCol = e.LeftChar() + (clip.Right - gw - 2 + cw - 1) / cw;
    const auto columnX = [&e, cw](int column) { return (column - 1) * cw + e.TextOffset(); };
    TSynCustomHighlighter* hl = e.Highlighter();
    const bool showSelection = !e.HideSelection() || Focused();

    // The editor background of a row: the active-line colour on the caret line, else the
    // highlighter's white space, else the control's colour.
    TColor plainBg = Color();
    if (hl)
        if (TSynHighlighterAttributes* space = hl->GetDefaultAttribute(4); space && space->Background() != clNone)
            plainBg = space->Background();
    const auto rowBg = [&](int line) {
        return e.ActiveLineColor() != clNone && line == e.CaretY() ? e.ActiveLineColor() : plainBg;
    };

    canvas.Brush()->SetStyle(bsSolid);
    if (clip.Left < gw + 2) {
        canvas.Brush()->SetColor(plainBg);
        canvas.FillRect({clip.Left, clip.Top, gw + 2, clip.Bottom});
    }
    std::vector<TCellLook> looks;
    const ISynRowMapper* wrap = e.WordWrapMapper();
    const bool special = e.HasOption(eoShowSpecialChars);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int line = e.RowToLine(row);
        const AnsiString lineText = e.Lines().ExpandedLine(line - 1);
        // A wrapped row shows its own slice of the line; cell c shows column rowStart + c.
        int rowStart = 0;
        AnsiString text = lineText;
        bool lineEndInRow = true;
        if (wrap && row <= wrap->TotalRows()) {
            rowStart = std::clamp(wrap->DisplayToBufferPos({1, row}).Char - 1, 0, static_cast<int>(lineText.size()));
            text = lineText.substr(static_cast<size_t>(rowStart), static_cast<size_t>(wrap->RowLengthOf(row)));
            lineEndInRow = e.LineToRow(line + 1) - 1 == row;
        }
        TColor fg = Font()->Color(), bg = rowBg(line);
        bool specialLine = false;
        if (e.OnSpecialLineColors)
            e.OnSpecialLineColors(&e, line, specialLine, fg, bg);
        const TCellLook plain{fg, bg, 0};
        looks.assign(static_cast<size_t>(std::max(0, lastCol - firstCol + 1)), plain);
        // Token colours of the cells in view.
        if (hl && !lineText.empty()) {
            if (line == 1)
                hl->ResetRange();
            else
                hl->SetRange(e.Lines().LineRange(line - 2));
            hl->SetLine(lineText, line - 1);
            // A highlighter that stops advancing leaves the rest of the row plain.
            for (size_t steps = 0; !hl->GetEol() && steps <= lineText.size(); ++steps) {
                const AnsiString token = hl->GetToken();
                if (token.empty())
                    break;
                const int pos = hl->GetTokenPos() - rowStart;  // 0-based, in the row
                if (pos + 1 > lastCol)
                    break;
                TCellLook look = plain;
                if (TSynHighlighterAttributes* a = hl->GetTokenAttribute()) {
                    if (a->Foreground() != clNone)
                        look.Fg = a->Foreground();
                    if (a->Background() != clNone && !(e.ActiveLineColor() != clNone && line == e.CaretY()) && !specialLine)
                        look.Bg = a->Background();
                    look.Style = a->Style();
                }
                for (int c = std::max(firstCol, pos + 1); c <= std::min(lastCol, pos + static_cast<int>(token.size())); ++c)
                    looks[static_cast<size_t>(c - firstCol)] = look;
                hl->Next();
            }
        }
        // The selection over it: selected text shows the special colours swapped.
        if (showSelection) {
            const TRowSelection sel = SelectionOfRow(e, row, text);
            const TColor selFg = specialLine ? bg : e.SelectedColor().Foreground();
            const TColor selBg = specialLine ? fg : e.SelectedColor().Background();
            for (int c = std::max(firstCol, sel.Start); c < sel.End && c <= lastCol; ++c) {
                TCellLook& look = looks[static_cast<size_t>(c - firstCol)];
                look.Fg = selFg;
                look.Bg = selBg;
            }
        }
        // Runs of equal look: one fill, then their characters cell by cell.
        const int top = (row - e.TopLine()) * h;
        int c = firstCol;
        while (c <= lastCol) {
            const TCellLook look = looks[static_cast<size_t>(c - firstCol)];
            int end = c;
            while (end + 1 <= lastCol && looks[static_cast<size_t>(end + 1 - firstCol)] == look)
                ++end;
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(look.Bg);
            canvas.FillRect({std::max(left, columnX(c)), top, std::min(clip.Right, columnX(end + 1)), top + h});
            canvas.Font()->SetColor(look.Fg);
            canvas.Font()->SetStyle(TFontStyles::FromBits(look.Style));
            canvas.Brush()->SetStyle(bsClear);
            // A double-byte character cut by the run's start is drawn whole from its lead byte.
            int i = c;
            if (i > 1 && i <= static_cast<int>(text.size()) && ByteType(text, static_cast<size_t>(i - 1)) == mbTrailByte)
                --i;
            for (; i <= end && i <= static_cast<int>(text.size());) {
                const bool pair = IsLeadByte(static_cast<unsigned char>(text[i - 1])) && i < static_cast<int>(text.size());
                const int n = pair ? 2 : 1;
                if (text[i - 1] == '\t') {
                    if (special)
                        PaintTabGlyph(canvas, text, i, rowStart + i - 1, e.TabWidth(), columnX, top);
                } else if (text[i - 1] == ' ') {
                    if (special)
                        PaintSpecialGlyph(canvas, u'\u00B7', columnX(i), top);
                } else {
                    canvas.TextOut(columnX(i), top, std::string_view(text).substr(static_cast<size_t>(i - 1), static_cast<size_t>(n)));
                }
                i += n;
            }
            const int endCell = static_cast<int>(text.size()) + 1;  // the line end, after the last character
            if (special && lineEndInRow && endCell >= c && endCell <= end)
                PaintSpecialGlyph(canvas, u'\u00B6', columnX(endCell), top);
            c = end + 1;
        }
        canvas.Font()->SetStyle(Font()->Style());
    }
    // Below the last line.
    const int below = (lastRow - e.TopLine() + 1) * h;
    if (below < clip.Bottom) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(plainBg);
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
