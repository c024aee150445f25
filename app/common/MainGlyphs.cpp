#include "app/common/MainGlyphs.h"

#include "platform/graphics/GlyphPen.h"
#include "platform/text/Cp950.h"

namespace {

using namespace GlyphColors;

void Database(TGlyphPen& g, int top)
{
    g.Colors(Outline, Drum);
    g.Box(2, top + 2, 14, top + 12);
    g.Oval(2, top + 8, 14, top + 14);
    g.Fill(3, top + 3, 13, top + 11, Drum);
    g.Colors(Outline, DrumTop);
    g.Oval(2, top, 14, top + 5);
}

void CrossMark(TGlyphPen& g, int l, int t, TColor color)
{
    g.Line(l, t, l + 6, t + 6, color, 2);
    g.Line(l + 5, t, l - 1, t + 6, color, 2);
}

void StayOnTopPin(TGlyphPen& g)
{
    // Lying on its side: the window may be covered.
    g.Colors(Outline, Pin);
    g.Box(8, 4, 14, 11);
    g.Box(6, 6, 9, 9);
    g.Line(1, 7, 6, 7, Metal, 2);
}

void StayingOnTopPin(TGlyphPen& g)
{
    // Pressed in: the window stays above the others.
    g.Colors(Outline, Pin);
    g.Box(4, 1, 11, 7);
    g.Box(6, 6, 9, 9);
    g.Line(7, 9, 7, 15, Metal, 2);
}

void Connect(TGlyphPen& g)
{
    Database(g, 0);
    g.Colors(Outline, Go);
    g.Shape({Point(8, 9), Point(15, 12), Point(8, 15)});
}

void Disconnect(TGlyphPen& g)
{
    Database(g, 0);
    CrossMark(g, 9, 9, Stop);
}

void NewScript(TGlyphPen& g)
{
    g.Colors(Outline, Paper);
    g.Shape({Point(3, 1), Point(10, 1), Point(13, 4), Point(13, 15), Point(3, 15)});
    g.Line(10, 1, 10, 4, Outline);
    g.Line(10, 4, 13, 4, Outline);
    for (int y = 6; y <= 12; y += 2)
        g.Line(5, y, 11, y, Metal);
}

void OpenScript(TGlyphPen& g)
{
    g.Colors(Outline, Folder);
    g.Shape({Point(1, 3), Point(6, 3), Point(7, 5), Point(13, 5), Point(13, 14), Point(1, 14)});
    g.Colors(Outline, RGB(250, 225, 130));
    g.Shape({Point(3, 8), Point(15, 8), Point(13, 14), Point(1, 14)});
}

void About(TGlyphPen& g)
{
    g.Colors(Outline, Info);
    g.Oval(1, 1, 15, 15);
    g.Fill(7, 4, 9, 6, Paper);
    g.Fill(7, 7, 9, 12, Paper);
}

void Exit(TGlyphPen& g)
{
    g.Colors(Outline, Door);
    g.Box(2, 1, 10, 15);
    g.Fill(7, 8, 9, 10, Folder);
    g.Colors(Outline, Go);
    g.Shape({Point(9, 5), Point(15, 8), Point(9, 11)});
}

void Connected(TGlyphPen& g)
{
    g.Colors(Outline, Go);
    g.Oval(1, 1, 15, 15);
    g.Line(4, 8, 7, 11, Paper, 2);
    g.Line(7, 11, 12, 4, Paper, 2);
}

void NotConnected(TGlyphPen& g)
{
    g.Colors(Outline, Stop);
    g.Oval(1, 1, 15, 15);
    g.Fill(4, 7, 12, 9, Paper);
}

}  // namespace

void LoadMainGlyphs(TCustomImageList& list)
{
    static constexpr TGlyphCell cells[] = {
        {giStayOnTop, StayOnTopPin}, {giStayingOnTop, StayingOnTopPin}, {giConnect, Connect},
        {giDisconnect, Disconnect}, {giNewScript, NewScript}, {giOpenScript, OpenScript},
        {giAbout, About}, {giExit, Exit}, {giSaveScript, PaintFloppy}, {giConnected, Connected},
        {giNotConnected, NotConnected}};
    LoadGlyphStrip(list, MainGlyphCount, cells);
}

AnsiString NotConnectedHint() { return Ansi("尚未與DB連線"); }
