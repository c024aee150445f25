// Commands that replace a selection, in every selection mode and in overwrite mode: the text
// they leave, and undo and redo of it, several times over, back to the same texts.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include "platform/system/Clipboard.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TAction = std::function<void(TSynEdit&)>;

TAction Key(TSynEditorCommand command, char c = 0)
{
    return [=](TSynEdit& e) { e.CommandProcessor(command, c, nullptr); };
}

TAction Click(TBufferCoord at)
{
    return [=](TSynEdit& e) {
        TBufferCoord p = at;
        e.CommandProcessor(ecGotoXY, 0, &p);
    };
}

TAction Select(TBufferCoord anchor, TBufferCoord moving)
{
    return [=](TSynEdit& e) {
        e.SetCaretXY(moving);
        e.SetBlockBegin(anchor);
        e.SetBlockEnd(moving);
    };
}

TAction Ime(const std::string& s)
{
    return [=](TSynEdit& e) {
        std::string text = s;
        e.CommandProcessor(ecImeStr, 0, text.data());
    };
}

TAction PastePlain(const std::string& s)
{
    return [=](TSynEdit& e) {
        IClipboardService& clipboard = Clipboard();
        clipboard.Open();
        clipboard.Empty();
        clipboard.SetData(CF_TEXT, s + '\0');
        clipboard.Close();
        e.CommandProcessor(ecPaste, 0, nullptr);
    };
}

// Text dragged in from another program, dropped on the character cell at Column, Row.
TAction DropFromOutside(const std::string& s, int column, int row)
{
    return [=](TSynEdit& e) { e.DropText(s, e.GutterWidth() + 2 + (column - 1) * 8, (row - 1) * 16 + 2); };
}

struct Case {
    const char* name;
    TLines lines;
    std::vector<TAction> actions;
    TLines expected;
    TSynEditorOptions add = {};
    TSynEditorOptions remove = {};
    int tabWidth = 8;
    bool overwrite = false;
};

const std::string Zhong = Ansi("中"), Xu = Ansi("許"), Gong = Ansi("功");

void Check(const Case& c)
{
    SCOPED_TRACE(c.name);
    TScopedMemoryClipboard clipboard;
    TSynEdit editor;
    editor.SetCharCell(8, 16);
    editor.SetClientSize(editor.GutterWidth() + 2 + 40 * 8, 160);
    TSynEditorOptions options = editor.Options();
    options += c.add;
    options -= c.remove;
    editor.SetOptions(options);
    editor.SetTabWidth(c.tabWidth);
    editor.SetInsertMode(!c.overwrite);
    SetLines(editor, c.lines);
    editor.ClearUndo();
    for (const TAction& action : c.actions)
        action(editor);
    EXPECT_EQ(LinesOf(editor), c.expected);
    const TLines done = LinesOf(editor);
    for (int round = 0; round < 3; ++round) {
        while (editor.CanUndo())
            editor.Undo();
        EXPECT_EQ(LinesOf(editor), c.lines) << "undo, round " << round + 1;
        while (editor.CanRedo())
            editor.Redo();
        EXPECT_EQ(LinesOf(editor), done) << "redo, round " << round + 1;
    }
}

}  // namespace

TEST(SynEditSelectionReplace, TabOverAColumnOfNoWidthOnlyAddsBlanks)
{
    const Case cases[] = {
        {"smart tab", {"abc", "def", "ghi"}, {Key(ecColumnSelect), Click({2, 1}), Key(ecSelDown), Key(ecTab)},
         {"abc", "d  ef", "ghi"}},
        {"tab to the next stop", {"abc", "def", "ghi"}, {Key(ecColumnSelect), Click({2, 1}), Key(ecSelDown), Key(ecTab)},
         {"abc", "d   ef", "ghi"}, {}, TSynEditorOptions{eoSmartTabs}, 4},
        {"a tab character", {"abc", "def"}, {Key(ecColumnSelect), Click({2, 1}), Key(ecSelDown), Key(ecTab)},
         {"abc", "d\tef"}, {}, TSynEditorOptions{eoSmartTabs, eoTabsToSpaces}, 4},
        {"typing", {"abc", "def"}, {Key(ecColumnSelect), Click({2, 1}), Key(ecSelDown), Key(ecChar, 'x')},
         {"abc", "dxef"}},
        {"a paste", {"abc", "def"}, {Key(ecColumnSelect), Click({2, 1}), Key(ecSelDown), PastePlain("x")},
         {"abc", "dxef"}},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(SynEditSelectionReplace, OverwriteModeReplacesTheSelectedLinesOnly)
{
    const TLines text = {"ab", "cd", "ef"};
    const std::vector<TAction> lineSelected = {Key(ecLineSelect), Click({1, 2}), Key(ecSelRight)};
    auto then = [&](TAction a) {
        std::vector<TAction> actions = lineSelected;
        actions.push_back(std::move(a));
        return actions;
    };
    for (bool overwrite : {false, true}) {
        const Case cases[] = {
            {"paste", text, then(PastePlain("X")), {"ab", "X", "ef"}},
            {"paste of two lines", text, then(PastePlain("X\r\nY\r\n")), {"ab", "X", "Y", "ef"}},
            {"input method", text, then(Ime(Zhong)), {"ab", Zhong, "ef"}},
            {"typing", text, then(Key(ecChar, 'x')), {"ab", "x", "ef"}},
            {"toggle case", text, then(Key(ecToggleCaseBlock)), {"ab", "CD", "ef"}},
            {"upper case", text, then(Key(ecUpperCaseBlock)), {"ab", "CD", "ef"}},
            {"drop", text, then(DropFromOutside("X", 1, 2)), {"ab", "X", "cd", "ef"}},
            {"typing without a selection", text, {Key(ecLineSelect), Click({1, 2}), Key(ecChar, 'x')},
             {"ab", "x", "cd", "ef"}},
        };
        for (Case c : cases) {
            c.overwrite = overwrite;
            SCOPED_TRACE(overwrite ? "overwrite" : "insert");
            Check(c);
        }
    }
    // Without a selection a paste of lines in overwrite mode replaces the lines from the
    // caret on, except the last line.
    Check({"overwriting paste", text, {Key(ecLineSelect), Click({1, 2}), PastePlain("X\r\n")}, {"ab", "X", "ef"},
           {}, {}, 8, true});
    Check({"overwriting paste at the last line", text, {Key(ecLineSelect), Click({1, 3}), PastePlain("X\r\n")},
           {"ab", "cd", "X", "ef"}, {}, {}, 8, true});
}

TEST(SynEditSelectionReplace, ShiftTabPastTheLineEndTakesOnlyBlanks)
{
    const Case cases[] = {
        {"letters", {"abcde"}, {Click({7, 1}), Key(ecShiftTab)}, {"abcde"}},
        {"a double-byte character", {"abcd" + Zhong}, {Click({9, 1}), Key(ecShiftTab)}, {"abcd" + Zhong}},
        {"blanks before the caret stay", {"ab  "}, {Click({10, 1}), Key(ecShiftTab)}, {"ab  "}},
        {"in the line the previous stop still counts", {"ab      x"}, {Click({9, 1}), Key(ecShiftTab)},
         {"ab  x"}},
    };
    for (Case c : cases) {
        c.remove = TSynEditorOptions{eoSmartTabs};
        c.tabWidth = 4;
        Check(c);
    }
    TSynEdit editor;
    SetLines(editor, {"abcde"});
    editor.SetOptions(editor.Options() - TSynEditorOptions{eoSmartTabs});
    editor.SetTabWidth(4);
    editor.SetCaretXY({11, 1});
    editor.CommandProcessor(ecShiftTab, 0, nullptr);
    EXPECT_EQ(Describe(editor.CaretXY()), Describe(TBufferCoord{9, 1})) << "the caret goes to the previous stop";
    editor.CommandProcessor(ecShiftTab, 0, nullptr);
    EXPECT_EQ(Describe(editor.CaretXY()), Describe(TBufferCoord{6, 1})) << "and then to the line's end";
}

TEST(SynEditSelectionReplace, RedoOfABlockCommandGivesBackTheModeInForce)
{
    const std::vector<TAction> indentUndoRedo = {Key(ecSelectAll), Key(ecSelLineStart), Key(ecBlockIndent),
                                                 Key(ecUndo), Key(ecRedo), Key(ecChar, 'a')};
    Check({"indent", {"", "xyz"}, indentUndoRedo, {"  axyz"}, {}, {}, 2});
    std::vector<TAction> tabUndoRedo = indentUndoRedo;
    tabUndoRedo[2] = Key(ecTab);
    Check({"tab indenting", {"", "xyz"}, tabUndoRedo, {"  axyz"}, TSynEditorOptions{eoTabIndent}, {}, 2});
    Check({"tab over a selection", {"abc", "xyz"},
           {Select({2, 1}, {2, 2}), Key(ecTab), Key(ecUndo), Key(ecRedo), Key(ecUndo), Key(ecRedo), Key(ecChar, 'q')},
           {"a qyz"}, {}, TSynEditorOptions{eoSmartTabs}, 2});
    Check({"line mode indent", {"ab", "cd", "ef"},
           {Key(ecLineSelect), Click({1, 1}), Key(ecSelDown), Key(ecBlockIndent), Key(ecUndo), Key(ecRedo),
            Key(ecChar, 'q')},
           {"q", "ef"}, {}, {}, 2});
    Check({"column mode unindent", {"a   bc", "d   ef"},
           {Key(ecColumnSelect), Select({2, 1}, {3, 2}), Key(ecBlockUnindent), Key(ecUndo), Key(ecRedo),
            Key(ecChar, 'q')},
           {"abc", "dqef"}, {}, {}, 4});
}

TEST(SynEditSelectionReplace, CaseCommandsChangeOnlyLettersInPlace)
{
    const Case cases[] = {
        {"a column over a tab", {".\t{"}, {Key(ecColumnSelect), Select({1, 1}, {3, 1}), Key(ecToggleCaseBlock)},
         {".\t{"}},
        // The same byte index on both lines, other screen columns: no selection, so the one
        // character after the caret.
        {"a column of no width across a tab", {".\t{", "abcdefghijkl"},
         {Key(ecColumnSelect), Select({3, 1}, {3, 2}), Key(ecToggleCaseBlock)}, {".\t{", "abCdefghijkl"}, {}, {}, 4},
        {"a column over tabs and letters", {"a\tb" + Zhong + "c", "xy\tz"},
         {Key(ecColumnSelect), Select({1, 1}, {5, 2}), Key(ecUpperCaseBlock)}, {"A\tB" + Zhong + "c", "XY\tZ"}},
        {"a column from inside a tab", {"ab\tcd", "efghijklm"},
         {Key(ecColumnSelect), Select({3, 1}, {10, 2}), Key(ecUpperCaseBlock)}, {"ab\tCd", "efGHIJKLM"}},
        {"Big5 whose trail bytes look like letters", {Ansi("字") + "ab" + Xu + Gong},
         {Key(ecColumnSelect), Select({1, 1}, {9, 1}), Key(ecToggleCaseBlock)}, {Ansi("字") + "AB" + Xu + Gong}},
        {"a line selection", {"ab", "\tcD", "ef"}, {Key(ecLineSelect), Select({1, 2}, {2, 2}), Key(ecToggleCaseBlock)},
         {"ab", "\tCd", "ef"}},
        {"a normal selection", {"ab\tcd", "ef"}, {Select({2, 1}, {2, 2}), Key(ecUpperCaseBlock)}, {"aB\tCD", "Ef"}},
        {"word wrap does not move a column's characters", {"\tvalues ()"},
         {[](TSynEdit& e) {
              e.SetClientSize(e.GutterWidth() + 2 + 10 * 8, 160);
              e.SetWordWrap(true);
          },
          Key(ecColumnSelect), Select({1, 1}, {11, 1}), Key(ecToggleCaseBlock)},
         {"\tVALUES ()"}, {}, {}, 4},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(SynEditSelectionReplace, ACaseCommandOnNothingButBlanksChangesNothing)
{
    const Case cases[] = {
        {"an empty column past the end of an empty text", {""},
         {Key(ecColumnSelect), Select({1, 1}, {15, 1}), Key(ecUpperCaseBlock), Key(ecLowerCaseBlock),
          Key(ecToggleCaseBlock)},
         {""}},
        {"a column over a tab and past the end", {"1\t2"},
         {Key(ecColumnSelect), Select({2, 1}, {20, 1}), Key(ecUpperCaseBlock)}, {"1\t2"}},
        {"a column over short lines", {"a", "", "bcd"},
         {Key(ecColumnSelect), Select({2, 1}, {9, 3}), Key(ecToggleCaseBlock)}, {"a", "", "bCD"}},
    };
    for (const Case& c : cases) {
        Check(c);
        TScopedMemoryClipboard clipboard;
        TSynEdit editor;
        SetLines(editor, c.lines);
        for (const TAction& action : c.actions)
            action(editor);
        if (LinesOf(editor) == c.lines) {
            EXPECT_FALSE(editor.CanUndo()) << c.name << ": no step for no change";
        }
    }
}

TEST(SynEditSelectionReplace, ASelectionCopiedAndPastedOverItselfLeavesTheText)
{
    const TLines text = {"a", "b", "z", " c"};
    const TLines tabbed = {"ab\tc" + Xu, "d", "efgh" + Zhong};
    struct Over {
        const char* name;
        TLines lines;
        TSynEditorCommand mode;
        TBufferCoord anchor, moving;
        TSynEditorCommand switchTo = ecNone;
    };
    const Over overs[] = {
        {"lines past the end, then a stream", text, ecLineSelect, {1, 2}, {9, 2}, ecNormalSelect},
        {"lines from past the end, then a stream", text, ecLineSelect, {7, 1}, {1, 3}, ecNormalSelect},
        {"a rectangle past the end, then a stream", text, ecColumnSelect, {3, 2}, {6, 4}, ecNormalSelect},
        {"lines", text, ecLineSelect, {1, 2}, {9, 3}},
        {"the last lines", text, ecLineSelect, {1, 3}, {2, 4}},
        {"a stream", tabbed, ecNormalSelect, {2, 1}, {3, 3}},
        {"a rectangle over short lines", tabbed, ecColumnSelect, {1, 1}, {3, 3}},
        {"a rectangle past the ends", tabbed, ecColumnSelect, {2, 2}, {12, 3}},
        {"a rectangle of Big5", tabbed, ecColumnSelect, {5, 3}, {7, 3}},
        {"a rectangle past the end of an empty text", {}, ecColumnSelect, {1, 1}, {4, 1}},
        {"a rectangle from inside a tab", tabbed, ecColumnSelect, {5, 2}, {4, 1}},
        {"a rectangle over a line's own trailing blanks", {"ab  ", "cdefg", "h \t "}, ecColumnSelect, {2, 1}, {4, 3}},
    };
    for (const Over& o : overs) {
        std::vector<TAction> actions = {Key(o.mode), Select(o.anchor, o.moving)};
        if (o.switchTo != ecNone)
            actions.push_back(Key(o.switchTo));
        actions.push_back(Key(ecCopy));
        actions.push_back(Key(ecPaste));
        Check({o.name, o.lines, actions, o.lines});
    }
}

TEST(SynEditSelectionReplace, WordKeysOnALongLineFindWhatTheyFindOnAShortOne)
{
    // The same words at the end of a short line and of a line of 100,000 characters.
    const std::string tail = "ab " + Xu + "|" + Gong + "cd, " + Zhong + "x";
    std::string head;
    while (head.size() < 100000)
        head += "ab " + Xu + "|" + Gong + "cd, ";
    const int shift = static_cast<int>(head.size());
    const TSynEditorCommand keys[] = {ecDeleteLastWord, ecSelWordLeft, ecDeleteWord, ecWordRight, ecSelWordRight};
    for (const TSynEditorCommand key : keys) {
        for (int x = 1; x <= static_cast<int>(tail.size()) + 1; ++x) {
            SCOPED_TRACE("key " + std::to_string(key) + " at " + std::to_string(x));
            TSynEdit shortLine, longLine;
            SetLines(shortLine, {tail});
            SetLines(longLine, {head + tail});
            shortLine.SetCaretXY({x, 1});
            longLine.SetCaretXY({x + shift, 1});
            shortLine.CommandProcessor(key, 0, nullptr);
            longLine.CommandProcessor(key, 0, nullptr);
            if (shortLine.CaretX() == 1 && key != ecWordRight && key != ecSelWordRight)
                continue;  // on the long line the word goes on to the left
            EXPECT_EQ(longLine.CaretX(), shortLine.CaretX() + shift);
            EXPECT_EQ(longLine.SelText(), shortLine.SelText());
            EXPECT_TRUE(longLine.Lines().Get(0) == head + shortLine.Lines().Get(0)) << "the line as on the short one";
        }
    }
}

TEST(SynEditSelectionReplace, TextTypedOverASelectionKeepsTheBlanksAndTabsBeforeIt)
{
    const TSynEditorOptions trim{eoTrimTrailingSpaces, eoScrollPastEol};
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "insert");
        Check({"typing", {"ab.\t|"}, {Select({5, 1}, {6, 1}), Key(ecChar, 'x')}, {"ab.\tx"}, trim, {}, 8, overwrite});
        Check({"a Big5 character", {"a \t|", "b"}, {Select({4, 1}, {5, 1}), Ime(Gong)}, {"a \t" + Gong, "b"}, trim, {},
               8, overwrite});
        Check({"a paste", {"a\t|z"}, {Select({3, 1}, {5, 1}), PastePlain("y")}, {"a\ty"}, trim, {}, 8, overwrite});
        Check({"deleting still trims", {"a\t|"}, {Select({3, 1}, {4, 1}), Key(ecDeleteChar)}, {"a"}, trim, {}, 8,
               overwrite});
    }
    // In overwrite mode without a selection the string replaces the byte after the tab.
    Check({"overwriting", {"(.\t|"}, {Click({4, 1}), Ime(Gong)}, {"(.\t" + Gong}, trim, {}, 8, true});
}

TEST(SynEditSelectionReplace, ARectanglePastedOverARectangleKeepsItsRowsInOneColumn)
{
    // The row the rectangle replaced ends its line, so the line is trimmed to nothing; the
    // rows below still start where the first one does, with room past the line's end or not.
    const TSynEditorOptions trim{eoTrimTrailingSpaces};
    const std::vector<TAction> actions = {Key(ecColumnSelect), Select({2, 1}, {3, 1}), PastePlain("|b\r\n|")};
    Check({"with room past the end", {" a"}, actions, {" |b", " |"}, trim});
    Check({"without room past the end", {" a"}, actions, {" |b", " |"}, trim, TSynEditorOptions{eoScrollPastEol}});
    Check({"under a line", {" a", ""}, actions, {" |b", " |"}, trim, TSynEditorOptions{eoScrollPastEol}});
}

TEST(SynEditSelectionReplace, AStreamFromPastALineEndStartsAtTheLineEnd)
{
    // The caret stands past the end of "e" (left there in any mode), then the selection is
    // drawn from it, as a Shift+click does: copied and pasted back it brings no blanks.
    const TLines text = {"s", "e", "Z" + Zhong + "(", "l"};
    for (const TSynSelectionMode before : {smNormal, smLine, smColumn}) {
        SCOPED_TRACE(before);
        const TAction fromPastTheEnd = [=](TSynEdit& e) {
            e.SetCaretXY({5, 2});
            e.SetActiveSelectionMode(before);
            e.SetBlockEnd({2, 4});
        };
        Check({"copied and pasted back", text, {fromPastTheEnd, Key(ecCopy), Key(ecPaste)}, text});
        Check({"typed over", text, {fromPastTheEnd, Key(ecChar, 'x')}, {"s", "ex"}});
    }
}
