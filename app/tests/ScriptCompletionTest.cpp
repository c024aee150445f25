// Completion on a script page: the templates of the connected database type on Ctrl+J,
// loaded from a template file however badly it is written, and find at character boundaries.
#include "ScriptPageFixture.h"

#include "platform/text/FileBytes.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class ScriptCompletion : public ScriptPage {
protected:
    void Press(TfrmScriptEditor* page, int key, Qt::KeyboardModifiers mods, const QString& text = {})
    {
        QWidget* w = page->ScriptEditor->Script->Handle();
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &release);
    }
    // A page of an Access database whose template file holds Templates, its editor focused.
    TfrmScriptEditor* PageWithTemplates(const AnsiString& templates)
    {
        WriteFileBytes(Folder() + "Vesk-MSACCESS.ctpl", templates);
        AppPath = Folder();
        Current().DBType = "MSACCESS";
        TfrmScriptEditor* page = NewPage();
        if (page)
            page->ScriptEditor->Script->SetFocus();
        return page;
    }
};

TEST_F(ScriptCompletion, CtrlJExpandsTheDatabaseTypesTemplatesDespiteBadLines)
{
    // Unknown lines, a template without "|", CR-only line ends and a Big5 token.
    TfrmScriptEditor* page = PageWithTemplates("junk line\r=orphan\r\r" + Ansi("查") + "\r=SELECT 1\rsel\r"
                                                                     "|select all\r=SELECT *\r=FROM |\r");
    ASSERT_NE(page, nullptr);
    TSynEdit& e = page->ScriptEditor->Script->Editor();
    e.SetText("sel");
    e.SetCaretXY({4, 1});
    Press(page, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(e.Text(), "SELECT *\r\nFROM ");
    EXPECT_EQ(e.CaretXY().Line, 2);

    e.SetText(Ansi("查"));
    e.SetCaretXY({3, 1});
    Press(page, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(e.Text(), "SELECT 1");

    // A token that is no template offers the list; Escape leaves the text alone.
    e.SetText("x");
    e.SetCaretXY({2, 1});
    Press(page, Qt::Key_J, Qt::ControlModifier);
    EXPECT_FALSE(page->sacCodeComplete->Lookup()->Form()->Visible());  // no template starts with x
    Press(page, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(e.Text(), "x");
}

// The page's list of names is never filled: Ctrl+I and "." after a name open no empty list,
// and the text stays as typed (the README says so).
TEST_F(ScriptCompletion, CtrlIAndADotOpenNoEmptyList)
{
    TfrmScriptEditor* page = PageWithTemplates("");
    ASSERT_NE(page, nullptr);
    TSynEdit& e = page->ScriptEditor->Script->Editor();
    e.SetText("select a");
    e.SetCaretXY({9, 1});
    Press(page, Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(page->scTableCompletion->Form()->Visible());
    EXPECT_EQ(e.Text(), "select a");
    Press(page, Qt::Key_Period, Qt::NoModifier, ".");
    // The dot's list waits for the component's timer; what its expiry runs shows nothing.
    page->scTableCompletion->DoExecute(page->ScriptEditor->Script);
    Application->ProcessMessages();
    EXPECT_FALSE(page->scTableCompletion->Form()->Visible());
    EXPECT_EQ(e.Text(), "select a.");
}

// Ctrl+J after the start of a template's token, or after nothing, offers the templates
// that begin with what was typed; choosing one expands it.
TEST_F(ScriptCompletion, CtrlJOffersTheTemplatesBeginningWithTheTypedText)
{
    TfrmScriptEditor* page = PageWithTemplates("sel\r\n|select all\r\n=SELECT *\r\n=FROM |\r\n"
                                               "seq\r\n=SEQUENCE\r\nupd\r\n=UPDATE | SET\r\n");
    ASSERT_NE(page, nullptr);
    TSynEdit& e = page->ScriptEditor->Script->Editor();
    TSynBaseCompletionProposalForm* list = page->sacCodeComplete->Lookup()->Form();
    const struct {
        const char* typed;
        int rows;
    } cases[] = {{"", 3}, {"s", 2}, {"se", 2}, {"sel ", 3}, {"u", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        e.SetText(c.typed);
        e.SetCaretXY({int(std::string(c.typed).size()) + 1, 1});
        Press(page, Qt::Key_J, Qt::ControlModifier);
        ASSERT_TRUE(list->Visible());
        EXPECT_TRUE(list->Handle()->isVisible()) << "the list's window is on the screen";
        EXPECT_EQ(list->List.ShownCount(), c.rows);
        Press(page, Qt::Key_Escape, Qt::NoModifier);
        EXPECT_FALSE(list->Handle()->isVisible());
        EXPECT_EQ(e.Text(), c.typed);
    }
    e.SetText("s");
    e.SetCaretXY({2, 1});
    Press(page, Qt::Key_J, Qt::ControlModifier);
    Press(page, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(list->Visible());
    EXPECT_EQ(e.Text(), "SELECT *\r\nFROM ");
}

TEST_F(ScriptCompletion, APageOpensWithoutATemplateFile)
{
    AppPath = Folder();
    Current().DBType = "MSACCESS";
    TfrmScriptEditor* page = NewPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sacCodeComplete->AutoCompleteList().Count(), 0);
    TSynEdit& e = page->ScriptEditor->Script->Editor();
    e.SetText("sel");
    e.SetCaretXY({4, 1});
    Press(page, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(e.Text(), "sel");
}

TEST_F(ScriptCompletion, FindNeverMatchesTheTrailByteOfADoubleByteCharacter)
{
    TfrmScriptEditor* page = NewPage();
    TfraScript* f = page->ScriptEditor;
    TSynEdit& e = f->Script->Editor();
    // The trail bytes of these characters are "\" and "|".
    e.SetText(Ansi("許功") + " a\\b");
    EXPECT_EQ(f->FindInEditor(f->Script, "\\", false), 1);
    EXPECT_EQ(e.BlockBegin().Char, 7);
    EXPECT_EQ(f->FindInEditor(f->Script, "\\", true), -1);
}

}  // namespace
