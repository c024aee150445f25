#include "platform/graphics/GlyphPen.h"

#include "platform/graphics/ImageList.h"

void PaintFloppy(TGlyphPen& g)
{
    using namespace GlyphColors;
    g.Colors(Outline, Info);
    g.Box(1, 1, 15, 15);
    g.Fill(4, 2, 12, 7, Paper);
    g.Fill(5, 10, 11, 14, Metal);
}

TBitmap BlankGlyph(int width, int height)
{
    TBitmap bitmap(width, height);
    bitmap.Canvas()->Brush()->SetColor(GlyphTransparent);
    bitmap.Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

void LoadGlyphStrip(TCustomImageList& list, int count, std::span<const TGlyphCell> cells)
{
    TBitmap strip = BlankGlyph(GlyphSize * count, GlyphSize);
    for (const TGlyphCell& cell : cells)
        if (cell.Paint && cell.Index >= 0 && cell.Index < count) {
            TGlyphPen pen(strip.Canvas(), cell.Index * GlyphSize);
            cell.Paint(pen);
        }
    list.Clear();
    list.SetWidth(GlyphSize);
    list.SetHeight(GlyphSize);
    list.AddMasked(strip, GlyphTransparent);
}

void LoadGlyphStrip(TCustomImageList& list, std::span<const TGlyphPainter> painters)
{
    std::vector<TGlyphCell> cells;
    for (size_t i = 0; i < painters.size(); ++i)
        cells.push_back({static_cast<int>(i), painters[i]});
    LoadGlyphStrip(list, static_cast<int>(painters.size()), cells);
}
