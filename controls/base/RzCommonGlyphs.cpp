#include "controls/base/RzCommonGlyphs.h"

#include "platform/graphics/DisplayInfo.h"
#include "platform/system/ThemeServices.h"

namespace {

// The part of Bitmap stretched to the size of Dest, in a bitmap of its own.
TBitmap StretchedCopy(TBitmap& bitmap, const TRect& destRect, const TRect& sourceRect)
{
    TBitmap copy(std::abs(destRect.Width()), std::abs(destRect.Height()));
    copy.Canvas()->CopyRect(Rect(0, 0, copy.Width(), copy.Height()), *bitmap.Canvas(), sourceRect);
    return copy;
}

enum class TGlyphKind { DropDown, Arrow, Close };

TColor GlyphColor(TCanvas& canvas, int style, bool enabled, TGlyphKind kind)
{
    if (!enabled)
        return clBtnShadow;
    if (style == 1) {
        // The themed button's own arrow colour, unless it would vanish on a window background.
        TBitmap sample(17, 21);
        ThemeServices().DrawElement(*sample.Canvas(), "COMBOBOX", CP_DROPDOWNBUTTON, 1, Rect(0, 0, 16, 20));
        const TColor color = sample.Canvas()->Pixel(8, 10);
        return ColorsTooClose(color, clWindow) ? cl3DDkShadow : color;
    }
    if (kind != TGlyphKind::Close && ColorsTooClose(canvas.Brush()->Color(), clBlack))
        return cl3DDkShadow;
    return clBlack;
}

TPoint GlyphCenter(const TRect& r)
{
    const int height = r.Bottom - r.Top;
    return {r.Left + (r.Right - r.Left) / 2, r.Top + height / 2 - (height % 2 == 0 ? 1 : 0)};
}

// Draws with the brush in the glyph colour and no pen; the pen is solid again and the brush
// colour restored afterwards.
class TGlyphPainter {
public:
    TGlyphPainter(TCanvas& canvas, TColor color) : canvas_(canvas), saved_(canvas.Brush()->Color())
    {
        canvas_.Brush()->SetColor(color);
        canvas_.Pen()->SetStyle(psClear);
    }
    ~TGlyphPainter()
    {
        canvas_.Pen()->SetStyle(psSolid);
        canvas_.Brush()->SetColor(saved_);
    }
    // A run of pixels from (x1, y1) to (x2, y2) inclusive.
    void Run(int x1, int y1, int x2, int y2) { canvas_.FillRect(Rect(x1, y1, x2 + 1, y2 + 1)); }
    void Polygon(std::initializer_list<TPoint> points)
    {
        canvas_.Polygon(std::span<const TPoint>(points.begin(), points.size()));
    }

private:
    TCanvas& canvas_;
    TColor saved_;
};

}  // namespace

void DrawBitmapTransparent(TCanvas& canvas, TBitmap& bitmap, const TRect& destRect, const TRect& sourceRect,
                           TColor transparentColor)
{
    TBitmap copy = StretchedCopy(bitmap, destRect, sourceRect);
    if (copy.Empty())
        return;
    copy.SetTransparentMode(tmFixed);
    copy.SetTransparentColor(ColorToRGB(transparentColor));
    copy.SetTransparent(true);
    canvas.StretchDraw(destRect, copy);
}

void DrawBitmapTransparentMasked(TCanvas& canvas, TBitmap& bitmap, const TRect& destRect, const TRect& sourceRect,
                                 TColor transparentColor)
{
    TBitmap colors = StretchedCopy(bitmap, destRect, sourceRect);
    if (colors.Empty())
        return;
    const TRect all = Rect(0, 0, colors.Width(), colors.Height());
    TBitmap mask(colors);
    mask.Mask(ColorToRGB(transparentColor));  // white where the picture is to be transparent
    if (ColorToRGB(transparentColor) != clBlack) {
        // Blacken the transparent pixels of the colour copy, so that OR leaves them out.
        TBitmap inverse(colors.Width(), colors.Height());
        inverse.Canvas()->SetCopyMode(cmNotSrcCopy);
        inverse.Canvas()->CopyRect(all, *mask.Canvas(), all);
        colors.Canvas()->SetCopyMode(cmSrcAnd);
        colors.Canvas()->CopyRect(all, *inverse.Canvas(), all);
    }
    const TCopyMode saved = canvas.CopyMode();
    canvas.SetCopyMode(cmSrcAnd);
    canvas.CopyRect(destRect, *mask.Canvas(), all);
    canvas.SetCopyMode(cmSrcPaint);
    canvas.CopyRect(destRect, *colors.Canvas(), all);
    canvas.SetCopyMode(saved);
}

void FlipBitmapVertical(TBitmap& bitmap)
{
    const int w = bitmap.Width(), h = bitmap.Height();
    TBitmap flipped(w, h);
    flipped.Canvas()->CopyRect(Rect(0, h, w, 0), *bitmap.Canvas(), Rect(0, 0, w, h));
    bitmap.Assign(flipped);
}

void DrawDropDownGlyph(TCanvas& canvas, const TRect& rect, int style, bool down, bool enabled)
{
    TGlyphPainter paint(canvas, GlyphColor(canvas, style, enabled, TGlyphKind::DropDown));
    TPoint c = GlyphCenter(rect);
    c.Y += style == 1 ? 4 : 2;
    if (down && enabled) {
        ++c.X;
        ++c.Y;
    }
    const int x = c.X, y = c.Y;
    if (style == 1) {
        paint.Polygon({{x, y}, {x - 4, y - 5}, {x - 3, y - 7}, {x, y - 3}, {x + 3, y - 7}, {x + 5, y - 5}});
        return;
    }
    for (int k = 0; k <= 3; ++k)
        paint.Run(x - k, y - k, x + k, y - k);
}

void DrawArrowGlyph(TCanvas& canvas, const TRect& rect, int style, int direction, bool down, bool enabled)
{
    TGlyphPainter paint(canvas, GlyphColor(canvas, style, enabled, TGlyphKind::Arrow));
    TPoint c = GlyphCenter(rect);
    const bool vertical = direction == adUp || direction == adDown;
    if (style == 1) {
        static constexpr TPoint shift[] = {{0, 4}, {0, 2}, {-1, 0}, {-3, 0}};
        c.X += shift[direction & 3].X;
        c.Y += shift[direction & 3].Y;
    } else if (vertical) {
        c.Y += 1;
    } else {
        c.X -= 2;
    }
    if (down && enabled) {
        ++c.X;
        ++c.Y;
    }
    const int x = c.X, y = c.Y;
    if (style == 1) {
        switch (direction) {
        case adUp: paint.Polygon({{x, y - 5}, {x + 4, y}, {x + 1, y}, {x, y - 2}, {x - 1, y}, {x - 4, y}}); break;
        case adDown: paint.Polygon({{x, y}, {x - 3, y - 4}, {x, y - 4}, {x, y - 3}, {x + 1, y - 4}, {x + 4, y - 4}}); break;
        case adLeft: paint.Polygon({{x, y}, {x + 4, y - 4}, {x + 4, y - 1}, {x + 3, y}, {x + 4, y + 1}, {x + 4, y + 4}}); break;
        default: paint.Polygon({{x + 4, y}, {x, y + 4}, {x, y + 1}, {x + 1, y}, {x, y - 1}, {x, y - 4}}); break;
        }
        return;
    }
    for (int k = 0; k <= 3; ++k) {
        switch (direction) {
        case adUp: paint.Run(x - k, y - 3 + k, x + k, y - 3 + k); break;
        case adDown: paint.Run(x - k, y - k, x + k, y - k); break;
        case adLeft: paint.Run(x + k, y - k, x + k, y + k); break;
        default: paint.Run(x + 3 - k, y - k, x + 3 - k, y + k); break;
        }
    }
}

void DrawCloseGlyph(TCanvas& canvas, const TRect& rect, int style, bool down, bool enabled)
{
    TGlyphPainter paint(canvas, GlyphColor(canvas, style, enabled, TGlyphKind::Close));
    TPoint c = GlyphCenter(rect);
    if (down && enabled) {
        ++c.X;
        ++c.Y;
    }
    const int x = c.X, y = c.Y;
    paint.Polygon({{x, y - 1}, {x + 3, y - 4}, {x + 5, y - 4}, {x + 5, y - 3}, {x + 2, y}, {x + 5, y + 4},
                   {x + 5, y + 5}, {x + 3, y + 5}, {x, y + 1}, {x - 3, y + 5}, {x - 4, y + 5}, {x - 4, y + 3},
                   {x - 1, y}, {x - 4, y - 3}, {x - 4, y - 4}, {x - 3, y - 5}});
}

TFont CreateRotatedFont(const TFont& font, int angle)
{
    TFont rotated(font);
    rotated.SetOrientation(angle * 10);
    return rotated;
}

bool IsTrueTypeFont(const TFont& font) { return IsOutlineFont(font); }

AnsiString StripAccelerators(std::string_view caption)
{
    if (caption.empty())
        return {};
    // An "&" before anything but another "&" marks a mnemonic; of "&&" the second one drops.
    AnsiString result;
    for (size_t i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] != '&' || caption[i + 1] == '&')
            result += caption[i];
    result += caption.back();
    return result;
}

TRect CenterRect(const TRect& rect, int width, int height)
{
    const int left = (rect.Left + rect.Right - width) / 2, top = (rect.Top + rect.Bottom - height) / 2;
    return Bounds(left, top, width, height);
}
