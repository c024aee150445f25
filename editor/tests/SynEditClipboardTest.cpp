// Copy, cut and paste through the clipboard service: the two formats the editor writes,
// pasting in the recorded mode, refusing a malformed private block, and failures.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include "platform/system/Clipboard.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

const TClipboardFormat BlockFormat = RegisterClipboardFormat("SynEdit Control Block Type");

AnsiString Block(char mode, const std::string& text) { return std::string(1, mode) + text + '\0'; }

void PutOnClipboard(TMemoryClipboard& clipboard, TClipboardFormat format, const AnsiString& block)
{
    ASSERT_TRUE(clipboard.Open());
    clipboard.Empty();
    clipboard.SetData(format, block);
    clipboard.Close();
}

}  // namespace

TEST(SynEditClipboard, CopyWritesThePlainTextAndThePrivateBlockWithItsMode)
{
    TScopedMemoryClipboard clipboard;
    TSynEdit editor;
    const std::string xu = Ansi("許");
    SetLines(editor, {"ab" + xu, "cdef"});
    editor.SetBlockBegin({2, 1});
    editor.SetBlockEnd({3, 2});
    editor.CopyToClipboard();
    EXPECT_EQ(clipboard.GetData(CF_TEXT), "b" + xu + "\r\ncd" + '\0');
    EXPECT_EQ(clipboard.GetData(BlockFormat), Block(smNormal, "b" + xu + "\r\ncd"));
    EXPECT_FALSE(clipboard.IsOpen());

    editor.SetSelectionMode(smColumn);
    editor.SetBlockBegin({2, 1});
    editor.SetBlockEnd({4, 2});
    TSynEditorOptions options = editor.Options();
    options.Include(eoTrimTrailingSpaces);
    editor.SetOptions(options);
    editor.CopyToClipboard();
    EXPECT_EQ(clipboard.GetData(BlockFormat), Block(smColumn, "b" + xu + "\r\nde")) << "column copies keep padding";

    // An empty selection leaves the clipboard as it was.
    PutOnClipboard(clipboard, CF_TEXT, AnsiString("keep") + '\0');
    editor.SetCaretXY({1, 1});
    editor.CopyToClipboard();
    EXPECT_EQ(clipboard.GetData(CF_TEXT), AnsiString("keep") + '\0');
}

TEST(SynEditClipboard, AColumnCopyPastesAsARectangleInAnotherEditor)
{
    TScopedMemoryClipboard clipboard;
    TSynEdit source, target;
    SetLines(source, {"abcd", "efgh"});
    source.SetSelectionMode(smColumn);
    source.SetBlockBegin({2, 1});
    source.SetBlockEnd({4, 2});
    source.CopyToClipboard();
    EXPECT_EQ(clipboard.GetData(BlockFormat)->at(0), '\2');

    SetLines(target, {"12345", "12345", "12345"});
    target.SetCaretXY({3, 2});
    target.PasteFromClipboard();
    EXPECT_EQ(LinesOf(target), (TLines{"12345", "12bc345", "12fg345"}));
    target.Undo();
    EXPECT_EQ(LinesOf(target), (TLines{"12345", "12345", "12345"})) << "one paste, one undo";
    target.Redo();
    EXPECT_EQ(LinesOf(target), (TLines{"12345", "12bc345", "12fg345"}));

    // Past the last line the rectangle appends lines.
    SetLines(target, {"x"});
    target.SetCaretXY({2, 1});
    target.PasteFromClipboard();
    EXPECT_EQ(LinesOf(target), (TLines{"xbc", " fg"}));
}

TEST(SynEditClipboard, PastingPlainTextByMode)
{
    TScopedMemoryClipboard clipboard;
    TSynEdit editor;
    struct Case {
        const char* name;
        std::string text;
        TSynSelectionMode mode;
        bool insertMode;
        TLines lines;
        TBufferCoord caret;
        TLines expected;
        TBufferCoord caretAfter;
    };
    const Case cases[] = {
        {"normal", "x\r\ny", smNormal, true, {"abcd"}, {3, 1}, {"abx", "ycd"}, {2, 2}},
        {"column with line feeds", "a\nb", smColumn, true, {"1234", "5678"}, {2, 1}, {"1a234", "5b678"}, {3, 2}},
        {"lines inserted above", "p\r\nq\r\n", smLine, true, {"1", "2"}, {1, 2}, {"1", "p", "q", "2"}, {1, 4}},
        {"lines overwritten", "p\r\nq\r\n", smLine, false, {"1", "2", "3", "4"}, {1, 2}, {"1", "p", "q", "4"}, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutOnClipboard(clipboard, CF_TEXT, c.text + '\0');
        SetLines(editor, c.lines);
        editor.SetSelectionMode(c.mode);
        editor.SetInsertMode(c.insertMode);
        editor.SetCaretXY(c.caret);
        editor.PasteFromClipboard();
        EXPECT_EQ(LinesOf(editor), c.expected);
        EXPECT_EQ(Describe(editor.CaretXY()), Describe(c.caretAfter));
        editor.Undo();
        EXPECT_EQ(LinesOf(editor), c.lines);
        editor.Redo();
        EXPECT_EQ(LinesOf(editor), c.expected);
    }
}

TEST(SynEditClipboard, PasteReplacesTheSelectionInOneUndoStep)
{
    TScopedMemoryClipboard clipboard;
    TSynEdit editor;
    SetLines(editor, {"select * from t"});
    editor.SetBlockBegin({8, 1});
    editor.SetBlockEnd({9, 1});
    PutOnClipboard(clipboard, CF_TEXT, AnsiString("a, b") + '\0');
    editor.PasteFromClipboard();
    EXPECT_EQ(LinesOf(editor), (TLines{"select a, b from t"}));
    editor.Undo();
    EXPECT_EQ(LinesOf(editor), (TLines{"select * from t"}));
    EXPECT_EQ(editor.SelText(), "*");
    editor.Redo();
    EXPECT_EQ(LinesOf(editor), (TLines{"select a, b from t"}));
}

TEST(SynEditClipboard, AMalformedPrivateBlockFallsBackToThePlainText)
{
    TScopedMemoryClipboard clipboard;
    TSynEdit editor;
    for (const AnsiString& bad : {AnsiString("\x07text") + '\0', AnsiString("\x02no terminator"), AnsiString()}) {
        SetLines(editor, {"12"});
        editor.SetCaretXY({2, 1});
        ASSERT_TRUE(clipboard.Open());
        clipboard.Empty();
        clipboard.SetData(CF_TEXT, AnsiString("ok") + '\0');
        clipboard.SetData(BlockFormat, bad);
        clipboard.Close();
        editor.PasteFromClipboard();
        EXPECT_EQ(LinesOf(editor), (TLines{"1ok2"})) << "block of " << bad.size() << " bytes";
    }
}

TEST(SynEditClipboard, CutAndFailures)
{
    TScopedMemoryClipboard clipboard;
    TSynEdit editor;
    SetLines(editor, {"abcdef"});
    editor.SetBlockBegin({2, 1});
    editor.SetBlockEnd({4, 1});
    editor.CutToClipboard();
    EXPECT_EQ(LinesOf(editor), (TLines{"adef"}));
    EXPECT_EQ(clipboard.GetData(CF_TEXT), AnsiString("bc") + '\0');
    editor.Undo();
    EXPECT_EQ(LinesOf(editor), (TLines{"abcdef"}));

    clipboard.FailFormat = BlockFormat;
    editor.SetBlockBegin({1, 1});
    editor.SetBlockEnd({3, 1});
    try {
        editor.CopyToClipboard();
        FAIL() << "no error";
    } catch (const ESynEditError& e) {
        EXPECT_STREQ(e.what(), "Clipboard copy operation failed");
    }
    EXPECT_FALSE(clipboard.IsOpen()) << "closed on the way out";
    EXPECT_THROW(editor.CutToClipboard(), ESynEditError);
    EXPECT_EQ(LinesOf(editor), (TLines{"abcdef"})) << "a failed cut keeps the text";
    clipboard.FailFormat.reset();

    PutOnClipboard(clipboard, BlockFormat, Block(smNormal, "x"));
    clipboard.FailRead = true;
    try {
        editor.PasteFromClipboard();
        FAIL() << "no error";
    } catch (const ESynEditError& e) {
        EXPECT_STREQ(e.what(), "Clipboard paste operation failed.");
    }
    EXPECT_FALSE(clipboard.IsOpen());
    EXPECT_EQ(LinesOf(editor), (TLines{"abcdef"}));
    EXPECT_EQ(editor.UndoList().BlockNesting(), 0) << "the undo block is closed";
    clipboard.FailRead = false;

    editor.SetReadOnly(true);
    EXPECT_FALSE(editor.CanPaste());
    editor.PasteFromClipboard();
    EXPECT_EQ(LinesOf(editor), (TLines{"abcdef"}));
}
