#include "controls/base/RzCommonFrames.h"

namespace {

// Rect moved in by N on each side in Sides.
TRect ShrinkSides(TRect r, TSides sides, int n)
{
    if (HasSide(sides, sdLeft))
        r.Left += n;
    if (HasSide(sides, sdTop))
        r.Top += n;
    if (HasSide(sides, sdRight))
        r.Right -= n;
    if (HasSide(sides, sdBottom))
        r.Bottom -= n;
    return r;
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Groove and bump: two interleaved one-pixel frames, with the corner pixels that the
// unlisted sides leave set so that the frame reads as cut into (or raised from) the face.
TRect DrawGroove(TCanvas& canvas, const TRect& r, TColor ul, TColor lr, TSides sides)
{
    const bool l = HasSide(sides, sdLeft), t = HasSide(sides, sdTop), rt = HasSide(sides, sdRight),
               b = HasSide(sides, sdBottom);
    if (rt)
        canvas.SetPixel(r.Right - 1, r.Top, lr);
    if (t && !rt)
        canvas.SetPixel(r.Right - 1, r.Top, ul);
    if (b)
        canvas.SetPixel(r.Left, r.Bottom - 1, lr);
    if (l && !b)
        canvas.SetPixel(r.Left, r.Bottom - 1, ul);
    if (t && !l)
        canvas.SetPixel(r.Left, r.Top + 1, lr);
    if (l && !t)
        canvas.SetPixel(r.Left + 1, r.Top, lr);
    if (b && !rt)
        canvas.SetPixel(r.Right - 1, r.Bottom - 2, ul);
    if (rt && !b)
        canvas.SetPixel(r.Right - 2, r.Bottom - 1, ul);
    DrawSides(canvas, Rect(r.Left + 1, r.Top + 1, r.Right, r.Bottom), lr, lr, sides);
    DrawSides(canvas, Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1), ul, ul, sides);
    return ShrinkSides(r, sides, 2);
}

// Two bevels of width 1, the second on the first's result.
TRect DrawTwoLines(TCanvas& canvas, TRect r, TColor outerUL, TColor outerLR, TColor innerUL, TColor innerLR, TSides sides)
{
    r = DrawBevel(canvas, r, outerUL, outerLR, 1, sides);
    return DrawBevel(canvas, r, innerUL, innerLR, 1, sides);
}

}  // namespace

TRect DrawSides(TCanvas& canvas, TRect rect, TColor ulColor, TColor lrColor, TSides sides)
{
    const TRect r = rect;
    if (ulColor != clNone) {
        canvas.Pen()->SetColor(ulColor);
        if (HasSide(sides, sdLeft))
            Line(canvas, r.Left, r.Top, r.Left, r.Bottom);
        if (HasSide(sides, sdTop))
            Line(canvas, r.Left, r.Top, r.Right, r.Top);
    }
    if (lrColor != clNone) {
        canvas.Pen()->SetColor(lrColor);
        if (HasSide(sides, sdRight))
            Line(canvas, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
        if (HasSide(sides, sdBottom))
            Line(canvas, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
    }
    return ShrinkSides(rect, sides, 1);
}

TRect DrawBevel(TCanvas& canvas, TRect rect, TColor ulColor, TColor lrColor, int width, TSides sides)
{
    canvas.Pen()->SetWidth(1);
    for (int i = 0; i < width; ++i)
        rect = DrawSides(canvas, rect, ulColor, lrColor, sides);
    return rect;
}

TRect DrawBox(TCanvas& canvas, TRect rect, TColor color) { return DrawSides(canvas, rect, color, color, sdAllSides); }

TRect DrawRoundedBox(TCanvas& canvas, TRect rect, TColor color, int cornerSize)
{
    const TRect& r = rect;
    const int c = cornerSize;
    canvas.Pen()->SetColor(color);
    canvas.MoveTo(r.Left, r.Top + c - 1);
    canvas.LineTo(r.Left, r.Top);
    canvas.LineTo(r.Left + c, r.Top);
    canvas.MoveTo(r.Right - c, r.Top);
    canvas.LineTo(r.Right - 1, r.Top);
    canvas.LineTo(r.Right - 1, r.Top + c);
    canvas.MoveTo(r.Right - 1, r.Bottom - c);
    canvas.LineTo(r.Right - 1, r.Bottom - 1);
    canvas.LineTo(r.Right - 1 - c, r.Bottom - 1);
    canvas.MoveTo(r.Left + c - 1, r.Bottom - 1);
    canvas.LineTo(r.Left, r.Bottom - 1);
    canvas.LineTo(r.Left, r.Bottom - 1 - c);
    return InflateRect(rect, -1, -1);
}

void DrawDottedLineH(TCanvas& canvas, int x1, int x2, int y)
{
    for (int x = x1 + 1; x < x2 - 1; x += 2)
        canvas.SetPixel(x, y, clBlack);
}

void DrawDottedLineV(TCanvas& canvas, int x, int y1, int y2)
{
    for (int y = y1 + 1; y < y2 - 1; y += 2)
        canvas.SetPixel(x, y, clBlack);
}

TRect DrawDottedBox(TCanvas& canvas, TRect rect)
{
    DrawDottedLineV(canvas, rect.Left, rect.Top, rect.Bottom);
    DrawDottedLineV(canvas, rect.Right - 1, rect.Top, rect.Bottom);
    DrawDottedLineH(canvas, rect.Left, rect.Right, rect.Top);
    DrawDottedLineH(canvas, rect.Left, rect.Right, rect.Bottom - 1);
    return InflateRect(rect, -1, -1);
}

TRect DrawRoundedSides(TCanvas& canvas, TRect rect, TColor color, TSides sides)
{
    const TRect r = rect;
    const bool l = HasSide(sides, sdLeft), t = HasSide(sides, sdTop), rt = HasSide(sides, sdRight),
               b = HasSide(sides, sdBottom);
    const int top = r.Top + (t ? 2 : 0), bottom = r.Bottom - (b ? 2 : 0);
    const int left = r.Left + (l ? 2 : 0), right = r.Right - (rt ? 2 : 0);
    canvas.Pen()->SetColor(color);
    if (l)
        Line(canvas, r.Left, top, r.Left, bottom);
    if (t)
        Line(canvas, left, r.Top, right, r.Top);
    if (rt)
        Line(canvas, r.Right - 1, top, r.Right - 1, bottom);
    if (b)
        Line(canvas, left, r.Bottom - 1, right, r.Bottom - 1);
    if (l && t)
        canvas.SetPixel(r.Left + 1, r.Top + 1, color);
    if (rt && t)
        canvas.SetPixel(r.Right - 2, r.Top + 1, color);
    if (rt && b)
        canvas.SetPixel(r.Right - 2, r.Bottom - 2, color);
    if (l && b)
        canvas.SetPixel(r.Left + 1, r.Bottom - 2, color);
    return ShrinkSides(rect, sides, 2);
}

TRect DrawBorder3D(TCanvas& canvas, TRect rect, int style, TSides sides)
{
    if ((style & 0x7F) == 0)
        return DrawTwoLines(canvas, rect, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow, sides);
    return DrawTwoLines(canvas, rect, clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight, sides);
}

TRect DrawButtonBorder(TCanvas& canvas, TRect rect, bool down, TSides sides)
{
    if (down)
        return DrawTwoLines(canvas, rect, clBtnText, clBtnText, clBtnShadow, clBtnShadow, sides);
    return DrawTwoLines(canvas, rect, clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow, sides);
}

TRect DrawButtonBorderBox(TCanvas& canvas, TRect rect, bool down) { return DrawButtonBorder(canvas, rect, down, sdAllSides); }

TRect DrawColorBorder(TCanvas& canvas, TRect rect, TColor color, bool down, TSides sides)
{
    if (down) {
        const TColor d100 = DarkerColor(color, 100), d50 = DarkerColor(color, 50);
        return DrawTwoLines(canvas, rect, d100, d100, d50, d50, sides);
    }
    return DrawTwoLines(canvas, rect, LighterColor(color, 100), DarkerColor(color, 100), LighterColor(color, 40),
                        DarkerColor(color, 50), sides);
}

TRect DrawColorBorderBox(TCanvas& canvas, TRect rect, TColor color, bool down)
{
    return DrawColorBorder(canvas, rect, color, down, sdAllSides);
}

TRect DrawFrameSides(TCanvas& canvas, TRect rect, TFrameStyle frameStyle, TSides sides)
{
    if (frameStyle < fsNone || frameStyle >= FrameStyleCount)
        return rect;
    const TColor ul = FrameStyleTopLeftColors[frameStyle], lr = FrameStyleBottomRightColors[frameStyle];
    switch (frameStyle) {
    case fsFlat:
    case fsStatus:
    case fsPopup: return DrawSides(canvas, rect, ul, lr, sides);
    case fsFlatBold: return DrawBevel(canvas, rect, ul, lr, 2, sides);
    case fsLowered: return DrawBorder3D(canvas, rect, 1, sides);
    case fsRaised: return DrawBorder3D(canvas, rect, 0, sides);
    case fsButtonDown: return DrawButtonBorder(canvas, rect, true, sides);
    case fsButtonUp: return DrawButtonBorder(canvas, rect, false, sides);
    case fsGroove:
    case fsBump: return DrawGroove(canvas, rect, ul, lr, sides);
    default: return rect;
    }
}

TRect DrawFrame(TCanvas& canvas, TRect rect, TFrameStyle frameStyle)
{
    return DrawFrameSides(canvas, rect, frameStyle, sdAllSides);
}

TRect DrawColorFrameSides(TCanvas& canvas, TRect rect, TColor color, TFrameStyle frameStyle, TSides sides)
{
    const TColor d50 = DarkerColor(color, 50), d100 = DarkerColor(color, 100);
    const TColor l50 = LighterColor(color, 50), l100 = LighterColor(color, 100);
    switch (frameStyle) {
    case fsFlat: return DrawSides(canvas, rect, d50, d50, sides);
    case fsStatus: return DrawSides(canvas, rect, d50, l100, sides);
    case fsPopup: return DrawSides(canvas, rect, l100, d50, sides);
    case fsFlatBold: return DrawSides(canvas, DrawSides(canvas, rect, d50, d50, sides), d50, d50, sides);
    case fsLowered: return DrawSides(canvas, DrawSides(canvas, rect, d50, l100, sides), d100, l50, sides);
    case fsRaised: return DrawSides(canvas, DrawSides(canvas, rect, l50, d100, sides), l100, d50, sides);
    case fsButtonDown:
    case fsButtonUp: return DrawColorBorder(canvas, rect, color, frameStyle == fsButtonDown, sides);
    case fsGroove: return DrawGroove(canvas, rect, d50, l100, sides);
    case fsBump: return DrawGroove(canvas, rect, l100, d50, sides);
    default: return rect;
    }
}

TRect DrawColorFrame(TCanvas& canvas, TRect rect, TColor color, TFrameStyle frameStyle)
{
    return DrawColorFrameSides(canvas, rect, color, frameStyle, sdAllSides);
}

TRect DrawBorder(TCanvas& canvas, TRect rect, TFrameStyleEx borderOuter, TFrameStyleEx borderInner, int borderWidth,
                 TSides borderSides, int bevelWidth, TColor borderColor, TColor borderHighlight, TColor borderShadow,
                 TColor flatColor, int flatColorAdjustment, TColor color, TColor parentColor, bool transparent,
                 bool roundInnerFlat)
{
    const TColor fc = AdjustColor(flatColor, flatColorAdjustment);
    const bool banded = borderWidth > 0 || borderInner != fsNone;
    TRect r = rect;
    switch (borderOuter) {
    case fsFlat: r = DrawBevel(canvas, r, fc, fc, 1, borderSides); break;
    case fsFlatBold: r = DrawBevel(canvas, r, fc, fc, 2, borderSides); break;
    case fsFlatRounded: {
        // The first ring shows the parent in the cut corners; the second fills the pixels
        // just inside the rounded corners with what lies inside the frame.
        if (!transparent) {
            const TRect r2 = DrawBevel(canvas, r, parentColor, parentColor, 1, borderSides);
            const TColor x = banded ? borderColor : color;
            DrawBevel(canvas, r2, x, x, 1, borderSides);
        } else if (banded) {
            DrawBevel(canvas, InflateRect(r, -1, -1), borderColor, borderColor, 1, borderSides);
        }
        r = DrawRoundedSides(canvas, r, fc, borderSides);
        break;
    }
    case fsPopup: r = DrawBevel(canvas, r, borderHighlight, borderShadow, bevelWidth, borderSides); break;
    case fsStatus: r = DrawBevel(canvas, r, borderShadow, borderHighlight, bevelWidth, borderSides); break;
    default: r = DrawFrameSides(canvas, r, borderOuter, borderSides); break;
    }

    if (borderWidth > 0)
        r = DrawBevel(canvas, r, borderColor, borderColor, borderWidth, borderSides);

    switch (borderInner) {
    case fsFlat:
        if (!roundInnerFlat) {
            r = DrawBevel(canvas, r, fc, fc, 1, borderSides);
        } else {
            canvas.Pen()->SetColor(fc);
            Line(canvas, r.Left, r.Top + 1, r.Left, r.Bottom - 1);
            Line(canvas, r.Left + 1, r.Top, r.Right - 1, r.Top);
            Line(canvas, r.Right - 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
            Line(canvas, r.Left + 1, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
            r = InflateRect(r, -1, -1);
        }
        break;
    case fsFlatBold: r = DrawBevel(canvas, r, fc, fc, 2, borderSides); break;
    case fsFlatRounded:
        if (!transparent) {
            const TRect r2 = DrawBevel(canvas, r, borderColor, borderColor, 1, borderSides);
            DrawBevel(canvas, r2, color, color, 1, borderSides);
        } else {
            DrawBevel(canvas, r, borderColor, borderColor, 1, borderSides);
        }
        r = DrawRoundedSides(canvas, r, fc, borderSides);
        break;
    case fsPopup: r = DrawBevel(canvas, r, borderHighlight, borderShadow, bevelWidth, borderSides); break;
    case fsStatus: r = DrawBevel(canvas, r, borderShadow, borderHighlight, bevelWidth, borderSides); break;
    default: r = DrawFrameSides(canvas, r, borderInner, borderSides); break;
    }
    return r;
}

void DrawEditFrame(TCanvas& canvas, int width, int height, TFrameStyle frameStyle, TColor color, TColor frameColor,
                   TSides frameSides, bool skipClear)
{
    const TRect r = Rect(0, 0, width, height);
    if (!skipClear)
        DrawBevel(canvas, r, color, color, 2, sdAllSides);
    switch (frameStyle) {
    case fsFlat: DrawSides(canvas, r, frameColor, frameColor, frameSides); break;
    case fsFlatBold: DrawBevel(canvas, r, frameColor, frameColor, 2, frameSides); break;
    default:
        if (color != clWindow)
            DrawColorFrameSides(canvas, r, color, frameStyle, frameSides);
        else
            DrawFrameSides(canvas, r, frameStyle, frameSides);
        break;
    }
}
