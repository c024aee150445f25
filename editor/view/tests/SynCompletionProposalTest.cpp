// The completion popup and code templates, driven by real key events on an editor window.
#include "editor/view/SynAutoComplete.h"
#include "editor/view/SynCompletionProposal.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct CompletionFixture {
    TForm form{nullptr};
    TSynEditControl* edit;
    TSynEdit& e;
    TSynCompletionProposal* proposal;
    CompletionFixture(const std::string& text) : edit(new TSynEditControl(&form)), e(edit->Editor())
    {
        form.SetBounds(0, 0, 400, 300);
        edit->SetParent(&form);
        edit->SetBounds(0, 0, 380, 200);
        e.SetText(text);
        proposal = new TSynCompletionProposal(&form);
        TStringList items;
        for (const char* item : {"column_a", "column_b", "count"})
            items.Add(item);
        proposal->SetItemList(items);
        proposal->SetEditor(edit);
        form.Show();
        edit->SetFocus();
        QApplication::processEvents();
    }
    ~CompletionFixture() { form.Hide(); }
    void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(edit->Handle(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(edit->Handle(), &release);
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            Key(c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : int(c), Qt::NoModifier, QString(QChar(c)));
    }
    void CtrlSpace() { Key(Qt::Key_Space, Qt::ControlModifier, " "); }
    bool Shown() const { return proposal->Form()->Visible(); }
    int Rows() const { return proposal->Form()->List.ShownCount(); }
    std::string Line(int i = 0) const { return e.Lines().Get(i); }
};

}  // namespace

TEST(SynCompletionProposal, OpensOnTheShortcutFiltersAsTypedAndCompletesInOneUndoStep)
{
    CompletionFixture f("select co");
    f.e.SetCaretXY({10, 1});
    f.CtrlSpace();
    ASSERT_TRUE(f.Shown());
    EXPECT_EQ(f.Line(), "select co");  // the shortcut's blank never reaches the text
    EXPECT_EQ(f.Rows(), 3);
    f.Type("l");
    EXPECT_EQ(f.Line(), "select col");
    EXPECT_EQ(f.Rows(), 2);
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.Line(), "select column_b");
    EXPECT_EQ(f.e.CaretX(), 16);
    EXPECT_EQ(f.e.Lines().Count(), 1);  // Enter chose, it broke no line

    f.e.Undo();
    EXPECT_EQ(f.Line(), "select col");
}

TEST(SynCompletionProposal, EnterReplacesTheWholeWordAnEndCharacterOnlyUpToTheCaret)
{
    CompletionFixture f("x = cxyz");
    f.e.SetCaretXY({6, 1});  // after "c", inside the word
    f.CtrlSpace();
    f.Key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(f.Line(), "x = column_a");

    CompletionFixture g("x = cxyz");
    g.e.SetCaretXY({6, 1});
    g.CtrlSpace();
    g.Key(Qt::Key_9, Qt::ShiftModifier, "(");
    EXPECT_FALSE(g.Shown());
    EXPECT_EQ(g.Line(), "x = column_a(xyz");
}

TEST(SynCompletionProposal, LeftWithNothingTypedClosesAndMovesTheCaret)
{
    CompletionFixture f("ab ");
    f.e.SetCaretXY({4, 1});
    f.CtrlSpace();
    ASSERT_TRUE(f.Shown());
    f.Key(Qt::Key_Left);
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.e.CaretX(), 3);

    f.CtrlSpace();
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.Line(), "ab ");
}

TEST(SynCompletionProposal, NothingOpensInAReadOnlyEditorOrWithoutItems)
{
    CompletionFixture f("co");
    f.e.SetCaretXY({3, 1});
    f.e.SetReadOnly(true);
    f.CtrlSpace();
    EXPECT_FALSE(f.Shown());

    f.e.SetReadOnly(false);
    f.proposal->ClearList();
    f.CtrlSpace();
    EXPECT_FALSE(f.Shown());
}

TEST(SynCompletionProposal, TheTriggerCharacterOpensTheListAfterTheInterval)
{
    TManualTimers timers;
    CompletionFixture f("t");
    f.proposal->SetOptions(f.proposal->Options() | scoUseBuiltInTimer);
    f.proposal->SetTimerInterval(500);
    f.e.SetCaretXY({2, 1});
    f.Type(".");
    timers.Advance(499);
    EXPECT_FALSE(f.Shown());
    timers.Advance(1);
    EXPECT_TRUE(f.Shown());
    f.Key(Qt::Key_Escape);

    f.Type(".c");  // another character before the interval ends
    timers.Advance(1000);
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.Line(), "t..c");
}

TEST(SynCompletionProposal, DoubleByteTextClosesTheListAndGoesInWhole)
{
    CompletionFixture f("co");
    f.e.SetCaretXY({3, 1});
    f.CtrlSpace();
    ASSERT_TRUE(f.Shown());
    const QString zhong = QString::fromUtf8("中");
    f.Key(0, Qt::NoModifier, zhong);
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.Line(), "co" + Ansi("中"));
}

// Templates, through Shift+Space and Ctrl+J as the user presses them.
struct TemplateFixture : CompletionFixture {
    TSynAutoComplete* complete;
    TemplateFixture(const std::string& text) : CompletionFixture(text), complete(new TSynAutoComplete(&form))
    {
        TStringList list;
        for (const char* line : {"sel", "|select statement", "=SELECT *", "=FROM |", "upd", "=UPDATE | SET"})
            list.Add(line);
        complete->SetAutoCompleteList(list);
        complete->SetEditor(edit);
        e.SetCaretXY({int(text.size()) + 1, 1});
    }
    void ShiftSpace() { Key(Qt::Key_Space, Qt::ShiftModifier, " "); }
};

TEST(SynAutoCompleteControl, TheShortcutExpandsTheTokenAndUndoRestoresIt)
{
    TemplateFixture f("  SEL");
    f.ShiftSpace();
    EXPECT_EQ(f.Line(0), "  SELECT *");
    EXPECT_EQ(f.Line(1), "  FROM ");
    EXPECT_EQ(f.e.CaretX(), 8);
    f.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.e.Lines().Count(), 1);
    EXPECT_EQ(f.Line(0), "  SEL");

    TemplateFixture readOnly("sel");
    readOnly.e.SetReadOnly(true);
    readOnly.ShiftSpace();
    EXPECT_EQ(readOnly.Line(0), "sel");
}

TEST(SynAutoCompleteControl, AnUnknownTokenOffersTheTemplatesAndTheChoiceExpands)
{
    TemplateFixture f("u");
    f.ShiftSpace();
    TSynCompletionProposal* lookup = f.complete->Lookup();
    ASSERT_TRUE(lookup->Form()->Visible());
    ASSERT_EQ(lookup->Form()->List.ShownCount(), 1);
    EXPECT_EQ(lookup->Form()->List.ShownItem(0), "\\style{+B}upd\\style{-B}\\column{}upd");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(f.edit->Handle(), &enter);
    EXPECT_FALSE(lookup->Form()->Visible());
    EXPECT_EQ(f.Line(0), "UPDATE  SET");
    EXPECT_EQ(f.e.CaretX(), 8);
}

// The column stop: text after a COLUMN command starts where "CONSTRUCTOR " ends.
TEST(SynCompletionPaint, TextAfterAColumnStartsAtTheBiggestWordsWidth)
{
    TBitmap bmp;
    bmp.SetSize(400, 20);
    TCanvas& c = *bmp.Canvas();
    c.Font()->SetName("DejaVu Sans");
    c.Font()->SetSize(10);
    c.Font()->SetColor(clBlack);
    c.Brush()->SetColor(clWhite);
    c.FillRect({0, 0, 400, 20});
    const TProposalColumns columns{TProposalColumn{}, TProposalColumn{}};
    PaintItemText(c, {0, 0, 400, 20}, "\\column{}I", false, &columns, nullptr);
    const int stop = c.TextWidth("CONSTRUCTOR ");
    int firstInk = -1;
    for (int x = 0; x < 400 && firstInk < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (c.Pixel(x, y) != clWhite) {
                firstInk = x;
                break;
            }
    EXPECT_GE(firstInk, stop);
    EXPECT_LT(firstInk, stop + c.TextWidth("I"));
    EXPECT_EQ(ItemTextWidth(c, "\\column{}I", &columns, nullptr), stop + c.TextWidth("I"));
    // Bold measured wider than normal for the same text.
    EXPECT_GT(ItemTextWidth(c, "\\style{+B}WWWW", nullptr, nullptr), ItemTextWidth(c, "WWWW", nullptr, nullptr));
}
