// Keys, clicks and input-method commits sent to the real control, where a character could be
// split or an undo could show a text the user never saw: input-method strings over whole
// lines, the caret and the selection anchor after line deletions, pastes and page moves,
// Shift+Tab under smart tabs, typing over a rectangle, templates undone and redone, and a cut
// last line pasted back.
#include "editor/view/SynEditControl.h"

#include "editor/SynAutoCompleteTemplates.h"
#include "platform/controls/Forms.h"
#include "platform/system/Clipboard.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

struct Keys {
    TScopedMemoryClipboard clipboard;
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    explicit Keys(const std::vector<std::string>& lines) : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, 240);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, 200);
        for (const std::string& line : lines)
            e.Lines().Add(line);
        form.Show();
        edit->SetFocus();
        QApplication::processEvents();
    }
    ~Keys() { form.Hide(); }
    QWidget* W() { return edit->Handle(); }
    void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            QKeyEvent press(QEvent::KeyPress, qtKey, mods);
            QApplication::sendEvent(W(), &press);
            QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
            QApplication::sendEvent(W(), &release);
        }
    }
    void Type(const std::string& ascii)
    {
        for (char c : ascii) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar::fromLatin1(c)));
            QApplication::sendEvent(W(), &press);
        }
    }
    void Commit(const QString& text)
    {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(text);
        QApplication::sendEvent(W(), &event);
    }
    // A click on the 1-based cell, with Shift when Extend.
    void Click(int column, int row, bool extend = false)
    {
        const TPoint p = e.RowColumnToPixels({column, row});
        const QPointF at(p.X + 1, p.Y + 3);
        const Qt::KeyboardModifiers mods = extend ? Shift : Qt::NoModifier;
        QMouseEvent press(QEvent::MouseButtonPress, at, W()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, mods);
        QApplication::sendEvent(W(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, W()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(W(), &release);
    }
    void Undo() { Key(Qt::Key_Z, Ctrl); }
    void Redo() { Key(Qt::Key_Z, CtrlShift); }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < e.Lines().Count(); ++i)
            lines.push_back(e.Lines().Get(i));
        return lines;
    }
    // The caret stands on a character's first byte.
    bool CaretOnCharacterStart() const
    {
        const std::string line = e.Lines().Get(e.CaretY() - 1);
        return e.CaretX() > static_cast<int>(line.size()) ||
               ByteType(line, static_cast<size_t>(e.CaretX() - 1)) != mbTrailByte;
    }
};

const std::string Zhong = "\xA4\xA4";  // 中
const std::string Wen = "\xA4\xE5";    // 文

}  // namespace

// Ctrl+PgDn aimed below the last line at a trail byte of it: the caret and the selection
// anchor both stand before that character, so a selection from there takes it whole; a
// column block anchored there (where the column's rules leave it) does too once the mode
// turns normal.
TEST(SynEditWholeCharacterKeys, ASelectionFromAPageBottomPastTheTextTakesWholeCharacters)
{
    const std::string you = "\xA4\x7C";  // 尤, whose trail byte is "|"
    for (bool column : {false, true}) {
        SCOPED_TRACE(column ? "column block turned normal" : "normal");
        Keys k({"ab", "1" + you + "("});
        if (column)
            k.Key(Qt::Key_C, CtrlShift);
        k.Key(Qt::Key_End);
        k.Key(Qt::Key_PageDown, Ctrl);
        EXPECT_EQ(k.e.CaretXY(), (TBufferCoord{2, 2}));
        k.Key(Qt::Key_Right, Shift);
        if (column)
            k.Key(Qt::Key_N, CtrlShift);
        EXPECT_EQ(k.e.SelText(), you);
        k.Commit(QString::fromUtf8("文"));
        EXPECT_EQ(k.e.Lines().Get(1), "1" + Wen + "(");
        k.Undo();
        EXPECT_EQ(k.e.Lines().Get(1), "1" + you + "(");
    }
}

// An input-method string over a line selection does what a typed key does: it replaces the
// lines, and no character is split.
TEST(SynEditWholeCharacterKeys, AnInputMethodStringOverWholeLinesReplacesThemAsAKeyDoes)
{
    std::vector<std::string> byKey, byInputMethod;
    for (bool inputMethod : {false, true}) {
        Keys k({"a", "12" + Zhong + Zhong + Zhong});
        k.Key(Qt::Key_L, CtrlShift);
        k.Click(3, 2);
        k.Key(Qt::Key_Up, Shift);
        if (inputMethod)
            k.Commit(QString::fromUtf8("文"));
        else
            k.Type("x");
        (inputMethod ? byInputMethod : byKey) = k.Lines();
        EXPECT_TRUE(k.CaretOnCharacterStart());
    }
    ASSERT_EQ(byKey.size(), byInputMethod.size());
    for (size_t i = 0; i < byKey.size(); ++i) {
        std::string expected = byKey[i];
        if (const size_t x = expected.find('x'); x != std::string::npos)
            expected.replace(x, 1, Wen);
        EXPECT_EQ(byInputMethod[i], expected) << "line " << i + 1;
    }
}

// Lines deleted in line mode leave the caret at the start of a character of the line that
// takes their place; the next key goes in whole.
TEST(SynEditWholeCharacterKeys, AfterLinesAreDeletedTheNextKeyGoesBetweenCharacters)
{
    Keys k({"abcdefg", "x", Zhong + Zhong});
    k.Key(Qt::Key_L, CtrlShift);
    k.Click(4, 1);
    k.Key(Qt::Key_Down, Shift);
    k.Key(Qt::Key_Delete);
    k.Key(Qt::Key_N, CtrlShift);
    EXPECT_TRUE(k.CaretOnCharacterStart());
    k.Type("Z");
    const std::string line = k.e.Lines().Get(k.e.CaretY() - 1);
    EXPECT_TRUE(line == "Z" + Zhong + Zhong || line == Zhong + "Z" + Zhong || line == Zhong + Zhong + "Z") << line;
}

// Word wrap at one column: Up from the end of a double-byte character and Ctrl+PgDn land on
// a character's start.
TEST(SynEditWholeCharacterKeys, WrappedMovesLandOnCharacterStarts)
{
    Keys k({"\xA4\x40", Zhong + "ab" + Zhong + Wen, Zhong + Zhong});
    k.e.SetWordWrap(true);
    for (int width = 20; width < 300 && k.e.CharsInWindow() < 1; ++width) {
        k.edit->SetBounds(0, 0, width, 180);
        QApplication::processEvents();
    }
    for (int width = 300; width > 10 && k.e.CharsInWindow() > 1; --width) {
        k.edit->SetBounds(0, 0, width, 180);
        QApplication::processEvents();
    }
    ASSERT_EQ(k.e.CharsInWindow(), 1);
    k.e.SetCaretXY({1, 1});
    k.Key(Qt::Key_End);
    k.Key(Qt::Key_Up);
    EXPECT_TRUE(k.CaretOnCharacterStart()) << "Up at one column";
    k.Type("x");
    EXPECT_TRUE(k.e.Lines().Get(0) == "x\xA4\x40" || k.e.Lines().Get(0) == "\xA4\x40x") << k.e.Lines().Get(0);
    for (int i = 0; i < 6; ++i) {
        k.Key(Qt::Key_PageDown, Ctrl);
        EXPECT_TRUE(k.CaretOnCharacterStart()) << "Ctrl+PgDn " << i;
        k.Key(Qt::Key_Right);
    }
}

// Shift+Tab with smart tabs takes back only the blanks up to the word start of the line
// above, found by screen column: the line's own characters stay whole.
TEST(SynEditWholeCharacterKeys, SmartShiftTabTakesBackOnlyBlanks)
{
    struct Case {
        std::vector<std::string> lines;
        TBufferCoord caret;
        std::string expected;
    };
    const Case cases[] = {
        {{"aaaa bbbb", "12345678"}, {9, 2}, "12345678"},
        {{"aaaa bbbb", Zhong + Zhong + Zhong + Zhong}, {9, 2}, Zhong + Zhong + Zhong + Zhong},
        {{"aaaa bbbb", "x       "}, {9, 2}, "x    "},
        {{Zhong + Zhong + " bbbb", Zhong + "      "}, {9, 2}, Zhong + "   "},
    };
    for (const Case& c : cases) {
        Keys k(c.lines);
        ASSERT_TRUE(k.e.HasOption(eoSmartTabs));
        k.e.SetWantTabs(true);
        k.e.SetCaretXY(c.caret);
        k.Key(Qt::Key_Backtab, Shift);
        EXPECT_EQ(k.e.Lines().Get(1), c.expected) << c.lines[1];
        EXPECT_TRUE(k.CaretOnCharacterStart());
    }
}

// Typing over a rectangle: one Undo takes back the typing and the removal together, so the
// text is the one before the block was typed over.
TEST(SynEditWholeCharacterKeys, TypingOverARectangleUndoesTogetherWithItsRemoval)
{
    Keys k({"abcdef", "ghijkl", "mnopqr"});
    k.Key(Qt::Key_C, CtrlShift);
    k.Click(2, 1);
    k.Click(4, 3, true);
    k.Type("xy");
    const std::string typed = k.e.Text();
    for (int round = 0; round < 3; ++round) {
        k.Undo();
        EXPECT_EQ(k.e.Text(), "abcdef\r\nghijkl\r\nmnopqr") << round;
        k.Redo();
        EXPECT_EQ(k.e.Text(), typed) << round;
    }
}

// A template undone and redone stays one step apart from the keys typed after it: Backspace
// and Undo give back the expanded text, never the template's caret mark.
TEST(SynEditWholeCharacterKeys, ARedoneTemplateStaysApartFromTheBackspaceAfterIt)
{
    TStringList list;
    list.SetText("x\r\n=x\r\n=y|\r\n");
    Keys k({"x"});
    k.Key(Qt::Key_End);
    ExpandTemplate(k.e, list, 0, "x");
    const std::string expanded = k.e.Text();
    k.Undo();
    EXPECT_EQ(k.e.Text(), "x");
    k.Redo();
    EXPECT_EQ(k.e.Text(), expanded);
    k.Key(Qt::Key_Backspace);
    k.Undo();
    EXPECT_EQ(k.e.Text(), expanded) << "Undo took back the Backspace only";
    EXPECT_EQ(k.e.Text().find('|'), std::string::npos);
    k.Undo();
    EXPECT_EQ(k.e.Text(), "x");
}

// The last line cut in line mode and pasted back gives the text it was; an empty paste is no
// step, so Undo and Redo still mirror each other.
TEST(SynEditWholeCharacterKeys, ACutLastLinePastesBackAndAnEmptyPasteIsNoStep)
{
    {
        Keys k({" "});
        k.Key(Qt::Key_L, CtrlShift);
        k.Key(Qt::Key_End, CtrlShift);
        k.Key(Qt::Key_X, Ctrl);
        k.Key(Qt::Key_V, Ctrl);
        EXPECT_EQ(k.e.Text(), " ");
        k.Undo();
        k.Undo();
        EXPECT_EQ(k.e.Text(), " ");
    }
    {
        Keys k({"ab"});
        k.Key(Qt::Key_End);
        k.Type("c");
        k.Undo();
        IClipboardService& clipboard = Clipboard();
        ASSERT_TRUE(clipboard.Open());
        clipboard.Empty();
        clipboard.SetData(CF_TEXT, AnsiString(1, '\0'));
        clipboard.Close();
        k.Key(Qt::Key_V, Ctrl);
        EXPECT_EQ(k.e.Text(), "ab");
        k.Redo();
        EXPECT_EQ(k.e.Text(), "abc") << "the empty paste did not end the redo";
        k.Undo();
        EXPECT_EQ(k.e.Text(), "ab");
    }
}
