// Drawing the program's own 16 by 16 glyphs into one cell of an image strip: coordinates
// are relative to the cell's top-left corner.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <initializer_list>
#include <span>
#include <vector>

inline constexpr int GlyphSize = 16;
// The strip's background, left out when the strip goes into an image list.
inline constexpr TColor GlyphTransparent = clFuchsia;

class TGlyphPen {
public:
    TGlyphPen(TCanvas* canvas, int cell) : c_(canvas), x0_(cell * GlyphSize) {}

    void Colors(TColor pen, TColor brush)
    {
        c_->Pen()->SetColor(pen);
        c_->Brush()->SetColor(brush);
        c_->Brush()->SetStyle(bsSolid);
    }
    void Box(int l, int t, int r, int b) { c_->Rectangle(x0_ + l, t, x0_ + r, b); }
    void Oval(int l, int t, int r, int b) { c_->Ellipse(x0_ + l, t, x0_ + r, b); }
    void Fill(int l, int t, int r, int b, TColor color)
    {
        c_->Brush()->SetColor(color);
        c_->FillRect(Rect(x0_ + l, t, x0_ + r, b));
    }
    void Line(int x1, int y1, int x2, int y2, TColor color, int width = 1)
    {
        c_->Pen()->SetColor(color);
        c_->Pen()->SetWidth(width);
        c_->MoveTo(x0_ + x1, y1);
        c_->LineTo(x0_ + x2, y2);
        c_->Pen()->SetWidth(1);
    }
    void Shape(std::initializer_list<TPoint> points)
    {
        std::vector<TPoint> moved;
        for (TPoint p : points)
            moved.push_back(Point(x0_ + p.X, p.Y));
        c_->Polygon(moved);
    }

private:
    TCanvas* c_;
    int x0_;
};

class TCustomImageList;
using TGlyphPainter = void (*)(TGlyphPen&);

// Replaces the list's images by one glyph per painter (a null painter leaves its cell empty).
void LoadGlyphStrip(TCustomImageList& list, std::span<const TGlyphPainter> painters);
