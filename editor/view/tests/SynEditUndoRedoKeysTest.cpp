// Undo and redo as the user reaches them: keys sent to the real control, every edit undone
// with Ctrl+Z and redone with Ctrl+Shift+Z three times over, the text compared byte for byte
// after each step.
#include "editor/view/SynAutoComplete.h"
#include "editor/view/SynEditControl.h"

#include "platform/controls/Forms.h"
#include "platform/system/Clipboard.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

struct KeysFixture {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    explicit KeysFixture(const AnsiString& text) : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 340, 240);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 300, 200);
        e.SetText(text);
        form.Show();
        edit->SetFocus();
        QApplication::processEvents();
    }
    ~KeysFixture() { form.Hide(); }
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
            const QString text(QChar::fromLatin1(c));
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(W(), &press);
        }
    }
    // Ctrl+Home, then Down and Right to the 1-based position.
    void GoTo(int x, int y)
    {
        Key(Qt::Key_Home, Ctrl);
        Key(Qt::Key_Down, Qt::NoModifier, y - 1);
        Key(Qt::Key_Right, Qt::NoModifier, x - 1);
    }
    void Undo() { Key(Qt::Key_Z, Ctrl); }
    void Redo() { Key(Qt::Key_Z, CtrlShift); }
};

// What another program or another editor put on the clipboard: plain text, and the editor's
// own block with its mode byte when Mode is given.
void PutOnClipboard(const AnsiString& text, int mode = -1)
{
    IClipboardService& clipboard = Clipboard();
    ASSERT_TRUE(clipboard.Open());
    clipboard.Empty();
    clipboard.SetData(CF_TEXT, text + '\0');
    if (mode >= 0)
        clipboard.SetData(RegisterClipboardFormat("SynEdit Control Block Type"),
                          AnsiString(1, static_cast<char>(mode)) + text + '\0');
    clipboard.Close();
}

std::string Shown(const std::string& s)
{
    if (s.size() > 200)
        return std::to_string(s.size()) + " bytes starting " + Shown(s.substr(0, 60));
    std::string out;
    for (unsigned char c : s) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return out;
}

// Undo and redo three times over, comparing with the text before and after the edit.
void ExpectExactInverses(KeysFixture& f, const AnsiString& before, const AnsiString& after, const std::string& what)
{
    for (int round = 1; round <= 3; ++round) {
        f.Undo();
        ASSERT_EQ(Shown(f.e.Text()), Shown(before)) << what << ": undo " << round;
        f.Redo();
        ASSERT_EQ(Shown(f.e.Text()), Shown(after)) << what << ": redo " << round;
    }
}

struct EditCase {
    const char* what;
    AnsiString text;
    std::function<void(KeysFixture&)> arrange;  // keys and settings before the edit
    std::function<void(KeysFixture&)> edit;     // the edit itself, as keys
    AnsiString expected;                        // the text after the edit
};

void RunCases(const std::vector<EditCase>& cases)
{
    for (const EditCase& c : cases) {
        KeysFixture f(c.text);
        if (c.arrange)
            c.arrange(f);
        const AnsiString before = f.e.Text();
        c.edit(f);
        const AnsiString after = f.e.Text();
        EXPECT_EQ(Shown(after), Shown(c.expected)) << c.what;
        ExpectExactInverses(f, before, after, c.what);
    }
}

}  // namespace

// Typing, a paste of two lines and a paste of 10 MB, each undone and redone: redo used to
// leave an item that replaced the text by itself, so the next undo did nothing and the next
// redo inserted the text twice.
TEST(SynEditUndoRedoKeys, RedoneTypingAndPastesUndoAgain)
{
    const AnsiString big(10 * 1024 * 1024, 'q');
    const std::vector<EditCase> cases = {
        {"typing", "ab", [](KeysFixture& f) { f.Key(Qt::Key_End); }, [](KeysFixture& f) { f.Type("xy"); }, "abxy"},
        {"paste of two lines", "ab",
         [](KeysFixture& f) {
             f.Key(Qt::Key_End);
             PutOnClipboard("x\r\ny");
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "abx\r\ny"},
        {"paste of 10 MB", "ab",
         [&](KeysFixture& f) {
             f.Key(Qt::Key_End);
             PutOnClipboard(big);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "ab" + big},
        {"typing over double-byte text", Ansi("王大明"),
         [](KeysFixture& f) { f.Key(Qt::Key_Right, Shift); },
         [](KeysFixture& f) { f.Type("x"); }, "x" + Ansi("大明")},
    };
    RunCases(cases);
}

// With eoScrollPastEol the caret stopped at column MaxScrollWidth + 1: a paste's undo item
// ended there, so undo left most of a long pasted line, and End never reached the line's end.
TEST(SynEditUndoRedoKeys, LinesLongerThanTheScrollWidthAreUndoneAndSelectedWhole)
{
    const AnsiString line(2000, 'w');
    const std::vector<EditCase> cases = {
        {"paste of 2,000 bytes", "ab",
         [&](KeysFixture& f) {
             ASSERT_TRUE(f.e.HasOption(eoScrollPastEol));
             f.Key(Qt::Key_End);
             PutOnClipboard(line);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "ab" + line},
        {"paste of 2,000 bytes inside a line", "abcd",
         [&](KeysFixture& f) {
             f.GoTo(3, 1);
             PutOnClipboard(line + "\r\n" + line);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "ab" + line + "\r\n" + line + "cd"},
    };
    RunCases(cases);

    KeysFixture f("select " + line + "\r\nx");
    f.Key(Qt::Key_End);
    EXPECT_EQ(f.e.CaretX(), 2008) << "End goes to the end of the line";
    f.Key(Qt::Key_Home);
    f.Key(Qt::Key_End, Shift);
    EXPECT_EQ(f.e.SelText(), "select " + line);
    f.Key(Qt::Key_C, Ctrl);
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_End);
    f.Key(Qt::Key_V, Ctrl);
    EXPECT_EQ(f.e.Lines().Get(1), "xselect " + line) << "the copy holds the whole line";
    f.Undo();
    EXPECT_EQ(f.e.Lines().Get(1), "x");
}

// A deleted rectangle whose edges fall on other bytes on each line (a tab, a double-byte
// character) came back at the wrong places, with blanks added.
TEST(SynEditUndoRedoKeys, ColumnBlocksComeBackExactlyWhereTabsAndDoubleByteCharactersSit)
{
    const std::vector<EditCase> cases = {
        {"rectangle over a tab", "abcdefgh\r\n\tXYZ",
         [](KeysFixture& f) {
             f.e.SetTabWidth(4);
             f.Key(Qt::Key_C, CtrlShift);  // column mode
             f.GoTo(3, 1);
             f.Key(Qt::Key_Down, Shift);
             f.Key(Qt::Key_Right, Shift, 3);  // (3,1)-(4,2): display columns 3 to 7
             ASSERT_EQ(f.e.SelectionMovingEnd(), (TBufferCoord{4, 2}));
         },
         [](KeysFixture& f) { f.Key(Qt::Key_Delete); }, "abgh\r\nZ"},
        {"rectangle over double-byte characters", "abcdef\r\n" + Ansi("王大") + "xy",
         [](KeysFixture& f) {
             f.Key(Qt::Key_C, CtrlShift);
             f.GoTo(2, 1);
             f.Key(Qt::Key_Down, Shift);
             f.Key(Qt::Key_Right, Shift, 2);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_Delete); }, "aef\r\n" + Ansi("王") + "xy"},
        {"rectangle typed over, trailing blanks trimmed", "ab  \r\nabcdef",
         [](KeysFixture& f) {
             f.e.SetOptions(f.e.Options() + eoTrimTrailingSpaces);
             f.Key(Qt::Key_C, CtrlShift);
             f.GoTo(2, 1);
             f.Key(Qt::Key_Down, Shift);
             f.Key(Qt::Key_Right, Shift, 3);
         },
         [](KeysFixture& f) { f.Type("Q"); }, "a\r\naQef"},
    };
    RunCases(cases);
}

// Line mode: Ctrl+Shift+L, Ctrl+A, Delete left one line too many after undo; a line copy
// pasted in overwrite mode or over a selection came back garbled or short of a line.
TEST(SynEditUndoRedoKeys, LineModeEditsComeBackLineForLine)
{
    AnsiString twoHundred;
    for (int i = 1; i <= 200; ++i)
        twoHundred += (i > 1 ? "\r\n" : "") + AnsiString("line ") + std::to_string(i);
    const AnsiString five = "one\r\ntwo\r\nthree\r\nfour\r\nfive";
    auto copyFirstLine = [](KeysFixture& f) {
        f.Key(Qt::Key_L, CtrlShift);
        f.Key(Qt::Key_Right, Shift);
        f.Key(Qt::Key_C, Ctrl);
        f.Key(Qt::Key_N, CtrlShift);
        f.Key(Qt::Key_Down);
    };
    const std::vector<EditCase> cases = {
        {"delete all", twoHundred,
         [](KeysFixture& f) {
             f.Key(Qt::Key_L, CtrlShift);
             f.Key(Qt::Key_A, Ctrl);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_Delete); }, ""},
        {"line copy pasted in overwrite mode", five,
         [&](KeysFixture& f) {
             copyFirstLine(f);
             f.Key(Qt::Key_Insert);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "one\r\none\r\nthree\r\nfour\r\nfive"},
        {"line copy pasted over two lines", five,
         [&](KeysFixture& f) {
             copyFirstLine(f);
             f.Key(Qt::Key_Right);
             f.Key(Qt::Key_Down, Shift);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "one\r\none\r\ntwree\r\nfour\r\nfive"},
        {"plain text over a line selection on the last line", "abc\r\ndefgh",
         [](KeysFixture& f) {
             f.Key(Qt::Key_L, CtrlShift);
             f.GoTo(2, 2);
             f.Key(Qt::Key_Right, Shift);
             PutOnClipboard("xy");
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "abc\r\nxy"},
        {"plain text in line mode into an empty editor", "",
         [](KeysFixture& f) {
             f.Key(Qt::Key_L, CtrlShift);
             PutOnClipboard("z");
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "z"},
    };
    RunCases(cases);
    KeysFixture f(twoHundred);
    f.Key(Qt::Key_L, CtrlShift);
    f.Key(Qt::Key_A, Ctrl);
    f.Key(Qt::Key_Delete);
    f.Undo();
    EXPECT_EQ(f.e.Lines().Count(), 200);
}

// Column pastes: padding blanks stayed after undo, redo added an empty line, a trailing tab
// was lost with eoTrimTrailingSpaces, and empty lines past the last line raised an error.
TEST(SynEditUndoRedoKeys, ColumnPastesPadAndTrimOnlyWhatTheyTouch)
{
    const std::vector<EditCase> cases = {
        {"past the line end", "ab",
         [](KeysFixture& f) {
             f.Key(Qt::Key_C, CtrlShift);
             f.Key(Qt::Key_End);
             f.Key(Qt::Key_Right, Qt::NoModifier, 2);
             PutOnClipboard("xy");
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "ab  xy"},
        {"into an empty editor", "",
         [](KeysFixture& f) {
             f.Key(Qt::Key_C, CtrlShift);
             PutOnClipboard("x\r\ny");
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "x\r\ny"},
        {"empty lines past the last line", "",
         [](KeysFixture& f) {
             f.Key(Qt::Key_C, CtrlShift);
             PutOnClipboard("\n\ny");
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "\r\n\r\ny"},
        {"empty lines past the last line of a text", "abc",
         [](KeysFixture& f) {
             f.Key(Qt::Key_End, Ctrl);
             f.Key(Qt::Key_C, CtrlShift);
             PutOnClipboard("x\r\n\r\ny");
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "abcx\r\n\r\n   y"},
        {"into a line ending in a tab, trimming on", "ab\t\r\ncd",
         [](KeysFixture& f) {
             f.e.SetOptions(f.e.Options() + eoTrimTrailingSpaces);
             f.Key(Qt::Key_C, CtrlShift);
             PutOnClipboard("x\r\ny");
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "xab\r\nycd"},
        {"a block of Ctrl+C over a rectangle past the line ends", "abcdef\r\nxyz\r\nqd",
         [](KeysFixture& f) {
             f.Key(Qt::Key_C, CtrlShift);
             f.GoTo(1, 2);
             f.Key(Qt::Key_Right, Qt::NoModifier, 12);
             f.Key(Qt::Key_Down, Shift);
             f.Key(Qt::Key_Right, Shift);
             PutOnClipboard("", 0);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "abcdef\r\nxyz\r\nqd"},
        {"text ending in a lone lead byte", "abcd",
         [](KeysFixture& f) {
             f.Key(Qt::Key_Right);
             PutOnClipboard("x\xCF", 2);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_V, Ctrl); }, "ax\xCF" "bcd"},
    };
    RunCases(cases);
}

// Every paste mode of the editor's own block (normal, column, line), in insert and overwrite
// mode, without a selection and over a selection of each mode.
TEST(SynEditUndoRedoKeys, EveryPasteModeOverEverySelectionUndoesAndRedoes)
{
    const AnsiString text = "alpha\r\n\tbeta " + Ansi("王大明") + "\r\ngamma\r\n";
    const char* modeKeys = "NLC";  // Ctrl+Shift+N, L, C: normal, line, column
    for (int block = 0; block <= 2; ++block)
        for (bool overwrite : {false, true})
            for (int selection = -1; selection <= 2; ++selection) {
                KeysFixture f(text);
                f.e.SetTabWidth(4);
                PutOnClipboard("P1\r\np" + Ansi("林") + "2", block);
                if (overwrite)
                    f.Key(Qt::Key_Insert);
                f.GoTo(3, 1);
                if (selection >= 0) {
                    f.Key(Qt::Key_A + (modeKeys[selection] - 'A'), CtrlShift);
                    f.Key(Qt::Key_Down, Shift);
                    f.Key(Qt::Key_Right, Shift, 4);
                }
                const AnsiString before = f.e.Text();
                f.Key(Qt::Key_V, Ctrl);
                const AnsiString after = f.e.Text();
                const std::string what = "block mode " + std::to_string(block) + (overwrite ? " overwrite" : " insert") +
                                         " selection " + std::to_string(selection);
                EXPECT_NE(after, before) << what;
                ExpectExactInverses(f, before, after, what);
            }
}

// A selection holding a NUL byte, replaced by a paste: undo gave back the bytes up to the NUL.
TEST(SynEditUndoRedoKeys, ReplacedTextWithANulComesBackWhole)
{
    KeysFixture f("");
    f.e.Lines().Clear();
    f.e.Lines().Add(std::string("ab\0cd", 5));
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right, Shift, 3);
    PutOnClipboard("z");
    const AnsiString before = f.e.Text();
    f.Key(Qt::Key_V, Ctrl);
    EXPECT_EQ(f.e.Text(), "azd");
    ExpectExactInverses(f, before, "azd", "paste over a NUL");
}

// Deletions, Enter, Tab, indentation, a template expansion and a drag within the editor.
TEST(SynEditUndoRedoKeys, DeletionsBreaksTemplatesAndDragsUndoAndRedo)
{
    const std::vector<EditCase> cases = {
        {"Backspace", "ab" + Ansi("王"), [](KeysFixture& f) { f.Key(Qt::Key_End); },
         [](KeysFixture& f) { f.Key(Qt::Key_Backspace, Qt::NoModifier, 2); }, "a"},
        {"Delete joining lines", "ab\r\ncd", [](KeysFixture& f) { f.Key(Qt::Key_End); },
         [](KeysFixture& f) { f.Key(Qt::Key_Delete); }, "abcd"},
        {"Delete past the line end", "ab\r\ncd",
         [](KeysFixture& f) {
             f.Key(Qt::Key_End);
             f.Key(Qt::Key_Right, Qt::NoModifier, 2);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_Delete); }, "ab  cd"},
        {"Enter with indentation", "  abcd", [](KeysFixture& f) { f.GoTo(5, 1); },
         [](KeysFixture& f) { f.Key(Qt::Key_Return); }, "  ab\r\n  cd"},
        {"Enter past the line end", "  ab", [](KeysFixture& f) { f.GoTo(9, 1); },
         [](KeysFixture& f) { f.Key(Qt::Key_Return); }, "  ab\r\n  "},
        {"Ctrl+Y", "one\r\ntwo", {}, [](KeysFixture& f) { f.Key(Qt::Key_Y, Ctrl); }, "two"},
        {"Ctrl+Shift+Y", "one\r\ntwo",
         [](KeysFixture& f) { f.GoTo(2, 1); }, [](KeysFixture& f) { f.Key(Qt::Key_Y, CtrlShift); }, "o\r\ntwo"},
        {"Tab in column mode", "ab",
         [](KeysFixture& f) {
             f.e.SetWantTabs(true);
             f.Key(Qt::Key_C, CtrlShift);
             f.Key(Qt::Key_Right);
         },
         [](KeysFixture& f) { f.Key(Qt::Key_Tab); }, "a       b"},
        {"block indent", "a\r\nb\r\nc", [](KeysFixture& f) { f.Key(Qt::Key_Down, Shift, 2); },
         [](KeysFixture& f) { f.Key(Qt::Key_I, CtrlShift); }, "        a\r\n        b\r\nc"},
        {"block unindent", "    a\r\n\tb\r\nc", [](KeysFixture& f) { f.Key(Qt::Key_Down, Shift, 2); },
         [](KeysFixture& f) { f.Key(Qt::Key_U, CtrlShift); }, "a\r\nb\r\nc"},
    };
    RunCases(cases);

    KeysFixture f("x sel");
    TSynAutoComplete complete(&f.form);
    TStringList templates;
    templates.SetText("sel\r\n=SELECT\t*\r\n=FROM |\r\n");
    complete.SetAutoCompleteList(templates);
    complete.SetEditor(f.edit);
    f.Key(Qt::Key_End);
    f.Key(Qt::Key_Space, Shift);
    const AnsiString expanded = f.e.Text();
    EXPECT_EQ(expanded.substr(0, 9), "x SELECT ") << Shown(expanded);
    ExpectExactInverses(f, "x sel", expanded, "template");

    KeysFixture d("select a,b from tab");
    d.GoTo(8, 1);
    d.Key(Qt::Key_Right, Shift, 3);
    auto at = [&](int column) {
        const TPoint p = d.e.RowColumnToPixels({column, 1});
        return QPoint(p.X + 2, p.Y + 3);
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at(9)), d.W()->mapToGlobal(QPointF(at(9))), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.W(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(at(12)), d.W()->mapToGlobal(QPointF(at(12))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.W(), &move);
    const QPoint end = at(16);
    static_cast<TControl*>(d.edit)->DragDrop(d.edit, end.x(), end.y());
    EXPECT_EQ(d.e.Text(), "select  froma,b tab");
    ExpectExactInverses(d, "select a,b from tab", "select  froma,b tab", "drag and drop");
}
