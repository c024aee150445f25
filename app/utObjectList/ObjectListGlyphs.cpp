#include "app/utObjectList/ObjectListGlyphs.h"

#include "platform/graphics/GlyphPen.h"

#include <array>

namespace {

using namespace GlyphColors;

void TableGrid(TGlyphPen& g, TColor header)
{
    g.Colors(Outline, Paper);
    g.Box(1, 2, 15, 14);
    g.Fill(2, 3, 14, 6, header);
    g.Line(2, 9, 14, 9, Grid);
    g.Line(6, 6, 6, 13, Grid);
    g.Line(10, 6, 10, 13, Grid);
}

void FolderShape(TGlyphPen& g, TColor back, TColor front)
{
    g.Colors(Outline, back);
    g.Shape({Point(1, 3), Point(6, 3), Point(7, 5), Point(14, 5), Point(14, 14), Point(1, 14)});
    g.Colors(Outline, front);
    g.Box(1, 7, 15, 15);
}

void KeyShape(TGlyphPen& g, TColor color)
{
    g.Colors(Outline, color);
    g.Oval(1, 5, 8, 12);
    g.Fill(3, 7, 6, 10, Paper);
    g.Line(8, 8, 15, 8, Outline, 2);
    g.Line(12, 8, 12, 11, Outline, 2);
    g.Line(14, 8, 14, 11, Outline, 2);
}

void Connection(TGlyphPen& g)
{
    g.Colors(Outline, Drum);
    g.Box(2, 2, 14, 12);
    g.Oval(2, 8, 14, 14);
    g.Fill(3, 3, 13, 11, Drum);
    g.Colors(Outline, DrumTop);
    g.Oval(2, 0, 14, 5);
}

void Table(TGlyphPen& g) { TableGrid(g, Header); }

void Column(TGlyphPen& g)
{
    g.Colors(Outline, Paper);
    g.Box(5, 1, 11, 15);
    g.Fill(6, 2, 10, 5, Header);
    g.Line(6, 8, 10, 8, Grid);
    g.Line(6, 11, 10, 11, Grid);
}

void Browse(TGlyphPen& g)
{
    TableGrid(g, Header);
    g.Colors(Outline, Lens);
    g.Oval(6, 6, 13, 13);
    g.Line(12, 12, 15, 15, Outline, 2);
}

void Refresh(TGlyphPen& g)
{
    g.Colors(Go, Paper);
    g.Oval(2, 2, 14, 14);
    g.Fill(6, 6, 10, 10, GlyphTransparent);
    g.Colors(Outline, Go);
    g.Shape({Point(9, 0), Point(14, 3), Point(9, 6)});
}

void ExportData(TGlyphPen& g)
{
    TableGrid(g, Header);
    g.Colors(Outline, Go);
    g.Shape({Point(8, 7), Point(15, 11), Point(8, 15)});
}

void ImportData(TGlyphPen& g)
{
    TableGrid(g, Header);
    g.Colors(Outline, Go);
    g.Shape({Point(8, 7), Point(1, 11), Point(8, 15)});
}

void EditData(TGlyphPen& g)
{
    TableGrid(g, Header);
    g.Line(5, 14, 14, 5, Key, 3);
    g.Line(4, 15, 5, 14, Outline, 2);
}

void Truncate(TGlyphPen& g)
{
    TableGrid(g, Header);
    g.Fill(6, 9, 15, 12, Stop);
}

void Drop(TGlyphPen& g)
{
    TableGrid(g, Header);
    g.Line(7, 7, 14, 14, Stop, 2);
    g.Line(14, 7, 7, 14, Stop, 2);
}

void StopWork(TGlyphPen& g)
{
    g.Colors(Outline, Stop);
    g.Box(3, 3, 13, 13);
}

void ColumnsFolder(TGlyphPen& g)
{
    FolderShape(g, Folder, FolderFront);
    g.Line(5, 9, 5, 13, Header, 2);
    g.Line(9, 9, 9, 13, Header, 2);
}

void IndexesFolder(TGlyphPen& g)
{
    FolderShape(g, Folder, FolderFront);
    g.Line(4, 11, 12, 11, Key, 2);
}

void Index(TGlyphPen& g) { KeyShape(g, Metal); }

void IndexField(TGlyphPen& g)
{
    g.Colors(Outline, Metal);
    g.Oval(5, 5, 11, 11);
}

void KeyIndex(TGlyphPen& g) { KeyShape(g, Key); }

void Schema(TGlyphPen& g) { FolderShape(g, Folder, FolderFront); }

void View(TGlyphPen& g)
{
    TableGrid(g, Go);
    g.Colors(Outline, Lens);
    g.Oval(3, 8, 8, 13);
    g.Oval(8, 8, 13, 13);
}

void Script(TGlyphPen& g)
{
    g.Colors(Outline, Paper);
    g.Shape({Point(3, 1), Point(10, 1), Point(13, 4), Point(13, 15), Point(3, 15)});
    for (int y = 5; y <= 12; y += 2)
        g.Line(5, y, 11, y, Metal);
}

void ColumnDetail(TGlyphPen& g)
{
    g.Colors(Outline, Header);
    g.Oval(4, 4, 12, 12);
}

void NoSchema(TGlyphPen& g)
{
    FolderShape(g, Folder, FolderFront);
    g.Colors(Outline, Person);
    g.Oval(6, 7, 10, 11);
    g.Box(5, 11, 11, 14);
}

}  // namespace

void LoadObjectListGlyphs(TCustomImageList& list)
{
    // Cells by the image indexes of the tree levels and the frame's commands.
    static constexpr std::array<TGlyphPainter, ObjectListGlyphCount> painters = {
        Connection, Table, Column, Browse, Refresh, ExportData, ImportData, EditData, Truncate, Drop,
        StopWork, ColumnsFolder, IndexesFolder, Index, IndexField, KeyIndex, Schema, View, Script,
        ColumnDetail, NoSchema};
    LoadGlyphStrip(list, painters);
}
