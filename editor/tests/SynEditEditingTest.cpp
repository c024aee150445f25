// Editing commands applied to small texts: the text and caret they leave, and undo of
// everything back to the original bytes, then redo back to the result.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Step {
    TSynEditorCommand command;
    char ch = 0;
    const char* data = nullptr;
};

struct Selection {
    TBufferCoord anchor, moving;
    TSynSelectionMode mode = smNormal;
};

struct Case {
    const char* name;
    TLines lines;
    TBufferCoord caret;
    std::vector<Step> steps;
    TLines expected;
    TBufferCoord caretAfter;
    std::optional<Selection> selection = std::nullopt;
    TSynEditorOptions add = {};
    TSynEditorOptions remove = {};
    int tabWidth = 8;
    bool overwrite = false;
};

// 許 (A4 5C) ends in "\", 尚 (A9 7C) in "|", 功 (A5 5C) in "\".
const std::string Xu = Ansi("許"), Shang = Ansi("尚"), Gong = Ansi("功"), Zhong = Ansi("中");

void RunCase(TCustomSynEdit& editor, const Case& c)
{
    editor.Clear();
    TSynEditorOptions options = editor.Options();
    options += c.add;
    options -= c.remove;
    editor.SetOptions(options);
    editor.SetTabWidth(c.tabWidth);
    editor.SetInsertMode(!c.overwrite);
    SetLines(editor, c.lines);
    editor.SetCaretXY(c.caret);
    if (c.selection) {
        editor.SetSelectionMode(c.selection->mode);
        editor.SetBlockBegin(c.selection->anchor);
        editor.SetBlockEnd(c.selection->moving);
    }
    for (const Step& step : c.steps)
        editor.CommandProcessor(step.command, step.ch, const_cast<char*>(step.data));
}

}  // namespace

TEST(SynEditEditing, CommandsChangeTheTextAndUndoRedoReturnEveryByte)
{
    const TSynEditorOptions autoIndent = TSynEditorOptions{eoAutoIndent};
    const Case cases[] = {
        {"typing", {"xy"}, {2, 1}, {{ecChar, 'a'}, {ecChar, 'b'}, {ecChar, 'c'}}, {"xabcy"}, {5, 1}},
        {"typing past the end pads", {"ab"}, {5, 1}, {{ecChar, 'z'}}, {"ab  z"}, {6, 1}},
        {"typing over a selection", {"hello world"}, {6, 1}, {{ecChar, 'X'}}, {"X world"}, {2, 1},
         Selection{{1, 1}, {6, 1}}},
        {"a selection made backwards deleted", {"hello world"}, {2, 1}, {{ecDeleteChar}}, {"hworld"}, {2, 1},
         Selection{{7, 1}, {2, 1}}},
        {"control characters are ignored", {"ab"}, {2, 1}, {{ecChar, '\x07'}, {ecChar, '\x7F'}}, {"ab"}, {2, 1}},
        {"enter keeps the indentation with blanks", {"    select x"}, {8, 1}, {{ecLineBreak}},
         {"    sel", "    ect x"}, {5, 2}},
        {"enter indents with tabs", {"    select x"}, {8, 1}, {{ecLineBreak}}, {"    sel", "\t\tect x"}, {3, 2},
         std::nullopt, {}, TSynEditorOptions{eoTabsToSpaces}, 2},
        {"enter on an empty line goes to the indentation", {"  a", ""}, {1, 2}, {{ecLineBreak}}, {"  a", "", ""},
         {3, 3}},
        {"enter past the end copies the indentation", {"  ab"}, {5, 1}, {{ecLineBreak}}, {"  ab", "  "}, {3, 2}},
        {"enter at column 1", {"ab"}, {1, 1}, {{ecLineBreak}}, {"", "ab"}, {1, 2}},
        {"enter without auto indent", {"  ab"}, {4, 1}, {{ecLineBreak}}, {"  a", "b"}, {1, 2}, std::nullopt, {},
         autoIndent},
        {"insert line keeps the caret", {"abcd"}, {3, 1}, {{ecInsertLine}}, {"ab", "cd"}, {3, 1}},
        {"backspace deletes a double-byte character whole", {"a" + Xu + "b"}, {4, 1}, {{ecDeleteLastChar}},
         {"ab"}, {2, 1}},
        {"backspace after a trail byte like |", {Shang + Shang}, {5, 1}, {{ecDeleteLastChar}}, {Shang}, {3, 1}},
        // 中 is A4 A4: its trail byte has a lead byte's value, so only a scan from the line's
        // start tells that the byte before "a" ends a character.
        {"backspace after a trail byte with a lead byte's value", {Zhong + "a"}, {4, 1}, {{ecDeleteLastChar}},
         {Zhong}, {3, 1}},
        {"delete on a lead byte deletes both bytes", {"a" + Xu + "b"}, {2, 1}, {{ecDeleteChar}}, {"ab"}, {2, 1}},
        {"delete before a trail byte like |", {Shang + "|"}, {1, 1}, {{ecDeleteChar}}, {"|"}, {1, 1}},
        {"backspace to the previous tab stop", {"    x"}, {5, 1}, {{ecDeleteLastChar}}, {"  x"}, {3, 1},
         std::nullopt, {}, TSynEditorOptions{eoSmartTabDelete}, 2},
        {"smart backspace to the indentation above", {"  a", "      b"}, {7, 2}, {{ecDeleteLastChar}},
         {"  a", "  b"}, {3, 2}},
        {"backspace keeps the caret's place when a line with tabs is trimmed", {"a\t x"}, {5, 1},
         {{ecDeleteLastChar}}, {"a"}, {10, 1}, std::nullopt, TSynEditorOptions{eoTrimTrailingSpaces}},
        {"backspace at column 1 joins the lines", {"ab", "cd"}, {1, 2}, {{ecDeleteLastChar}}, {"abcd"}, {3, 1}},
        {"delete at the end joins the lines", {"ab", "cd"}, {3, 1}, {{ecDeleteChar}}, {"abcd"}, {3, 1}},
        {"ctrl+y on the last line empties it", {"a", "b"}, {1, 2}, {{ecDeleteLine}}, {"a", ""}, {1, 2}},
        {"ctrl+y on a middle line removes it", {"a", "b", "c"}, {2, 2}, {{ecDeleteLine}}, {"a", "c"}, {1, 2}},
        {"tab to the next stop with blanks", {"abcdef"}, {4, 1}, {{ecTab}}, {"abc def"}, {5, 1}, std::nullopt, {},
         {}, 2},
        {"tab at a stop inserts a whole width", {"abcdef"}, {3, 1}, {{ecTab}}, {"ab  cdef"}, {5, 1}, std::nullopt,
         {}, {}, 2},
        {"tab with tabs", {"ab"}, {2, 1}, {{ecTab}}, {"a\tb"}, {3, 1}, std::nullopt, {},
         TSynEditorOptions{eoTabsToSpaces}},
        {"smart tab in the indentation fills with tabs, then blanks", {"a         b", ""}, {1, 2}, {{ecTab}},
         {"a         b", "\t\t  "}, {5, 2}, std::nullopt, {}, TSynEditorOptions{eoTabsToSpaces}, 4},
        {"smart tab with blanks to the word above", {"select x", "s"}, {2, 2}, {{ecTab}}, {"select x", "s      "},
         {8, 2}},
        {"tab past the end pads and undoes the padding", {"ab"}, {5, 1}, {{ecTab}}, {"ab  \t"}, {6, 1},
         std::nullopt, {}, TSynEditorOptions{eoTabsToSpaces}},
        {"shift+tab to the previous stop", {"    x"}, {5, 1}, {{ecShiftTab}}, {"  x"}, {3, 1}, std::nullopt, {},
         TSynEditorOptions{eoSmartTabs}, 2},
        {"shift+tab at column 1", {"    x"}, {1, 1}, {{ecShiftTab}}, {"    x"}, {1, 1}, std::nullopt, {},
         TSynEditorOptions{eoSmartTabs}, 2},
        {"delete word and the blanks after it", {"ab  cd"}, {1, 1}, {{ecDeleteWord}}, {"cd"}, {1, 1}},
        {"delete to the line end", {"abcdef"}, {3, 1}, {{ecDeleteEOL}}, {"ab"}, {3, 1}},
        {"delete the previous word", {"ab cd"}, {6, 1}, {{ecDeleteLastWord}}, {"ab "}, {4, 1}},
        {"delete to the line start", {"abcdef"}, {3, 1}, {{ecDeleteBOL}}, {"cdef"}, {1, 1}},
        {"a Chinese word is deleted whole", {"x " + Xu + Gong + " y"}, {3, 1}, {{ecDeleteWord}}, {"x y"}, {3, 1}},
        {"upper case of the word", {"select x"}, {2, 1}, {{ecUpperCase}}, {"SELECT x"}, {2, 1}},
        {"upper case walks along the line", {"abc"}, {1, 1}, {{ecUpperCaseBlock}}, {"Abc"}, {2, 1}},
        {"toggle case leaves double-byte characters alone", {"a" + Xu + "b"}, {1, 1}, {{ecToggleCase}},
         {"A" + Xu + "B"}, {1, 1}},
        {"block indent", {"a", "b", "c"}, {1, 3}, {{ecBlockIndent}}, {"  a", "  b", "c"}, {1, 3},
         Selection{{1, 1}, {1, 3}}, {}, {}, 2},
        {"block unindent", {"  a", "\tb", "c"}, {2, 2}, {{ecBlockUnindent}}, {"a", "b", "c"}, {1, 2},
         Selection{{1, 1}, {3, 2}}, {}, {}, 2},
        {"column selection deleted", {"abcd", "efgh"}, {4, 2}, {{ecDeleteLastChar}}, {"ad", "eh"}, {2, 2},
         Selection{{2, 1}, {4, 2}, smColumn}},
        {"column boundaries move past a trail byte", {"a" + Xu + "bc", "abcde"}, {3, 2}, {{ecDeleteChar}},
         {"a" + Xu + "c", "abcde"}, {4, 1}, Selection{{3, 1}, {5, 1}, smColumn}},
        {"line selection deleted", {"a", "b", "c"}, {1, 2}, {{ecDeleteChar}}, {"a", "c"}, {1, 2},
         Selection{{1, 2}, {2, 2}, smLine}},
        {"typing over a line selection inserts a line", {"a", "b", "c"}, {1, 2}, {{ecChar, 'X'}}, {"a", "X", "c"},
         {1, 3}, Selection{{1, 2}, {2, 2}, smLine}},
        {"input method string in overwrite mode", {"abcd"}, {2, 1}, {{ecImeStr, 0, Xu.c_str()}},
         {"a" + Xu + "d"}, {4, 1}, std::nullopt, {}, {}, 8, true},
        {"input method string keeps a split character whole", {"ab" + Xu}, {2, 1}, {{ecImeStr, 0, "xy"}},
         {"axy" + Xu}, {4, 1}, std::nullopt, {}, {}, 8, true},
        {"input method string in insert mode", {"ad"}, {2, 1}, {{ecImeStr, 0, Xu.c_str()}}, {"a" + Xu + "d"},
         {4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSynEdit editor;
        RunCase(editor, c);
        EXPECT_EQ(LinesOf(editor), c.expected);
        EXPECT_EQ(Describe(editor.CaretXY()), Describe(c.caretAfter));
        while (editor.CanUndo())
            editor.Undo();
        EXPECT_EQ(LinesOf(editor), c.lines) << "undo returns the original bytes";
        while (editor.CanRedo())
            editor.Redo();
        EXPECT_EQ(LinesOf(editor), c.expected) << "redo returns the result";
    }
}

TEST(SynEditEditing, AnAutoCompleteExpansionUndoesInOneStep)
{
    TSynEdit editor;
    SetLines(editor, {"x"});
    TSynEditorOptions options = editor.Options();
    options.Exclude(eoGroupUndo);
    editor.SetOptions(options);
    editor.SetCaretXY({2, 1});
    editor.CommandProcessor(ecChar, '1', nullptr);
    editor.UndoList().AddChange(urAutoCompleteBegin, editor.CaretXY(), editor.CaretXY(), {}, smNormal);
    editor.CommandProcessor(ecChar, 'a', nullptr);
    editor.CommandProcessor(ecLineBreak, 0, nullptr);
    editor.CommandProcessor(ecChar, 'b', nullptr);
    editor.UndoList().AddChange(urAutoCompleteEnd, editor.CaretXY(), editor.CaretXY(), {}, smNormal);
    EXPECT_EQ(LinesOf(editor), (TLines{"x1a", "b"}));
    editor.Undo();
    EXPECT_EQ(LinesOf(editor), (TLines{"x1"})) << "everything between the markers, and no more";
    editor.Undo();
    EXPECT_EQ(LinesOf(editor), (TLines{"x"}));
}

TEST(SynEditEditing, GroupUndoTakesARunOfTypingAtOnce)
{
    for (bool group : {true, false}) {
        TSynEdit editor;
        SetLines(editor, {"x"});
        TSynEditorOptions options = editor.Options();
        group ? options.Include(eoGroupUndo) : options.Exclude(eoGroupUndo);
        editor.SetOptions(options);
        editor.SetCaretXY({2, 1});
        for (char c : std::string("abc"))
            editor.CommandProcessor(ecChar, c, nullptr);
        editor.Undo();
        EXPECT_EQ(LinesOf(editor), (TLines{group ? "x" : "xab"})) << "group " << group;
        editor.Redo();
        EXPECT_EQ(LinesOf(editor), (TLines{group ? "xabc" : "xabc"}));
    }
}

TEST(SynEditEditing, ACaretMoveBreaksTheGroup)
{
    TSynEdit editor;
    SetLines(editor, {"ab"});
    editor.SetCaretXY({3, 1});
    editor.CommandProcessor(ecChar, '1', nullptr);
    editor.CommandProcessor(ecLeft, 0, nullptr);
    editor.CommandProcessor(ecChar, '2', nullptr);
    EXPECT_EQ(LinesOf(editor), (TLines{"ab21"}));
    editor.Undo();
    EXPECT_EQ(LinesOf(editor), (TLines{"ab1"}));
    editor.Undo();
    EXPECT_EQ(LinesOf(editor), (TLines{"ab"}));
}

TEST(SynEditEditing, ModifiedFollowsTheSavedState)
{
    TSynEdit editor;
    SetLines(editor, {"ab"});
    std::vector<uint64_t> statuses;
    int changes = 0;
    editor.OnStatusChange = TStatusChangeEvent([&](TObject*, TSynStatusChanges s) { statuses.push_back(s.Bits()); });
    editor.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    editor.SetCaretXY({3, 1});
    editor.CommandProcessor(ecChar, 'c', nullptr);
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(changes, 1);
    editor.SetModified(false);
    statuses.clear();
    editor.CommandProcessor(ecChar, 'd', nullptr);
    EXPECT_TRUE(editor.Modified());
    ASSERT_FALSE(statuses.empty());
    EXPECT_TRUE(TSynStatusChanges::FromBits(statuses.back()).Contains(scModified));
    editor.Undo();
    EXPECT_FALSE(editor.Modified()) << "back at the saved state";
    editor.Undo();
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(LinesOf(editor), (TLines{"ab"}));

    changes = 0;
    TSynEdit empty;
    empty.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    empty.Undo();
    EXPECT_EQ(changes, 0) << "undo with nothing to undo fires nothing";
}

TEST(SynEditEditing, BookmarkKeysPlaceAndGo)
{
    TSynEdit editor;
    SetLines(editor, {"a", "bb", "ccc"});
    editor.SetCaretXY({2, 2});
    editor.CommandProcessor(ecSetMarker0 + 3, 0, nullptr);
    int x = 0, y = 0;
    ASSERT_TRUE(editor.GetBookMark(3, x, y));
    EXPECT_EQ(Describe({x, y}), "(2,2)");
    editor.SetCaretXY({1, 3});
    editor.CommandProcessor(ecGotoMarker0 + 3, 0, nullptr);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{2, 2}));
    editor.CommandProcessor(ecSetMarker0 + 3, 0, nullptr);
    EXPECT_FALSE(editor.IsBookmark(3)) << "setting it again on its line takes it away";

    editor.BookMarkOptions().SetEnableKeys(false);
    editor.CommandProcessor(ecSetMarker0 + 1, 0, nullptr);
    EXPECT_FALSE(editor.IsBookmark(1));
}

TEST(SynEditEditing, EachEditingCommandPaintsItsTransientsOnceBeforeAndOnceAfter)
{
    TSynEdit editor;
    TRecordingHost host;
    editor.SetHost(&host);
    SetLines(editor, {"abc", "def"});
    std::string fired;
    editor.OnPaintTransient = TPaintTransient(
        [&](TObject*, TObject*, TTransientType type) { fired += type == ttBefore ? 'B' : 'A'; });
    editor.SetCaretXY({1, 2});
    EXPECT_EQ(fired, "BA") << "a caret move on its own";
    // Backspace at a line start joins the lines and moves the caret inside the command.
    for (const TSynEditorCommand command : {ecDeleteLastChar, ecChar, ecDeleteChar, ecDeleteLine}) {
        fired.clear();
        editor.CommandProcessor(command, 'x', nullptr);
        EXPECT_EQ(fired, "BA") << command;
    }
    // A handler that throws on the first paint leaves no lock behind.
    bool throwOnce = true;
    editor.OnPaintTransient = TPaintTransient([&](TObject*, TObject*, TTransientType type) {
        fired += type == ttBefore ? 'B' : 'A';
        if (std::exchange(throwOnce, false))
            throw std::runtime_error("handler");
    });
    fired.clear();
    EXPECT_THROW(editor.CommandProcessor(ecChar, 'y', nullptr), std::runtime_error);
    fired.clear();
    editor.CommandProcessor(ecChar, 'z', nullptr);
    EXPECT_EQ(fired, "BA");
}
