#include "platform/controls/GridCells.h"
#include "platform/controls/Grids.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

namespace {

// The store against a plain map of the same writes: every cell written reads back, every
// other reads empty.
struct Mirror {
    TGridCells cells;
    std::map<std::pair<int, int>, std::string> expected;
    void Set(int col, int row, const std::string& text)
    {
        cells.Set(col, row, text);
        expected[{col, row}] = text;
    }
    void Check(int cols, int rows, const char* when) const
    {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const auto found = expected.find({c, r});
                const std::string want = found == expected.end() ? std::string() : found->second;
                ASSERT_EQ(cells.Get(c, r), want) << when << ": cell " << c << ", " << r;
            }
    }
};

}  // namespace

TEST(GridCells, CellsReadBackWhateverTheirTextAndTheOrderTheyWereWritten)
{
    Mirror m;
    const std::string big5 = Ansi("中文欄位");
    const std::string longCell(100000, 'x');  // a length of three prefix bytes
    struct Case {
        int col, row;
        std::string text;
    } cases[] = {
        {0, 0, "NO."}, {1, 0, big5}, {3, 0, ""}, {2, 1, longCell}, {0, 1, "1"},
        {5, 7, "far away"}, {1, 1, std::string(127, 'a')}, {1, 2, std::string(128, 'b')},
        {0, 3, std::string("\0nul\0", 5)},
    };
    for (const Case& c : cases)
        m.Set(c.col, c.row, c.text);
    m.Check(8, 10, "written");
    // Rewritten: the same length in place, a longer and a shorter text moving the row, an
    // emptied cell, a row written before others that follow.
    m.Set(1, 0, Ansi("英文欄位"));
    m.Set(0, 0, "a longer number column");
    m.Set(2, 1, "short");
    m.Set(0, 1, "");
    m.Set(5, 7, longCell + longCell);
    m.Check(8, 10, "rewritten");
    EXPECT_EQ(m.cells.Get(-1, 0), "");
    EXPECT_EQ(m.cells.Get(0, 1000), "");
}

TEST(GridCells, ManyRowsFilledAndRewrittenStayWholeAcrossCompactions)
{
    Mirror m;
    const int rows = 20000, cols = 5;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m.Set(c, r, r % 7 == 0 && c == 2 ? std::string() : "r" + std::to_string(r) + "c" + std::to_string(c));
    m.Check(cols, rows, "filled");
    const size_t filled = m.cells.MemoryBytes();
    // Every cell of every row made longer, twice: the old runs are dropped along the way.
    for (int round = 0; round < 2; ++round)
        for (int r = 0; r < rows; ++r)
            m.Set(r % cols, r, std::string(20 + round, char('a' + round)) + std::to_string(r));
    m.Check(cols, rows, "rewritten");
    EXPECT_LT(m.cells.MemoryBytes(), 4 * filled);
}

// Whatever the order the cells of a grid are written in, the store holds a bounded multiple
// of their bytes: old copies of rows are dropped as the fill goes on.
TEST(GridCells, EveryFillOrderStaysWithinABoundOfItsCells)
{
    constexpr int Cols = 40, Rows = 20000;
    const std::string text = "0123456789";
    // Ten bytes of text and one of length per cell, and the table of rows.
    const size_t live = size_t(Cols) * Rows * (text.size() + 1) + Rows * 16;
    auto fill = [&](const char* order, auto&& visit) {
        TGridCells cells;
        visit([&](int c, int r) { cells.Set(c, r, text); });
        EXPECT_LE(cells.MemoryBytes(), 4 * live) << order;
        for (int r : {0, Rows / 2, Rows - 1})
            for (int c : {0, Cols / 2, Cols - 1})
                ASSERT_EQ(cells.Get(c, r), text) << order << ": cell " << c << ", " << r;
    };
    fill("row by row", [&](auto set) {
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                set(c, r);
    });
    fill("column by column", [&](auto set) {
        for (int c = 0; c < Cols; ++c)
            for (int r = 0; r < Rows; ++r)
                set(c, r);
    });
    fill("columns from the right", [&](auto set) {
        for (int c = Cols - 1; c >= 0; --c)
            for (int r = 0; r < Rows; ++r)
                set(c, r);
    });
    fill("random", [&](auto set) {
        std::vector<std::pair<int, int>> all;
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c)
                all.emplace_back(c, r);
        std::mt19937 random(42);
        std::shuffle(all.begin(), all.end(), random);
        for (auto [c, r] : all)
            set(c, r);
    });
    fill("overwritten three times", [&](auto set) {
        for (int pass = 0; pass < 3; ++pass)
            for (int c = 0; c < Cols; ++c)
                for (int r = 0; r < Rows; ++r)
                    set(c, r);
    });
}

TEST(GridCells, MovesAndTruncationsCarryTheCells)
{
    Mirror m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            m.cells.Set(c, r, std::to_string(c) + ":" + std::to_string(r));
    m.cells.MoveRow(0, 2);
    EXPECT_EQ(m.cells.Get(0, 0), "0:1");
    EXPECT_EQ(m.cells.Get(0, 1), "0:2");
    EXPECT_EQ(m.cells.Get(0, 2), "0:0");
    m.cells.MoveRow(3, 0);
    EXPECT_EQ(m.cells.Get(1, 0), "1:3");
    EXPECT_EQ(m.cells.Get(1, 3), "1:0");
    m.cells.MoveCol(0, 4);  // past the written cells
    EXPECT_EQ(m.cells.Get(0, 0), "1:3");
    EXPECT_EQ(m.cells.Get(4, 0), "0:3");
    EXPECT_EQ(m.cells.Get(3, 0), "");
    m.cells.Truncate(2, 2);
    EXPECT_EQ(m.cells.Get(1, 1), "2:1");
    EXPECT_EQ(m.cells.Get(4, 0), "");
    EXPECT_EQ(m.cells.Get(0, 2), "");
    // A text taken from the store itself is written whole, even when the write moves it.
    m.cells.Set(1, 0, m.cells.Get(0, 0));
    m.cells.Set(5, 1, m.cells.Get(1, 1));
    EXPECT_EQ(m.cells.Get(1, 0), "1:3");
    EXPECT_EQ(m.cells.Get(5, 1), "2:1");
}

// Rows moved as a user's drag moves them.
struct MovingGrid : TStringGrid {
    using TStringGrid::TStringGrid;
    using TCustomGrid::MoveRow;
};

TEST(GridCells, AStringGridCutBackKeepsNoCellsAndObjectsFollowMoves)
{
    MovingGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(50000);
    for (int r = 1; r < 50000; ++r)
        for (int c = 0; c < 3; ++c)
            grid.SetCells(c, r, "value " + std::to_string(r));
    TObject a, b;
    grid.SetObjects(2, 7, &a);
    grid.SetObjects(1, 9, &b);
    const size_t full = grid.CellMemoryBytes();
    grid.MoveRow(7, 9);
    EXPECT_EQ(grid.Objects(2, 9), &a);
    EXPECT_EQ(grid.Objects(1, 8), &b);
    EXPECT_EQ(grid.Cells(2, 9), "value 7");
    grid.SetRowCount(2);
    EXPECT_LT(grid.CellMemoryBytes(), full / 100);
    EXPECT_EQ(grid.Cells(0, 1), "value 1");
    grid.SetRowCount(10);
    EXPECT_EQ(grid.Cells(2, 9), "");
    EXPECT_EQ(grid.Objects(2, 9), nullptr);
    EXPECT_THROW(grid.SetCells(3, 0, "x"), EListError);
}
