// The main window's images (ilMain), drawn by the program itself: the toolbar's glyphs and
// the connection state of the status bar.
#pragma once

#include "platform/text/System.h"

class TCustomImageList;

// Image indexes that the main window and its dialogs use.
enum TMainGlyph {
    giStayOnTop = 0,     // pin, not pressed
    giStayingOnTop = 1,  // pin, pressed in
    giConnect = 2,
    giDisconnect = 3,
    giNewScript = 4,
    giOpenScript = 5,
    giAbout = 6,
    giExit = 7,
    giSaveScript = 8,
    giConnected = 9,
    giNotConnected = 10,
    MainGlyphCount
};

// The status glyph's hint while no database is connected.
AnsiString NotConnectedHint();

// Replaces the list's images by the main window's glyphs, 16 by 16 pixels.
void LoadMainGlyphs(TCustomImageList& list);
