// The caret's shape, place and visibility, and the gutter's width, as the model asks them of
// its window.
#include "editor/SynEdit.h"
#include "editor/tests/SynEditTestSupport.h"

#include "editor/SynHighlighterSQL.h"

#include <gtest/gtest.h>

namespace {

// An 8x16 cell, 400x160 pixels, five lines, caret at (3, 2), the window focused.
struct CaretFixture {
    TSynEdit editor;
    TRecordingHost host;
    CaretFixture()
    {
        SetLines(editor, {"abcdef", "ghijkl", "mnopqr", "stuvwx", "yz"});
        editor.SetHost(&host);
        editor.SetClientSize(400, 160);
        editor.SetCharCell(8, 16);
        editor.SetCaretXY({3, 2});
    }
    TPoint Cell() const { return editor.RowColumnToPixels(editor.DisplayXY()); }
};

}  // namespace

TEST(SynEditCaretDisplay, ShapeAndOffsetFollowTheCaretTypeOfTheMode)
{
    struct Case {
        bool insertMode;
        TSynEditCaretType type;
        TSize size;
        TPoint offset;
    };
    // Cell 8 x 16: the shapes are 14 pixels high at most (TextHeight - 2).
    const Case cases[] = {
        {true, ctVerticalLine, {2, 14}, {-1, 0}},
        {true, ctHorizontalLine, {8, 2}, {0, 14}},
        {false, ctHalfBlock, {8, 7}, {0, 7}},
        {false, ctBlock, {8, 14}, {0, 0}},
    };
    for (const Case& c : cases) {
        CaretFixture f;
        f.editor.SetInsertCaret(c.insertMode ? c.type : ctBlock);
        f.editor.SetOverwriteCaret(c.insertMode ? ctVerticalLine : c.type);
        f.editor.SetInsertMode(c.insertMode);
        EXPECT_EQ(f.host.CaretSize, c.size) << c.type;
        EXPECT_EQ(f.editor.CaretOffset(), c.offset) << c.type;
        EXPECT_EQ(f.host.Caret, (TPoint{f.Cell().X + c.offset.X, f.Cell().Y + c.offset.Y + 1})) << c.type;
        EXPECT_TRUE(f.host.CaretVisible) << c.type;
        EXPECT_TRUE(f.editor.StateFlags() & esCaretShown);
    }
}

TEST(SynEditCaretDisplay, CaretOutsideTheTextAreaIsMovedButHidden)
{
    CaretFixture f;
    f.editor.SetOptions(f.editor.Options() + eoScrollPastEol);
    ASSERT_TRUE(f.host.CaretVisible);
    // Scrolled to the left of the text area: the caret stands over the gutter.
    f.editor.SetLeftChar(6);
    f.editor.UpdateCaret();
    EXPECT_LT(f.host.Caret.X, f.editor.GutterWidth());
    EXPECT_FALSE(f.host.CaretVisible);
    EXPECT_FALSE(f.editor.StateFlags() & esCaretShown);
    f.editor.SetLeftChar(1);
    f.editor.UpdateCaret();
    EXPECT_TRUE(f.host.CaretVisible);
    // Below the client area.
    f.editor.SetClientSize(400, 16);
    f.editor.UpdateCaret();
    EXPECT_GE(f.host.Caret.Y, f.editor.ClientHeight());
    EXPECT_FALSE(f.host.CaretVisible);
}

TEST(SynEditCaretDisplay, UpdatesWaitForTheLockAndTheFocusAndNoCaretShowsNothing)
{
    CaretFixture f;
    f.editor.BeginUpdate();
    f.host.Reset();
    f.editor.UpdateCaret();
    EXPECT_EQ(f.host.CaretUpdates, 0);
    EXPECT_TRUE(f.editor.StateFlags() & esCaretChanged);
    f.editor.EndUpdate();
    EXPECT_EQ(f.host.CaretUpdates, 1);
    EXPECT_FALSE(f.editor.StateFlags() & esCaretChanged);

    // Without the focus the caret waits, unless it is always shown.
    f.host.Focused = false;
    f.host.Reset();
    f.editor.SetCaretXY({1, 3});
    EXPECT_EQ(f.host.CaretUpdates, 0);
    EXPECT_TRUE(f.editor.StateFlags() & esCaretChanged);
    f.editor.SetAlwaysShowCaret(true);
    EXPECT_EQ(f.host.CaretUpdates, 1);
    EXPECT_EQ(f.host.Caret.Y, 2 * 16 + 1);
    EXPECT_TRUE(f.host.CaretVisible);
    f.editor.SetAlwaysShowCaret(false);
    EXPECT_FALSE(f.host.CaretVisible);

    f.host.Focused = true;
    f.editor.InitializeCaret();
    ASSERT_TRUE(f.host.CaretVisible);
    f.editor.SetOptions(f.editor.Options() + eoNoCaret);
    EXPECT_FALSE(f.host.CaretVisible);
    f.editor.SetCaretXY({2, 1});
    f.editor.ShowCaret();
    EXPECT_FALSE(f.host.CaretVisible);
    f.editor.SetOptions(f.editor.Options() - eoNoCaret);
    EXPECT_TRUE(f.host.CaretVisible);
}

// With UseFontStyle the digits are measured in the gutter's font, again when it changes.
TEST(SynEditCaretDisplay, GutterWidthIsMeasuredInTheGutterFontWhenItIsUsed)
{
    CaretFixture f;
    TSynGutter& gutter = f.editor.Gutter();
    f.host.GutterCharWidth = 11;
    gutter.SetShowLineNumbers(true);
    EXPECT_EQ(f.editor.GutterWidth(), gutter.GutterWidthFor(11));
    f.host.GutterCharWidth = 13;
    gutter.Font().SetHeight(-20);
    EXPECT_EQ(f.editor.GutterWidth(), gutter.GutterWidthFor(13));
    EXPECT_EQ(f.editor.TextOffset(), f.editor.GutterWidth() + 2);
    gutter.SetUseFontStyle(false);
    EXPECT_EQ(f.editor.GutterWidth(), gutter.GutterWidthFor(8)) << "the editor's cell";
    // An unchanged width repaints the gutter alone.
    f.host.Reset();
    gutter.SetColor(clRed);
    EXPECT_EQ(f.host.Invalidated, (std::vector<TRect>{{0, 0, f.editor.GutterWidth(), 160}}));
}

TEST(SynEditCaretDisplay, HighlighterAttributesAndLineSpacingMeasureTheCellAgain)
{
    CaretFixture f;
    TSynSQLSyn syn;
    f.host.CellMeasures = 0;
    f.editor.SetHighlighter(&syn);
    EXPECT_EQ(f.host.CellMeasures, 1);
    syn.KeyAttri->SetStyle(synStyleBold | synStyleItalic);
    EXPECT_EQ(f.host.CellMeasures, 2);
    f.editor.SetExtraLineSpacing(3);
    EXPECT_EQ(f.host.CellMeasures, 3);
    f.editor.SetHighlighter(nullptr);
}
