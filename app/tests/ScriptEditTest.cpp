// A table opened for editing on a page: the cell value through the column-value editor and
// back, NULL apart from empty text, and saving the script.
#include "ScriptPageFixture.h"

#include "app/utColumnValue/ColumnValueForm.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utSelectDBObject/SelectDBObjectForm.h"
#include "platform/text/FileBytes.h"

#include <QApplication>
#include <QKeyEvent>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale.h>

namespace {

class ScriptEdit : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        ConnectSQLite({"create table parts (id integer primary key, name varchar(20), note varchar(20))",
                       "insert into parts values (1, 'bolt', null)", "insert into parts values (2, 'nut', '')",
                       Ansi("create table \"my parts\" (\"select\" integer, \"名稱\" varchar(10))")});
    }
    // The tree's Edit command on the table: a page of its own, the table opened once the
    // command's handler has returned.
    TfrmScriptEditor* EditTable(const AnsiString& table = "PARTS")
    {
        SelectTreeTable(NoSchemaName, table);
        main_->ObjectList->tbEdit->Click();
        TfrmScriptEditor* page = CurrentPage();
        EXPECT_TRUE(PumpUntil([&] { return page && Shown(page); }));
        return page;
    }
    // Double-clicks column Field of the current row and answers the editor with Text (or
    // leaves it as shown); answers what the editor showed.
    AnsiString EditCell(TfrmScriptEditor* page, int field, const char* text)
    {
        AnsiString shown;
        WhenShown(frmColumnValue, [&] {
            shown = frmColumnValue->moValues->Text();
            if (text)
                frmColumnValue->moValues->SetText(text);
            frmColumnValue->bbOK->Click();
        });
        // The cell of the current record, clicked and then double-clicked as the user does.
        TDBGrid* grid = page->ScriptEditor->Grid;
        const TRect cell = grid->CellRect(field + 1, grid->Row());
        const auto at = MakeLParam(cell.Left + 3, cell.Top + 3);
        grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
        grid->Perform(WM_LBUTTONUP, 0, at);
        grid->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        grid->Perform(WM_LBUTTONUP, 0, at);
        return shown;
    }
    AnsiString Stored(const char* sql)
    {
        std::unique_ptr<TADODataSet> check;
        TErrMsg r;
        Current().ADOAccess()->SQLDataSet(check, AnsiToWide(sql), 3, 2, r);
        return check->Fields()[0]->IsNull() ? AnsiString("NULL") : "'" + check->Fields()[0]->AsString() + "'";
    }
};

TEST_F(ScriptEdit, AValueTheWindowCannotShowWholeIsShownReadOnlyAndNeverWrittenBack)
{
    TErrMsg inserted;
    Current().ADOAccess()->SQLCommand(AnsiToWide("insert into parts values (3, 'a' || char(128512) || 'b', 'x')"), inserted);
    ASSERT_GE(inserted.Code, 0);
    TfrmScriptEditor* page = EditTable();
    TDataSet* table = Shown(page);
    ASSERT_NE(table, nullptr);
    table->Last();
    bool readOnly = false;
    WhenShown(frmColumnValue, [&] { readOnly = frmColumnValue->moValues->ReadOnly(); });
    EXPECT_EQ(EditCell(page, 1, "a?bc"), "a?b\r\n");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Stored("select hex(name) from parts where id = 3"), "'61F09F988062'");
    // A cell it can show stays editable beside it.
    WhenShown(frmColumnValue, [&] { readOnly = frmColumnValue->moValues->ReadOnly(); });
    EditCell(page, 2, "y");
    EXPECT_FALSE(readOnly);
    page->ScriptEditor->DBNavigator->BtnClick(nbPost);
    EXPECT_EQ(Stored("select note || hex(name) from parts where id = 3"), "'y61F09F988062'");
}

TEST_F(ScriptEdit, AChangedValueIsWrittenIntoTheEditedRowOnlyWhileEditing)
{
    TfrmScriptEditor* page = EditTable();
    EXPECT_EQ(main_->pcPages->ActivePage()->Caption(), "PARTS");
    EXPECT_EQ(page->FileName, "");
    TDataSet* table = Shown(page);
    ASSERT_EQ(table, page->ScriptEditor->ADOTable);
    EXPECT_EQ(page->ScriptEditor->ADOTable->TableName(), "PARTS");
    // The grid has the page: the editor's pane is shut and its bar cannot be dragged open.
    TRzSplitter* splitter = page->ScriptEditor->Splitter;
    EXPECT_EQ(page->ScriptEditor->PanelEditor->Height(), 0);
    EXPECT_FALSE(splitter->HotSpotVisible());
    EXPECT_TRUE(splitter->LockBar);
    EXPECT_EQ(splitter->LowerRightPane()->Top() + splitter->LowerRightPane()->Height(), splitter->ClientHeight());

    // Without the grid's edit button first: the value typed is taken, the row put in edit
    // state, and Post writes it.
    bool readOnly = true;
    WhenShown(frmColumnValue, [&] { readOnly = frmColumnValue->moValues->ReadOnly(); });
    EXPECT_EQ(EditCell(page, 1, "washer"), "bolt\r\n");
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_TRUE(GridEditing);
    EXPECT_EQ(table->FieldByName("NAME")->AsString(), "washer");
    page->ScriptEditor->DBNavigator->BtnClick(nbPost);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Stored("select name from parts where id = 1"), "'washer'");

    page->ScriptEditor->DBNavigator->BtnClick(nbEdit);
    ASSERT_TRUE(GridEditing);
    // A change of letter case alone is a change.
    EditCell(page, 1, "WASHER");
    page->ScriptEditor->DBNavigator->BtnClick(nbPost);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Stored("select name from parts where id = 1"), "'WASHER'");

    // Double-byte text, empty text and a very long line, each typed without the edit button.
    const AnsiString longLine(5000, 'L');
    for (const AnsiString& typed : {Ansi("華司"), AnsiString(), longLine}) {
        EditCell(page, 2, typed.c_str());
        page->ScriptEditor->DBNavigator->BtnClick(nbPost);
        EXPECT_EQ(Stored("select note from parts where id = 1"), "'" + typed + "'");
    }
}

// A query's result cannot take a value: the window shows it read-only and says so, and nothing
// is written.
TEST_F(ScriptEdit, AQuerysResultShowsItsValueReadOnly)
{
    TfrmScriptEditor* page = NewPage();
    ASSERT_TRUE(Run(page, "select name from parts order by id"));
    AnsiString caption;
    bool readOnly = false;
    WhenShown(frmColumnValue, [&] {
        caption = frmColumnValue->dbCol->Caption();
        readOnly = frmColumnValue->moValues->ReadOnly();
    });
    EXPECT_EQ(EditCell(page, 0, "washer"), "bolt\r\n");
    EXPECT_TRUE(readOnly);
    EXPECT_NE(caption.find(Ansi("唯讀")), AnsiString::npos) << caption;
    EXPECT_EQ(Stored("select name from parts where id = 1"), "'bolt'");
}

TEST_F(ScriptEdit, AnEditTheDatabaseRefusesEndsTheGridEditAndKeepsTheTypedValue)
{
    for (const char* sql : {"create table tags (id integer primary key, name varchar(20) unique)",
                            "insert into tags values (1, 'a')", "insert into tags values (2, 'b')"}) {
        TErrMsg r;
        Current().ADOAccess()->SQLCommand(AnsiToWide(sql), r);
        ASSERT_GE(r.Code, 0) << WideToAnsi(r.Message);
    }
    TfrmScriptEditor* page = EditTable("TAGS");
    ASSERT_NE(page, nullptr);
    TDataSet* table = Shown(page);
    page->ScriptEditor->DBNavigator->BtnClick(nbEdit);
    ASSERT_TRUE(GridEditing);
    table->FieldByName("NAME")->SetAsString("b");
    EXPECT_THROW(table->Post(), EDatabaseError);
    EXPECT_FALSE(GridEditing);
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(table->FieldByName("NAME")->AsString(), "b");
    EXPECT_EQ(Stored("select name from tags where id = 1"), "'a'");
    // A value the database takes is written, and a new edit marks the grid editing again.
    table->FieldByName("NAME")->SetAsString("c");
    table->Post();
    EXPECT_EQ(Stored("select name from tags where id = 1"), "'c'");
    page->ScriptEditor->DBNavigator->BtnClick(nbEdit);
    EXPECT_TRUE(GridEditing);
    table->Cancel();
    EXPECT_FALSE(GridEditing);
}

TEST_F(ScriptEdit, NullAndEmptyTextGoBackAsTheyCame)
{
    TfrmScriptEditor* page = EditTable();
    page->ScriptEditor->DBNavigator->BtnClick(nbEdit);
    EditCell(page, 2, nullptr);
    EXPECT_EQ(frmColumnValue, nullptr);
    page->ScriptEditor->DBNavigator->BtnClick(nbPost);
    page->ScriptEditor->DBNavigator->BtnClick(nbNext);
    page->ScriptEditor->DBNavigator->BtnClick(nbEdit);
    EditCell(page, 2, nullptr);
    page->ScriptEditor->DBNavigator->BtnClick(nbPost);
    EXPECT_EQ(Stored("select note from parts where id = 1"), "NULL");
    EXPECT_EQ(Stored("select note from parts where id = 2"), "''");
}

// CommaLocale below runs this one again in a program started under a comma-decimal locale.
TEST_F(ScriptEdit, NumbersAndDatesShowAndGoBackWithDotsSlashesAndColons)
{
    for (const char* sql : {"create table amounts (id integer primary key, amount real, stamp datetime)",
                            "insert into amounts values (1, 1.25, '2008-03-26 14:05:09')"}) {
        TErrMsg r;
        Current().ADOAccess()->SQLCommand(AnsiToWide(sql), r);
        ASSERT_GE(r.Code, 0) << WideToAnsi(r.Message);
    }
    TfrmScriptEditor* page = EditTable("AMOUNTS");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(EditCell(page, 1, nullptr), "1.25\r\n");
    EXPECT_EQ(EditCell(page, 2, nullptr), "2008/03/26 14:05:09\r\n");

    page->ScriptEditor->DBNavigator->BtnClick(nbEdit);
    EditCell(page, 1, "2.5");
    EditCell(page, 2, "2009/12/31 23:59:58");
    page->ScriptEditor->DBNavigator->BtnClick(nbPost);
    EXPECT_EQ(Stored("select typeof(amount) || ' ' || (amount * 2) from amounts"), "'real 5.0'");
    EXPECT_EQ(Stored("select stamp from amounts"), "'2009/12/31 23:59:58'");
    EXPECT_EQ(Stored("select strftime('%Y %m %d %H %M %S', stamp) from amounts"), "'2009 12 31 23 59 58'");
    // What the C library writes and reads for Format and the drivers.
    EXPECT_EQ(Format("%.2f", 1.25), "1.25");
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
}

TEST_F(ScriptEdit, TheObjectNameReplacesTheWordBeforeTheCaret)
{
    SelectTreeTable(NoSchemaName, "PARTS");
    TfrmScriptEditor* page = NewPage();
    page->ScriptEditor->Script->Editor().SetText("select * from par where 1 = 1");
    page->ScriptEditor->Script->Editor().SetCaretXY({18, 1});
    Application->ProcessMessages();
    AnsiString preset;
    WhenShown(frmSelectDBObject, [&] {
        // Table above column, in the two panes of a stacked splitter.
        TRzSplitter* splitter = frmSelectDBObject->RzSplitter1;
        EXPECT_EQ(splitter->Orientation(), orVertical);
        const std::pair<TRzComboBox*, const char*> boxes[] = {{frmSelectDBObject->cbTable, "Table Object"},
                                                              {frmSelectDBObject->cbColumn, "Column Object"}};
        for (int pane = 1; pane <= 2; ++pane) {
            // Each box whole under its group's caption, the group filling its pane.
            TRzComboBox* box = boxes[pane - 1].first;
            auto* group = dynamic_cast<TRzGroupBox*>(box->Parent());
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->Caption(), boxes[pane - 1].second);
            EXPECT_EQ(group->Parent()->Parent(), splitter->GetPaneData(pane)->Pane());
            EXPECT_EQ(group->Height(), splitter->GetPaneData(pane)->Pane()->Height());
            EXPECT_GE(box->Top(), group->CaptionRect().Bottom);
            EXPECT_LE(box->Top() + box->Height(), group->Height());
            EXPECT_EQ(group->GroupStyle() == gsUnderline, pane == 1);
        }
        preset = frmSelectDBObject->cbTable->Text();
        frmSelectDBObject->cbTable->SetText("PARTS");
        frmSelectDBObject->btnOKClick(nullptr);
    });
    page->ScriptEditortnNoteClick(nullptr);
    EXPECT_EQ(preset, "PARTS");  // the box completes the word from its items
    // The entry as it reads: upper-cased, as the tree shows it, where that names the same table.
    EXPECT_EQ(page->Lines()->Strings(0), "select * from PARTS where 1 = 1");

    // Cancel changes nothing.
    WhenShown(frmSelectDBObject, [&] { frmSelectDBObject->btnCancelClick(nullptr); });
    page->ScriptEditortnNoteClick(nullptr);
    EXPECT_EQ(page->Lines()->Strings(0), "select * from PARTS where 1 = 1");

    // Names a statement must quote go in quoted: a table's, a column's; a name typed by
    // hand goes in as typed.
    const struct {
        AnsiString table, column, inserted;
    } picks[] = {
        {"PARTS", "", "PARTS"},
        {"\"my parts\"", "select", "\"select\""},
        {"\"my parts\"", Ansi("名稱"), Ansi("名稱")},
        {"\"my parts\"", "", "\"my parts\""},
    };
    for (const auto& [table, column, inserted] : picks) {
        page->ScriptEditor->Script->Editor().SetText("select * from ");
        page->ScriptEditor->Script->Editor().SetCaretXY({15, 1});
        WhenShown(frmSelectDBObject, [&] {
            frmSelectDBObject->cbTable->SetText(table);
            frmSelectDBObject->cbTableExit(nullptr);
            if (!column.empty())
                frmSelectDBObject->cbColumn->SetItemIndex(frmSelectDBObject->cbColumn->Items()->IndexOf(column));
            frmSelectDBObject->btnOKClick(nullptr);
        });
        page->ScriptEditortnNoteClick(nullptr);
        EXPECT_EQ(page->Lines()->Strings(0), "select * from " + inserted) << table << " " << column;
    }
    // The last insertion, undone and redone again and again.
    for (int i = 0; i < 4; ++i) {
        page->ScriptEditor->tbUndo->Click();
        EXPECT_EQ(page->Lines()->Strings(0), "select * from ");
        page->ScriptEditor->tbRedo->Click();
        EXPECT_EQ(page->Lines()->Strings(0), "select * from \"my parts\"");
    }
}

// The name goes into the page whose picker was opened, at that page's caret, though another
// page's caret moved last.
TEST_F(ScriptEdit, TheObjectNameGoesToThePagesOwnCaret)
{
    TfrmScriptEditor* first = NewPage();
    TSynEdit& e = first->ScriptEditor->Script->Editor();
    e.SetText("select * from par");
    e.SetCaretXY({18, 1});
    TfrmScriptEditor* second = NewPage();
    second->ScriptEditor->Script->Editor().SetText("a\r\nb\r\nc");
    second->ScriptEditor->Script->Editor().SetCaretXY({2, 3});
    Application->ProcessMessages();
    WhenShown(frmSelectDBObject, [&] {
        frmSelectDBObject->cbTable->SetText("PARTS");
        frmSelectDBObject->btnOKClick(nullptr);
    });
    first->ScriptEditortnNoteClick(nullptr);
    EXPECT_EQ(e.Text(), "select * from PARTS");
    EXPECT_EQ(second->ScriptEditor->Script->Editor().Text(), "a\r\nb\r\nc");
}

// A list of objects that cannot be read leaves the picker's box empty, with the word that was
// before the caret, and says why in the error log.
TEST_F(ScriptEdit, APickerWithoutItsObjectListLogsWhy)
{
    Current().ADOAccess()->Connection->Close();
    TfrmSelectDBObject picker(nullptr);
    SelectedObjectName = "typed";
    picker.FormCreate(nullptr);
    EXPECT_EQ(picker.cbTable->Items()->Count(), 0);
    EXPECT_EQ(picker.cbTable->Text(), "typed");
    EXPECT_NE(ErrorLog(Folder()).find("TfrmSelectDBObject.FormCreate"), std::string::npos) << ErrorLog(Folder());
}

TEST_F(ScriptEdit, SavingAnUntitledPageAsksOnceAndNamesTheTab)
{
    TfrmScriptEditor* page = NewPage();
    page->ScriptEditor->Script->Editor().SetText(Ansi("select '中文'"));
    dialogs.AnswerFile({true, Folder() + "report", 1});
    page->ScriptEditortbSaveClick(nullptr);
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].Title, Ansi("儲存..."));
    EXPECT_EQ(dialogs.FileRequests[0].Filter, "*.sql|*.sql|*.*|*.*");
    EXPECT_EQ(page->FileName, Folder() + "report.sql");
    EXPECT_EQ(main_->pcPages->ActivePage()->Caption(), Folder() + "report.sql");
    EXPECT_EQ(ReadFileBytes(Folder() + "report.sql"), Ansi("select '中文'"));

    page->ScriptEditor->Script->Editor().SetText("select 2");
    page->ScriptEditortbSaveClick(nullptr);
    EXPECT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(ReadFileBytes(Folder() + "report.sql"), "select 2");

    page->ScriptEditortbSaveAsClick(nullptr);  // cancelled: the name stays
    EXPECT_EQ(dialogs.FileRequests.back().Title, Ansi("另儲新檔..."));
    EXPECT_EQ(page->FileName, Folder() + "report.sql");
}

TEST_F(ScriptEdit, AScriptThatCannotBeWrittenIsReportedAndTheTabKeepsItsCaption)
{
    TfrmScriptEditor* page = NewPage();
    const AnsiString caption = main_->pcPages->ActivePage()->Caption();
    page->ScriptEditor->Script->Editor().SetText("select 1");
    dialogs.AnswerFile({true, Folder() + "no such folder/report", 1});
    page->ScriptEditortbSaveClick(nullptr);
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("錯誤!"));
    EXPECT_FALSE(dialogs.Boxes[0].Text.empty());
    EXPECT_EQ(main_->pcPages->ActivePage()->Caption(), caption);
    EXPECT_FALSE(std::filesystem::exists(Folder() + "no such folder/report.sql"));

    dialogs.AnswerFile({true, Folder() + "no such folder/other", 1});
    page->ScriptEditortbSaveAsClick(nullptr);
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(dialogs.Boxes[1].Caption, Ansi("錯誤!"));
}

TEST_F(ScriptEdit, APageTakesTheDatabaseTypesTemplateFile)
{
    WriteFileBytes(Folder() + "Vesk-MYSQL.ctpl", "");
    AppPath = Folder();
    Current().DBType = "MYSQL";
    TfrmScriptEditor* page = NewPage();
    EXPECT_EQ(page->TemplateFile, Folder() + "Vesk-MYSQL.ctpl");
    EXPECT_EQ(page->ScriptEditor->SynSQLSyn1->SQLDialect(), sqlMySQL);
    EXPECT_EQ(page->ScriptEditor->Script->Editor().Highlighter(), page->ScriptEditor->SynSQLSyn1);
    Current().DBType = "ORACLE.OLEDB";
    page = NewPage();
    EXPECT_EQ(page->TemplateFile, "");
    EXPECT_EQ(page->ScriptEditor->SynSQLSyn1->SQLDialect(), sqlOracle);
}

// Typing into the page's editor as a user does: the status pane follows the caret, the
// toolbar's undo and redo and the find box work on what was typed.
TEST_F(ScriptEdit, TypedScriptIsUndoneRedoneAndFoundWithTheCaretInTheStatusPane)
{
    TfrmScriptEditor* page = NewPage();
    TfraScript* f = page->ScriptEditor;
    TSynEdit& e = f->Script->Editor();
    f->Script->SetFocus();
    const auto type = [&](const QString& keys) {
        for (QChar c : keys) {
            const int key = c == '\r' ? int(Qt::Key_Return) : c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f->Script->Handle(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(f->Script->Handle(), &release);
        }
    };
    const auto pane = [&] { return main_->spEditorPos()->Text(); };

    type("select 1\rfrom parts");
    EXPECT_EQ(e.Text(), "select 1\r\nfrom parts");
    EXPECT_EQ(pane(), Format("Row : %6d , Col : %6d", 2, 11));

    f->tbUndo->Click();
    EXPECT_NE(e.Text(), "select 1\r\nfrom parts");
    f->tbRedo->Click();
    EXPECT_EQ(e.Text(), "select 1\r\nfrom parts");

    f->edtFind->SetText("PART");
    f->tbFindStr->Click();
    EXPECT_EQ(e.SelText(), "part");
    EXPECT_EQ(pane(), Format("Row : %6d , Col : %6d", 2, 10));
    f->tbNextFind->Click();  // no second match: the selection stays
    EXPECT_EQ(e.SelText(), "part");
}

}  // namespace

// The program takes its locale from the environment when it starts: the page's numbers and
// dates are checked in a child of this test program started under de_DE.
TEST(CommaLocale, APageShowsAndWritesBackDotsSlashesAndColons)
{
    locale_t de = newlocale(LC_ALL_MASK, "de_DE.UTF-8", nullptr);
    if (!de) {
        if (std::getenv("VESK_REQUIRE_SERVERS") || std::getenv("CI"))
            FAIL() << "locale de_DE.UTF-8 missing (tools/setup.sh makes it)";
        GTEST_SKIP() << "locale de_DE.UTF-8 missing (tools/setup.sh makes it)";
    }
    freelocale(de);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = "LC_ALL=de_DE.UTF-8 '" + self +
                                "' --gtest_filter=ScriptEdit.NumbersAndDatesShowAndGoBackWithDotsSlashesAndColons 2>&1";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, child)) > 0;)
        output.append(buffer, n);
    const int status = pclose(child);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

namespace {

// The result export names its file as the tree's export does: the typed extension decides
// the layout, the filter's only completes a name without one. A script's result is offered
// no name of the tree's selected table; a table's own page offers its name.
TEST_F(ScriptEdit, TheResultExportTakesTheTypedExtensionAndOffersNoTreeTableForAScript)
{
    SelectTreeTable(NoSchemaName, "PARTS");
    TfrmScriptEditor* page = NewPage();
    ASSERT_TRUE(Run(page, "select p.id, q.name from parts p join parts q on q.id = p.id order by p.id"));
    struct Case {
        const char* typed;
        int filter;  // 1 *.txt, 2 *.csv, 3 *.sql
        const char* written;
        const char* bytes;
    };
    const Case cases[] = {
        {"res.csv", 1, "res.csv", "id,name\r\n1,'bolt'\r\n2,'nut'\r\n"},
        {"res.txt", 2, "res.txt", "id<,>name\r\n1<,>'bolt'\r\n2<,>'nut'\r\n"},
        {"res.SQL", 1, "res.SQL", "insert into res(id,name) values (1,'bolt');\r\n"
                                  "insert into res(id,name) values (2,'nut');\r\n"},
        {"plain", 2, "plain.csv", "id,name\r\n1,'bolt'\r\n2,'nut'\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.AnswerFile({true, Folder() + c.typed, c.filter});
        page->ScriptEditortbExportClick(nullptr);
        ASSERT_TRUE(PumpUntil([&] { return page->ScriptEditor->tbExport->Enabled(); }));
        EXPECT_EQ(dialogs.FileRequests.back().FileName, "");
        EXPECT_EQ(main_->spMessage()->Text(), Ansi("資料匯出完成!"));
        EXPECT_EQ(ReadFileBytes(Folder() + c.written), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(Folder() + c.written + ".txt"));
    }

    // A table's browse page offers the table's name.
    main_->ObjectList->tbBrowse->Click();
    TfrmScriptEditor* browse = CurrentPage();
    ASSERT_TRUE(PumpUntil([&] { return Ran(browse); }));
    browse->ScriptEditortbExportClick(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return browse->ScriptEditor->tbExport->Enabled(); }));
    EXPECT_EQ(dialogs.FileRequests.back().FileName, "PARTS");
}

}  // namespace
