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

void LoadGlyphStrip(TCustomImageList& list, std::span<const TGlyphPainter> painters)
{
    const int count = static_cast<int>(painters.size());
    TBitmap strip(GlyphSize * count, GlyphSize);
    TCanvas* canvas = strip.Canvas();
    canvas->Brush()->SetColor(GlyphTransparent);
    canvas->FillRect(Rect(0, 0, strip.Width(), GlyphSize));
    for (int i = 0; i < count; ++i)
        if (painters[static_cast<size_t>(i)]) {
            TGlyphPen pen(canvas, i);
            painters[static_cast<size_t>(i)](pen);
        }
    list.Clear();
    list.SetWidth(GlyphSize);
    list.SetHeight(GlyphSize);
    list.AddMasked(strip, GlyphTransparent);
}
