// The builder window as the user drives it, on the offscreen platform: tables dropped from
// the table list onto the design area, columns dragged onto each other to link them and
// checked into the grid, the grid's menus, the SQL generated, run and kept in a query
// file, and the dialog component around the window. Databases are real: a SQLite file,
// MariaDB and PostgreSQL through the ADO engine.
#include "platform/bde/DBTables.h"
#include "querybuilder/QBDBForm.h"
#include "querybuilder/QBDialog.h"
#include "querybuilder/QBuilderBDE.h"
#include "querybuilder/QBuilderTexts.h"
#include "querybuilder/tests/FakeEngine.h"
#include "querybuilder/tests/QBWindowSupport.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

TEST_P(QBWindowTest, BuildsAJoinRunsItAndKeepsItInAQueryFile)
{
    ASSERT_FALSE(Listed(emp).empty()) << form->QBTables->Items()->Text();
    EXPECT_EQ(form->Caption(), "QBuilder []");
    TOQBTable* e = Drop(emp, 10, 10);
    TOQBTable* d = Drop(dept, 300, 10);
    ASSERT_TRUE(e && d);
    EXPECT_EQ(e->BoundsRect(), Bounds(10, 10, e->Width(), e->Height()));

    Drop(emp, 50, 50);
    DragColumn(e, "deptno", d, "deptno");
    DragColumn(d, "deptno", e, "deptno");
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(dialogs.Boxes[0].Text, "This table is already inserted.");
    EXPECT_EQ(dialogs.Boxes[1].Text, "These tables are already linked.");
    EXPECT_EQ(form->QBArea->TableCount(), 2);
    ASSERT_EQ(form->QBArea->LinkCount(), 1);
    EXPECT_EQ(form->QBArea->Links(0)->Place().HorzCode, 1);

    CheckColumn(e, "ename");
    CheckColumn(d, "dname");
    ASSERT_EQ(form->QBGrid->ColCount(), 3);
    EXPECT_EQ(form->QBGrid->Cells(1, grTable), e->TableName());
    form->QBGrid->CurrentCol = 1;
    MenuItem(form->mnuSort, "Ascending")->Click();
    EXPECT_EQ(form->QBGrid->Cells(1, grSort), "Asc");

    form->tbSQLClick(nullptr);
    EXPECT_EQ(form->Pages->ActivePage(), form->TabSQL);
    const AnsiString sql = form->MemoSQL->Text();
    form->tbResultsClick(nullptr);
    EXPECT_EQ(form->Pages->ActivePage(), form->TabResults);
    EXPECT_EQ(Rows(*engine.ResultQuery()), (std::vector<std::string>{"Ann|Sales", "Bob|Sales", "Cy|Research"})) << sql;

    const AnsiString file = folder.File("join.qb");
    dialogs.AnswerFile({true, file, 1});
    form->tbSaveClick(nullptr);
    EXPECT_EQ(dialogs.FileRequests.back().DefaultExt, "qb");
    form->tbNewClick(nullptr);
    EXPECT_EQ(form->QBArea->TableCount(), 0);
    EXPECT_TRUE(form->QBGrid->IsEmpty());
    EXPECT_EQ(form->MemoSQL->Text(), "");
    // Nothing designed and nothing written: the builder says so instead of running nothing.
    form->tbResultsClick(nullptr);
    ASSERT_EQ(dialogs.Boxes.size(), 3u);
    EXPECT_EQ(dialogs.Boxes[2].Text, "Columns are not selected.");

    dialogs.AnswerFile({true, file, 1});
    form->tbOpenClick(nullptr);
    EXPECT_EQ(form->QBArea->TableCount(), 2);
    EXPECT_EQ(form->QBArea->LinkCount(), 1);
    // The aliases come from the database's whole table list, which other programs sharing a
    // server may change meanwhile; the reopened query must give the same rows, and on a file
    // of its own the same text.
    form->tbSQLClick(nullptr);
    if (std::string_view(GetParam().name) == "SQLite") {
        EXPECT_EQ(form->MemoSQL->Text(), sql);
    }
    // An emptied memo runs the design's statement.
    form->MemoSQL->SetText("  ");
    form->tbResultsClick(nullptr);
    EXPECT_EQ(Rows(*engine.ResultQuery()), (std::vector<std::string>{"Ann|Sales", "Bob|Sales", "Cy|Research"}));
}

INSTANTIATE_TEST_SUITE_P(Databases, QBWindowTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

class QBAreaTest : public QBWindowTest {};

}  // namespace

TEST_P(QBAreaTest, ClosingAWindowTakesItsLinksGridColumnsAndBoldMarks)
{
    TOQBTable* e = Drop(emp, 10, 10);
    TOQBTable* d = Drop(dept, 300, 10);
    DragColumn(e, "deptno", d, "deptno");
    DragColumn(e, "empno", d, "deptno");
    const int deptno = ItemOf(d, "deptno");
    CheckColumn(e, "ename");
    CheckColumn(d, "dname");

    form->QBArea->Unlink(form->QBArea->Links(0));
    EXPECT_TRUE(form->Model.ColumnLinked(d->Model(), deptno)) << "still used by the second link";
    form->QBArea->Links(0)->LinkPopup->Items()->Items(3)->Click();  // "Unlink", done once the menu is gone
    Application->ProcessMessages();
    EXPECT_EQ(form->QBArea->LinkCount(), 0);
    EXPECT_FALSE(form->Model.ColumnLinked(d->Model(), deptno));

    DragColumn(e, "deptno", d, "deptno");
    e->CloseClick(nullptr);
    EXPECT_EQ(form->QBArea->TableCount(), 1);
    EXPECT_EQ(form->QBArea->LinkCount(), 0);
    EXPECT_FALSE(form->Model.ColumnLinked(d->Model(), deptno));
    ASSERT_EQ(form->QBGrid->ColCount(), 2);
    EXPECT_EQ(form->QBGrid->Cells(1, grField), "dname");
    EXPECT_THROW(d->SetParent(form->QBPanel), Exception);
}

TEST_P(QBAreaTest, ALevelLinkIsPaintedAndTakesClicksOnlyOnItsLine)
{
    TOQBTable* e = Drop(emp, 10, 10);
    TOQBTable* d = Drop(dept, 300, 10);
    DragColumn(e, "empno", d, "deptno");  // both item 1: the link runs level
    TOQBLink* link = form->QBArea->Links(0);
    ASSERT_EQ(link->Place().VertCode, 2);
    EXPECT_EQ(link->BoundsRect(), Rect(e->Left() + e->Width(), link->Top(), d->Left(), link->Top() + 14));

    const QImage shot = form->QBArea->Handle()->grab().toImage();
    const int x = link->Left() + link->Width() / 2;
    EXPECT_EQ(shot.pixel(x, link->Top() + 7) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(shot.pixel(x, link->Top() + 2) & 0xFFFFFF, 0x808080u);

    PopupLog popups;
    EXPECT_EQ(link->Perform(CM_HITTEST, 0, MakeLParam(link->Width() / 2, 1)), HTNOWHERE);
    EXPECT_EQ(link->Perform(CM_HITTEST, 0, MakeLParam(link->Width() / 2, 7)), HTCLIENT);

    TOQBLinkOptions seen;
    const TOQBLinkOptionsDialog previous = SetQBLinkOptionsDialog([&](TOQBLinkOptions& o) {
        seen = o;
        o.LinkOperator = 3;
        o.JoinType = 1;
        return true;
    });
    form->QBArea->LinkOptions(link);
    SetQBLinkOptionsDialog(previous);
    EXPECT_EQ(seen.Column2, "deptno");
    EXPECT_EQ(form->Model.Link(0).LinkOperator, 3);
    EXPECT_EQ(form->Model.Link(0).JoinType, 1);
}

TEST_P(QBAreaTest, GridMenusFollowTheCellsAndDropsInsertBeforeTheTargetColumn)
{
    PopupLog popups;
    TOQBTable* e = Drop(emp, 10, 10);
    for (const char* column : {"*", "empno", "ename", "deptno"})
        CheckColumn(e, column);
    TOQBGrid* grid = form->QBGrid;
    ASSERT_EQ(grid->ColCount(), 5);
    auto rightClick = [&](int col, int row) {
        const TRect r = grid->CellRect(col, row);
        grid->PopupForCell(r.Left + 2, r.Top + 2);
    };
    for (int row = grField; row <= grGroup; ++row)
        rightClick(1, row);
    EXPECT_EQ(popups.Shown, std::vector<TPopupMenu*>{form->mnuTbl}) << "a \"*\" column offers only Remove";

    form->Model.SetCell(1, grFunction, "Median");
    rightClick(2, grFunction);
    EXPECT_TRUE(MenuItem(form->mnuFunc, "Sum")->Checked());
    MenuItem(form->mnuFunc, "Maximum")->Click();
    EXPECT_EQ(grid->Cells(2, grFunction), "Max");

    e->ColumnList->SetItemIndex(ItemOf(e, "*") + 0);
    e->ColumnList->SetItemIndex(ItemOf(e, "ename"));
    const TRect target = grid->CellRect(2, grField);
    grid->DragDrop(e->ColumnList, target.Left + 1, target.Top + 1);
    ASSERT_EQ(grid->ColCount(), 6);
    EXPECT_EQ(grid->Cells(2, grField), "ename");
    EXPECT_EQ(grid->Cells(3, grField), "empno");
    EXPECT_EQ(grid->Cells(4, grField), "ename");

    grid->CurrentCol = 2;
    form->mnuRemoveClick(nullptr);
    EXPECT_TRUE(e->Model().Columns[ItemOf(e, "ename")].Checked) << "the other ename column remains";
    grid->CurrentCol = 3;
    form->mnuRemoveClick(nullptr);
    EXPECT_FALSE(e->Model().Columns[ItemOf(e, "ename")].Checked);
}

INSTANTIATE_TEST_SUITE_P(SQLite, QBAreaTest, ::testing::Values(AllBackends[0]),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

class QBDialogTest : public QBWindowTest {};

}  // namespace

TEST_P(QBDialogTest, OkHandsBackTheMemoAndCancelKeepsTheLastStatement)
{
    form.reset();
    TOQBuilderDialog dialog;
    EXPECT_FALSE(dialog.Execute()) << "no engine";
    dialog.SetOQBEngine(&engine);
    dialog.SQL.Add("kept");
    dialog.ShowButtons = 1u << bRunQuery;

    bool secondRun = true, dbShown = true;
    QTimer::singleShot(0, [&] {
        secondRun = dialog.Execute();
        dbShown = dialog.Form()->tbDB->Visible();
        dialog.Form()->RzToolbarButton12Click(nullptr);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_FALSE(secondRun);
    EXPECT_FALSE(dbShown);
    EXPECT_EQ(dialog.SQL.Text(), "kept\r\n");
    EXPECT_EQ(dialog.Form(), nullptr);

    QTimer::singleShot(0, [&] {
        TOQBForm* f = dialog.Form();
        EXPECT_GT(f->QBTables->Count(), 0);
        f->MemoSQL->SetText("select 1");
        f->RzToolbarButton11Click(nullptr);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.SQL.Text(), "select 1\r\n");
}

INSTANTIATE_TEST_SUITE_P(SQLite, QBDialogTest, ::testing::Values(AllBackends[0]),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Where the BDE engine reads: a folder of file tables, or an alias of a server.
enum class BdePlace { Folder, MariaDb, PostgreSql };

class QBWindowBDETest : public ::testing::TestWithParam<BdePlace> {
protected:
    TTempFolder folder;
    TScriptedDialogs dialogs;
    TOQBEngineBDE engine;
    std::unique_ptr<TOQBForm> form;
    AnsiString database, emp, dept;

    void SetUp() override
    {
        Session().SetConfigFile(folder.File("aliases.ini"));
        TStringList params;
        params.Add("PATH=" + folder.Path());
        Session().AddAlias("QB_FILES", "STANDARD", params);
        if (GetParam() == BdePlace::Folder) {
            database = folder.Path();
            emp = "emp";
            dept = "dept";
        } else {
            const bool pg = GetParam() == BdePlace::PostgreSql;
            std::optional<testdb::Server> server = pg ? testdb::PostgreSql() : testdb::MariaDb();
            VESK_REQUIRE_SERVER(server, pg ? "PostgreSQL" : "MariaDB")
            params.Clear();
            params.Add("SERVER NAME=127.0.0.1");
            params.Add("PORT=" + server->port);
            params.Add("DATABASE NAME=" + server->database);
            params.Add("USER NAME=" + server->user);
            params.Add("PASSWORD=" + server->password);
            Session().AddAlias("QB_SRV", pg ? "PostgreSQL Unicode" : "MySQL ODBC 3.51 Driver", params);
            database = "QB_SRV";
            emp = DaName("qbbemp");
            dept = DaName("qbbdept");
            dropped_ = {emp, dept};
            Drop();
        }
        Exec("create table " + emp + " (empno integer, ename varchar(20), deptno integer)");
        Exec("create table " + dept + " (deptno integer, dname varchar(20))");
        Exec("insert into " + emp + " values (1, 'Cy', 20), (2, 'Ann', 10), (3, 'Bob', 10)");
        Exec("insert into " + dept + " values (10, 'Sales'), (20, 'Research')");
    }

    void TearDown() override
    {
        form.reset();
        Drop();
        Session().SetConfigFile("");
    }

    void Exec(const AnsiString& sql)
    {
        TQuery q;
        q.SetDatabaseName(database);
        q.SQL().Add(sql);
        q.ExecSQL();
    }

    void Drop()
    {
        for (const AnsiString& t : dropped_) {
            try {
                Exec("drop table " + t);
            } catch (const std::exception&) {
            }
        }
    }

    void OpenWindow()
    {
        form = std::make_unique<TOQBForm>(nullptr, engine);
        form->SetWindowState(wsNormal);
        form->SetBounds(0, 0, 900, 700);
    }

private:
    std::vector<AnsiString> dropped_;
};

}  // namespace

// The database is chosen in the window's own "Select Database" form; the join is built,
// run and kept in a query file that names the database, and reopened from it.
TEST_P(QBWindowBDETest, ChoosesTheDatabaseBuildsAJoinAndKeepsItInAQueryFile)
{
    OpenWindow();
    bool offered = false;
    QTimer::singleShot(0, [&] {
        auto* dbForm = dynamic_cast<TOQBDBForm*>(FindControl(QApplication::activeModalWidget()));
        ASSERT_NE(dbForm, nullptr);
        offered = dbForm->ComboDB->Enabled() && dbForm->ComboDB->Items()->IndexOf("QB_FILES") >= 0;
        if (GetParam() == BdePlace::Folder) {
            dialogs.AnswerFile({true, database, 1});
            dbForm->btnDir->Click();
        } else {
            dbForm->ComboDB->SetItemIndex(dbForm->ComboDB->Items()->IndexOf(database));
        }
        dbForm->BtnOk->Click();
    });
    form->tbDBClick(nullptr);
    EXPECT_TRUE(offered);
    ASSERT_EQ(engine.DatabaseName(), database);
    EXPECT_EQ(form->Caption(), "QBuilder [" + database + "]");

    TOQBTable* e = DropTable(*form, emp, 10, 10);
    TOQBTable* d = DropTable(*form, dept, 300, 10);
    ASSERT_TRUE(e && d) << form->QBTables->Items()->Text();
    DragColumn(e, "deptno", d, "deptno");
    ASSERT_EQ(form->QBArea->LinkCount(), 1);
    CheckColumn(e, "ename");
    CheckColumn(d, "dname");
    form->QBGrid->CurrentCol = 1;
    MenuItem(form->mnuSort, "Ascending")->Click();
    form->tbSQLClick(nullptr);
    const AnsiString sql = form->MemoSQL->Text();
    form->tbResultsClick(nullptr);
    const std::vector<std::string> joined{"Ann|Sales", "Bob|Sales", "Cy|Research"};
    EXPECT_EQ(Rows(*engine.ResultQuery()), joined) << sql;
    EXPECT_EQ(form->ResDataSource->DataSet(), engine.ResultQuery());

    const AnsiString file = folder.File("join.qb");
    dialogs.AnswerFile({true, file, 1});
    form->tbSaveClick(nullptr);
    form.reset();
    engine.SetDatabaseName("");

    OpenWindow();
    dialogs.AnswerFile({true, file, 1});
    form->tbOpenClick(nullptr);
    EXPECT_EQ(engine.DatabaseName(), database);
    EXPECT_EQ(form->QBArea->TableCount(), 2);
    EXPECT_EQ(form->QBArea->LinkCount(), 1);
    // Aliases come from the whole table list, which other programs on a shared server change.
    form->tbSQLClick(nullptr);
    if (GetParam() == BdePlace::Folder) {
        EXPECT_EQ(form->MemoSQL->Text(), sql);
    }
    form->tbResultsClick(nullptr);
    EXPECT_EQ(Rows(*engine.ResultQuery()), joined);
}

INSTANTIATE_TEST_SUITE_P(Places, QBWindowBDETest,
                         ::testing::Values(BdePlace::Folder, BdePlace::MariaDb, BdePlace::PostgreSql),
                         [](const auto& info) {
                             return std::string(info.param == BdePlace::Folder    ? "Folder"
                                                : info.param == BdePlace::MariaDb ? "MariaDb"
                                                                                  : "PostgreSql");
                         });

// The "Select Database" form: without aliases only a folder can be chosen; Cancel keeps the
// engine's database.
TEST(QBDatabaseFormTest, WithoutAliasesOnlyTheFolderIsOpenAndCancelKeepsTheDatabase)
{
    TTempFolder folder;
    TScriptedDialogs dialogs;
    Session().SetConfigFile(folder.File("aliases.ini"));
    TOQBEngineBDE engine;
    engine.SetDatabaseName("KEPT");
    TOQBForm form(nullptr, engine);
    bool aliasesOpen = true, systemOpen = true;
    QTimer::singleShot(0, [&] {
        auto* dbForm = dynamic_cast<TOQBDBForm*>(FindControl(QApplication::activeModalWidget()));
        ASSERT_NE(dbForm, nullptr);
        EXPECT_EQ(dbForm->Caption(), "Select Database");
        aliasesOpen = dbForm->ComboDB->Enabled();
        systemOpen = dbForm->CheckDB->Enabled();
        dbForm->EdtDir->SetText(folder.Path());
        dbForm->BtnCancel->Click();
    });
    form.tbDBClick(nullptr);
    EXPECT_FALSE(aliasesOpen);
    EXPECT_FALSE(systemOpen);
    EXPECT_EQ(engine.DatabaseName(), "KEPT");
    Session().SetConfigFile("");
}

// A database whose tables cannot be listed (an alias gone, a folder removed) leaves the
// list empty, and the box says why.
TEST(QBDatabaseFormTest, ATableListThatCannotBeReadSaysWhy)
{
    TTempFolder folder;
    TScriptedDialogs dialogs;
    Session().SetConfigFile(folder.File("aliases.ini"));
    const std::pair<AnsiString, AnsiString> cases[] = {{"NO_SUCH_ALIAS", "NO_SUCH_ALIAS"},
                                                       {folder.File("gone"), "gone"}};
    for (const auto& [database, named] : cases) {
        SCOPED_TRACE(database);
        dialogs.Boxes.clear();
        TOQBEngineBDE engine;
        engine.SetDatabaseName(database);
        TOQBForm form(nullptr, engine);
        form.OpenDatabase();
        EXPECT_EQ(form.QBTables->Items()->Count(), 0);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_FALSE(dialogs.Boxes[0].Text.empty());
        EXPECT_NE(dialogs.Boxes[0].Text.find(named), AnsiString::npos) << dialogs.Boxes[0].Text;
    }
    Session().SetConfigFile("");
}

// The builder opens maximized; the window manager restores and maximizes it again by itself.
// The form's state, and so the query file's layout line, follow what it did.
TEST(QBWindowStateTest, TheWindowManagersRestoreAndMaximizeReachTheFormAndItsFile)
{
    TFakeEngine engine;
    TOQBForm form(nullptr, engine);
    form.Show();
    QApplication::processEvents();
    ASSERT_EQ(form.WindowState(), wsMaximized);
    const auto layoutLine = [&] {
        TStringList lines;
        WriteQueryFile(lines, form.Model, engine, form.Layout());
        return lines[3];
    };
    EXPECT_EQ(layoutLine(), "+");

    form.Handle()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(form.WindowState(), wsNormal);
    EXPECT_EQ(layoutLine(), Format("%d,%d,%d,%d;", form.Top(), form.Left(), form.Height(), form.Width()));

    form.Handle()->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_EQ(form.WindowState(), wsMaximized);
    EXPECT_EQ(layoutLine(), "+");

    // Read back, the restored line restores the window.
    form.Handle()->showNormal();
    QApplication::processEvents();
    TStringList lines;
    WriteQueryFile(lines, form.Model, engine, form.Layout());
    form.Handle()->showMaximized();
    QApplication::processEvents();
    TScriptedDialogs dialogs;
    ASSERT_TRUE(ReadQueryFile(lines, "q.qb", form));
    QApplication::processEvents();
    EXPECT_EQ(form.WindowState(), wsNormal);
    EXPECT_FALSE(form.Handle()->windowState() & Qt::WindowMaximized);
    form.Hide();
}
