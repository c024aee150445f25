// Dropping dragged text: moves and copies within one editor and between two, drops that
// change nothing, text from another program, and the one undo step each list gets.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"
#include "platform/system/Clipboard.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <string>
#include <vector>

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

// Text with line breaks dropped or pasted at every pixel around a tab: it goes in at the cell
// boundary nearest the pixel (inside the tab's run: before the tab), in the chosen mode, and
// nothing of the line is lost but the blanks a line ends with when stored trimmed. A tab the
// text's line break leaves at a line's end is such a blank, as it is for Enter.
TEST(SynEditDragDrop, MultiLineTextAroundATabKeepsTheLine)
{
    TScopedMemoryClipboard clipboard;
    struct Case {
        size_t pad;  // characters before "ab<tab>cd": none, or a 100,000-character line's worth
        int tabWidth;
        bool scrolled, trim, paste;
        TSynSelectionMode mode;
        std::string text;
    };
    std::vector<Case> cases;
    for (const size_t pad : {size_t{0}, size_t{99995}})
        for (const int tabWidth : {4, 8})
            for (const bool scrolled : {false, true})
                for (const bool trim : {false, true})
                    for (const bool paste : {false, true})
                        for (const TSynSelectionMode mode : {smNormal, smLine, smColumn})
                            for (const char* text : {"X\r\nY", "\r\nY", "X\r\n"})
                                if (pad == 0 || scrolled)  // a long line is shown scrolled anyway
                                    cases.push_back({pad, tabWidth, scrolled, trim, paste, mode, text});
    const auto stored = [](std::string s, bool trim) {
        while (trim && !s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.pop_back();
        return s;
    };
    for (const Case& c : cases) {
        const std::string line = std::string(c.pad, 'x') + "ab\tcd";
        const int tab = static_cast<int>(c.pad) + 3;                  // the tab's byte and first column
        const int after = tab + c.tabWidth - (tab - 1) % c.tabWidth;  // the column after its run
        TDropEditor d({line});
        d.e.SetTabWidth(c.tabWidth);
        TSynEditorOptions options = d.e.Options();
        if (c.trim)
            options.Include(eoTrimTrailingSpaces);
        d.e.SetOptions(options);
        d.e.SetSelectionMode(c.mode);
        d.e.SetLeftChar(c.scrolled ? tab - 1 : 1);
        const std::string first = c.text.substr(0, c.text.find('\r')), second = c.text.substr(c.text.find('\n') + 1);
        for (int column = std::max(1, tab - 1); column <= after + 1; ++column)
            for (const int dx : {1, 6}) {
                SetLines(d.e, {line});
                d.e.ClearUndo();
                const TPoint p = d.e.RowColumnToPixels({column, 1});
                const std::string what = std::to_string(c.pad) + " before, tab width " + std::to_string(c.tabWidth) +
                                         (c.scrolled ? ", scrolled" : "") + (c.trim ? ", trimmed" : "") +
                                         (c.paste ? ", paste " : ", drop ") + first + "<break>" + second + " in mode " +
                                         std::to_string(c.mode) + " at column " + std::to_string(column) +
                                         (dx > 4 ? " right half" : " left half");
                if (c.paste) {
                    clipboard.Open();
                    clipboard.Empty();
                    clipboard.SetData(CF_TEXT, c.text + '\0');
                    clipboard.Close();
                    d.e.ComputeCaret(p.X + dx, p.Y + 4);
                    d.e.PasteFromClipboard();
                } else
                    ASSERT_TRUE(d.e.DropText(c.text, p.X + dx, p.Y + 4)) << what;
                // The right half of a cell is the boundary after it; a column inside the tab's run is the tab.
                const int nearest = dx > 4 ? column + 1 : column;
                const int at = nearest <= tab ? nearest : nearest < after ? tab : tab + 1 + nearest - after;
                const std::string left = line.substr(0, static_cast<size_t>(at - 1));
                const std::string right = line.substr(static_cast<size_t>(at - 1));
                TLines expected;
                if (c.mode == smNormal)
                    expected = {stored(left + first, c.trim), stored(second + right, c.trim)};
                else if (c.mode == smLine)
                    expected = second.empty() ? TLines{first, line} : TLines{first, second, line};
                else if (second.empty())
                    expected = {left + first + right};
                else
                    expected = {left + first + right, stored(std::string(static_cast<size_t>(at - 1), ' ') + second, c.trim)};
                ASSERT_EQ(LinesOf(d.e), expected) << what;
                d.e.Undo();
                ASSERT_EQ(LinesOf(d.e), TLines{line}) << what << ": undone";
                d.e.Redo();
                ASSERT_EQ(LinesOf(d.e), expected) << what << ": redone";
            }
    }
}
