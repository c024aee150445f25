// Word wrap: the row map as tables of row lengths, its conversions and updates, and the
// editor's caret, scrolling and invalidation in rows, on a recording host.
#include "editor/SynEditWordWrap.h"
#include "editor/tests/SynEditTestSupport.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

// An editor whose text area is Columns cells wide (cells of 8 x 16 pixels, 10 rows).
void SetColumns(TCustomSynEdit& editor, int columns)
{
    editor.SetCharCell(8, 16);
    editor.SetClientSize(editor.GutterWidth() + 2 + columns * 8, 160);
}

std::vector<int> RowLengths(const ISynRowMapper& map)
{
    std::vector<int> rows;
    for (int row = 1; row <= map.TotalRows(); ++row)
        rows.push_back(map.RowLengthOf(row));
    return rows;
}

TRect Union(const std::vector<TRect>& rects)
{
    TRect u{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const TRect& r : rects)
        u = {std::min(u.Left, r.Left), std::min(u.Top, r.Top), std::max(u.Right, r.Right), std::max(u.Bottom, r.Bottom)};
    return u;
}

std::vector<int> FreshRowLengths(TCustomSynEdit& editor)
{
    TSynWordWrapPlugin fresh(&editor);
    return RowLengths(fresh);
}

}  // namespace

TEST(SynWordWrap, LinesSplitIntoRows)
{
    const std::string big5 = "\xA4\xA4";  // one double-byte character
    struct Case {
        int columns;
        std::string line;
        std::vector<int> rows;
    } cases[] = {
        {10, "", {0}},
        {10, "abcdefghij", {10}},
        {10, "abcdefghijk", {10, 1}},
        {10, "abcd efghijklmn", {10, 5}},  // no blank in the last third: a hard cut
        {10, "abcdefgh ijklmn", {8, 7}},   // the blank opens the second row
        {10, "abcdefghi" + big5 + "x", {9, 3}},  // the character moves whole
        {10, "ab cd\tef gh ij kl mn op", {10, 9, 6}},  // the tab is three cells
        {2, "a" + big5, {1, 2}},
        // Too narrow for a double-byte character: it takes a row of its own, never an empty one.
        {1, big5 + big5 + "x", {2, 2, 1}},
        {1, "abc", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        TSynEdit editor;
        SetColumns(editor, c.columns);
        SetLines(editor, {c.line});
        editor.SetWordWrap(true);
        EXPECT_EQ(RowLengths(*editor.WordWrapMapper()), c.rows) << c.columns << " '" << c.line << "'";
    }
}

// The rows of random lines of single and double bytes, break characters among them, at
// every width: each as the rule cuts them character by character.
TEST(SynWordWrap, RandomLinesSplitAsTheRuleCutsThem)
{
    std::mt19937 random(950);
    const char pieces[] = {'a', 'b', ' ', ',', '\xA4', '\xA5', '@', '\x81'};
    for (int columns = 1; columns <= 40; ++columns) {
        TSynEdit editor;
        SetColumns(editor, columns);
        SetLines(editor, {"x"});
        const TSynWordWrapPlugin map(&editor);
        const int most = map.MaxRowChars(), least = map.MinRowChars();
        const TSynCharSet breaks = ~editor.IdentChars();
        for (int n = 0; n < 200; ++n) {
            std::string line(random() % 120, 'a');
            for (char& c : line)
                c = pieces[random() % sizeof pieces];
            // Which bytes are second bytes of a character, from the line's start.
            std::vector<bool> second(line.size());
            for (size_t i = 0; i + 1 < line.size(); ++i)
                if (IsLeadByte(static_cast<unsigned char>(line[i])))
                    second[++i] = true;
            std::vector<uint8_t> expected;
            int start = 0;
            const int length = static_cast<int>(line.size());
            while (start + most < length) {
                int end = start + most;
                for (int p = end; end > start + least && p > start + least; --p)
                    if (breaks.test(static_cast<unsigned char>(line[static_cast<size_t>(p)]))) {
                        end = p;
                        break;
                    }
                if (second[static_cast<size_t>(end)])
                    end = end - 1 > start ? end - 1 : end + 1;
                expected.push_back(static_cast<uint8_t>(end - start));
                start = end;
            }
            if (start < length || length == 0)
                expected.push_back(static_cast<uint8_t>(length - start));
            EXPECT_EQ(map.SplitLine(line), expected) << columns << " '" << line << "'";
        }
    }
}

TEST(SynWordWrap, ConvertsBetweenLinesAndRows)
{
    TSynEdit editor;
    SetColumns(editor, 5);
    SetLines(editor, {"abcdefgh", "", "xy"});  // rows 5 + 3, 0, 2
    editor.SetWordWrap(true);
    const ISynRowMapper& map = *editor.WordWrapMapper();
    struct Case {
        TBufferCoord text;
        TDisplayCoord screen;
    } toScreen[] = {
        {{1, 1}, {1, 1}}, {{5, 1}, {5, 1}}, {{6, 1}, {1, 2}}, {{9, 1}, {4, 2}}, {{10, 1}, {5, 2}},
        {{1, 2}, {1, 3}}, {{3, 2}, {3, 3}}, {{2, 3}, {2, 4}}, {{7, 5}, {7, 6}},  // lines past the map: one row each
    };
    for (const Case& c : toScreen)
        EXPECT_EQ(map.BufferToDisplayPos(c.text), c.screen) << Describe(c.text);
    struct Back {
        TDisplayCoord screen;
        TBufferCoord text;
    } toText[] = {
        {{1, 2}, {6, 1}},
        {{99, 1}, {6, 1}},   // a middle row: just after its last character
        {{99, 2}, {11, 1}},  // the line's last row: up to the width + 1
        {{4, 3}, {4, 2}},
        {{1, 4}, {1, 3}},
        {{3, 6}, {3, 5}},
    };
    for (const Back& c : toText)
        EXPECT_EQ(map.DisplayToBufferPos(c.screen), c.text) << c.screen.Column << "," << c.screen.Row;
    EXPECT_EQ(editor.LineToRow(2), 3);
    EXPECT_EQ(editor.RowToLine(2), 1);
    EXPECT_EQ(editor.DisplayLineCount(), 4);
    try {
        map.RowLengthOf(5);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
    EXPECT_THROW(map.BufferToDisplayPos({0, 1}), EAssertionFailed);
    try {
        TSynWordWrapPlugin orphan(nullptr);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Owner of TSynWordWrapPlugin must be a TCustomSynEdit");
    }
}

TEST(SynWordWrap, NotificationsAnswerTheRowsTheyMove)
{
    TSynEdit editor;
    SetColumns(editor, 10);
    TLines lines(10, "short");
    SetLines(editor, lines);
    TSynWordWrapPlugin map(&editor);  // told by hand, not by the editor
    ASSERT_EQ(map.TotalRows(), 10);

    editor.Lines().Add("x");
    editor.Lines().Add("a long line of text here");
    editor.Lines().Add("");
    const int added = map.NotifyLinesInserted(10, 3);
    EXPECT_EQ(added, 1 + 3 + 1);
    EXPECT_EQ(map.TotalRows(), 10 + added);
    EXPECT_EQ(RowLengths(map), FreshRowLengths(editor));

    editor.Lines().Put(2, "one two three four five");  // one row to three
    EXPECT_EQ(map.NotifyLinesPut(2, 1), 2);
    EXPECT_EQ(map.BufferToDisplayPos({1, 4}).Row, 6);  // later lines shifted by 2
    EXPECT_EQ(RowLengths(map), FreshRowLengths(editor));

    for (int i = 0; i < 3; ++i)
        editor.Lines().Delete(10);
    EXPECT_EQ(map.NotifyLinesDeleted(10, 3), added);
    EXPECT_EQ(RowLengths(map), FreshRowLengths(editor));
    EXPECT_THROW(map.NotifyLinesDeleted(10, 1), EAssertionFailed);
}

TEST(SynWordWrap, FollowsEditsWidthAndTabs)
{
    TSynEdit editor;
    SetColumns(editor, 12);
    SetLines(editor, {"select a, b, c from table_one", "where\tx = 1", "", "order by a"});
    editor.SetWordWrap(true);
    const auto expectFresh = [&](const char* step) {
        EXPECT_EQ(RowLengths(*editor.WordWrapMapper()), FreshRowLengths(editor)) << step;
    };
    editor.SetCaretXY({6, 2});
    editor.SetSelText("one two three four\r\nfive six seven eight nine");
    expectFresh("multi-line insert");
    editor.Undo();
    expectFresh("undo");
    editor.SelectAll();
    editor.SetSelText("");
    expectFresh("delete all");
    SetLines(editor, {"aaaa bbbb cccc dddd", "e"});
    expectFresh("clear and add");
    SetColumns(editor, 7);
    EXPECT_EQ(RowLengths(*editor.WordWrapMapper()), (std::vector<int>{7, 7, 5, 1}));
    editor.SetTabWidth(2);
    expectFresh("tab width");
    SetColumns(editor, 0);  // no whole cell: every line is one row
    EXPECT_EQ(editor.WordWrapMapper()->TotalRows(), 0);
    EXPECT_EQ(editor.DisplayLineCount(), 2);
    SetColumns(editor, 300);  // rows hold at most 255 columns
    EXPECT_EQ(dynamic_cast<const TSynWordWrapPlugin&>(*editor.WordWrapMapper()).MaxRowChars(), 255);
}

TEST(SynWordWrap, CaretMovesAndScrollsByRows)
{
    TSynEdit editor;
    TRecordingHost host;
    editor.SetHost(&host);
    SetColumns(editor, 10);
    editor.SetClientSize(editor.ClientWidth(), 2 * 16);
    SetLines(editor, {"abcdefgh ijklmn", "x", "abcdefghijklmnopqrstuvwxyz", "y"});
    editor.SetLeftChar(5);
    editor.SetWordWrap(true);
    EXPECT_EQ(editor.LeftChar(), 1);
    editor.SetLeftChar(3);
    EXPECT_EQ(editor.LeftChar(), 1);
    EXPECT_EQ(editor.DisplayLineCount(), 7);  // 2 + 1 + 3 + 1
    EXPECT_FALSE(host.Horizontal.Visible);
    EXPECT_EQ(host.Vertical.Max, 7);

    // Down from (3,1) goes through the second row of line 1 to line 2.
    editor.SetCaretXY({3, 1});
    editor.MoveCaretVert(1, false);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{11, 1}));
    EXPECT_EQ(editor.DisplayXY(), (TDisplayCoord{3, 2}));
    editor.MoveCaretVert(1, false);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{3, 2}));  // past the end: eoScrollPastEol

    // End stops at the end of the row; the caret shows there, not on the next row.
    editor.SetCaretXY({2, 3});
    editor.EndKey(false);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{11, 3}));
    EXPECT_TRUE(editor.CaretAtEOL());
    EXPECT_EQ(editor.DisplayXY(), (TDisplayCoord{11, 4}));
    editor.MoveCaretHorz(1, false);  // to the start of the next row, same place in the text
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{11, 3}));
    EXPECT_EQ(editor.DisplayXY(), (TDisplayCoord{1, 5}));
    editor.MoveCaretHorz(-1, false);
    EXPECT_EQ(editor.DisplayXY(), (TDisplayCoord{11, 4}));
    editor.HomeKey(false);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 3}));

    // Keeping the caret visible scrolls by rows.
    editor.SetCaretXY({25, 3});
    EXPECT_EQ(editor.DisplayY(), 6);
    EXPECT_EQ(editor.TopLine(), 5);

    // Turning wrap off keeps the line at the top.
    editor.SetWordWrap(false);
    EXPECT_EQ(editor.TopLine(), 3);
    EXPECT_EQ(editor.DisplayLineCount(), 4);
    EXPECT_TRUE(host.Horizontal.Visible);
}

TEST(SynWordWrap, AChangedLineRepaintsItsRows)
{
    TSynEdit editor;
    TRecordingHost host;
    editor.SetHost(&host);
    SetColumns(editor, 10);
    SetLines(editor, {"one", "abcdefgh ijklmn", "two", "three", "four"});
    editor.SetWordWrap(true);
    const int right = editor.ClientWidth(), gw = editor.GutterWidth();

    host.Reset();
    editor.InvalidateLine(2);
    ASSERT_EQ(host.Invalidated.size(), 1u);
    EXPECT_EQ(host.Invalidated[0], (TRect{gw, 16, right, 3 * 16}));  // rows 2 and 3

    host.Reset();
    editor.Lines().Put(2, "three!");  // the same number of rows: only its own row
    EXPECT_EQ(Union(host.Invalidated).Top, 3 * 16);
    EXPECT_EQ(Union(host.Invalidated).Bottom, 4 * 16);

    host.Reset();
    editor.Lines().Put(0, "abcdefgh ijklmn opqrs");  // gains two rows: everything below moves
    const TRect text = Union(host.Invalidated);
    EXPECT_EQ(text.Top, 0);
    EXPECT_GE(text.Bottom, 10 * 16);
}

// Enhanced Home and End under word wrap look at one row: Home at the first row's blanks
// only, End at the blanks of the caret's row only.
TEST(SynWordWrap, EnhancedHomeAndEndStayWithinTheirRows)
{
    TSynEdit editor;
    TRecordingHost host;
    editor.SetHost(&host);
    SetColumns(editor, 10);
    editor.SetOptions(editor.Options() + eoEnhanceHomeKey + eoEnhanceEndKey);
    SetLines(editor, {std::string(12, ' ') + "abc", "abcdefgh" + std::string(6, ' ')});
    editor.SetWordWrap(true);
    ASSERT_EQ(RowLengths(*editor.WordWrapMapper()), (std::vector<int>{10, 5, 10, 4}));
    struct Case {
        TBufferCoord from;
        bool home;
        TBufferCoord to;
    };
    const Case cases[] = {
        {{1, 1}, true, {1, 1}},    // a first row of blanks only: nothing to skip to on it
        {{5, 1}, true, {1, 1}},
        {{12, 2}, false, {11, 2}},  // the last row is all blanks: End stops at its start
        {{11, 2}, false, {15, 2}},  // and then goes to the line's end
        {{3, 2}, false, {11, 2}},  // the first row: to its end
    };
    for (const Case& c : cases) {
        editor.SetCaretXY(c.from);
        if (c.home)
            editor.HomeKey(false);
        else
            editor.EndKey(false);
        EXPECT_EQ(editor.CaretXY(), c.to) << (c.home ? "home from " : "end from ") << c.from.Char << "," << c.from.Line;
    }
}
