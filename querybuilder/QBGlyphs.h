// The builder window's pictures, drawn by the program itself: the toolbar's glyphs and the
// table windows' close and unlink glyphs. Each glyph's bottom-left pixel is its background,
// which a speed button leaves out.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <string_view>

class TCustomImageList;

enum TQBToolGlyph {
    qgSelectDatabase, qgNewModel, qgOpenModel, qgSaveModel, qgShowPages, qgShowTables, qgGenerateSQL,
    qgRunSQL, qgSaveResults, qgAbout, qgOK, qgCancel, QBToolGlyphCount
};

inline constexpr int QBToolGlyphSize = 21;

// One toolbar glyph, QBToolGlyphSize pixels square.
TBitmap QBToolGlyph(TQBToolGlyph glyph);
// Replaces the list's images by the toolbar's glyphs, in TQBToolGlyph order.
void LoadQBToolGlyphs(TCustomImageList& list);
// The bitmap of that name ("CLOSEBMP", "UNLINKBMP"); empty for another name.
TBitmap QBBitmap(std::string_view name);
