#include "platform/controls/GridCells.h"

#include <algorithm>
#include <string>

namespace {

// Old runs are dropped once they are more than half of the arena and at least this much.
constexpr size_t CompactAfter = size_t(1) << 20;
constexpr size_t MaxLengthBytes = 10;

size_t ReadLength(const char*& p)
{
    size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = uint8_t(*p++);
        n |= size_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            return n;
    }
}

// Room for Extra more bytes, growing by doubling so that appends cost amortized O(1).
void Room(TPodBuffer<char>& arena, size_t extra)
{
    if (arena.size() + extra > arena.capacity())
        arena.reserve(std::max(arena.size() + extra, arena.capacity() * 2));
}

void AppendCellTo(TPodBuffer<char>& arena, std::string_view text)
{
    char prefix[MaxLengthBytes];
    size_t k = 0;
    size_t n = text.size();
    do {
        prefix[k++] = char((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
        n >>= 7;
    } while (n);
    Room(arena, k + text.size());
    arena.append(prefix, k);
    arena.append(text.data(), text.size());
}

}  // namespace

size_t TGridCells::CellStart(const TRun& run, uint32_t col) const
{
    const char* p = arena_.data() + run.offset;
    for (uint32_t i = 0; i < col && i < run.cells; ++i)
        p += ReadLength(p);
    return size_t(p - arena_.data());
}

std::string_view TGridCells::Get(int col, int row) const
{
    if (col < 0 || row < 0 || size_t(row) >= rows_.size())
        return {};
    const TRun& run = rows_[size_t(row)];
    if (uint32_t(col) >= run.cells)
        return {};
    const char* p = arena_.data() + CellStart(run, uint32_t(col));
    const size_t length = ReadLength(p);
    return {p, length};
}

void TGridCells::AppendCell(std::string_view text) { AppendCellTo(arena_, text); }

void TGridCells::NoteGarbage(size_t bytes) { garbage_ += bytes; }

void TGridCells::MoveToEnd(TRun& run, size_t extra)
{
    if (run.bytes == 0)
        run.offset = arena_.size();
    if (run.offset + run.bytes == arena_.size()) {
        Room(arena_, extra);
        return;
    }
    // Room first: the copy reads from the arena it writes to.
    Room(arena_, run.bytes + extra);
    const size_t moved = arena_.size();
    arena_.append(arena_.data() + run.offset, run.bytes);
    NoteGarbage(run.bytes);
    run.offset = moved;
}

void TGridCells::Set(int col, int row, std::string_view text)
{
    if (col < 0 || row < 0)
        return;
    if (!text.empty() && text.data() >= arena_.data() && text.data() < arena_.data() + arena_.capacity()) {
        const std::string copy(text);  // a cell of this grid, which the write may move
        Set(col, row, copy);
        return;
    }
    if (size_t(row) >= rows_.size()) {
        if (text.empty())
            return;
        rows_.resize(size_t(row) + 1);
    }
    TRun& run = rows_[size_t(row)];
    if (uint32_t(col) >= run.cells) {
        if (text.empty())
            return;
        // The usual fill: cells appended to the last row written, in place.
        const size_t pad = uint32_t(col) - run.cells;
        MoveToEnd(run, pad + MaxLengthBytes + text.size());
        arena_.resize(arena_.size() + pad, 0);
        AppendCell(text);
        run.bytes = uint32_t(arena_.size() - run.offset);
        run.cells = uint32_t(col) + 1;
        CompactWhenMostlyOld();
        return;
    }
    const size_t start = CellStart(run, uint32_t(col));
    const char* p = arena_.data() + start;
    const size_t length = ReadLength(p);
    if (length == text.size()) {
        std::copy(text.begin(), text.end(), arena_.data() + (p - arena_.data()));
        return;
    }
    const size_t after = size_t(p - arena_.data()) + length;
    const std::string tail(arena_.data() + after, run.offset + run.bytes - after);
    if (run.offset + run.bytes == arena_.size()) {
        arena_.resize(start);
    } else {
        const size_t head = start - run.offset;
        Room(arena_, head + MaxLengthBytes + text.size() + tail.size());
        const size_t moved = arena_.size();
        arena_.append(arena_.data() + run.offset, head);
        NoteGarbage(run.bytes);
        run.offset = moved;
    }
    AppendCell(text);
    Room(arena_, tail.size());
    arena_.append(tail.data(), tail.size());
    run.bytes = uint32_t(arena_.size() - run.offset);
    CompactWhenMostlyOld();
}

void TGridCells::CompactWhenMostlyOld()
{
    if (garbage_ > CompactAfter && garbage_ * 2 > arena_.size())
        Rewrite(nullptr);
}

void TGridCells::Rewrite(const TEdit& edit)
{
    TPodBuffer<char> fresh;
    fresh.reserve(arena_.size() - std::min(garbage_, arena_.size()) + 1);
    std::vector<std::string_view> cells;
    for (size_t r = 0; r < rows_.size(); ++r) {
        TRun& run = rows_[r];
        cells.clear();
        const char* p = arena_.data() + run.offset;
        for (uint32_t i = 0; i < run.cells; ++i) {
            const size_t length = ReadLength(p);
            cells.emplace_back(p, length);
            p += length;
        }
        if (edit)
            edit(cells);
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        run.offset = fresh.size();
        for (std::string_view cell : cells)
            AppendCellTo(fresh, cell);
        run.bytes = uint32_t(fresh.size() - run.offset);
        run.cells = uint32_t(cells.size());
    }
    std::swap(arena_, fresh);
    garbage_ = 0;
}

void TGridCells::MoveRow(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    const size_t last = size_t(std::max(from, to));
    if (last >= rows_.size())
        rows_.resize(last + 1);
    TRun* runs = rows_.data();
    if (from < to)
        std::rotate(runs + from, runs + from + 1, runs + to + 1);
    else
        std::rotate(runs + to, runs + from, runs + from + 1);
}

void TGridCells::MoveCol(int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    Rewrite([from, to](std::vector<std::string_view>& cells) {
        const size_t last = size_t(std::max(from, to));
        if (cells.size() <= last)
            cells.resize(last + 1);
        if (from < to)
            std::rotate(cells.begin() + from, cells.begin() + from + 1, cells.begin() + to + 1);
        else
            std::rotate(cells.begin() + to, cells.begin() + from, cells.begin() + from + 1);
    });
}

void TGridCells::Truncate(int cols, int rows)
{
    const auto keptRows = size_t(std::max(rows, 0));
    const auto keptCols = uint32_t(std::max(cols, 0));
    if (rows_.size() > keptRows) {
        for (size_t r = keptRows; r < rows_.size(); ++r)
            NoteGarbage(rows_[r].bytes);
        rows_.resize(keptRows);
        // A grid cut back from a large fill gives its memory back.
        if (rows_.capacity() > 2 * keptRows + 64) {
            TPodBuffer<TRun> fewer;
            fewer.append(rows_.data(), rows_.size());
            std::swap(rows_, fewer);
        }
    }
    bool wide = false;
    for (size_t r = 0; r < rows_.size() && !wide; ++r)
        wide = rows_[r].cells > keptCols;
    if (wide)
        Rewrite([keptCols](std::vector<std::string_view>& cells) {
            if (cells.size() > keptCols)
                cells.resize(keptCols);
        });
    else
        CompactWhenMostlyOld();
}

size_t TGridCells::MemoryBytes() const { return arena_.capacity() + rows_.capacity() * sizeof(TRun); }
