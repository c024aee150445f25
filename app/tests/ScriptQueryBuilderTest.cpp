// The script page's query-builder button on a SQLite file through the ADO engine and on a
// folder alias through the BDE engine: OK puts the builder's statement in place of the
// script as one undoable step; an empty statement or Cancel leaves the script as it was.
#include "ScriptPageFixture.h"
#include "platform/controls/Controls.h"
#include "platform/bde/DBTables.h"
#include "platform/classes/FilePaths.h"
#include "platform/data/DataSet.h"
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

namespace {

// Drops the table from the list onto the design area and ticks its columns by their rows in
// the column list ("*" is row 0).
void PickColumns(TOQBForm* form, const AnsiString& table, std::initializer_list<int> rows)
{
    form->QBTables->SetItemIndex(form->QBTables->Items()->IndexOf(table));
    form->QBArea->DragDrop(form->QBTables, 10, 10);
    TOQBTable* window = form->QBArea->FindTable(table);
    ASSERT_NE(window, nullptr) << table;
    for (int row : rows) {
        const intptr_t at = MakeLParam(8, window->ColumnList->ItemRect(row).Top + 7);
        window->ColumnList->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
        window->ColumnList->Perform(WM_LBUTTONUP, 0, at);
    }
}

}  // namespace

// A design saved and opened again gives on OK the statement it gave when built by hand,
// without "Generate SQL", however often it is reopened.
TEST_F(ScriptQueryBuilder, OkAfterOpeningASavedDesignGivesItsStatement)
{
    Execute("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Folder() + "demo.db",
            {Ansi("create table 零件 (編號 integer primary key, 名稱 varchar(20))")});
    TfrmScriptEditor* page = NewPage();
    TSynEdit& editor = page->ScriptEditor->Script->Editor();
    for (const AnsiString& table : {AnsiString("parts"), Ansi("零件")}) {
        SCOPED_TRACE(table);
        const AnsiString file = Folder() + "design.qb";
        AnsiString byHand;
        WhenBuilderShown([&](TOQBForm* form) {
            PickColumns(form, table, {1, 2});
            form->tbSQLClick(nullptr);
            byHand = form->MemoSQL->Text();
            dialogs.AnswerFile({true, file, 1});
            form->tbSaveClick(nullptr);
            form->RzToolbarButton11Click(nullptr);
        });
        page->ScriptEditortbOpenQBClick(nullptr);
        ASSERT_NE(byHand.find(table), AnsiString::npos) << byHand;
        EXPECT_EQ(editor.Text(), Trim(byHand));

        for (int reopen = 0; reopen < 2; ++reopen) {
            SCOPED_TRACE(reopen);
            editor.SetText("select 1");
            AnsiString memoAfterOpen = "unread";
            WhenBuilderShown([&](TOQBForm* form) {
                dialogs.AnswerFile({true, file, 1});
                form->tbOpenClick(nullptr);
                memoAfterOpen = form->MemoSQL->Text();
                form->RzToolbarButton11Click(nullptr);
            });
            page->ScriptEditortbOpenQBClick(nullptr);
            EXPECT_EQ(memoAfterOpen, "");
            EXPECT_EQ(editor.Text(), Trim(byHand));
        }
    }
    EXPECT_TRUE(dialogs.Boxes.empty());
}

namespace {

class ScriptQueryBuilderBDE : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        ForceDirectories(Folder() + "files");
        Session().SetConfigFile(Folder() + "aliases.ini");
        TStringList params;
        params.Add("PATH=" + Folder() + "files");
        Session().AddAlias("FILES", "STANDARD", params);
        for (const char* sql : {"create table parts (id integer primary key, name varchar(20))",
                                "insert into parts values (1, 'bolt')"}) {
            TQuery q;
            q.SetDatabaseName("FILES");
            q.SQL().Add(sql);
            q.ExecSQL();
        }
        TErrMsg r;
        Current().BDEAccess()->SQLConnection("FILES", "", "", "", "", r);
        ASSERT_EQ(r.Code, 0) << WideToAnsi(r.Message);
        Current().DBLink.DBEngine = "BDE";
    }
    void TearDown() override
    {
        Current().BDEAccess()->Disconnect();
        Session().SetConfigFile("");
        ScriptPage::TearDown();
    }
};

}  // namespace

TEST_F(ScriptQueryBuilderBDE, TheBuilderRunsOnTheConnectedAliasAndItsStatementReplacesTheScript)
{
    TfrmScriptEditor* page = NewPage();
    TSynEdit& editor = page->ScriptEditor->Script->Editor();
    editor.SetText("select 1");
    Application->ProcessMessages();

    AnsiString caption, rows;
    WhenBuilderShown([&](TOQBForm* form) {
        caption = form->Caption();
        form->QBTables->SetItemIndex(form->QBTables->Items()->IndexOf("parts"));
        form->QBArea->DragDrop(form->QBTables, 10, 10);
        if (TOQBTable* parts = form->QBArea->FindTable("parts")) {
            // A click on the check box of "name" (after "*" and id).
            const intptr_t at = MakeLParam(8, parts->ColumnList->ItemRect(2).Top + 7);
            parts->ColumnList->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
            parts->ColumnList->Perform(WM_LBUTTONUP, 0, at);
        }
        form->tbSQLClick(nullptr);
        form->tbResultsClick(nullptr);
        TDataSet* result = form->ResDataSource->DataSet();
        for (result->First(); !result->Eof(); result->Next())
            rows += result->Fields()[0]->AsString() + ";";
        form->RzToolbarButton11Click(nullptr);
    });
    page->ScriptEditortbOpenQBClick(nullptr);
    EXPECT_EQ(caption, "QBuilder [FILES]");
    EXPECT_EQ(rows, "bolt;");
    EXPECT_EQ(editor.Text(), "SELECT  p.name\r\nFROM  parts p");
}
