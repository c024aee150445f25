// Coordinates, caret placement and moves, selection ends, words and brackets.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include "editor/SynHighlighterSQL.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

const std::string Xu = Ansi("許"), Shang = Ansi("尚");

void WithOption(TCustomSynEdit& editor, TSynEditorOption option, bool on)
{
    TSynEditorOptions options = editor.Options();
    on ? options.Include(option) : options.Exclude(option);
    editor.SetOptions(options);
}

}  // namespace

TEST(SynEditCaret, TabsMapBetweenBufferAndDisplay)
{
    TSynEdit editor;
    editor.SetTabWidth(4);
    SetLines(editor, {"\tab"});
    EXPECT_EQ(editor.BufferToDisplayPos({3, 1}).Column, 6);
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(editor.DisplayToBufferPos({column, 1}).Char, 1) << column;
    EXPECT_EQ(editor.DisplayToBufferPos({5, 1}).Char, 2);
    EXPECT_EQ(editor.DisplayToBufferPos({6, 1}).Char, 3);
    EXPECT_EQ(editor.BufferToDisplayPos({9, 1}).Column, 12) << "beyond the end each index is one column";

    SetLines(editor, {"a" + Xu});
    EXPECT_EQ(editor.DisplayToBufferPos({3, 1}).Char, 4) << "a column on a trail byte goes after the character";
}

TEST(SynEditCaret, PositionsOutsideTheTextAreClamped)
{
    TSynEdit editor;
    WithOption(editor, eoScrollPastEol, false);
    editor.SetCaretXY({5, 9});
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 1}));
    WithOption(editor, eoScrollPastEol, true);
    editor.SetCaretXY({5, 9});
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{5, 1}));
    editor.SetCaretXY({-3, -3});
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 1}));
    editor.SetCaretXY({5000, 1});
    EXPECT_EQ(editor.CaretX(), editor.MaxScrollWidth() + 1);

    SetLines(editor, {"ab"});
    editor.SetBlockBegin({-5, -5});
    editor.SetBlockEnd({99, 99});
    EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{1, 1}));
    EXPECT_EQ(editor.BlockEnd(), (TBufferCoord{3, 1}));
    EXPECT_EQ(editor.SelText(), "ab");
    EXPECT_EQ(editor.GetWordAtRowCol({40, 40}), "");
    EXPECT_EQ(editor.GetMatchingBracketEx({-1, 7}), (TBufferCoord{0, 0}));
}

TEST(SynEditCaret, HorizontalMovesWrapOrGoPastTheEnd)
{
    TSynEdit editor;
    SetLines(editor, {"ab", "cd"});
    WithOption(editor, eoScrollPastEol, false);
    editor.SetCaretXY({3, 1});
    editor.CommandProcessor(ecRight, 0, nullptr);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 2}));
    editor.CommandProcessor(ecLeft, 0, nullptr);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{3, 1}));

    WithOption(editor, eoScrollPastEol, true);
    editor.CommandProcessor(ecRight, 0, nullptr);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{4, 1}));
    editor.SetCaretXY({1, 2});
    editor.CommandProcessor(ecLeft, 0, nullptr);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 2}));
}

TEST(SynEditCaret, MovesNeverStopInsideADoubleByteCharacter)
{
    TSynEdit editor;
    SetLines(editor, {"a" + Xu + Shang + "b", "xyzuvw"});
    editor.SetCaretXY({1, 1});
    std::vector<int> stops;
    for (int i = 0; i < 4; ++i) {
        editor.CommandProcessor(ecRight, 0, nullptr);
        stops.push_back(editor.CaretX());
    }
    EXPECT_EQ(stops, (std::vector<int>{2, 4, 6, 7}));
    editor.CommandProcessor(ecLeft, 0, nullptr);
    editor.CommandProcessor(ecLeft, 0, nullptr);
    EXPECT_EQ(editor.CaretX(), 4);

    // Down from column 3 of line 2 lands on the trail byte of 許: the caret stops before it
    // and the next vertical move steps one byte right again.
    editor.SetCaretXY({3, 2});
    editor.CommandProcessor(ecUp, 0, nullptr);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{2, 1}));
    editor.CommandProcessor(ecDown, 0, nullptr);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{3, 2}));

    editor.SetCaretXY({1, 1});
    editor.CommandProcessor(ecSelRight, 0, nullptr);
    editor.SetBlockEnd({3, 1});
    EXPECT_EQ(editor.SelectionMovingEnd(), (TBufferCoord{2, 1})) << "the end goes before the character";
}

TEST(SynEditCaret, HomeAndEndToggle)
{
    TSynEdit editor;
    WithOption(editor, eoEnhanceHomeKey, true);
    SetLines(editor, {"    abc"});
    for (auto [from, to] : {std::pair{1, 5}, {5, 1}, {3, 1}, {7, 5}}) {
        editor.SetCaretXY({from, 1});
        editor.CommandProcessor(ecLineStart, 0, nullptr);
        EXPECT_EQ(editor.CaretX(), to) << "home from " << from;
    }
    SetLines(editor, {"abc  "});
    for (auto [from, to] : {std::pair{1, 4}, {4, 6}, {6, 4}}) {
        editor.SetCaretXY({from, 1});
        editor.CommandProcessor(ecLineEnd, 0, nullptr);
        EXPECT_EQ(editor.CaretX(), to) << "end from " << from;
    }
}

TEST(SynEditCaret, WordMovesAndWordsWithChineseText)
{
    TSynEdit editor;
    SetLines(editor, {"ab  cd", "x " + Xu + Shang + "_t|y", "  z"});
    struct Case {
        TBufferCoord from;
        bool next;
        TBufferCoord to;
    };
    const Case cases[] = {
        {{1, 1}, true, {5, 1}}, {{3, 1}, true, {5, 1}}, {{5, 1}, true, {7, 1}}, {{7, 1}, true, {1, 2}},
        {{7, 1}, false, {5, 1}}, {{5, 1}, false, {1, 1}}, {{1, 2}, false, {7, 1}},
        // 許尚_t is one word: the "|" trail byte of 尚 is no break.
        {{3, 2}, true, {10, 2}}, {{10, 2}, false, {3, 2}}, {{1, 3}, false, {11, 2}},
    };
    for (const Case& c : cases) {
        const TBufferCoord to = c.next ? editor.NextWordPosEx(c.from) : editor.PrevWordPosEx(c.from);
        EXPECT_EQ(Describe(to), Describe(c.to)) << (c.next ? "next from " : "prev from ") << Describe(c.from);
    }
    EXPECT_EQ(editor.GetWordAtRowCol({5, 2}), Xu + Shang + "_t");
    EXPECT_EQ(editor.GetWordAtRowCol({2, 2}), "x") << "right after a word";
    EXPECT_EQ(editor.GetWordAtRowCol({1, 3}), "");

    // A blank right after a word selects that word; a blank after a blank selects nothing.
    editor.SetWordBlock({3, 1});
    EXPECT_EQ(editor.SelText(), "ab");
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{3, 1}));
    editor.SetCaretXY({1, 1});
    editor.SetWordBlock({4, 1});
    EXPECT_FALSE(editor.SelAvail());
}

TEST(SynEditCaret, MatchingBracketsSkipStringsCommentsAndTrailBytes)
{
    TSynEdit editor;
    SetLines(editor, {"(a(b)c)"});
    EXPECT_EQ(editor.GetMatchingBracketEx({1, 1}), (TBufferCoord{7, 1}));
    EXPECT_EQ(editor.GetMatchingBracketEx({7, 1}), (TBufferCoord{1, 1}));
    EXPECT_EQ(editor.GetMatchingBracketEx({2, 1}), (TBufferCoord{0, 0}));

    // 也 (A4 5D) ends in "]": never a bracket.
    const std::string ye = Ansi("也");
    SetLines(editor, {"[" + ye, "x]"});
    EXPECT_EQ(editor.GetMatchingBracketEx({1, 1}), (TBufferCoord{2, 2}));

    TSynSQLSyn syn;
    editor.SetHighlighter(&syn);
    SetLines(editor, {"f(a, ')', /* ) */ b)"});
    EXPECT_EQ(editor.GetMatchingBracketEx({2, 1}), (TBufferCoord{20, 1}));
    editor.SetCaretXY({2, 1});
    editor.CommandProcessor(ecMatchBracket, 0, nullptr);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{20, 1}));
    editor.SetHighlighter(nullptr);
}

TEST(SynEditCaret, PointsInSelectionByMode)
{
    TSynEdit editor;
    SetLines(editor, {"abcdef", "abcdef", "abcdef", "abcdef"});
    editor.SetSelectionMode(smColumn);
    editor.SetBlockBegin({5, 2});
    editor.SetBlockEnd({3, 4});
    EXPECT_TRUE(editor.IsPointInSelection({3, 3}));
    EXPECT_TRUE(editor.IsPointInSelection({4, 2}));
    EXPECT_FALSE(editor.IsPointInSelection({5, 3}));
    editor.SetSelectionMode(smNormal);
    EXPECT_TRUE(editor.IsPointInSelection({5, 3}));
    EXPECT_FALSE(editor.IsPointInSelection({4, 2}));
    EXPECT_FALSE(editor.IsPointInSelection({3, 4}));
}

TEST(SynEditCaret, SelectedTextByMode)
{
    TSynEdit editor;
    SetLines(editor, {"l1", "l2", "l3", "l4"});
    editor.SetSelectionMode(smLine);
    editor.SetBlockBegin({1, 2});
    editor.SetBlockEnd({2, 3});
    EXPECT_EQ(editor.SelText(), "l2\r\nl3\r\n");
    editor.SetBlockBegin({1, 3});
    editor.SetBlockEnd({2, 4});
    EXPECT_EQ(editor.SelText(), "l3\r\nl4");

    SetLines(editor, {"ab", "abcdefgh"});
    editor.SetSelectionMode(smColumn);
    editor.SetBlockBegin({3, 1});
    editor.SetBlockEnd({6, 2});
    EXPECT_EQ(editor.SelText(), "   \r\ncde");
    WithOption(editor, eoTrimTrailingSpaces, true);
    EXPECT_EQ(editor.SelText(), "\r\ncde");
    WithOption(editor, eoTrimTrailingSpaces, false);

    // A column edge on a trail byte moves right: on the left the character is left out, on
    // the right it is included.
    SetLines(editor, {"abcdef", "a" + Xu + "bc"});
    editor.SetBlockBegin({3, 1});
    editor.SetBlockEnd({5, 2});
    EXPECT_EQ(editor.SelText(), "cd\r\nb");
    editor.SetBlockBegin({3, 1});
    editor.SetBlockEnd({1, 2});
    EXPECT_EQ(editor.SelText(), "ab\r\na" + Xu);
}

TEST(SynEditCaret, PixelsAndCellsOnAWindow)
{
    TSynEdit editor;
    TRecordingHost host;
    editor.SetHost(&host);
    editor.SetCharCell(8, 16);
    editor.SetClientSize(32 + 8 * 40, 16 * 10);
    SetLines(editor, std::vector<std::string>(30, "0123456789"));
    EXPECT_EQ(editor.LinesInWindow(), 10);
    EXPECT_EQ(editor.CharsInWindow(), 40);
    const int textLeft = editor.GutterWidth() + 2;
    EXPECT_EQ(editor.RowColumnToPixels({3, 1}), (TPoint{textLeft + 16, 0}));
    EXPECT_EQ(editor.PixelsToRowColumn(textLeft + 17, 20), (TDisplayCoord{3, 2}));
    EXPECT_EQ(editor.PixelsToNearestRowColumn(textLeft + 13, 20).Column, 3) << "the right half of a cell";
    EXPECT_EQ(editor.PixelsToNearestRowColumn(textLeft + 11, 20).Column, 2);

    editor.SetCaretXY({1, 25});
    EXPECT_EQ(editor.TopLine(), 16) << "the caret is brought into view";
    EXPECT_TRUE(host.Vertical.Visible);
    EXPECT_EQ(host.Vertical.Position, 16);
    EXPECT_EQ(host.Vertical.Max, 30);
    EXPECT_EQ(host.Vertical.Page, 10);
    editor.SetTopLine(100);
    EXPECT_EQ(editor.TopLine(), 21);
}

TEST(SynEditCaret, PageMovesAndCentredBookmarks)
{
    TSynEdit editor;
    TRecordingHost host;
    editor.SetHost(&host);
    editor.SetCharCell(8, 16);
    editor.SetClientSize(400, 16 * 10);
    SetLines(editor, std::vector<std::string>(100, "line"));
    editor.SetCaretXY({2, 3});
    editor.CommandProcessor(ecPageDown, 0, nullptr);
    EXPECT_EQ(editor.TopLine(), 11);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{2, 13}));
    WithOption(editor, eoHalfPageScroll, true);
    WithOption(editor, eoScrollByOneLess, true);
    editor.CommandProcessor(ecPageUp, 0, nullptr);
    EXPECT_EQ(editor.TopLine(), 7);
    EXPECT_EQ(editor.CaretY(), 9);
    editor.CommandProcessor(ecSelEditorBottom, 0, nullptr);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{5, 100}));
    EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{2, 9}));
    EXPECT_EQ(editor.TopLine(), 91);

    // A bookmark out of view is centred; one in view does not scroll.
    editor.SetBookMark(4, 1, 50);
    editor.GotoBookMark(4);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 50}));
    EXPECT_FALSE(editor.SelAvail());
    EXPECT_EQ(editor.TopLine(), 50 - 9 + 5);
    editor.SetBookMark(5, 1, 47);
    editor.GotoBookMark(5);
    EXPECT_EQ(editor.TopLine(), 46);
}
