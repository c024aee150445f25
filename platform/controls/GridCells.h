// The texts of a string grid without an allocation per cell: every row is one run of bytes
// in a shared arena, its cells one after the other, each a length (7 bits a byte, the high
// bit set while more follow) and then its bytes. A grid filled row by row, cell by cell,
// writes at the arena's end and never copies; a cell rewritten in the middle moves its row to
// the end, and the arena is compacted once more than half of it is old runs. Reading a cell
// steps over the cells before it in its row: grids read only the cells they show.
#pragma once

#include "platform/data/PodBuffer.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TGridCells {
public:
    // Empty for a cell never written; the view lasts until the next change.
    std::string_view Get(int col, int row) const;
    void Set(int col, int row, std::string_view text);
    // Rows: the row at From goes to To, the rows between shift by one.
    void MoveRow(int from, int to);
    void MoveCol(int from, int to);
    // Drops every cell outside Cols x Rows.
    void Truncate(int cols, int rows);
    // Bytes held, for the memory figures of the benchmark.
    size_t MemoryBytes() const;

private:
    struct TRun {
        uint64_t offset = 0;
        uint32_t bytes = 0;
        uint32_t cells = 0;
    };
    using TEdit = std::function<void(std::vector<std::string_view>& cells)>;
    // Where cell Col of Run starts (its length prefix); Run's end when Col is past its cells.
    size_t CellStart(const TRun& run, uint32_t col) const;
    // Moves Run to the arena's end (a run already there stays) with room for Extra bytes.
    void MoveToEnd(TRun& run, size_t extra);
    void AppendCell(std::string_view text);
    // Writes every row anew into a fresh arena, each passed through Edit.
    void Rewrite(const TEdit& edit);
    void NoteGarbage(size_t bytes);
    // Rewrites the arena once more than half of it is old runs.
    void CompactWhenMostlyOld();

    TPodBuffer<char> arena_;
    TPodBuffer<TRun> rows_;
    size_t garbage_ = 0;  // bytes of the arena that no row refers to
};
