// Undo and redo on the model, where keys cannot say it: the items an undo and a redo leave,
// a template whose token holds a tab, and inputs the clipboard fuzz target found.
#include "editor/SynAutoCompleteTemplates.h"
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include "platform/system/Clipboard.h"

#include <gtest/gtest.h>

namespace {

void ExpectUndoRedoCycles(TSynEdit& editor, const AnsiString& before, const AnsiString& after)
{
    for (int round = 1; round <= 3; ++round) {
        editor.Undo();
        ASSERT_EQ(editor.Text(), before) << "undo " << round;
        editor.Redo();
        ASSERT_EQ(editor.Text(), after) << "redo " << round;
    }
}

}  // namespace

// Each list holds the exact inverse of the other: after a redo the undo item spans the text
// it put back and holds what it replaced, never the same text twice.
TEST(SynEditUndoRedo, ARedoneItemSpansTheTextItPutBack)
{
    TSynEdit editor;
    SetLines(editor, {"ab"});
    editor.SetCaretXY({3, 1});
    editor.SetSelText("xy");
    editor.Undo();
    editor.Redo();
    const TSynEditUndoItem* item = editor.UndoList().PeekItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Describe(item->StartPos), "(3,1)");
    EXPECT_EQ(Describe(item->EndPos), "(5,1)");
    EXPECT_EQ(item->ChangedText, "");
    ExpectUndoRedoCycles(editor, "ab", "abxy");
}

// The token's characters are deleted one by one before the body goes in; undo gives the tab
// back as a tab.
TEST(SynEditUndoRedo, ATemplateTokenHoldingATabComesBackWithItsTab)
{
    TStringList list;
    list.SetText("\ttab\r\n|desc\r\n=\t\xA1|b|\r\n");
    TSynEdit editor;
    editor.SetOptions(editor.Options() + eoTabsToSpaces);
    editor.SetText("  \ttab");
    editor.SetCaretXY({7, 1});
    ExpandTemplate(editor, list, FindTemplate(list, "\ttab"), "\ttab");
    const AnsiString expanded = editor.Text();
    EXPECT_NE(expanded, "  \ttab");
    ExpectUndoRedoCycles(editor, "  \ttab", expanded);
}

// Inputs of the clipboard fuzz target: a paste, undone and redone, in the mode and over the
// selection the input chose.
TEST(SynEditUndoRedo, PastesTheFuzzTargetFoundUndoExactly)
{
    struct Case {
        const char* what;
        AnsiString text;
        TSynSelectionMode mode;
        bool insert;
        TBufferCoord caret, selectTo;
        int blockMode;  // -1: plain text
        AnsiString pasted;
    };
    const Case cases[] = {
        {"empty column block over a line selection, overwrite", "a\r\nb\r\nc", smLine, false, {1, 1}, {1, 2}, 2, ""},
        {"empty normal block over a rectangle past the line ends", "abcdef\r\nxyz\r\nqd", smColumn, false, {13, 2},
         {14, 3}, 0, ""},
    };
    for (const Case& c : cases) {
        TScopedMemoryClipboard clipboard;
        ASSERT_TRUE(clipboard.Open());
        clipboard.SetData(CF_TEXT, c.pasted + '\0');
        if (c.blockMode >= 0)
            clipboard.SetData(RegisterClipboardFormat("SynEdit Control Block Type"),
                              AnsiString(1, static_cast<char>(c.blockMode)) + c.pasted + '\0');
        clipboard.Close();
        TSynEdit editor;
        editor.SetText(c.text);
        editor.SetInsertMode(c.insert);
        editor.SetSelectionMode(c.mode);
        editor.SetCaretXY(c.caret);
        editor.SetBlockEnd(c.selectTo);
        const AnsiString before = editor.Text();
        editor.PasteFromClipboard();
        SCOPED_TRACE(c.what);
        ExpectUndoRedoCycles(editor, before, editor.Text());
    }
}

// A template expanded far to the right is one undo item, whatever its indents: the undo
// list's limit cannot cut it, and Undo gives the line back whole.
TEST(SynEditUndoRedo, ATemplateFarToTheRightUndoesWhole)
{
    TStringList list;
    list.SetText("t\r\n=a\r\n=b\r\n=c|\r\n");
    for (bool tabsToSpaces : {true, false}) {
        TSynEdit editor;
        TSynEditorOptions options = editor.Options();
        if (tabsToSpaces)
            options.Include(eoTabsToSpaces);
        else
            options.Exclude(eoTabsToSpaces);
        editor.SetOptions(options);
        const AnsiString line = AnsiString(3000, 'x') + " t";
        editor.SetText(line);
        editor.SetCaretXY({static_cast<int>(line.size()) + 1, 1});
        ExpandTemplate(editor, list, 0, "t");
        const AnsiString expanded = editor.Text();
        EXPECT_EQ(editor.Lines().Count(), 3);
        EXPECT_LE(editor.UndoList().ItemCount(), 4) << "markers and one item";
        ExpectUndoRedoCycles(editor, line, expanded);
    }
}

// A rectangle under word wrap is measured in the columns of its lines, not of its rows.
TEST(SynEditUndoRedo, AColumnBlockUnderWordWrapCopiesTheColumnsSelected)
{
    TScopedMemoryClipboard clipboard;
    TSynEdit editor;
    editor.SetCharCell(8, 16);
    editor.SetClientSize(editor.GutterWidth() + 2 + 4 * 8, 160);
    SetLines(editor, {"ab\xA5\x5C" "cdef", "ghijklmn"});
    editor.SetWordWrap(true);
    editor.SetSelectionMode(smColumn);
    editor.SetCaretXY({3, 1});
    editor.SetBlockBegin({3, 1});
    editor.SetBlockEnd({7, 2});
    EXPECT_EQ(editor.SelText(), "\xA5\x5C" "cd\r\nijkl");
    editor.SetSelText({});
    EXPECT_EQ(editor.Text(), "abef\r\nghmn");
    ExpectUndoRedoCycles(editor, "ab\xA5\x5C" "cdef\r\nghijklmn", "abef\r\nghmn");
}
