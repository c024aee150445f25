// Painting and measuring items of the completion lists (the item format parsed in
// editor/SynCompletionItemFormat): fonts, colours, column stops and images on a canvas.
#pragma once

#include "editor/SynCompletionItemFormat.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

#include <vector>

// One column of a list: its width is that of BiggestWord followed by a blank. A COLUMN
// command moves to the end of the current column, also after the last one; text wider than
// its column moves the next column to a blank after it.
struct TProposalColumn {
    AnsiString BiggestWord = "CONSTRUCTOR";
    TFontStyles DefaultFontStyle;
};
using TProposalColumns = std::vector<TProposalColumn>;

// Paints (or only measures) Chunks from the rectangle's left at its top; answers the final X.
// The canvas font is restored afterwards.
int FormattedTextPaint(TCanvas& canvas, const TRect& rect, const TFormatChunkList& chunks, bool measureOnly,
                       const TCustomImageList* images, const TProposalColumns* columns);

// A selected item ignores its colour commands: the selected row's text colour wins.
void PaintItemText(TCanvas& canvas, const TRect& rect, const AnsiString& text, bool selected,
                   const TProposalColumns* columns, const TCustomImageList* images);
int ItemTextWidth(TCanvas& canvas, const AnsiString& text, const TProposalColumns* columns,
                  const TCustomImageList* images);
