#include "app/utMain/GlyphPen.h"

#include "platform/graphics/ImageList.h"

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
