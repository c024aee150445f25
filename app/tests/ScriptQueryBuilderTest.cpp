// The script page's query-builder button on a SQLite file through the ADO engine: OK puts
// the builder's statement in place of the script as one undoable step; an empty statement
// or Cancel leaves the script as it was.
#include "ScriptPageFixture.h"
#include "platform/controls/Controls.h"
#include "querybuilder/QBForm.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace {

// Runs Answer on the builder window once it is shown modally.
void WhenBuilderShown(std::function<void(TOQBForm*)> answer)
{
    QTimer::singleShot(10, [answer] {
        if (auto* form = dynamic_cast<TOQBForm*>(FindControl(QApplication::activeModalWidget())))
            answer(form);
        else
            WhenBuilderShown(answer);
    });
}

class ScriptQueryBuilder : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        ConnectSQLite({"create table parts (id integer primary key, name varchar(20))"});
    }
};

}  // namespace

TEST_F(ScriptQueryBuilder, OkReplacesTheScriptOnceAndOnlyWithAStatement)
{
    TfrmScriptEditor* page = NewPage();
    TSynEdit& editor = page->ScriptEditor->Script->Editor();
    editor.SetText("select 1");
    Application->ProcessMessages();
    ASSERT_TRUE(page->ScriptEditor->tbOpenQB->Enabled());

    WhenBuilderShown([](TOQBForm* form) {
        form->MemoSQL->Clear();
        form->RzToolbarButton11Click(nullptr);
    });
    page->ScriptEditortbOpenQBClick(nullptr);
    EXPECT_EQ(editor.Text(), "select 1");

    AnsiString tables;
    WhenBuilderShown([&](TOQBForm* form) {
        tables = form->QBTables->Items()->Text();
        form->MemoSQL->SetText("SELECT  p.name\r\nFROM  parts p");
        form->RzToolbarButton11Click(nullptr);
    });
    page->ScriptEditortbOpenQBClick(nullptr);
    EXPECT_NE(tables.find("parts"), AnsiString::npos) << tables;
    EXPECT_EQ(editor.Text(), "SELECT  p.name\r\nFROM  parts p");
    editor.Undo();
    EXPECT_EQ(editor.Text(), "select 1");
}
