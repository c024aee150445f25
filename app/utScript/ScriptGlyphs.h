// The script frame's images (ImageList1), drawn by the program itself: the editor toolbar's
// glyphs and the two looks of the result view button.
#pragma once

class TCustomImageList;

// Image indexes that the frame's form and the script page use; 1, 6 and 7 stay empty.
enum TScriptGlyph {
    sgStringGridView = 0,
    sgCopy = 2,
    sgCut = 3,
    sgPaste = 4,
    sgExecute = 5,
    sgSave = 8,
    sgSaveAs = 9,
    sgUndo = 10,
    sgRedo = 11,
    sgFind = 12,
    sgFindNext = 13,
    sgQueryBuilder = 14,
    sgObjectName = 15,
    sgDBGridView = 16,
    ScriptGlyphCount
};

// Replaces the list's images by the frame's glyphs, 16 by 16 pixels.
void LoadScriptGlyphs(TCustomImageList& list);
