#include "querybuilder/QBGlyphs.h"

#include "platform/graphics/GlyphPen.h"
#include "platform/graphics/ImageList.h"

namespace {

using namespace GlyphColors;

void Page(TGlyphPen& g, int l, int t, int r, int b)
{
    g.Colors(Outline, Paper);
    g.Shape({Point(l, t), Point(r - 5, t), Point(r - 1, t + 4), Point(r - 1, b - 1), Point(l, b - 1)});
    g.Line(r - 5, t, r - 5, t + 4, Outline);
    g.Line(r - 5, t + 4, r, t + 4, Outline);
}

void Database(TGlyphPen& g)
{
    g.Colors(Outline, Drum);
    g.Box(4, 5, 17, 16);
    g.Oval(4, 13, 17, 19);
    g.Fill(5, 6, 16, 15, Drum);
    g.Colors(Outline, DrumTop);
    g.Oval(4, 2, 17, 8);
}

void GridShape(TGlyphPen& g, int l, int t, int r, int b)
{
    g.Colors(Outline, Paper);
    g.Box(l, t, r, b);
    g.Fill(l + 1, t + 1, r - 1, t + 4, Header);
    for (int y = t + 4; y < b - 1; y += 3)
        g.Line(l, y, r, y, Outline);
    g.Line((l + r) / 2, t + 4, (l + r) / 2, b, Outline);
}

void Floppy(TGlyphPen& g, int l, int t, int size)
{
    g.Colors(Outline, Disk);
    g.Box(l, t, l + size, t + size);
    g.Fill(l + 2, t + 1, l + size - 2, t + size / 2, DiskLabel);
    g.Fill(l + 3, t + size - size / 3 - 1, l + size - 3, t + size - 1, Paper);
}

void Draw(TGlyphPen& g, TQBToolGlyph glyph)
{
    switch (glyph) {
    case qgSelectDatabase: Database(g); break;
    case qgNewModel:
        Page(g, 4, 2, 17, 19);
        g.Colors(Go, Go);
        g.Line(8, 12, 14, 12, Go, 2);
        g.Line(11, 9, 11, 15, Go, 2);
        break;
    case qgOpenModel:
        g.Colors(Outline, Folder);
        g.Shape({Point(2, 5), Point(8, 5), Point(10, 7), Point(18, 7), Point(18, 17), Point(2, 17)});
        g.Colors(Outline, FolderFront);
        g.Shape({Point(2, 17), Point(5, 10), Point(20, 10), Point(18, 17)});
        break;
    case qgSaveModel: Floppy(g, 3, 3, 15); break;
    case qgShowPages:
        g.Colors(Outline, Paper);
        g.Box(2, 3, 19, 18);
        g.Colors(Outline, Header);
        g.Box(2, 11, 19, 18);
        g.Colors(Outline, Paper);
        g.Box(3, 9, 8, 12);
        g.Box(8, 9, 13, 12);
        break;
    case qgShowTables:
        g.Colors(Outline, Paper);
        g.Box(2, 3, 19, 18);
        g.Colors(Outline, Header);
        g.Box(12, 3, 19, 18);
        for (int y = 6; y < 17; y += 3)
            g.Line(13, y, 18, y, Paper);
        break;
    case qgGenerateSQL:
        Page(g, 4, 2, 17, 19);
        for (int y = 8; y < 17; y += 3)
            g.Line(6, y, y == 14 ? 11 : 14, y, Text);
        break;
    case qgRunSQL:
        g.Colors(GoEdge, Go);
        g.Shape({Point(6, 3), Point(16, 10), Point(6, 17)});
        break;
    case qgSaveResults:
        GridShape(g, 2, 2, 16, 15);
        Floppy(g, 10, 10, 9);
        break;
    case qgAbout:
        g.Colors(InfoEdge, Info);
        g.Oval(2, 2, 19, 19);
        g.Fill(9, 5, 12, 8, Paper);
        g.Fill(9, 9, 12, 16, Paper);
        break;
    case qgOK:
        g.Line(4, 10, 8, 14, Go, 3);
        g.Line(8, 14, 16, 5, Go, 3);
        break;
    case qgCancel:
        g.Line(5, 5, 15, 15, Stop, 3);
        g.Line(15, 5, 5, 15, Stop, 3);
        break;
    case QBToolGlyphCount: break;
    }
}

}  // namespace

TBitmap QBToolGlyph(TQBToolGlyph glyph)
{
    TBitmap bitmap = BlankGlyph(QBToolGlyphSize, QBToolGlyphSize);
    TGlyphPen pen(bitmap.Canvas());
    Draw(pen, glyph);
    return bitmap;
}

void LoadQBToolGlyphs(TCustomImageList& list)
{
    list.Clear();
    list.SetWidth(QBToolGlyphSize);
    list.SetHeight(QBToolGlyphSize);
    for (int g = 0; g < QBToolGlyphCount; ++g)
        list.AddMasked(QBToolGlyph(static_cast<TQBToolGlyph>(g)), GlyphTransparent);
}

TBitmap QBBitmap(std::string_view name)
{
    if (name == "CLOSEBMP") {
        // A cross, two pixels thick, over the seven rows above a blank one.
        TBitmap bitmap = BlankGlyph(8, 8);
        TGlyphPen g(bitmap.Canvas());
        for (int d = 0; d < 2; ++d) {
            g.Line(d, 0, d + 6, 7, clBlack);
            g.Line(6 + d, 0, d, 7, clBlack);
        }
        return bitmap;
    }
    if (name == "UNLINKBMP") {
        // Two ends of a broken line.
        TBitmap bitmap = BlankGlyph(8, 7);
        TGlyphPen g(bitmap.Canvas());
        g.Line(0, 2, 3, 2, clBlack);
        g.Line(0, 3, 3, 3, clBlack);
        g.Line(5, 3, 8, 3, clBlack);
        g.Line(5, 4, 8, 4, clBlack);
        g.Line(3, 0, 5, 6, clBlack);
        return bitmap;
    }
    return TBitmap();
}
