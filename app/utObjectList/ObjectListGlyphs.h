// The object tree's images (imgLstMenu), drawn by the program itself: the tree levels and
// the frame's commands.
#pragma once

class TCustomImageList;

inline constexpr int ObjectListGlyphCount = 21;

// Replaces the list's images by the tree's glyphs, 16 by 16 pixels.
void LoadObjectListGlyphs(TCustomImageList& list);
