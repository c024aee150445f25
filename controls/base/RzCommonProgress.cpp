#include "controls/base/RzCommonProgress.h"

#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonGradients.h"

#include "platform/system/ThemeServices.h"

#include <cmath>

namespace {

int Clamped(uint16_t percent) { return std::min<int>(percent, 100); }

// Length x Percent / 100 rounded to the nearest, halves to even.
int PercentOf(int length, int percent) { return static_cast<int>(std::nearbyint(length * percent / 100.0)); }

// The parts of the bar and of the rest, and where the percentage is written.
struct TProgressLayout {
    AnsiString text;
    TRect bar, rest;
    int textX = 0, textY = 0;
};

TProgressLayout LayOut(TCanvas& canvas, const TRect& r, TOrientation orientation, int percent, bool showPercent)
{
    TProgressLayout l;
    if (showPercent)
        l.text = std::to_string(percent) + "%";
    l.bar = r;
    if (percent < 100) {
        if (orientation == orHorizontal)
            l.bar.Right = r.Left + PercentOf(r.Right - r.Left, percent);
        else
            l.bar.Top = r.Bottom - PercentOf(r.Bottom - r.Top, percent);
    }
    l.rest = orientation == orHorizontal ? Rect(l.bar.Right, r.Top, r.Right, r.Bottom)
                                         : Rect(r.Left, r.Top, r.Right, l.bar.Top);
    canvas.SetTextAlign(TA_CENTER | TA_TOP);
    l.textX = (r.Left + r.Right) / 2;  // the middle of the bar, wherever the rectangle starts
    l.textY = r.Top + (r.Bottom - r.Top - canvas.TextHeight("X")) / 2;
    return l;
}

// Text clipped to R over what is already there.
void WriteClear(TCanvas& canvas, const TRect& r, const TProgressLayout& l, TColor color)
{
    if (l.text.empty())
        return;
    canvas.Font()->SetColor(color);
    const TBrushStyle saved = canvas.Brush()->Style();
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextRect(r, l.textX, l.textY, l.text);
    canvas.Brush()->SetStyle(saved);
}

void DrawThemedChunks(TCanvas& canvas, const TRect& rect, TOrientation orientation, int percent)
{
    TRect r = InflateRect(rect, -1, -1);
    if (orientation == orHorizontal) {
        r.Right = r.Left + PercentOf(r.Right - r.Left, percent);
        ThemeServices().DrawElement(canvas, "PROGRESS", PP_CHUNK, 1, r);
        return;
    }
    r.Top = r.Bottom - PercentOf(r.Bottom - r.Top, percent);
    if (r.Top == r.Bottom)
        ++r.Bottom;  // never an empty area
    // The theme's chunks grow downwards: paint them upright, then turn them over.
    TBitmap chunks(r.Right - r.Left, r.Bottom - r.Top);
    ThemeServices().DrawElement(*chunks.Canvas(), "PROGRESS", PP_CHUNKVERT, 1, Rect(0, 0, chunks.Width(), chunks.Height()));
    FlipBitmapVertical(chunks);
    canvas.Draw(r.Left, r.Top, chunks);
}

}  // namespace

void DrawTraditionalProgressBar(TCanvas& canvas, const TRect& rect, TOrientation orientation, TColor barColor,
                                TColor backColor, uint16_t percent, bool showPercent, bool transparent)
{
    canvas.Font()->SetColor(backColor);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(barColor);
    const TProgressLayout l = LayOut(canvas, rect, orientation, Clamped(percent), showPercent);
    // The percentage reads in the back colour over the bar and in the bar colour over the rest.
    canvas.TextRect(l.bar, l.textX, l.textY, l.text);
    canvas.Font()->SetColor(barColor);
    if (transparent)
        canvas.Brush()->SetStyle(bsClear);
    else
        canvas.Brush()->SetColor(backColor);
    canvas.TextRect(l.rest, l.textX, l.textY, l.text);
    if (transparent)
        canvas.Brush()->SetStyle(bsSolid);
}

void DrawGradientProgressBar(TCanvas& canvas, const TRect& rect, TOrientation orientation, TColor barColor,
                             TColor barColorStop, TColor backColor, TColor backColorStop,
                             TGradientDirection gradientDirection, uint16_t percent, bool showPercent,
                             bool transparent)
{
    canvas.Font()->SetColor(backColor);
    canvas.Brush()->SetColor(barColor);
    const TProgressLayout l = LayOut(canvas, rect, orientation, Clamped(percent), showPercent);
    PaintGradient(canvas, l.bar, gradientDirection, barColor, barColorStop, 1);
    WriteClear(canvas, l.bar, l, backColor);
    if (!transparent) {
        canvas.Brush()->SetColor(backColor);
        PaintGradient(canvas, l.rest, gradientDirection, backColor, backColorStop, 1);
    }
    WriteClear(canvas, l.rest, l, barColor);
}

void DrawLEDProgressBar(TCanvas& canvas, const TRect& rect, TOrientation orientation, TColor barColor,
                        TColor backColor, uint8_t numSegments, uint16_t percent, bool themeAware, bool transparent)
{
    const int pct = Clamped(percent);
    if (themeAware && ThemeServices().ThemesEnabled()) {
        DrawThemedChunks(canvas, rect, orientation, pct);
        return;
    }
    const bool vertical = orientation == orVertical;
    const int length = vertical ? rect.Bottom - rect.Top : rect.Right - rect.Left;
    if (numSegments == 0) {
        // No segments to light: only the background shows.
        if (!transparent) {
            canvas.Brush()->SetColor(backColor);
            canvas.FillRect(rect);
        }
        return;
    }
    int n = numSegments;
    int size = length / n;
    if (length <= 80 && n > 10) {
        n = 10;
        size = length / 10;
    }
    // Segments are added while whole ones fit into what is left over.
    const int extra = size > 0 ? (length - n * size) / size : 0;
    const int count = extra >= 1 ? n + extra : n;
    const int margin = (length - count * size) / 2;
    const int first = (vertical ? rect.Top : rect.Left) + margin;
    const int last = first + count * size;

    if (!transparent) {
        // A clear pen leaves the right and bottom edge, so the rectangles reach one further.
        canvas.Pen()->SetStyle(psClear);
        canvas.Brush()->SetColor(backColor);
        if (vertical) {
            canvas.Rectangle(rect.Left, rect.Top, rect.Right + 1, first + 1);
            canvas.Rectangle(rect.Left, last, rect.Right + 1, rect.Bottom + 1);
        } else {
            canvas.Rectangle(rect.Left, rect.Top, first + 1, rect.Bottom + 1);
            canvas.Rectangle(last, rect.Top, rect.Right + 1, rect.Bottom + 1);
        }
        canvas.Pen()->SetColor(backColor);  // frames each segment: the gap between segments
        canvas.Pen()->SetStyle(psSolid);
    } else {
        canvas.Pen()->SetStyle(psClear);
    }

    auto segment = [&](int i) {
        TRect s = vertical ? Rect(rect.Left, rect.Top + (count - i) * size + margin, rect.Right,
                                  rect.Top + (count - i + 1) * size + margin)
                           : Rect(rect.Left + (i - 1) * size + margin, rect.Top, rect.Left + i * size + margin,
                                  rect.Bottom);
        if (transparent) {
            ++s.Left;
            ++s.Top;
        }
        canvas.Rectangle(s);
    };
    const int filled = pct * count / 100;
    canvas.Brush()->SetColor(barColor);
    for (int i = 1; i <= filled; ++i)
        segment(i);
    if (!transparent) {
        canvas.Brush()->SetColor(backColor);
        for (int i = filled + 1; i <= count; ++i)
            segment(i);
    } else {
        canvas.Pen()->SetStyle(psSolid);
    }
}
