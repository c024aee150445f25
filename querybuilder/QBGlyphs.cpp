#include "querybuilder/QBGlyphs.h"

#include "platform/graphics/ImageList.h"

#include <initializer_list>
#include <vector>

namespace {

constexpr TColor Background = clFuchsia;
constexpr TColor Outline = RGB(48, 48, 48);
constexpr TColor Paper = RGB(255, 255, 255);
constexpr TColor Folder = RGB(240, 200, 80);
constexpr TColor Drum = RGB(90, 140, 210);
constexpr TColor DrumTop = RGB(150, 190, 240);
constexpr TColor Disk = RGB(60, 90, 170);
constexpr TColor Label = RGB(230, 230, 230);
constexpr TColor Header = RGB(120, 160, 220);
constexpr TColor Go = RGB(40, 160, 60);
constexpr TColor Stop = RGB(200, 40, 40);
constexpr TColor Info = RGB(40, 90, 200);
constexpr TColor Text = RGB(70, 70, 70);

// Outline and fill for the next box, oval or polygon.
void Colors(TCanvas* c, TColor pen, TColor brush)
{
    c->Pen()->SetColor(pen);
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(brush);
}

void Line(TCanvas* c, int x1, int y1, int x2, int y2, TColor color, int width = 1)
{
    c->Pen()->SetColor(color);
    c->Pen()->SetWidth(width);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
    c->Pen()->SetWidth(1);
}

void Polygon(TCanvas* c, std::initializer_list<TPoint> points)
{
    const std::vector<TPoint> list(points);
    c->Polygon(list);
}

void Page(TCanvas* c, int l, int t, int r, int b)
{
    Colors(c, Outline, Paper);
    Polygon(c, {Point(l, t), Point(r - 5, t), Point(r - 1, t + 4), Point(r - 1, b - 1), Point(l, b - 1)});
    Line(c, r - 5, t, r - 5, t + 4, Outline);
    Line(c, r - 5, t + 4, r, t + 4, Outline);
}

void Database(TCanvas* c)
{
    Colors(c, Outline, Drum);
    c->Rectangle(4, 5, 17, 16);
    c->Ellipse(4, 13, 17, 19);
    c->Brush()->SetColor(Drum);
    c->FillRect(Rect(5, 6, 16, 15));
    Colors(c, Outline, DrumTop);
    c->Ellipse(4, 2, 17, 8);
}

void Grid(TCanvas* c, int l, int t, int r, int b)
{
    Colors(c, Outline, Paper);
    c->Rectangle(l, t, r, b);
    c->Brush()->SetColor(Header);
    c->FillRect(Rect(l + 1, t + 1, r - 1, t + 4));
    for (int y = t + 4; y < b - 1; y += 3)
        Line(c, l, y, r, y, Outline);
    Line(c, (l + r) / 2, t + 4, (l + r) / 2, b, Outline);
}

void Floppy(TCanvas* c, int l, int t, int size)
{
    Colors(c, Outline, Disk);
    c->Rectangle(l, t, l + size, t + size);
    c->Brush()->SetColor(Label);
    c->FillRect(Rect(l + 2, t + 1, l + size - 2, t + size / 2));
    c->Brush()->SetColor(Paper);
    c->FillRect(Rect(l + 3, t + size - size / 3 - 1, l + size - 3, t + size - 1));
}

void Draw(TCanvas* c, TQBToolGlyph glyph)
{
    switch (glyph) {
    case qgSelectDatabase: Database(c); break;
    case qgNewModel:
        Page(c, 4, 2, 17, 19);
        Colors(c, Go, Go);
        Line(c, 8, 12, 14, 12, Go, 2);
        Line(c, 11, 9, 11, 15, Go, 2);
        break;
    case qgOpenModel:
        Colors(c, Outline, Folder);
        Polygon(c, {Point(2, 5), Point(8, 5), Point(10, 7), Point(18, 7), Point(18, 17), Point(2, 17)});
        Colors(c, Outline, RGB(250, 225, 130));
        Polygon(c, {Point(2, 17), Point(5, 10), Point(20, 10), Point(18, 17)});
        break;
    case qgSaveModel: Floppy(c, 3, 3, 15); break;
    case qgShowPages:
        Colors(c, Outline, Paper);
        c->Rectangle(2, 3, 19, 18);
        Colors(c, Outline, Header);
        c->Rectangle(2, 11, 19, 18);
        Colors(c, Outline, Paper);
        c->Rectangle(3, 9, 8, 12);
        c->Rectangle(8, 9, 13, 12);
        break;
    case qgShowTables:
        Colors(c, Outline, Paper);
        c->Rectangle(2, 3, 19, 18);
        Colors(c, Outline, Header);
        c->Rectangle(12, 3, 19, 18);
        for (int y = 6; y < 17; y += 3)
            Line(c, 13, y, 18, y, Paper);
        break;
    case qgGenerateSQL:
        Page(c, 4, 2, 17, 19);
        for (int y = 8; y < 17; y += 3)
            Line(c, 6, y, y == 14 ? 11 : 14, y, Text);
        break;
    case qgRunSQL:
        Colors(c, RGB(20, 110, 40), Go);
        Polygon(c, {Point(6, 3), Point(16, 10), Point(6, 17)});
        break;
    case qgSaveResults:
        Grid(c, 2, 2, 16, 15);
        Floppy(c, 10, 10, 9);
        break;
    case qgAbout:
        Colors(c, RGB(20, 60, 150), Info);
        c->Ellipse(2, 2, 19, 19);
        c->Brush()->SetColor(Paper);
        c->FillRect(Rect(9, 5, 12, 8));
        c->FillRect(Rect(9, 9, 12, 16));
        break;
    case qgOK:
        Line(c, 4, 10, 8, 14, Go, 3);
        Line(c, 8, 14, 16, 5, Go, 3);
        break;
    case qgCancel:
        Line(c, 5, 5, 15, 15, Stop, 3);
        Line(c, 15, 5, 5, 15, Stop, 3);
        break;
    case QBToolGlyphCount: break;
    }
}

TBitmap Blank(int width, int height)
{
    TBitmap bitmap(width, height);
    bitmap.Canvas()->Brush()->SetColor(Background);
    bitmap.Canvas()->FillRect(Rect(0, 0, width, height));
    return bitmap;
}

}  // namespace

TBitmap QBToolGlyph(TQBToolGlyph glyph)
{
    TBitmap bitmap = Blank(QBToolGlyphSize, QBToolGlyphSize);
    Draw(bitmap.Canvas(), glyph);
    return bitmap;
}

void LoadQBToolGlyphs(TCustomImageList& list)
{
    list.Clear();
    list.SetWidth(QBToolGlyphSize);
    list.SetHeight(QBToolGlyphSize);
    for (int g = 0; g < QBToolGlyphCount; ++g)
        list.AddMasked(QBToolGlyph(static_cast<TQBToolGlyph>(g)), Background);
}

TBitmap QBBitmap(std::string_view name)
{
    if (name == "CLOSEBMP") {
        // A cross, two pixels thick, over the seven rows above a blank one.
        TBitmap bitmap = Blank(8, 8);
        TCanvas* c = bitmap.Canvas();
        for (int d = 0; d < 2; ++d) {
            Line(c, d, 0, d + 6, 7, clBlack);
            Line(c, 6 + d, 0, d, 7, clBlack);
        }
        return bitmap;
    }
    if (name == "UNLINKBMP") {
        // Two ends of a broken line.
        TBitmap bitmap = Blank(8, 7);
        TCanvas* c = bitmap.Canvas();
        Line(c, 0, 2, 3, 2, clBlack);
        Line(c, 0, 3, 3, 3, clBlack);
        Line(c, 5, 3, 8, 3, clBlack);
        Line(c, 5, 4, 8, 4, clBlack);
        Line(c, 3, 0, 5, 6, clBlack);
        return bitmap;
    }
    return TBitmap();
}
