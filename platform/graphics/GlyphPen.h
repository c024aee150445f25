// Drawing small glyphs by code, into a bitmap or one cell of an image strip: coordinates are
// relative to the glyph's top-left corner. The palette is shared, so that a picture means the
// same colour wherever it is drawn.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <initializer_list>
#include <span>
#include <vector>

// The side of one cell of a glyph strip.
inline constexpr int GlyphSize = 16;
// A glyph's background, left out when the glyph goes into an image list or onto a button.
inline constexpr TColor GlyphTransparent = clFuchsia;

// The glyph colours, one name per use.
namespace GlyphColors {
inline constexpr TColor Outline = RGB(48, 48, 48);
inline constexpr TColor Paper = RGB(255, 255, 255);
inline constexpr TColor Folder = RGB(240, 200, 80);
inline constexpr TColor FolderFront = RGB(250, 225, 130);
inline constexpr TColor Drum = RGB(90, 140, 210);
inline constexpr TColor DrumTop = RGB(150, 190, 240);
inline constexpr TColor Go = RGB(40, 170, 60);
inline constexpr TColor GoEdge = RGB(20, 110, 40);
inline constexpr TColor Stop = RGB(210, 40, 40);
inline constexpr TColor Info = RGB(40, 90, 200);
inline constexpr TColor InfoEdge = RGB(20, 60, 150);
inline constexpr TColor Door = RGB(150, 100, 50);
inline constexpr TColor Pin = RGB(220, 60, 60);
inline constexpr TColor Metal = RGB(120, 120, 120);
inline constexpr TColor Header = RGB(90, 140, 210);
inline constexpr TColor Grid = RGB(160, 160, 160);
inline constexpr TColor Pencil = RGB(230, 160, 40);
inline constexpr TColor Arrow = RGB(30, 110, 200);
inline constexpr TColor Blade = RGB(150, 150, 160);
inline constexpr TColor Handle = RGB(210, 40, 40);
inline constexpr TColor Board = RGB(170, 120, 60);
inline constexpr TColor Lens = RGB(170, 220, 250);
inline constexpr TColor Tag = RGB(250, 225, 130);
inline constexpr TColor Key = RGB(200, 150, 20);
inline constexpr TColor Person = RGB(230, 120, 60);
inline constexpr TColor Disk = RGB(60, 90, 170);
inline constexpr TColor DiskLabel = RGB(230, 230, 230);
inline constexpr TColor Text = RGB(70, 70, 70);
}  // namespace GlyphColors

class TGlyphPen {
public:
    // Draws on Canvas with Left as the glyph's left edge.
    explicit TGlyphPen(TCanvas* canvas, int left = 0) : c_(canvas), x0_(left) {}

    // Outline and fill of the next box, oval or shape.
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

// One cell of a strip: the image index and the painter that draws it.
struct TGlyphCell {
    int Index;
    TGlyphPainter Paint;
};

// A floppy disk, the glyph of saving.
void PaintFloppy(TGlyphPen& g);

// A bitmap of Width by Height in the transparent colour.
TBitmap BlankGlyph(int width, int height);

// Replaces the list's images by a strip of Count glyphs of GlyphSize, each cell drawn by the
// painter paired with its index; a cell that no pair names stays empty.
void LoadGlyphStrip(TCustomImageList& list, int count, std::span<const TGlyphCell> cells);
// The same for a strip without gaps: the glyph of each painter in turn.
void LoadGlyphStrip(TCustomImageList& list, std::span<const TGlyphPainter> painters);
