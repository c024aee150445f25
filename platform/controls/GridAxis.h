// The geometry of one axis of a grid (the columns or the rows): cell extents with a default,
// the fixed cells at the start, the first scrolling cell shown, and the pixel positions that
// follow from them. Every answer walks only the cells that fit in the window, so a grid of a
// million rows costs what its visible rows cost. Qt-free, so the layout is testable as is.
#pragma once

#include <vector>

// Extents of the cells of one axis; cells never given their own extent take the default.
class TGridAxis {
public:
    int Count() const { return count_; }
    void SetCount(int count);
    int DefaultExtent() const { return defaultExtent_; }
    // Resets every cell to the new default, as a grid's default width or height does.
    void SetDefaultExtent(int extent);
    int Extent(int index) const;
    void SetExtent(int index, int extent);
    // Moves the extent of cell From to To, the cells between shifting by one.
    void MoveCell(int from, int to);
    // The extent of cells [0, Count) with a line after each.
    int TotalExtent(int lineWidth) const;

private:
    int count_ = 0;
    int defaultExtent_ = 0;
    std::vector<int> own_;  // empty while every cell has the default
};

// Where the cells of one axis fall in the client area, for the cells shown from FirstGridCell.
struct TGridAxisDrawInfo {
    int EffectiveLineWidth = 0;
    int FixedBoundary = 0;         // first pixel after the fixed cells and their lines
    int GridBoundary = 0;          // first pixel after the last cell shown (at most GridExtent)
    int GridExtent = 0;            // the client extent
    int LastFullVisibleCell = 0;   // the last cell shown whole
    int FullVisBoundary = 0;       // first pixel after that cell and its line
    int FixedCellCount = 0;
    int FirstGridCell = 0;         // the first scrolling cell shown
    int GridCellCount = 0;
    int LastVisibleCell = 0;       // the last cell shown, whole or in part
};

TGridAxisDrawInfo CalcAxisDrawInfo(const TGridAxis& axis, int lineWidth, int fixedCount, int firstCell, int extent);
// The pixel where cell Index starts, or -1 when it is not shown.
int CellStart(const TGridAxisDrawInfo& info, const TGridAxis& axis, int index);
// The cell under pixel Pos, or -1 beyond the last cell shown.
int CellAtPixel(const TGridAxisDrawInfo& info, const TGridAxis& axis, int pos);
// The smallest first scrolling cell that still shows cell Last whole (Last itself when even
// it alone does not fit).
int FirstCellToShow(const TGridAxis& axis, int lineWidth, int fixedCount, int last, int extent);
// The first scrolling cell that shows the last cell at the end: the farthest scroll.
inline int LastFirstCell(const TGridAxis& axis, int lineWidth, int fixedCount, int extent)
{
    return FirstCellToShow(axis, lineWidth, fixedCount, axis.Count() - 1, extent);
}
