// The editor following its line store and highlighter: ranges rescanned only as far as they
// change, repaints, the reset on a clear, marks that follow inserted and deleted lines, and
// bookmarks.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include "editor/SynHighlighterSQL.h"

#include <gtest/gtest.h>

namespace {

// Counts the lines the editor hands to the scanner.
class TCountingSQLSyn : public TSynSQLSyn {
public:
    void SetLine(const AnsiString& line, int lineNumber) override
    {
        ++Scanned;
        TSynSQLSyn::SetLine(line, lineNumber);
    }
    int Scanned = 0;
};

}  // namespace

TEST(SynEditLineEvents, RangesAreRescannedOnlyAsFarAsTheyChange)
{
    TSynEdit editor;
    TCountingSQLSyn syn;
    editor.SetHighlighter(&syn);
    SetLines(editor, {"select a", "from b", "where c", "and d", "/* x */", "order by e"});
    EXPECT_EQ(editor.Lines().LineRange(5), rsNone);

    syn.Scanned = 0;
    editor.SetCaretXY({7, 2});
    editor.CommandProcessor(ecChar, 'x', nullptr);
    EXPECT_EQ(syn.Scanned, 1) << "a letter inside a word rescans its line";

    syn.Scanned = 0;
    editor.SetCaretXY({1, 2});
    editor.CommandProcessor(ecChar, '/', nullptr);
    editor.CommandProcessor(ecChar, '*', nullptr);
    EXPECT_EQ(editor.Lines().LineRange(1), rsComment);
    EXPECT_EQ(editor.Lines().LineRange(3), rsComment);
    EXPECT_EQ(editor.Lines().LineRange(4), rsNone) << "the comment closes on line 5";
    EXPECT_EQ(syn.Scanned, 1 + 4) << "the opener's line, then down to where the states agree";

    editor.Undo();
    EXPECT_EQ(editor.Lines().LineRange(1), rsNone);
    EXPECT_EQ(editor.Lines().LineRange(3), rsNone);
    editor.SetHighlighter(nullptr);
}

// Lines inserted at once (a paste, an undo of a large deletion) are scanned, trimmed and
// measured like lines typed one by one.
TEST(SynEditLineEvents, ManyLinesInsertedAtOnceGetTheirRangesTrimmingAndWidth)
{
    TSynEdit editor;
    TCountingSQLSyn syn;
    TSynEditorOptions options = editor.Options();
    options.Include(eoTrimTrailingSpaces);
    options.Include(eoAutoSizeMaxScrollWidth);
    editor.SetOptions(options);
    editor.SetHighlighter(&syn);
    SetLines(editor, {"select a from b"});
    editor.SetMaxScrollWidth(20);
    editor.SetCaretXY({8, 1});
    editor.SetSelText("x,\r\n/* note  \r\n" + std::string(40, 'w') + "   \r\n*/ y,");
    EXPECT_EQ(LinesOf(editor), (TLines{"select x,", "/* note", std::string(40, 'w'), "*/ y,a from b"}));
    EXPECT_EQ(editor.Lines().LineRange(1), rsComment);
    EXPECT_EQ(editor.Lines().LineRange(2), rsComment);
    EXPECT_EQ(editor.Lines().LineRange(3), rsNone);
    EXPECT_GE(editor.MaxScrollWidth(), 40) << "the longest inserted line, not only the first";
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{6, 4}));
    editor.Undo();
    EXPECT_EQ(LinesOf(editor), (TLines{"select a from b"}));
    EXPECT_EQ(editor.Lines().LineRange(0), rsNone);
    editor.Redo();
    EXPECT_EQ(LinesOf(editor), (TLines{"select x,", "/* note", std::string(40, 'w'), "*/ y,a from b"}));
    editor.SetHighlighter(nullptr);
}

TEST(SynEditLineEvents, ADialectChangeRescansEveryLine)
{
    TSynEdit editor;
    TCountingSQLSyn syn;
    SetLines(editor, {"select 1 # a", "/*!40101 x", "*/"});
    editor.SetHighlighter(&syn);
    EXPECT_EQ(editor.Lines().LineRange(1), rsComment);
    syn.SetSQLDialect(sqlMySQL);
    EXPECT_EQ(editor.Lines().LineRange(1), rsConditionalComment);
    editor.SetHighlighter(nullptr);
}

TEST(SynEditLineEvents, ClearingTheStoreResetsTheEditor)
{
    TSynEdit editor;
    TRecordingHost host;
    editor.SetHost(&host);
    editor.SetCharCell(8, 16);
    editor.SetClientSize(300, 64);
    SetLines(editor, std::vector<std::string>(20, "text"));
    editor.SetCaretXY({3, 18});
    editor.CommandProcessor(ecChar, 'x', nullptr);
    ASSERT_GT(editor.TopLine(), 1);
    std::vector<uint64_t> statuses;
    editor.OnStatusChange = TStatusChangeEvent([&](TObject*, TSynStatusChanges s) { statuses.push_back(s.Bits()); });
    editor.Lines().Clear();
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 1}));
    EXPECT_EQ(editor.TopLine(), 1);
    ASSERT_FALSE(statuses.empty());
    EXPECT_TRUE(TSynStatusChanges::FromBits(statuses.back()).Contains(scAll));

    statuses.clear();
    editor.Lines().Clear();
    EXPECT_TRUE(statuses.empty()) << "clearing an empty store does nothing";
}

TEST(SynEditLineEvents, InvalidationsInsideAStoreUpdateArePaintedOnce)
{
    TSynEdit editor;
    TRecordingHost host;
    editor.SetHost(&host);
    editor.SetCharCell(8, 16);
    editor.SetClientSize(300, 160);
    SetLines(editor, {"a", "b", "c", "d"});
    host.Reset();
    editor.Lines().BeginUpdate();
    editor.Lines().Put(1, "bb");
    editor.Lines().Put(2, "cc");
    EXPECT_TRUE(host.Invalidated.empty());
    editor.Lines().EndUpdate();
    ASSERT_EQ(host.Invalidated.size(), 1u);
    EXPECT_EQ(host.Invalidated[0].Top, 16);
    EXPECT_EQ(host.Invalidated[0].Bottom, 48);
}

TEST(SynEditLineEvents, MarksFollowInsertedAndDeletedLines)
{
    TSynEdit editor;
    SetLines(editor, std::vector<std::string>(12, "x"));
    for (int line : {3, 4, 6, 8})
        editor.SetBookMark(line, 1, line);
    editor.DoLinesDeleted(3, 3);
    int x = 0, y = 0;
    std::vector<int> lines;
    for (int n : {3, 4, 6, 8}) {
        editor.GetBookMark(n, x, y);
        lines.push_back(y);
    }
    EXPECT_EQ(lines, (std::vector<int>{3, 3, 3, 5}));

    // Through real edits: a line break above a bookmark moves it down, deleting the line
    // moves it back.
    editor.Clear();
    SetLines(editor, {"a", "b", "c"});
    editor.SetBookMark(0, 1, 3);
    editor.SetCaretXY({2, 1});
    editor.CommandProcessor(ecLineBreak, 0, nullptr);
    editor.GetBookMark(0, x, y);
    EXPECT_EQ(y, 4);
    editor.CommandProcessor(ecDeleteLine, 0, nullptr);
    editor.GetBookMark(0, x, y);
    EXPECT_EQ(y, 3);
}

TEST(SynEditLineEvents, BookmarksArePlacedOnlyOnExistingLines)
{
    TSynEdit editor;
    SetLines(editor, std::vector<std::string>(7, "line"));
    editor.SetBookMark(2, 5, 10);
    EXPECT_FALSE(editor.IsBookmark(2));
    SetLines(editor, std::vector<std::string>(12, "line"));
    editor.SetBookMark(2, 1, 1);
    editor.SetBookMark(2, 5, 10);
    int x = 0, y = 0;
    ASSERT_TRUE(editor.GetBookMark(2, x, y));
    EXPECT_EQ(Describe({x, y}), "(5,10)");
    EXPECT_EQ(editor.Marks().Count(), 1) << "the earlier bookmark 2 was replaced";
    editor.SetBookMark(10, 1, 1);
    editor.SetBookMark(-1, 1, 1);
    EXPECT_EQ(editor.Marks().Count(), 1);

    int placed = 0, cleared = 0;
    editor.OnPlaceBookmark = TPlaceMarkEvent([&](TObject*, TSynEditMark*& mark) {
        ++placed;
        if (mark->Line() == 4)
            mark = nullptr;  // refused
    });
    editor.OnClearBookmark = TPlaceMarkEvent([&](TObject*, TSynEditMark*&) { ++cleared; });
    editor.SetBookMark(3, 1, 4);
    EXPECT_FALSE(editor.IsBookmark(3));
    editor.ClearBookMark(2);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(editor.Marks().Count(), 0);

    editor.SetBookMark(1, 2, 12);
    editor.Lines().DeleteLines(8, 4);
    editor.SetCaretXY({1, 1});
    editor.GotoBookMark(1);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 1})) << "a bookmark past the text is not gone to";
}

TEST(SynEditLineEvents, TabWidthIsClampedAndReachesTheStore)
{
    TSynEdit editor;
    editor.SetTabWidth(0);
    EXPECT_EQ(editor.TabWidth(), 1);
    editor.SetTabWidth(300);
    EXPECT_EQ(editor.TabWidth(), 256);
    editor.SetTabWidth(4);
    EXPECT_EQ(editor.Lines().TabWidth(), 4);
}
