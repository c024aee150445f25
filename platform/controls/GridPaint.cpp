// TCustomGrid's painting: the client area is drawn in client coordinates (inside the border),
// the border and the corner between the scroll bars in the window's own. Only the rows and
// columns inside the window, and of those only the cells inside the dirty area, are drawn.
#include "platform/controls/Grids.h"

#include "platform/controls/ExtCtrls.h"
#include "platform/text/Cp950.h"

#include <algorithm>

namespace {

// The classic grid's line colours: black between fixed cells, silver between data cells
// (grey when the grid itself is silver, so the lines still show).
constexpr TColor kFixedLineColor = clBlack;
constexpr TColor kLineColor = clSilver;
constexpr TColor kLineColorOnSilver = clGray;

struct TCellSpan {
    int First;
    int Last;
};

// The cells of one axis in one area: the fixed ones, or the scrolling ones shown.
TCellSpan FixedSpan(const TGridAxisDrawInfo& a) { return {0, a.FixedCellCount - 1}; }
TCellSpan ScrollSpan(const TGridAxisDrawInfo& a) { return {a.FirstGridCell, a.LastVisibleCell}; }

}  // namespace

void TCustomGrid::PaintWindow(TCanvas* canvas)
{
    auto* dc = dynamic_cast<TPainterCanvas*>(canvas);
    if (!dc || !dc->Painter())
        return;
    auto* own = static_cast<TPainterCanvas*>(Canvas());
    const int b = BorderWidth();
    const TPoint org = dc->ViewportOrg();
    const TRect dirty = dc->ClipRect();
    own->SelectClipRgn(nullptr);
    own->SetViewportOrg({org.X + b, org.Y + b});
    own->Attach(dc->Painter(), OffsetRect(ClientRect(), org.X + b, org.Y + b));
    own->IntersectClipRect(OffsetRect(dirty, -b, -b));
    own->SetFont(*Font());
    own->Brush()->SetStyle(bsSolid);
    own->Brush()->SetColor(Color());
    try {
        Paint();
    } catch (...) {
        own->Detach();
        throw;
    }
    own->Detach();
    Perform(WM_NCPAINT, reinterpret_cast<intptr_t>(canvas));
}

void TCustomGrid::PaintNonClient(TCanvas* canvas)
{
    const int b = BorderWidth();
    const TRect client = ClientRect();
    if (vertShown_ && horzShown_) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(Bounds(b + client.Width(), b + client.Height(), Width() - 2 * b - client.Width(),
                                Height() - 2 * b - client.Height()));
    }
    if (borderStyle_ != bsSingle)
        return;
    TRect r = Rect(0, 0, Width(), Height());
    Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
}

void TCustomGrid::Paint()
{
    TGridDrawInfo info;
    CalcDrawInfo(info);
    const TColor lineColor = ColorToRGB(Color()) == ColorToRGB(kLineColor) ? kLineColorOnSilver : kLineColor;
    PaintLines(info, kFixedLineColor, lineColor);
    PaintCells(info, true);
    if (options_.Contains(goRowSelect) && defaultDrawing_ && IsActiveControl()) {
        const TGridRect sel = Selection();
        const int top = CellStart(info.Vert, rows_, sel.Top);
        const int bottom = CellStart(info.Vert, rows_, sel.Bottom);
        if (top >= 0 && bottom >= 0)
            Canvas()->DrawFocusRect(Rect(info.Horz.FixedBoundary, top, info.Horz.GridBoundary,
                                         bottom + rows_.Extent(sel.Bottom)));
    }
    // What lies right of the last column and below the last row.
    const TRect client = ClientRect();
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    if (info.Horz.GridBoundary < client.Right)
        Canvas()->FillRect(Rect(info.Horz.GridBoundary, 0, client.Right, client.Bottom));
    if (info.Vert.GridBoundary < client.Bottom)
        Canvas()->FillRect(Rect(0, info.Vert.GridBoundary, info.Horz.GridBoundary, client.Bottom));
}

void TCustomGrid::PaintLines(const TGridDrawInfo& info, TColor fixedLineColor, TColor lineColor)
{
    const int lw = gridLineWidth_;
    if (lw <= 0)
        return;
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    const TGridAxisDrawInfo& h = info.Horz;
    const TGridAxisDrawInfo& v = info.Vert;
    // One area: the columns and rows it holds, the pixels it spans, and its two line colours.
    auto area = [&](TCellSpan cols, TCellSpan rows, TRect span, TColor vertColor, TColor horzColor) {
        if (IsRectEmpty(span))
            return;
        c->Brush()->SetColor(vertColor);
        for (int col = cols.First, x = span.Left; col <= cols.Last; ++col) {
            x += cols_.Extent(col);
            c->FillRect(Rect(x, span.Top, x + lw, span.Bottom));
            x += lw;
        }
        c->Brush()->SetColor(horzColor);
        for (int row = rows.First, y = span.Top; row <= rows.Last; ++row) {
            y += rows_.Extent(row);
            c->FillRect(Rect(span.Left, y, span.Right, y + lw));
            y += lw;
        }
    };
    const TColor fixedV = options_.Contains(goFixedVertLine) ? fixedLineColor : fixedColor_;
    const TColor fixedH = options_.Contains(goFixedHorzLine) ? fixedLineColor : fixedColor_;
    const TColor dataV = options_.Contains(goVertLine) ? lineColor : Color();
    const TColor dataH = options_.Contains(goHorzLine) ? lineColor : Color();
    area(FixedSpan(h), FixedSpan(v), Rect(0, 0, h.FixedBoundary, v.FixedBoundary), fixedV, fixedH);
    area(ScrollSpan(h), FixedSpan(v), Rect(h.FixedBoundary, 0, h.GridBoundary, v.FixedBoundary), fixedV, fixedH);
    area(FixedSpan(h), ScrollSpan(v), Rect(0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary), fixedV, fixedH);
    area(ScrollSpan(h), ScrollSpan(v), Rect(h.FixedBoundary, v.FixedBoundary, h.GridBoundary, v.GridBoundary),
         dataV, dataH);
}

TGridDrawState TCustomGrid::CellState(int col, int row) const
{
    TGridDrawState state;
    if (col < fixedCols_ || row < fixedRows_) {
        state.Include(gdFixed);
        return state;
    }
    if (Selection().Contains(col, row))
        state.Include(gdSelected);
    if (col == current_.X && row == current_.Y && IsActiveControl())
        state.Include(gdFocused);
    return state;
}

void TCustomGrid::PaintCells(const TGridDrawInfo& info, bool edgeFixedCells)
{
    TCanvas* c = Canvas();
    const int lw = gridLineWidth_;
    const bool editorShown = editorMode_ && editor_ && editor_->Visible();
    auto area = [&](TCellSpan cols, TCellSpan rows, int left, int top) {
        for (int row = rows.First, y = top; row <= rows.Last; ++row) {
            const int rowH = rows_.Extent(row);
            for (int col = cols.First, x = left; col <= cols.Last; ++col) {
                const int colW = cols_.Extent(col);
                const TRect rect = Rect(x, y, x + colW, y + rowH);
                x += colW + lw;
                if (colW <= 0 || rowH <= 0 || !c->RectVisible(rect))
                    continue;
                const TGridDrawState state = CellState(col, row);
                if (state.Contains(gdFocused) && editorShown)
                    continue;
                if (defaultDrawing_) {
                    c->SetFont(*Font());
                    c->Brush()->SetStyle(bsSolid);
                    if (state.Contains(gdFixed)) {
                        c->Brush()->SetColor(fixedColor_);
                    } else if (state.Contains(gdSelected) &&
                               (!state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) ||
                                options_.Contains(goRowSelect))) {
                        c->Brush()->SetColor(clHighlight);
                        c->Font()->SetColor(clHighlightText);
                    } else {
                        c->Brush()->SetColor(Color());
                    }
                    c->FillRect(rect);
                }
                DrawCell(col, row, rect, state);
                if (defaultDrawing_ && state.Contains(gdFixed) && edgeFixedCells &&
                    options_.Contains(goFixedVertLine) && options_.Contains(goFixedHorzLine)) {
                    TRect edge = rect;
                    Frame3D(c, edge, clBtnHighlight, clBtnShadow, 1);
                }
                if (defaultDrawing_ && state.Contains(gdFocused) && !options_.Contains(goRowSelect) &&
                    !(options_.Contains(goEditing) && options_.Contains(goAlwaysShowEditor)))
                    c->DrawFocusRect(rect);
            }
            y += rowH + lw;
        }
    };
    const TGridAxisDrawInfo& h = info.Horz;
    const TGridAxisDrawInfo& v = info.Vert;
    area(FixedSpan(h), FixedSpan(v), 0, 0);
    area(ScrollSpan(h), FixedSpan(v), h.FixedBoundary, 0);
    area(FixedSpan(h), ScrollSpan(v), 0, v.FixedBoundary);
    area(ScrollSpan(h), ScrollSpan(v), h.FixedBoundary, v.FixedBoundary);
}

void TCustomGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state)
{
    if (OnDrawCell)
        OnDrawCell(this, col, row, rect, state);
}

void TCustomGrid::DrawCellText(const TRect& rect, std::string_view text, TAlignment alignment)
{
    // Two pixels of margin, the text clipped to its cell.
    TCanvas* c = Canvas();
    int x = rect.Left + 2;
    if (alignment != taLeftJustify) {
        const int w = c->TextWidth(text);
        x = alignment == taRightJustify ? rect.Right - 2 - w : rect.Left + (rect.Width() - w) / 2;
    } else if (c->TextWidth(text) > rect.Right - x) {
        text = WholeCharactersWithin(*c, text, rect.Right - x);
    }
    c->TextRect(rect, x, rect.Top + 2, text);
}

std::string_view TCustomGrid::WholeCharactersWithin(const TCanvas& canvas, std::string_view text, int width)
{
    // Half a double-byte character reads as another character (half of 市 looks like ī):
    // one that the cell's edge would cut is left out; a single-byte one is clipped as usual.
    int used = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = CharLength(text, i);
        used += canvas.TextWidth(text.substr(i, length));
        if (used > width)
            return length > 1 ? text.substr(0, i) : text;
        i += length;
    }
    return text;
}
