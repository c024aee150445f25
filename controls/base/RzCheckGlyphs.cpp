#include "controls/base/RzCheckGlyphs.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGradients.h"

#include "platform/graphics/Bitmap.h"

#include <initializer_list>
#include <utility>

namespace {

using Points = std::initializer_list<std::pair<int, int>>;

void Plot(TCanvas& c, Points points, TColor color)
{
    for (auto [x, y] : points)
        c.SetPixel(x, y, color);
}

// Each pixel becomes a blend of Color with what it shows now.
void Blend(TCanvas& c, Points points, TColor color, uint8_t weight)
{
    for (auto [x, y] : points)
        c.SetPixel(x, y, BlendColors(color, c.Pixel(x, y), weight));
}

}  // namespace

TColor TRzGlyphColors::Interior(TRzGlyphDrawState state, bool focused) const
{
    switch (state) {
    case gdsPressed: return DarkerColor(FocusColor, 20);
    case gdsDisabled: return DisabledColor;
    default: break;
    }
    if (focused)
        return ReadOnly && ReadOnlyColorOnFocus ? ReadOnlyColor : FocusColor;
    return ReadOnly ? ReadOnlyColor : FillColor;
}

void DrawCheckBoxGlyph(TCanvas& c, const TRect& rect, TCheckBoxState state, TRzGlyphDrawState drawState, bool focused,
                       const TRzGlyphColors& colors)
{
    const bool hot = drawState == gdsHot;
    TRect r = DrawBox(c, rect, hot && colors.HotTrackStyle == htsFrame ? colors.HotColorDark : colors.FrameColor);
    c.Brush()->SetColor(colors.Interior(drawState, focused));
    c.FillRect(r);
    const TColor mark = colors.Mark(drawState);
    if (state == cbChecked) {
        // A V of strokes three pixels thick.
        const int x0 = r.Left - 1, y0 = r.Top - 1;
        const int starts[] = {5, 6, 7, 6, 5, 4, 3};
        for (int i = 0; i < 7; ++i)
            for (int dy = 0; dy < 3; ++dy)
                c.SetPixel(x0 + 3 + i, y0 + starts[i] + dy, mark);
    } else if (state == cbGrayed) {
        c.Brush()->SetColor(mark);
        c.FillRect(InflateRect(r, -2, -2));
    }
    if (hot) {
        if (colors.HotTrackStyle == htsInterior)
            PaintGradientFrame(c, r, gdDiagonalDown, colors.HotColorLight, colors.HotColorDark);
        else
            DrawBox(c, r, colors.HotColorDark);
    }
}

void DrawRadioButtonGlyph(TCanvas& canvas, const TRect& rect, bool checked, TRzGlyphDrawState drawState, bool focused,
                          const TRzGlyphColors& colors, TColor color, bool transparent, TColor transparentColor)
{
    TBitmap bmp(rect.Right - rect.Left, rect.Bottom - rect.Top);
    TCanvas& c = *bmp.Canvas();
    c.Brush()->SetColor(colors.Interior(drawState, focused));
    c.FillRect(Rect(0, 0, bmp.Width(), bmp.Height()));

    const bool high = IsHighColorDisplay();
    const bool hot = drawState == gdsHot;
    const bool hotFrame = hot && colors.HotTrackStyle == htsFrame;
    const TColor ring = hotFrame ? colors.HotColorDark : colors.FrameColor;
    const TColor light = high ? LighterColor(ring, 10) : ring;
    const TColor outer = transparent ? transparentColor : color;
    TColor soft1 = transparentColor, soft2 = transparentColor;
    if (!transparent) {
        soft1 = high ? BlendColors(ring, color, 128) : ring;
        soft2 = high ? BlendColors(ring, color, 40) : color;
    }

    if (hot && high) {
        if (hotFrame) {
            Plot(c, {{5, 1}, {6, 1}, {7, 1}, {1, 5}, {1, 6}, {1, 7}, {11, 5}, {11, 6}, {11, 7}, {5, 11}, {6, 11}, {7, 11}},
                 light);
            Plot(c, {{4, 1}, {8, 1}, {1, 4}, {11, 4}, {1, 8}, {11, 8}, {4, 11}, {8, 11}}, ring);
        } else {
            // The gradient shows only in a ring around the untouched middle.
            const int saved = c.Save();
            c.ExcludeClipRect(Rect(4, 4, 9, 9));
            c.ExcludeClipRect(Rect(5, 3, 8, 10));
            c.ExcludeClipRect(Rect(3, 5, 10, 8));
            PaintGradient(c, Rect(0, 0, bmp.Width(), bmp.Height()), gdDiagonalDown, colors.HotColorLight,
                          colors.HotColorDark, 1);
            c.Restore(saved);
        }
    }

    Plot(c, {{0, 0}, {1, 0}, {2, 0}, {10, 0}, {11, 0}, {12, 0}, {0, 1}, {1, 1}, {11, 1}, {12, 1}, {0, 2}, {12, 2},
             {0, 10}, {12, 10}, {0, 11}, {1, 11}, {11, 11}, {12, 11}, {0, 12}, {1, 12}, {2, 12}, {10, 12}, {11, 12}, {12, 12}},
         outer);
    Plot(c, {{4, 0}, {8, 0}, {2, 1}, {10, 1}, {1, 2}, {11, 2}, {0, 4}, {12, 4}, {0, 8}, {12, 8}, {1, 10}, {11, 10},
             {2, 11}, {10, 11}, {4, 12}, {8, 12}},
         soft1);
    Plot(c, {{3, 0}, {9, 0}, {0, 3}, {12, 3}, {0, 9}, {12, 9}, {3, 12}, {9, 12}}, soft2);
    Plot(c, {{6, 0}, {3, 1}, {9, 1}, {1, 3}, {11, 3}, {0, 6}, {12, 6}, {1, 9}, {11, 9}, {3, 11}, {9, 11}, {6, 12}}, ring);
    Plot(c, {{5, 0}, {7, 0}, {2, 2}, {10, 2}, {0, 5}, {12, 5}, {0, 7}, {12, 7}, {2, 10}, {10, 10}, {5, 12}, {7, 12}}, light);

    if (!high) {
        Plot(c, {{4, 1}, {8, 1}, {1, 4}, {11, 4}, {1, 8}, {11, 8}, {4, 11}, {8, 11}}, ring);
        Plot(c, {{5, 1}, {7, 1}, {3, 2}, {9, 2}, {2, 3}, {10, 3}, {1, 5}, {11, 5}, {1, 7}, {11, 7}, {2, 9}, {10, 9},
                 {3, 10}, {9, 10}, {5, 11}, {7, 11}},
             static_cast<TColor>(0xC0C0C0));
    } else if (!hotFrame) {
        Blend(c, {{4, 1}, {8, 1}, {1, 4}, {11, 4}, {1, 8}, {11, 8}, {4, 11}, {8, 11}}, ring, 128);
        Blend(c, {{5, 1}, {7, 1}, {3, 2}, {9, 2}, {2, 3}, {10, 3}, {1, 5}, {11, 5}, {1, 7}, {11, 7}, {2, 9}, {10, 9},
                  {3, 10}, {9, 10}, {5, 11}, {7, 11}},
              ring, 80);
        Blend(c, {{6, 1}, {1, 6}, {11, 6}, {6, 11}}, ring, 40);
    } else {
        Blend(c, {{3, 2}, {9, 2}, {2, 3}, {10, 3}, {2, 9}, {10, 9}, {3, 10}, {9, 10}}, ring, 150);
        Blend(c, {{4, 2}, {8, 2}, {2, 4}, {10, 4}, {2, 8}, {10, 8}, {4, 10}, {8, 10}}, ring, 80);
    }

    if (checked) {
        const TColor mark = colors.Mark(drawState);
        c.Brush()->SetColor(mark);
        c.FillRect(Rect(5, 5, 8, 8));
        Plot(c, {{6, 4}, {4, 6}, {8, 6}, {6, 8}}, mark);
        const TColor edge = high ? BlendColors(mark, c.Pixel(4, 4), 153) : mark;
        Plot(c, {{5, 4}, {7, 4}, {4, 5}, {8, 5}, {4, 7}, {8, 7}, {5, 8}, {7, 8}}, edge);
    }
    canvas.Draw(rect.Left, rect.Top, bmp);
}
