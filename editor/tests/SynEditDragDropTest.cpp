// Dropping dragged text: moves and copies within one editor and between two, drops that
// change nothing, text from another program, and the one undo step each list gets.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

// An editor with a cell grid, so that a drop point is a pixel as the window gives it.
struct TDropEditor {
    TSynEdit e;
    explicit TDropEditor(const TLines& lines)
    {
        e.SetCharCell(8, 16);
        e.SetClientSize(400, 200);
        SetLines(e, lines);
    }
    // The pixel in the middle of the left half of a cell, which rounds to that column.
    TPoint At(int column, int line) const
    {
        const TPoint p = e.RowColumnToPixels({column, line});
        return {p.X + 2, p.Y + 4};
    }
    void Select(TBufferCoord from, TBufferCoord to) { e.SetCaretAndSelection(to, from, to); }
};

}  // namespace

TEST(SynEditDragDrop, WithinOneEditorMovesOrCopiesAndUndoesInOneStep)
{
    struct Case {
        const char* what;
        TBufferCoord drop;
        bool ctrl;
        TLines expected;
        std::string selected;
        TBufferCoord caret;
    };
    const Case cases[] = {
        {"move after, same line", {12, 1}, false, {"select  a,bfrom tab", "where x"}, "a,b", {9, 1}},
        {"move before", {1, 1}, false, {"a,bselect  from tab", "where x"}, "a,b", {1, 1}},
        {"move to a later line shifts by the removed text", {6, 2}, false, {"select  from tab", "wherea,b x"}, "a,b", {6, 2}},
        {"copy onto the selection's end", {11, 1}, true, {"select a,ba,b from tab", "where x"}, "a,b", {11, 1}},
        {"move inside the selection", {9, 1}, false, {"select a,b from tab", "where x"}, "a,b", {9, 1}},
        {"move onto the selection's end", {11, 1}, false, {"select a,b from tab", "where x"}, "a,b", {11, 1}},
    };
    for (const Case& c : cases) {
        TDropEditor d({"select a,b from tab", "where x"});
        d.Select({8, 1}, {11, 1});
        const TPoint p = d.At(c.drop.Char, c.drop.Line);
        d.e.DropSelection(d.e, p.X, p.Y, c.ctrl, false);
        EXPECT_EQ(LinesOf(d.e), c.expected) << c.what;
        EXPECT_EQ(d.e.SelText(), c.selected) << c.what;
        EXPECT_EQ(Describe(d.e.CaretXY()), Describe(c.caret)) << c.what << ": the caret at the text's start";
        d.e.Undo();
        EXPECT_EQ(LinesOf(d.e), (TLines{"select a,b from tab", "where x"})) << c.what << ": one undo step";
        EXPECT_FALSE(d.e.CanUndo()) << c.what;
    }
}

TEST(SynEditDragDrop, BetweenEditorsCopiesOrMovesWithShiftEachListOneStep)
{
    for (const bool shift : {false, true}) {
        TDropEditor source({"alpha beta"}), target({"x", "y"});
        source.Select({7, 1}, {11, 1});
        const TPoint p = target.At(2, 2);
        ASSERT_TRUE(target.e.DropSelection(source.e, p.X, p.Y, false, shift));
        EXPECT_EQ(LinesOf(target.e), (TLines{"x", "ybeta"}));
        EXPECT_EQ(target.e.SelText(), "beta");
        EXPECT_EQ(LinesOf(source.e), shift ? TLines{"alpha "} : TLines{"alpha beta"});
        EXPECT_EQ(source.e.CanUndo(), shift);
        target.e.Undo();
        EXPECT_EQ(LinesOf(target.e), (TLines{"x", "y"}));
        EXPECT_FALSE(target.e.CanUndo());
        if (shift) {
            source.e.Undo();
            EXPECT_EQ(LinesOf(source.e), (TLines{"alpha beta"}));
            EXPECT_FALSE(source.e.CanUndo());
        }
    }
}

TEST(SynEditDragDrop, TextFromOutsideGoesInSelectedAndNothingOnAReadOnlyEditor)
{
    TDropEditor d({"ab", "cd"});
    const TPoint p = d.At(2, 2);
    ASSERT_TRUE(d.e.DropText(Ansi("王") + "\r\nx", p.X, p.Y));
    EXPECT_EQ(LinesOf(d.e), (TLines{"ab", "c" + Ansi("王"), "xd"}));
    EXPECT_EQ(d.e.SelText(), Ansi("王") + "\r\nx");
    d.e.Undo();
    EXPECT_EQ(LinesOf(d.e), (TLines{"ab", "cd"}));

    TDropEditor other({"zz"});
    other.Select({1, 1}, {3, 1});
    d.e.SetReadOnly(true);
    EXPECT_FALSE(d.e.DropText("q", p.X, p.Y));
    EXPECT_FALSE(d.e.DropSelection(other.e, p.X, p.Y, false, true));
    EXPECT_EQ(LinesOf(d.e), (TLines{"ab", "cd"}));
    EXPECT_EQ(LinesOf(other.e), (TLines{"zz"}));
}
