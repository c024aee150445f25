#include "controls/base/RzCommonGradients.h"

#include "platform/graphics/Bitmap.h"
#include "platform/system/ThemeServices.h"

#include <cmath>
#include <cstdlib>

namespace {

// A colour moving towards a target over Count steps, each channel in 16.16 fixed point.
class TColorRun {
public:
    TColorRun(TColor from, TColor to, int count)
    {
        const int f[3] = {GetRValue(from), GetGValue(from), GetBValue(from)};
        const int t[3] = {GetRValue(to), GetGValue(to), GetBValue(to)};
        for (int i = 0; i < 3; ++i) {
            value_[i] = f[i] << 16;
            step_[i] = count > 0 ? ((t[i] - f[i]) * 65536) / count : 0;
        }
    }
    TColor Color() const { return RGB(value_[0] >> 16, value_[1] >> 16, value_[2] >> 16); }
    void Advance()
    {
        for (int i = 0; i < 3; ++i)
            value_[i] += step_[i];
    }

private:
    int value_[3];
    int step_[3];
};

// A band of one colour: grows step by step and ends when the running colour has moved on
// and the step allowance of the band is spent.
class TBand {
public:
    TBand(const TColorRun& run, int steps) : reset_(steps > 8 ? 255 / steps : std::max(steps - 1, 0))
    {
        Start(run);
    }
    TColor Color() const { return color_; }
    // One step taken (the run already advanced): answers whether the band ends here.
    bool Ends(const TColorRun& run)
    {
        --counter_;
        return run.Color() != color_ && counter_ < 0;
    }
    void Start(const TColorRun& run)
    {
        color_ = run.Color();
        counter_ = reset_;
    }

private:
    int reset_;
    int counter_ = 0;
    TColor color_ = clBlack;
};

void FillBand(TCanvas& canvas, const TRect& r, TColor color)
{
    canvas.Brush()->SetColor(color);
    canvas.FillRect(r);
}

void PolygonBand(TCanvas& canvas, std::initializer_list<TPoint> points, TColor color)
{
    canvas.Brush()->SetColor(color);
    canvas.Polygon(std::span<const TPoint>(points.begin(), points.size()));
}

// Copies in the manner of StretchBlt: a negative extent mirrors and counts back from X (or Y)
// inclusive, so (W - 1, -W) covers the columns W - 1 down to 0.
void StretchBlt(TCanvas& dest, int x, int y, int w, int h, TCanvas& source, int sx, int sy, int sw, int sh)
{
    const int left = w < 0 ? x + 1 : x, top = h < 0 ? y + 1 : y;
    dest.CopyRect(Rect(left, top, left + w, top + h), source, Rect(sx, sy, sx + sw, sy + sh));
}

// Bands along one axis over positions Last down to First (Count of them), the colour running
// From -> To; Fill paints positions [a, b) of the axis.
template <class Fill>
void FillGradientBands(int first, int last, TColor from, TColor to, int steps, Fill fill)
{
    const int count = last - first + 1;
    if (count <= 0)
        return;
    TColorRun run(from, to, count);
    TBand band(run, steps);
    int bandEnd = last + 1;
    for (int pos = last; pos >= first; --pos) {
        run.Advance();
        if (band.Ends(run) || pos == first) {
            fill(pos, bandEnd, band.Color());
            bandEnd = pos;
            band.Start(run);
        }
    }
}

// Horizontal (rows vary) or vertical (columns vary) bands, each one fill across Shown, straight
// on the canvas: the bands cover every pixel, so no picture of the area is needed (a fresh one
// of a whole panel's size is slow to touch). Shown is the part of the gradient a paint shows:
// Length is the whole gradient's extent along its axis and Skip the positions cut off before
// Shown, so a panel repainted behind one child paints that child's part, not the whole panel.
void PaintLinear(TCanvas& canvas, const TRect& shown, bool horizontal, bool center, int length, int skip, TColor c1,
                 TColor c2, int steps)
{
    const int extent = horizontal ? shown.Height() : shown.Width();
    auto fill = [&](int a, int b, TColor color) {
        a = std::max(a - skip, 0);
        b = std::min(b - skip, extent);
        if (a < b)
            FillBand(canvas,
                     horizontal ? Rect(shown.Left, shown.Top + a, shown.Right, shown.Top + b)
                                : Rect(shown.Left + a, shown.Top, shown.Left + b, shown.Bottom),
                     color);
    };
    if (!center) {
        FillGradientBands(0, length - 1, c2, c1, steps, fill);
    } else {
        const int middle = length / 2;
        FillGradientBands(0, middle, c2, c1, steps, fill);
        FillGradientBands(middle + 1, length - 1, c1, c2, steps, fill);
    }
}

// The top-left quarter in bands shrinking towards the outer corner (C2 at the centre, C1 at
// the corner), then mirrored into the other three.
void PaintBox(TBitmap& bmp, int ox, int oy, TColor c1, TColor c2, int steps)
{
    const int w = bmp.Width(), h = bmp.Height();
    if (c1 == c2 || w < 5 || h < 5)
        return;
    TCanvas& canvas = *bmp.Canvas();
    const int hx = (w - 1) / 2, hy = (h - 1) / 2;
    const int hx2 = hx - ox, hy2 = hy - oy;
    const int count = std::max(hx2, hy2) + 1;
    TColorRun run(c2, c1, count);
    TBand band(run, steps);
    int xf = hx2 << 16, yf = hy2 << 16;
    const int dx = (hx2 << 16) / count, dy = (hy2 << 16) / count;
    int xOld = hx + 1, yOld = hy + 1;
    int xEdge = xOld, yEdge = yOld;
    auto fill = [&](int xNew, int yNew) {
        if (yNew != yOld)
            FillBand(canvas, Rect(xNew, yNew, hx + 1, yOld), band.Color());
        if (xNew != xOld)
            FillBand(canvas, Rect(xNew, yOld, xOld, hy + 1), band.Color());
        xOld = xNew;
        yOld = yNew;
    };
    for (;;) {
        const int xNew = xf >> 16, yNew = yf >> 16;
        if (xNew < 0 && yNew < 0)
            break;
        xEdge = xNew;
        yEdge = yNew;
        run.Advance();
        if (band.Ends(run)) {
            fill(xNew, yNew);
            band.Start(run);
        }
        xf -= dx;
        yf -= dy;
    }
    fill(xEdge, yEdge);  // the range is used up: the last band ends

    // MirrorGradientHalves.
    StretchBlt(canvas, 0, h - 1, w / 2 + 1, -(h / 2), canvas, 0, 0, w / 2, h / 2);
    const int k = (w / 2) % 2;
    StretchBlt(canvas, w - 1, 0, -(w / 2) - k, h, canvas, 0, 0, w / 2 - k, h);
}

// Diagonal bands as polygons between two lines that sweep from the starting corner: first
// from the bottom edge up the starting side, then from the top edge down the far side.
void PaintDiagonal(TBitmap& bmp, bool up, TColor c1, TColor c2, int steps)
{
    TCanvas& canvas = *bmp.Canvas();
    const int w = bmp.Width(), h = bmp.Height();
    const int count = static_cast<int>(std::sqrt(double(w) * w + double(h) * h)) + 1;
    const int half = std::max(count / 2, 1);
    const int dx = ((w << 16) / half) * (up ? 1 : -1), dy = std::max((h << 16) / half, 1);
    const int x0 = up ? 0 : w, far = up ? w : 0;
    TColorRun run(up ? c1 : c2, up ? c2 : c1, count);
    TBand band(run, steps);

    int xf = x0 << 16, yf = h << 16, xOld = x0, yOld = h;
    for (;;) {
        xf += dx;
        yf -= dy;
        run.Advance();
        const int xNew = xf >> 16, yNew = yf >> 16;
        if (yNew <= 0)
            break;
        if (band.Ends(run)) {
            PolygonBand(canvas, {{x0, yNew}, {x0, yOld}, {xOld, h}, {xNew, h}}, band.Color());
            xOld = xNew;
            yOld = yNew;
            band.Start(run);
        }
    }
    if (yOld > 0)
        PolygonBand(canvas, {{x0, 0}, {x0, yOld}, {xOld, h}, {far, h}}, band.Color());

    xf = x0 << 16;
    yf = h << 16;
    xOld = x0;
    yOld = h;
    for (;;) {
        xf += dx;
        yf -= dy;
        run.Advance();
        const int xNew = xf >> 16, yNew = yf >> 16;
        if (yNew <= 0)
            break;
        if (band.Ends(run)) {
            PolygonBand(canvas, {{xNew, 0}, {xOld, 0}, {far, yOld}, {far, yNew}}, band.Color());
            xOld = xNew;
            yOld = yNew;
            band.Start(run);
        }
    }
    if (yOld > 0)
        PolygonBand(canvas, {{far, 0}, {xOld, 0}, {far, yOld}}, band.Color());
}

}  // namespace

void PaintGradient(TCanvas& canvas, const TRect& rect, TGradientDirection direction, TColor startColor,
                   TColor stopColor, int steps)
{
    const int w = std::abs(rect.Right - rect.Left), h = std::abs(rect.Bottom - rect.Top);
    if (w == 0 || h == 0)
        return;
    const TRect whole = Bounds(std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), w, h);
    const TColor c1 = ColorToRGB(startColor), c2 = ColorToRGB(stopColor);
    if (direction == gdHorizontalEnd || direction == gdHorizontalCenter || direction == gdVerticalEnd ||
        direction == gdVerticalCenter) {
        TRect shown;
        if (!IntersectRect(shown, whole, canvas.ClipRect()))
            return;
        const bool horizontal = direction == gdHorizontalEnd || direction == gdHorizontalCenter;
        const bool center = direction == gdHorizontalCenter || direction == gdVerticalCenter;
        // The caller's brush comes back afterwards.
        const int saved = canvas.Save();
        canvas.Brush()->SetStyle(bsSolid);
        PaintLinear(canvas, shown, horizontal, center, horizontal ? h : w,
                    horizontal ? shown.Top - whole.Top : shown.Left - whole.Left, c1, c2, steps);
        canvas.Restore(saved);
        return;
    }
    TBitmap bmp(w, h);
    TCanvas& c = *bmp.Canvas();
    c.Pen()->SetWidth(1);
    c.Pen()->SetStyle(psClear);
    c.Pen()->SetMode(pmCopy);
    c.Brush()->SetStyle(bsSolid);
    auto solid = [&] { FillBand(c, Rect(0, 0, w, h), c1); };
    switch (direction) {
    case gdDiagonalUp:
    case gdDiagonalDown:
        if (c1 == c2)
            solid();
        else
            PaintDiagonal(bmp, direction == gdDiagonalUp, c1, c2, steps);
        break;
    // Every box direction starts from the start colour, so that a box too small for bands,
    // or one of equal colours, shows that colour and never the fresh bitmap's white.
    case gdHorizontalBox: solid(); PaintBox(bmp, w / 4, 0, c1, c2, steps); break;
    case gdVerticalBox: solid(); PaintBox(bmp, 0, h / 4, c1, c2, steps); break;
    case gdSquareBox: solid(); PaintBox(bmp, 0, 0, c1, c2, steps); break;
    case gdBigSquareBox: solid(); PaintBox(bmp, w / 4, h / 4, c1, c2, steps); break;
    default: break;  // linear: painted above
    }
    canvas.Draw(whole.Left, whole.Top, bmp);
}

void PaintGradientFrame(TCanvas& canvas, const TRect& rect, TGradientDirection direction, TColor startColor,
                        TColor stopColor)
{
    if (!HighColorDisplay)
        return;
    // The caller's clip comes back afterwards, not a clip-free canvas.
    const int saved = canvas.Save();
    canvas.ExcludeClipRect(InflateRect(rect, -2, -2));
    PaintGradient(canvas, rect, direction, startColor, stopColor, 1);
    canvas.Restore(saved);
}

void DrawGroupBarBackground(TCanvas& canvas, const TRect& rect, TRzVisualStyle visualStyle,
                            TRzGradientColorStyle gradientColorStyle, TRzGroupBarGradientPath gradientPath,
                            TColor startColor, TColor stopColor)
{
    if (visualStyle == vsWinXP && ThemeServices().ThemesEnabled()) {
        ThemeServices().DrawElement(canvas, "EXPLORERBAR", 0, 2, rect);
        return;
    }
    if (visualStyle == vsClassic || !HighColorDisplay)
        return;
    TColor first = startColor, second = stopColor;
    if (gradientColorStyle != gcsCustom)
        GetXPGroupBarGradientColors(gradientColorStyle, first, second);
    if (gradientPath == gpBottomToTop)
        std::swap(first, second);
    PaintGradient(canvas, rect, gdHorizontalEnd, first, second, 1);
}
