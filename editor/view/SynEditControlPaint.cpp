// Painting of the editor control: the gutter with its line numbers and border, the text
// rows with the highlighter's colours and the selection, the right edge and the caret. Only
// the invalid rectangle is painted; every byte advances exactly one cell.
#include "editor/view/SynEditControl.h"

#include "editor/SynEditHighlighter.h"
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
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(gutter.Color());
    canvas.FillRect(clip);
    if (gutter.ShowLineNumbers()) {
        canvas.SetFont(gutter.UseFontStyle() ? gutter.Font() : *Font());
        canvas.Brush()->SetStyle(bsClear);
        for (int row = firstRow; row <= lastRow; ++row) {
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
    for (int row = firstRow; row <= lastRow; ++row) {
        const int line = e.RowToLine(row);
        const AnsiString text = e.Lines().ExpandedLine(line - 1);
        TColor fg = Font()->Color(), bg = rowBg(line);
        bool special = false;
        if (e.OnSpecialLineColors)
            e.OnSpecialLineColors(&e, line, special, fg, bg);
        const TCellLook plain{fg, bg, 0};
        looks.assign(static_cast<size_t>(std::max(0, lastCol - firstCol + 1)), plain);
        // Token colours of the cells in view.
        if (hl && !text.empty()) {
            if (line == 1)
                hl->ResetRange();
            else
                hl->SetRange(e.Lines().LineRange(line - 2));
            hl->SetLine(text, line - 1);
            // A highlighter that stops advancing leaves the rest of the row plain.
            for (size_t steps = 0; !hl->GetEol() && steps <= text.size(); ++steps) {
                const AnsiString token = hl->GetToken();
                if (token.empty())
                    break;
                const int pos = hl->GetTokenPos();  // 0-based
                if (pos + 1 > lastCol)
                    break;
                TCellLook look = plain;
                if (TSynHighlighterAttributes* a = hl->GetTokenAttribute()) {
                    if (a->Foreground() != clNone)
                        look.Fg = a->Foreground();
                    if (a->Background() != clNone && !(e.ActiveLineColor() != clNone && line == e.CaretY()) && !special)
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
            const TColor selFg = special ? bg : e.SelectedColor().Foreground();
            const TColor selBg = special ? fg : e.SelectedColor().Background();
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
                if (text[i - 1] != ' ' && text[i - 1] != '\t')
                    canvas.TextOut(columnX(i), top, std::string_view(text).substr(static_cast<size_t>(i - 1), static_cast<size_t>(n)));
                i += n;
            }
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
