// The editor model's properties, events and public operations, on a recording host.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include "editor/SynHighlighterSQL.h"

#include <gtest/gtest.h>

TEST(SynEditModel, ANewEditorIsEmptyWithTheDefaultOptions)
{
    TSynEdit editor;
    EXPECT_EQ(editor.Text(), "");
    EXPECT_EQ(editor.Lines().Count(), 0);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 1}));
    EXPECT_FALSE(editor.SelAvail());
    EXPECT_EQ(editor.SelLength(), 0);
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(editor.Options().Bits(), 40632722u);
    EXPECT_TRUE(editor.Options().Contains(eoTabsToSpaces));
    EXPECT_EQ(editor.MaxUndo(), 1024);
    EXPECT_EQ(editor.TabWidth(), 8);
    EXPECT_EQ(editor.RightEdge(), 80);
    EXPECT_GT(editor.Keystrokes().Count(), 0);
}

TEST(SynEditModel, ClearAfterEditsLeavesNothingToUndo)
{
    TSynEdit editor;
    SetLines(editor, {"abc", "def"});
    editor.SetCaretXY({4, 2});
    editor.CommandProcessor(ecChar, 'x', nullptr);
    EXPECT_TRUE(editor.Modified());
    editor.Clear();
    for (const char* line : {"select 1", "from dual"})
        editor.Lines().Add(line);
    EXPECT_FALSE(editor.Modified());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 1}));
}

TEST(SynEditModel, CharacterIndexesCountLineBreaksAsTwo)
{
    TSynEdit editor;
    SetLines(editor, {"abc", "de"});
    EXPECT_EQ(editor.CharIndexToRowCol(6), (TBufferCoord{2, 2}));
    EXPECT_EQ(editor.CharIndexToRowCol(0), (TBufferCoord{1, 1}));
    EXPECT_EQ(editor.CharIndexToRowCol(99), (TBufferCoord{1, 3}));
    EXPECT_EQ(editor.RowColToCharIndex({2, 2}), 6);
    EXPECT_EQ(editor.RowColToCharIndex({1, 1}), 0);
}

TEST(SynEditModel, SelLengthFollowsTheCountingRule)
{
    TSynEdit editor;
    SetLines(editor, {"pqrstu", "vw"});
    struct Case {
        TBufferCoord caret;
        int length;
        TBufferCoord anchor, moving, newCaret;
    };
    const Case cases[] = {
        // Index 2 + 7 = 9 is the second byte of line 2.
        {{3, 1}, 7, {3, 1}, {2, 2}, {2, 2}},
        // Index 7 falls inside the line break: the end is clamped to the line's end.
        {{3, 1}, 5, {3, 1}, {7, 1}, {7, 1}},
        // A negative length selects backwards: the anchor moves, the moving end stays.
        {{2, 2}, -3, {7, 1}, {2, 2}, {7, 1}},
        // Overshooting the start selects from (1, 1).
        {{2, 1}, -10, {2, 1}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        editor.SetCaretXY(c.caret);
        editor.SetSelLength(c.length);
        EXPECT_EQ(Describe(editor.SelectionAnchor()), Describe(c.anchor)) << c.length;
        EXPECT_EQ(Describe(editor.SelectionMovingEnd()), Describe(c.moving)) << c.length;
        EXPECT_EQ(Describe(editor.CaretXY()), Describe(c.newCaret)) << c.length;
    }
    editor.SetCaretXY({3, 1});
    editor.SetSelLength(7);
    EXPECT_EQ(editor.SelLength(), 7);
    EXPECT_EQ(editor.SelText(), "rstu\r\nv");
}

TEST(SynEditModel, LineTextReplacesTheCaretLineAsOneUndoableStep)
{
    TSynEdit editor;
    editor.SetLineText("x");
    EXPECT_EQ(LinesOf(editor), (TLines{"x"})) << "on an empty editor the line is appended";

    SetLines(editor, {"one", "two", "three"});
    editor.SetCaretXY({3, 2});
    editor.SetLineText("TABLE_A");
    EXPECT_EQ(LinesOf(editor), (TLines{"one", "TABLE_A", "three"}));
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{3, 2}));
    EXPECT_EQ(editor.LineText(), "TABLE_A");
    editor.Undo();
    EXPECT_EQ(LinesOf(editor), (TLines{"one", "two", "three"}));
    editor.Redo();
    EXPECT_EQ(LinesOf(editor), (TLines{"one", "TABLE_A", "three"}));

    editor.SetCaretXY({1, 9});
    EXPECT_EQ(editor.CaretY(), 3) << "a line beyond the text is clamped";
}

TEST(SynEditModel, TogglingColumnModeKeepsTheEnds)
{
    TSynEdit editor;
    SetLines(editor, {"abcd", "efgh", "ijkl", "mnop"});
    editor.SetBlockBegin({3, 1});
    editor.SetBlockEnd({3, 4});
    EXPECT_TRUE(editor.SelAvail());
    editor.SetSelectionMode(smColumn);
    EXPECT_FALSE(editor.SelAvail()) << "a rectangle of width 0";
    EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{3, 1}));
    EXPECT_EQ(editor.BlockEnd(), (TBufferCoord{3, 4}));
    editor.SetSelectionMode(smNormal);
    EXPECT_TRUE(editor.SelAvail());
}

TEST(SynEditModel, StatusChangesFireOnceWhenTheOutermostLockIsReleased)
{
    TSynEdit editor;
    SetLines(editor, {"abc", "def"});
    std::vector<uint64_t> fired;
    editor.OnStatusChange = TStatusChangeEvent([&](TObject*, TSynStatusChanges changes) { fired.push_back(changes.Bits()); });
    editor.BeginUpdate();
    editor.SetCaretXY({2, 1});
    editor.SetCaretXY({3, 2});
    EXPECT_TRUE(fired.empty());
    editor.EndUpdate();
    ASSERT_EQ(fired.size(), 1u);
    const TSynStatusChanges changes = TSynStatusChanges::FromBits(fired[0]);
    EXPECT_TRUE(changes.Contains(scCaretX));
    EXPECT_TRUE(changes.Contains(scCaretY));
    EXPECT_TRUE(changes.Contains(scSelection));

    fired.clear();
    editor.SetReadOnly(true);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_TRUE(TSynStatusChanges::FromBits(fired[0]).Contains(scReadOnly));
}

TEST(SynEditModel, ModelWorkRunsWithoutAWindowAndWindowCallsWaitForOne)
{
    TSynEdit editor;
    TRecordingHost host;
    host.Allocated = false;
    editor.SetHost(&host);
    SetLines(editor, {"abc", "def"});
    editor.SetCaretXY({2, 2});
    editor.CommandProcessor(ecChar, 'x', nullptr);
    EXPECT_EQ(LinesOf(editor), (TLines{"abc", "dxef"}));
    EXPECT_TRUE(host.Invalidated.empty());
    EXPECT_EQ(host.CaretUpdates, 0);
    EXPECT_EQ(host.ScrollBarUpdates, 0);

    host.Allocated = true;
    editor.SetHost(&host);
    editor.SetClientSize(400, 160);
    editor.SetCharCell(8, 16);
    host.Reset();
    editor.CommandProcessor(ecChar, 'y', nullptr);
    EXPECT_FALSE(host.Invalidated.empty());
    EXPECT_EQ(host.CaretUpdates, 1) << "the caret is placed once, when the command's lock is released";
    EXPECT_EQ(host.Caret.X, editor.TextOffset() + 3 * 8 - 1) << "the vertical line starts left of its cell";
    EXPECT_EQ(host.Caret.Y, 16 + 1);
}

TEST(SynEditModel, ReadOnlyRefusesEveryChange)
{
    TSynEdit editor;
    SetLines(editor, {"abc"});
    editor.SetCaretXY({2, 1});
    editor.CommandProcessor(ecChar, 'x', nullptr);
    editor.SetReadOnly(true);
    for (TSynEditorCommand command : {ecChar, ecDeleteChar, ecDeleteLastChar, ecLineBreak, ecDeleteLine, ecTab,
                                      ecUndo, ecRedo, ecPaste, ecClearAll, ecUpperCase})
        editor.CommandProcessor(command, 'z', nullptr);
    editor.Undo();
    EXPECT_EQ(LinesOf(editor), (TLines{"axbc"}));
    EXPECT_FALSE(editor.CanUndo());
    editor.CommandProcessor(ecRight, 0, nullptr);
    EXPECT_EQ(editor.CaretX(), 4) << "moves still work";
}

TEST(SynEditModel, CommandPipelineAsksTheEventsAndTheHookedHandlers)
{
    TSynEdit editor;
    SetLines(editor, {"abc"});
    std::vector<std::string> log;
    editor.OnProcessCommand = TProcessCommandEvent([&](TObject*, TSynEditorCommand& command, char& c, void*) {
        log.push_back("process " + std::to_string(command));
        if (c == 'q')
            c = 'Q';
    });
    editor.OnProcessUserCommand =
        TProcessCommandEvent([&](TObject*, TSynEditorCommand& command, char&, void*) { log.push_back("user " + std::to_string(command)); });
    editor.OnCommandProcessed = TProcessCommandEvent(
        [&](TObject*, TSynEditorCommand& command, char&, void*) { log.push_back("processed " + std::to_string(command)); });
    struct Handler : TObject {
        std::vector<std::string>* log = nullptr;
        bool swallow = false;
        void Hook(TObject*, bool after, bool& handled, TSynEditorCommand& command, char&, void*, void* data)
        {
            log->push_back(std::string(after ? "after " : "before ") + std::to_string(command) + " " +
                           static_cast<const char*>(data));
            if (swallow && !after)
                handled = true;
        }
    } handler;
    handler.log = &log;
    char tag[] = "h";
    const THookedCommandEvent hook(&handler, &Handler::Hook);
    editor.RegisterCommandHandler(hook, tag);
    editor.RegisterCommandHandler(hook, tag);  // registered once

    editor.CommandProcessor(ecChar, 'q', nullptr);
    EXPECT_EQ(LinesOf(editor), (TLines{"Qabc"}));
    EXPECT_EQ(log, (std::vector<std::string>{"process 511", "before 511 h", "after 511 h", "processed 511"}));

    log.clear();
    handler.swallow = true;
    editor.CommandProcessor(ecChar, 'z', nullptr);
    EXPECT_EQ(LinesOf(editor), (TLines{"Qabc"})) << "a handled command is not executed";
    EXPECT_EQ(log, (std::vector<std::string>{"process 511", "before 511 h", "processed 0"}));

    log.clear();
    editor.UnregisterCommandHandler(hook);
    editor.CommandProcessor(ecUserFirst + 5, 0, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"user 1006", "processed 1006"}));
}

TEST(SynEditModel, KeysTranslateThroughTheBindingsIncludingTwoChords)
{
    TSynEdit editor;
    EXPECT_EQ(editor.TranslateKeyCode(VK_LEFT, {}), ecLeft);
    EXPECT_EQ(editor.TranslateKeyCode(VK_LEFT, ssShift), ecSelLeft);
    editor.Keystrokes().Clear();
    TSynEditKeyStroke& two = editor.Keystrokes().Add();
    two.SetKey('K');
    two.SetShift(ssCtrl);
    two.SetKey2('B');
    two.SetShift2(ssCtrl);
    two.SetCommand(ecSelectAll);
    EXPECT_EQ(editor.TranslateKeyCode('K', ssCtrl), ecNone) << "a possible first chord";
    EXPECT_EQ(editor.TranslateKeyCode('B', ssCtrl), ecSelectAll);
    EXPECT_EQ(editor.TranslateKeyCode('B', ssCtrl), ecNone) << "the first chord is forgotten";
}

TEST(SynEditModel, FreedHighlighterAndSearchEngineAreDropped)
{
    TSynEdit editor;
    SetLines(editor, {"select 1"});
    {
        TSynSQLSyn syn;
        editor.SetHighlighter(&syn);
        EXPECT_EQ(editor.Highlighter(), &syn);
    }
    EXPECT_EQ(editor.Highlighter(), nullptr);
    editor.CommandProcessor(ecChar, 'x', nullptr);  // no scan runs on a freed highlighter

    struct Search : TSynEditSearchCustom {
        AnsiString GetPattern() const override { return {}; }
        void SetPattern(const AnsiString&) override {}
        int GetLength(int) const override { return 0; }
        int GetResult(int) const override { return 0; }
        int GetResultCount() const override { return 0; }
        void SetOptions(unsigned) override {}
        int FindAll(const AnsiString&) override { return 0; }
        AnsiString Replace(const AnsiString&, const AnsiString&) override { return {}; }
    };
    {
        Search search;
        editor.SetSearchEngine(&search);
        EXPECT_EQ(editor.SearchEngine(), &search);
    }
    EXPECT_EQ(editor.SearchEngine(), nullptr);
}
