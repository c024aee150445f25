#include "app/utScript/ScriptGlyphs.h"

#include "platform/graphics/GlyphPen.h"

namespace {

using namespace GlyphColors;

void Page(TGlyphPen& g, int l, int t, int r, int b)
{
    g.Colors(Outline, Paper);
    g.Box(l, t, r, b);
    for (int y = t + 3; y < b - 2; y += 2)
        g.Line(l + 2, y, r - 2, y, Metal);
}

// A grid of cells; the data grid's has a coloured title row and an indicator column.
void GridShape(TGlyphPen& g, bool titled)
{
    g.Colors(Outline, Paper);
    g.Box(1, 2, 15, 14);
    if (titled) {
        g.Fill(2, 3, 14, 6, Header);
        g.Fill(2, 6, 5, 13, Grid);
    }
    g.Line(2, 6, 14, 6, Grid);
    g.Line(2, 9, 14, 9, Grid);
    g.Line(5, 3, 5, 13, Grid);
    g.Line(10, 3, 10, 13, Grid);
}

void Magnifier(TGlyphPen& g)
{
    g.Colors(Outline, Lens);
    g.Oval(1, 1, 10, 10);
    g.Line(9, 9, 14, 14, Outline, 3);
}

// A bent arrow: from the right going left (undo) or mirrored (redo).
void BentArrow(TGlyphPen& g, bool back)
{
    auto x = [back](int v) { return back ? v : 15 - v; };
    g.Line(x(13), 13, x(13), 8, Arrow, 2);
    g.Line(x(13), 7, x(6), 7, Arrow, 2);
    g.Colors(Arrow, Arrow);
    g.Shape({Point(x(6), 2), Point(x(1), 7), Point(x(6), 12)});
}

void StringGridView(TGlyphPen& g) { GridShape(g, false); }
void DBGridView(TGlyphPen& g) { GridShape(g, true); }

void Copy(TGlyphPen& g)
{
    Page(g, 1, 1, 10, 12);
    Page(g, 6, 4, 15, 15);
}

void Cut(TGlyphPen& g)
{
    g.Line(4, 1, 10, 10, Blade, 2);
    g.Line(11, 1, 5, 10, Blade, 2);
    g.Colors(Handle, Paper);
    g.Oval(1, 9, 7, 15);
    g.Oval(9, 9, 15, 15);
}

void Paste(TGlyphPen& g)
{
    g.Colors(Outline, Board);
    g.Box(1, 2, 12, 15);
    g.Fill(4, 1, 9, 4, Metal);
    Page(g, 7, 6, 15, 15);
}

void Execute(TGlyphPen& g)
{
    g.Colors(Outline, Go);
    g.Shape({Point(4, 1), Point(13, 8), Point(4, 15)});
}

void SaveAs(TGlyphPen& g)
{
    PaintFloppy(g);
    g.Line(8, 14, 15, 7, Pencil, 3);
}

void Undo(TGlyphPen& g) { BentArrow(g, true); }
void Redo(TGlyphPen& g) { BentArrow(g, false); }
void Find(TGlyphPen& g) { Magnifier(g); }

void FindNext(TGlyphPen& g)
{
    Magnifier(g);
    g.Colors(Go, Go);
    g.Shape({Point(11, 1), Point(15, 4), Point(11, 7)});
}

void QueryBuilder(TGlyphPen& g)
{
    g.Colors(Outline, Paper);
    g.Box(1, 1, 8, 9);
    g.Fill(2, 2, 7, 4, Header);
    g.Box(8, 7, 15, 15);
    g.Fill(9, 8, 14, 10, Header);
    g.Line(5, 9, 5, 12, Outline);
    g.Line(5, 12, 8, 12, Outline);
}

void ObjectName(TGlyphPen& g)
{
    g.Colors(Outline, Tag);
    g.Shape({Point(1, 4), Point(11, 4), Point(15, 8), Point(11, 12), Point(1, 12)});
    g.Line(3, 8, 10, 8, Outline);
    g.Colors(Outline, Paper);
    g.Oval(10, 7, 13, 10);
}

}  // namespace

void LoadScriptGlyphs(TCustomImageList& list)
{
    static constexpr TGlyphCell cells[] = {
        {sgStringGridView, StringGridView}, {sgCopy, Copy}, {sgCut, Cut}, {sgPaste, Paste},
        {sgExecute, Execute}, {sgSave, PaintFloppy}, {sgSaveAs, SaveAs}, {sgUndo, Undo},
        {sgRedo, Redo}, {sgFind, Find}, {sgFindNext, FindNext}, {sgQueryBuilder, QueryBuilder},
        {sgObjectName, ObjectName}, {sgDBGridView, DBGridView}};
    LoadGlyphStrip(list, ScriptGlyphCount, cells);
}
