// The combo box's completion while typing in its edit part, its wheel, and characters that
// an input method commits, with real Qt key, wheel and input-method events.
#include "controls/base/RzComboBox.h"
#include "controls/base/RzEdit.h"
#include "controls/base/RzFormClasses.h"

#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"
#include "platform/text/Cp950.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void Key(QWidget* w, int qtKey, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void Key(TWinControl* c, int qtKey, const QString& text = {}) { Key(c->Handle(), qtKey, text); }

void Type(TWinControl* c, const char* utf8)
{
    for (QChar ch : QString::fromUtf8(utf8))
        Key(c, ch.isLetter() && ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown), QString(ch));
}

void Commit(TWinControl* c, const char* utf8)
{
    QInputMethodEvent e;
    e.setCommitString(QString::fromUtf8(utf8));
    QApplication::sendEvent(c->Handle(), &e);
}

void Wheel(TWinControl* c, int delta)
{
    QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(c->Handle(), &e);
}

struct EditBox {
    TForm form{nullptr};
    TRzComboBox* box = new TRzComboBox(&form);
    int beeps = 0, matches = 0, notInList = 0;
    explicit EditBox(std::initializer_list<const char*> items)
    {
        form.SetBounds(0, 0, 300, 100);
        box->SetParent(&form);
        for (const char* s : items)
            box->Items()->Add(Ansi(s));
        box->OnInvalidKey = [this](TObject*) { ++beeps; };
        box->OnMatch = [this](TObject*) { ++matches; };
        box->OnNotInList = [this](TObject*) { ++notInList; };
        form.Show();
    }
    // The text with the selected part in brackets.
    std::string Shown()
    {
        const AnsiString t = box->Text();
        const size_t a = box->SelStart(), n = box->SelLength();
        return t.substr(0, a) + (n ? "[" + t.substr(a, n) + "]" : "") + t.substr(a + n);
    }
};

}  // namespace

TEST(RzComboBox, TypingCompletesFromTheFirstItemWithTheRestSelected)
{
    struct Case {
        bool keepCase;
        bool allowEdit;
        const char* typed;
        const char* shown;
        int beeps;
    };
    for (const Case& c : {Case{false, true, "al", "Al[pha]", 0}, Case{true, true, "al", "al[pha]", 0},
                          Case{false, true, "alx", "alx", 0},  // no item: the typed text stays
                          Case{false, false, "alx", "Al[pha]", 1}, Case{false, true, "alt", "Alt[o]", 0}}) {
        SCOPED_TRACE(c.typed);
        EditBox t{"Alpha", "Alto", "Beta"};
        t.box->KeepSearchCase = c.keepCase;
        t.box->AllowEdit = c.allowEdit;
        Type(t.box, c.typed);
        EXPECT_EQ(t.Shown(), c.shown);
        EXPECT_EQ(t.beeps, c.beeps);
    }
    EditBox t{"Alpha", "Alto"};
    Type(t.box, "a");
    EXPECT_EQ(t.matches, 1);
    Type(t.box, "l");  // still Alpha: no second match
    EXPECT_EQ(t.matches, 1);
    EXPECT_EQ(t.box->ItemIndex(), 0);
    Type(t.box, "t");
    EXPECT_EQ(t.matches, 2);
    EXPECT_EQ(t.box->ItemIndex(), 1);
}

TEST(RzComboBox, BackspaceTakesTheCompletionThenWholeCharacters)
{
    EditBox t{"試算", "資料"};
    Type(t.box, "資");
    EXPECT_EQ(t.Shown(), Ansi("資[料]"));
    EXPECT_EQ(t.box->ItemIndex(), 1);
    Key(t.box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(t.Shown(), Ansi("資"));
    Key(t.box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(t.box->Text(), "");
    EXPECT_EQ(t.box->ItemIndex(), -1);
    EXPECT_EQ(t.beeps, 0);
    Key(t.box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(t.beeps, 1);

    // Typed on after a non-item prefix, Backspace completes again from what is left.
    EditBox u{"Alpha"};
    Type(u.box, "alx");
    Key(u.box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(u.Shown(), "Al[pha]");
}

TEST(RzComboBox, AnInputMethodsCommitIsTypedAsCharacters)
{
    EditBox t{"Alpha", "資料庫"};
    Commit(t.box, "資料");
    EXPECT_EQ(t.Shown(), Ansi("資料[庫]"));
    EXPECT_EQ(t.matches, 1);

    // An edit's key-press handler sees each byte and may cancel a character.
    TForm form(nullptr);
    auto* edit = new TRzEdit(&form);
    edit->SetParent(&form);
    form.Show();
    std::string seen;
    edit->OnKeyPress = [&](TObject*, char& key) {
        seen += key;
        if (key == 'x')
            key = 0;
    };
    Commit(edit, "資x料");
    EXPECT_EQ(seen, Ansi("資x料"));
    EXPECT_EQ(edit->Text(), Ansi("資料"));
}

TEST(RzComboBox, TheWheelStepsThroughTheItemsUnlessReadOnly)
{
    EditBox t{"Alpha", "Beta", "Gamma"};
    std::vector<int> changes;
    t.box->OnChange = [&](TObject*) { changes.push_back(t.box->ItemIndex()); };
    for (int delta : {-120, -120, -120, 120, 120, 120})
        Wheel(t.box, delta);
    EXPECT_EQ(changes, (std::vector<int>{0, 1, 2, 1, 0, 0}));
    t.box->SetReadOnly(true);
    Wheel(t.box, -120);
    EXPECT_EQ(t.box->ItemIndex(), 0);
}

TEST(RzComboBox, LeavingWithATextThatIsNoItemTellsSo)
{
    EditBox t{"Alpha"};
    t.box->Perform(CM_EXIT);
    Type(t.box, "alpha");
    t.box->Perform(CM_EXIT);
    EXPECT_EQ(t.notInList, 0);
    Type(t.box, "x");
    t.box->Perform(CM_EXIT);
    EXPECT_EQ(t.notInList, 1);
}

TEST(RzComboBox, ClosingTheListTellsWhetherAnItemWasChosen)
{
    EditBox t{"Alpha", "Beta"};
    t.box->SetStyle(csDropDownList);
    t.box->SetDropDownWidth(200);
    std::string seen;
    t.box->OnSelEndOk = [&](TObject*) { seen += "ok "; };
    t.box->OnSelEndCancel = [&](TObject*) { seen += "cancel "; };
    t.box->OnCloseUp = [&](TObject*) { seen += "closed "; };
    auto* combo = static_cast<QComboBox*>(t.box->Handle());
    QWidget* list = combo->view();

    Key(t.box, Qt::Key_F4);
    ASSERT_TRUE(t.box->DroppedDown());
    EXPECT_GE(list->window()->width(), 200);
    Key(list, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(t.box->DroppedDown());
    EXPECT_EQ(seen, "cancel closed ");

    seen.clear();
    Key(t.box, Qt::Key_F4);
    Key(list, Qt::Key_Down);
    Key(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(seen, "ok closed ");
    EXPECT_EQ(t.box->ItemIndex(), 1);
}

TEST(RzComboBox, AnItemsDataIsHandedBackWhenTheItemGoes)
{
    TObject a, b, c;
    std::vector<TObject*> deleted;
    {
        EditBox t{};
        t.box->OnDeleteItem = [&](TObject*, TObject* data) { deleted.push_back(data); };
        t.box->Items()->AddObject("a", &a);
        t.box->Items()->Add("plain");
        t.box->Items()->AddObject("b", &b);
        t.box->Items()->AddObject("c", &c);
        t.box->Items()->PutObject(3, &c);  // a change of data deletes nothing
        t.box->Items()->Delete(1);
        EXPECT_TRUE(deleted.empty());
        t.box->Items()->Delete(0);
        EXPECT_EQ(deleted, std::vector<TObject*>{&a});
        deleted.clear();
    }  // the box goes with its items
    EXPECT_EQ(deleted, (std::vector<TObject*>{&b, &c}));
}

TEST(RzComboBox, TextSetByTheProgramSelectsTheItemItStarts)
{
    EditBox t{"Alpha", "Beta"};
    t.box->SetText("al");
    EXPECT_EQ(t.Shown(), "Al[pha]");
    EXPECT_EQ(t.box->ItemIndex(), 0);
    EXPECT_EQ(t.box->SearchText(), "al");
    Type(t.box, "p");  // typing goes on from the text set
    EXPECT_EQ(t.Shown(), "Alp[ha]");
    for (const char* text : {"x", ""}) {
        t.box->SetText(text);
        EXPECT_EQ(t.Shown(), text);
        EXPECT_EQ(t.box->ItemIndex(), -1);
    }
    t.box->AutoComplete = false;
    t.box->SetText("be");
    EXPECT_EQ(t.Shown(), "be");
}

TEST(RzComboBox, TypingStopsAtMaxLengthInBytes)
{
    EditBox t{};
    t.box->SetMaxLength(3);
    Type(t.box, "ab");
    Type(t.box, "資");  // two bytes: one too many
    EXPECT_EQ(t.box->Text(), "ab");
    Type(t.box, "cd");
    EXPECT_EQ(t.box->Text(), "abc");
    EXPECT_EQ(t.beeps, 2);
    t.box->SetSelStart(0);
    t.box->SetSelLength(3);
    Type(t.box, "z");  // a selection is replaced
    EXPECT_EQ(t.box->Text(), "z");
}

TEST(RzComboBox, AutoDropDownOpensTheListOnAKey)
{
    EditBox t{"Alpha", "Beta"};
    t.box->AutoDropDown = true;
    Type(t.box, "b");
    EXPECT_TRUE(t.box->DroppedDown());
    EXPECT_EQ(t.box->ItemIndex(), 1);
}

TEST(RzComboBox, PastingIsCompletedWithAllowEditAndRefusedWithout)
{
    struct Case {
        bool allowEdit;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        std::string shown;
    };
    for (const Case& c : {Case{true, Qt::Key_V, Qt::ControlModifier, "al[pha]"},
                          Case{true, Qt::Key_Insert, Qt::ShiftModifier, "al[pha]"},
                          Case{false, Qt::Key_V, Qt::ControlModifier, "[Beta]"},
                          Case{false, Qt::Key_Insert, Qt::ShiftModifier, "[Beta]"},
                          Case{false, Qt::Key_X, Qt::ControlModifier, "[Beta]"}}) {
        SCOPED_TRACE(testing::Message() << "AllowEdit " << c.allowEdit << ", key " << c.qtKey);
        EditBox t{"Alpha", "Beta"};
        t.box->AllowEdit = c.allowEdit;
        t.box->KeepSearchCase = true;
        t.box->SetItemIndex(1);
        t.box->SetSelStart(0);
        t.box->SetSelLength(4);
        QApplication::clipboard()->setText("al");
        QTest::keyClick(t.box->Handle(), static_cast<Qt::Key>(c.qtKey), c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(t.Shown(), c.shown);
    }
}

TEST(RzComboBox, ReadOnlyKeepsTheListClosedOnAltDown)
{
    EditBox t{"Alpha", "Beta"};
    t.box->SetReadOnly(true);
    t.box->SetFocus();
    QTest::keyClick(t.box->Handle(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(t.box->DroppedDown());
    t.box->SetReadOnly(false);
    QTest::keyClick(t.box->Handle(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(t.box->DroppedDown());
    t.box->SetDroppedDown(false);
}

TEST(RzComboBox, DropDownCountFromTheFormLimitsTheRowsTheListShows)
{
    RzRegisterFormClasses();
    for (const char* style : {"csDropDown", "csDropDownList"}) {
        SCOPED_TRACE(style);
        TForm form{nullptr};
        std::string text = "object F: TForm\n  Width = 300\n  Height = 200\n  object C: TRzComboBox\n    Width = 150\n"
                           "    DropDownCount = 5\n    Style = " + std::string(style) + "\n    Items.Strings = (\n";
        for (int i = 0; i < 20; ++i)
            text += "      'item " + std::to_string(i) + "'\n";
        text += "    )\n  end\nend\n";
        TFormReader::ReadForm(&form, text);
        auto* box = dynamic_cast<TRzComboBox*>(form.Controls(0));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->DropDownCount(), 5);
        form.Show();
        QApplication::setActiveWindow(form.Handle());
        auto* view = static_cast<QComboBox*>(box->Handle())->view();
        box->SetDroppedDown(true);
        ASSERT_TRUE(box->DroppedDown());
        const int rows = view->viewport()->height() / view->sizeHintForRow(0);
        EXPECT_EQ(rows, 5);
        box->SetDroppedDown(false);
        // A count below one still shows one row.
        box->SetDropDownCount(0);
        box->SetDroppedDown(true);
        EXPECT_EQ(view->viewport()->height() / view->sizeHintForRow(0), 1);
        box->SetDroppedDown(false);
        form.Hide();
    }
}
