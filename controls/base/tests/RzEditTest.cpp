// The edit, memo and combo box with real Qt key events on shown widgets and a hand-moved
// clock for the combo box's search pause.
#include "controls/base/RzComboBox.h"
#include "controls/base/RzEdit.h"

#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"
#include "platform/forms/FormReader.h"
#include "platform/system/Clipboard.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void Type(TWinControl* c, int qtKey, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(c->Handle(), &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(c->Handle(), &release);
}

void TypeText(TWinControl* c, const char* utf8)
{
    for (QChar ch : QString::fromUtf8(utf8))
        Type(c, ch.isLetter() && ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown), QString(ch));
}

struct ListBox {
    TManualTimers clock;
    TForm form{nullptr};
    TRzComboBox* box = new TRzComboBox(&form);
    int beeps = 0;
    std::vector<int> changes;
    ListBox()
    {
        form.SetBounds(0, 0, 300, 100);
        box->SetParent(&form);
        box->SetStyle(csDropDownList);
        box->OnInvalidKey = [this](TObject*) { ++beeps; };
        box->OnChange = [this](TObject*) { changes.push_back(box->ItemIndex()); };
        form.Show();
    }
};

}  // namespace

TEST(RzComboBox, ListSearchTakesTheWholePrefixUntilAPause)
{
    ListBox t;
    for (const char* s : {"Alpha", "Alto", "Beta", "Bravo"})
        t.box->Items()->Add(s);
    TypeText(t.box, "al");
    EXPECT_EQ(t.box->ItemIndex(), 0);
    EXPECT_EQ(t.box->SearchText(), "al");
    TypeText(t.box, "t");
    EXPECT_EQ(t.box->ItemIndex(), 1);
    TypeText(t.box, "x");  // no item starts with "altx": a beep, the search stays
    EXPECT_EQ(t.beeps, 1);
    EXPECT_EQ(t.box->SearchText(), "alt");

    t.clock.Advance(1499);
    TypeText(t.box, "o");
    EXPECT_EQ(t.box->SearchText(), "alto");
    t.clock.Advance(1500);
    EXPECT_EQ(t.box->SearchText(), "");
    TypeText(t.box, "b");
    EXPECT_EQ(t.box->ItemIndex(), 2);

    Type(t.box, Qt::Key_Home);  // navigation ends the search at once
    EXPECT_EQ(t.box->SearchText(), "");
}

TEST(RzComboBox, ADoubleByteCharacterIsOneUnitOfTheSearch)
{
    ListBox t;
    // Both items start with the lead byte 0xB8; half a character would pick the first.
    t.box->Items()->Add(Ansi("試算"));
    t.box->Items()->Add(Ansi("資料"));
    TypeText(t.box, "資");
    EXPECT_EQ(t.box->ItemIndex(), 1);
    EXPECT_EQ(t.changes, std::vector<int>{1});
    EXPECT_EQ(t.box->SearchText(), Ansi("資"));
    EXPECT_EQ(t.beeps, 0);

    // Backspace takes the whole character back: the search is empty, the first item shown.
    Type(t.box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(t.box->SearchText(), "");
    EXPECT_EQ(t.box->ItemIndex(), 0);
    Type(t.box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(t.beeps, 1);
}

TEST(RzComboBox, ReadOnlyTakesNoKeysAndShowsItsColour)
{
    ListBox t;
    t.box->Items()->Add("Alpha");
    t.box->Items()->Add("Beta");
    t.box->SetItemIndex(0);
    t.box->SetReadOnly(true);
    EXPECT_EQ(t.box->Color(), clInfoBk);
    TypeText(t.box, "b");
    Type(t.box, Qt::Key_Down);
    EXPECT_EQ(t.box->ItemIndex(), 0);
    EXPECT_TRUE(t.changes.empty());
}

TEST(RzComboBox, AValueFallsBackToTheItemText)
{
    TForm form(nullptr);
    auto* box = new TRzComboBox(&form);
    box->SetParent(&form);
    box->SetStyle(csDropDownList);
    for (const char* s : {"Oracle", "MSSQL", "MySQL"})
        box->Items()->Add(s);
    box->Values()->Add("ora");
    box->Values()->Add("");
    EXPECT_EQ(box->GetItemValue(0), "ora");
    EXPECT_EQ(box->GetItemValue(1), "MSSQL");
    EXPECT_EQ(box->GetItemValue(2), "MySQL");
    EXPECT_EQ(box->GetItemValue(3), "");
    box->SetValue("MySQL");
    EXPECT_EQ(box->ItemIndex(), 2);
    box->SetValue("ora");
    EXPECT_EQ(box->Value(), "ora");
    box->SetValue("mysql");  // exact match only
    EXPECT_EQ(box->ItemIndex(), -1);
}

TEST(RzEdit, ColourFollowsTheState)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto* edit = new TRzEdit(&form);
    edit->SetParent(&form);
    auto* other = new TRzEdit(&form);
    other->SetParent(&form);
    other->SetTop(40);
    form.Show();
    const TColor blue = static_cast<TColor>(0xFF0000), yellow = static_cast<TColor>(0x00FFFF);

    edit->SetColor(blue);  // a focus colour never set follows the user's colour
    EXPECT_EQ(edit->FocusColor(), blue);
    edit->SetFocusColor(yellow);
    edit->SetColor(clWindow);
    EXPECT_EQ(edit->FocusColor(), yellow);

    edit->Perform(CM_ENTER);
    EXPECT_EQ(edit->Color(), yellow);
    edit->SetReadOnly(true);
    EXPECT_EQ(edit->Color(), yellow);
    edit->SetReadOnlyColorOnFocus(true);
    EXPECT_EQ(edit->Color(), clInfoBk);
    edit->Perform(CM_EXIT);
    EXPECT_EQ(edit->Color(), clInfoBk);
    edit->SetEnabled(false);
    EXPECT_EQ(edit->Color(), clBtnFace);
    edit->SetReadOnly(false);
    edit->SetEnabled(true);
    EXPECT_EQ(edit->Color(), clWindow);
}

TEST(RzEdit, EnterMovesOnWithTabOnEnter)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* memo = new TRzMemo(&form);
    memo->SetParent(&form);
    memo->SetTabStop(true);
    auto* next = new TRzEdit(&form);
    next->SetParent(&form);
    next->SetTop(100);
    form.Show();
    memo->TabOnEnter = true;
    memo->SetFocus();
    Type(memo, Qt::Key_Return, "\r");
    QApplication::processEvents();
    EXPECT_EQ(memo->Text(), "");
    EXPECT_TRUE(next->Focused());
}

TEST(RzMemo, GoToLineAndColumnStayInsideTheText)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* memo = new TRzMemo(&form);
    memo->SetParent(&form);
    form.Show();
    memo->SetText("one\ntwo\nthree\n");
    std::vector<std::pair<int, int>> seen;
    memo->OnLineColChange = [&](TObject*, int line, int column) { seen.emplace_back(line, column); };

    memo->GoToLine(3);
    EXPECT_EQ(memo->GetLine(), 3);
    EXPECT_EQ(memo->GetColumn(), 1);
    memo->GoToColumn(6);  // just after "three"
    EXPECT_EQ(memo->GetColumn(), 6);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{3, 1}, {3, 6}}));

    // Lines 0 and below, lines past the end and columns past the line's end do nothing.
    for (int line : {0, -1, 99})
        memo->GoToLine(line);
    memo->GoToColumn(7);
    memo->GoToColumn(0);
    EXPECT_EQ(memo->GetLine(), 3);
    EXPECT_EQ(memo->GetColumn(), 6);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(RzEdit, OldFormsFlatFrameIsMapped)
{
    RzCommonInitialize();
    TForm form(nullptr);
    TFormReader::ReadForm(&form, R"(object Form1: TForm
  object e: TRzEdit
    FrameFlat = True
    FrameFlatStyle = fsButtonUp
    FrameSides = [sdLeft, sdTop]
  end
  object m: TRzMemo
    FrameFocusStyle = fsGroove
    FocusColor = clYellow
  end
  object c: TRzComboBox
    Style = csDropDownList
    ReadOnly = True
    Items.Strings = (
      'a'
      'b')
    Values.Strings = (
      'x'
      'y')
  end
end
)");
    auto* e = static_cast<TRzEdit*>(form.FindComponent("e"));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->FrameHotTrack());
    EXPECT_EQ(e->FrameStyle(), fsStatus);
    EXPECT_EQ(e->FrameHotStyle(), fsLowered);
    auto* m = static_cast<TRzMemo*>(form.FindComponent("m"));
    EXPECT_EQ(m->FrameHotStyle(), fsGroove);
    EXPECT_EQ(m->FocusColor(), clYellow);
    auto* c = static_cast<TRzComboBox*>(form.FindComponent("c"));
    EXPECT_EQ(c->Color(), clInfoBk);
    EXPECT_EQ(c->GetItemValue(1), "y");
}

namespace {

struct ShownMemo {
    TForm form{nullptr};
    TRzMemo* memo = new TRzMemo(&form);
    explicit ShownMemo(int lines = 0)
    {
        form.SetBounds(0, 0, 300, 200);
        memo->SetParent(&form);
        memo->SetBounds(0, 0, 200, 100);
        memo->SetWordWrap(false);
        form.Show();
        AnsiString text;
        for (int i = 1; i <= lines; ++i)
            text += IntToStr(i) + "\r\n";
        memo->SetText(text);
    }
    int Scroll(int delta)
    {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(static_cast<QPlainTextEdit*>(memo->Handle())->viewport(), &e);
        return static_cast<int>(memo->Perform(EM_GETFIRSTVISIBLELINE));
    }
};

}  // namespace

TEST(RzMemo, EditMessagesCountBytesOfTheText)
{
    ShownMemo t;
    t.memo->SetText(Ansi("ab\r\n資料x\r\nz"));  // lines at bytes 0, 4 and 11
    struct Case {
        unsigned msg;
        int arg;
        intptr_t answer;
    };
    for (const Case& c : {Case{EM_LINEINDEX, 1, 4}, Case{EM_LINEINDEX, 2, 11}, Case{EM_LINEINDEX, 3, -1},
                          Case{EM_LINEFROMCHAR, 3, 0}, Case{EM_LINEFROMCHAR, 8, 1}, Case{EM_LINEFROMCHAR, 11, 2},
                          Case{EM_LINELENGTH, 5, 5}, Case{EM_GETLINECOUNT, 0, 3}}) {
        SCOPED_TRACE(c.arg);
        EXPECT_EQ(t.memo->Perform(c.msg, c.arg), c.answer);
    }
    // The caret between 資 and 料 is in column 3; a position inside 資 takes its start.
    t.memo->Perform(EM_SETSEL, 6, 6);
    EXPECT_EQ(std::make_pair(t.memo->GetLine(), t.memo->GetColumn()), std::make_pair(2, 3));
    t.memo->Perform(EM_SETSEL, 5, 5);
    EXPECT_EQ(t.memo->GetColumn(), 1);
    t.memo->GoToColumn(6);  // after x
    EXPECT_EQ(t.memo->GetColumn(), 6);
    t.memo->GoToColumn(7);
    EXPECT_EQ(t.memo->GetColumn(), 6);
    // A selection's line is the one at its caret end.
    t.memo->Perform(EM_SETSEL, 0, 12);
    EXPECT_EQ(std::make_pair(t.memo->GetLine(), t.memo->GetColumn()), std::make_pair(3, 2));
}

TEST(RzMemo, GoToLineScrollsItToTheTopAndReportsOnce)
{
    TScopedMemoryClipboard clipboard;
    clipboard.Open();
    clipboard.SetData(CF_TEXT, "x");
    clipboard.Close();
    ShownMemo t(50);
    int lineCols = 0;
    std::vector<std::pair<bool, bool>> clipboardChanges;
    t.memo->OnLineColChange = [&](TObject*, int, int) { ++lineCols; };
    t.memo->OnClipboardChange = [&](TObject*, bool selection, bool text) { clipboardChanges.emplace_back(selection, text); };
    t.memo->GoToLine(20);
    EXPECT_EQ(t.memo->Perform(EM_GETFIRSTVISIBLELINE), 19);
    EXPECT_EQ(lineCols, 1);
    EXPECT_EQ(clipboardChanges, (std::vector<std::pair<bool, bool>>{{false, true}}));

    // A selection made with the keyboard is reported with the key.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent shiftRight(type, Qt::Key_Right, Qt::ShiftModifier);
        QApplication::sendEvent(t.memo->Handle(), &shiftRight);
    }
    EXPECT_EQ(clipboardChanges.back(), std::make_pair(true, true));
}

TEST(RzMemo, TheWheelScrollsByWholeStepsOrGoesToTheHandlers)
{
    ShownMemo t(50);
    const int lines = QApplication::wheelScrollLines();
    EXPECT_EQ(t.Scroll(-120), lines);
    EXPECT_EQ(t.Scroll(-60), lines);  // less than a step: nothing, and Qt does not scroll either
    EXPECT_EQ(t.Scroll(120), 0);

    std::string seen;
    t.memo->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool&) { seen += "wheel" + std::to_string(delta) + " "; };
    t.memo->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) {
        seen += "down ";
        handled = true;
    };
    t.memo->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { seen += "up "; };
    t.Scroll(-240);  // the first step handles it
    t.Scroll(240);
    EXPECT_EQ(seen, "wheel-240 down wheel240 up up ");
}

TEST(RzEdit, AlignmentPlacesTheText)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto* edit = new TRzEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(0, 0, 200, 24);
    edit->SetText("ii");
    form.Show();
    // The columns that show any text pixel.
    auto inked = [&] {
        const QImage image = edit->Handle()->grab().toImage();
        int first = image.width(), last = -1;
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 4; x < image.width() - 4; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::make_pair(first, last);
    };
    EXPECT_LT(inked().second, 40);
    edit->SetAlignment(taRightJustify);
    EXPECT_GT(inked().first, 160);
    edit->SetAlignment(taCenter);
    EXPECT_GT(inked().first, 80);
    EXPECT_LT(inked().second, 120);
}
