// One paint's text rows, drawn through the text drawer: the highlighter's tokens are
// gathered into runs of equal look (one output call per run), each run split at the
// selection's edges, and the rest of the row filled in its background.
#pragma once

#include "editor/SynEdit.h"
#include "editor/view/SynTextDrawer.h"

#include <string>

class TSynRowPainter {
public:
    // Columns FirstCol .. LastCol (exclusive) of the rows are painted, clipped to Clip.
    TSynRowPainter(TSynEdit& editor, TheTextDrawer& drawer, const TRect& clip, int firstCol, int lastCol,
                   const TFont& font, TColor editorColor, bool showSelection);
    void PaintRow(int row);
    // The background of the text area outside any row's caret-line colour.
    TColor PlainBackground() const { return plainBg_; }

private:
    struct TRunLook {
        TColor Fg = clNone;
        TColor Bg = clNone;
        TSynFontStyles Style = 0;
    };

    int ColumnX(int column) const { return (column - 1) * e_.CharWidth() + e_.TextOffset(); }
    void ComputeRowSelection(int row);
    void WalkTokens(int line, const AnsiString& lineText);
    void AddToken(std::string_view text, int columnsBefore, TSynHighlighterAttributes* attr);
    bool AccumulatedIsBlank() const;
    void PaintAccumulated(bool fillToRowEnd);
    void PaintPart(int first, int last, bool selected, TColor fg, TColor bg);
    void PaintToken(int first, int last);
    void Fill(int right, TColor color);

    TSynEdit& e_;
    TheTextDrawer& drawer_;
    TRect clip_;
    int firstCol_, lastCol_;
    TColor fontColor_;
    TSynFontStyles fontStyle_;
    TColor plainBg_;
    bool showSpecial_;
    bool defaultFgOnSpecial_;
    // The paint's selection in display cells, ordered; none when !hasSelection_.
    bool hasSelection_ = false;
    TDisplayCoord selBegin_, selEnd_;
    TSynSelectionMode selMode_ = smNormal;

    // The row being painted: its text (the row's slice of the expanded line), the line
    // columns before it, the cell of the line-end glyph (0 when it is not in this row).
    AnsiString text_;
    int rowStart_ = 0;
    int lineEndColumn_ = 0;
    bool caretLine_ = false;
    TColor editorBg_ = clNone, fg_ = clNone, bg_ = clNone, selFg_ = clNone, selBg_ = clNone;
    bool special_ = false;
    int selStart_ = 0, selStop_ = 0;  // display columns [start, stop) of the row selected
    bool complex_ = false, wholeRowSelected_ = false;
    TRect rowRect_, tokenRect_;

    // The run being gathered.
    std::string acc_;
    int accBefore_ = 0;
    TRunLook accLook_;
};
