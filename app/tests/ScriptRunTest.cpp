// Running scripts on a page against a real SQLite file: what runs, what the page reports,
// the string-grid view with Break, and the shared result kept alive under a pumped fill.
#include "ScriptPageFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

namespace {

class ScriptRun : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        ConnectSQLite({"create table customers (id integer primary key, name varchar(20), note varchar(20))",
                       Ansi("insert into customers values (1, '王小明', null)"),
                       Ansi("insert into customers values (2, '陳大文', '')"),
                       "insert into customers values (3, 'Smith', 'vip')"});
    }
    // Customers 4 to Last named "c" and their number, so that a string-grid fill takes steps.
    void MoreCustomers(int last)
    {
        TErrMsg r;
        Current().ADOAccess()->SQLCommand(AnsiToWide(Format("insert into customers (id, name, note) with recursive n(i) as "
                                                "(select 4 union all select i + 1 from n where i < %d) "
                                                "select i, 'c' || i, null from n",
                                                last)),
                              r);
        ASSERT_GE(r.Code, 0) << WideToAnsi(r.Message);
    }
    static QScrollBar* VertBar(TCustomGrid* grid)
    {
        for (QScrollBar* bar : grid->Handle()->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical)
                return bar;
        return nullptr;
    }
};

TEST_F(ScriptRun, AQueryShowsItsRowsAndCount)
{
    TfrmScriptEditor* page = NewPage();
    ASSERT_TRUE(Run(page, "-- the customers\r\nselect * from customers order by id"));
    ASSERT_NE(Shown(page), nullptr);
    EXPECT_EQ(Shown(page), ScriptADODataSet.get());
    EXPECT_EQ(Shown(page)->RecordCount(), 3);
    EXPECT_EQ(WideToAnsi(Shown(page)->FieldByName("name")->AsWideString()), Ansi("王小明"));
    EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("共 3 筆")}));
    EXPECT_TRUE(page->ScriptEditor->tbExport->Enabled());
    TDBGrid* grid = page->ScriptEditor->Grid;
    EXPECT_TRUE(grid->ReadOnly());
    ASSERT_EQ(grid->Columns()->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grid->Columns()->Items(i)->Title()->Alignment, taCenter);

    // The grid paints the rows in its window, the Chinese names as text, NULL apart from ''.
    std::vector<AnsiString> painted;
    grid->OnDrawDataCell = [&](TObject*, const TRect&, TField* field, TGridDrawState) {
        if (field->FieldName() == "name")
            painted.push_back(WideToAnsi(field->AsWideString()));
    };
    const QImage shot = grid->Handle()->grab().toImage();
    const auto cell = [grid](int col, int row) { return InWindow(grid, grid->CellRect(col, row)); };
    EXPECT_EQ(painted, (std::vector<AnsiString>{Ansi("王小明"), Ansi("陳大文"), "Smith"}));
    EXPECT_TRUE(Inked(shot, cell(2, 1)));   // 王小明
    EXPECT_TRUE(Inked(shot, cell(3, 1)));   // NULL
    EXPECT_FALSE(Inked(shot, cell(3, 2)));  // ''
    // The script is left as typed.
    EXPECT_EQ(page->ScriptEditor->Script->Editor().Text(), "-- the customers\r\nselect * from customers order by id");
}

// Comments after the statement run nowhere: SQLite's driver took them for a second
// statement and refused the whole run.
TEST_F(ScriptRun, CommentsAfterTheStatementDoNotStopIt)
{
    TfrmScriptEditor* page = NewPage();
    for (const char* script : {"select * from customers order by id; -- all of them",
                               "select * from customers order by id /* all */\r\n-- of them\r\n",
                               "select * from customers where name <> '-- x' order by id; /* a */ -- b"}) {
        SCOPED_TRACE(script);
        ASSERT_TRUE(Run(page, script));
        ASSERT_NE(Shown(page), nullptr);
        EXPECT_EQ(Shown(page)->RecordCount(), 3);
        EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("共 3 筆")}));
    }
    ASSERT_TRUE(Run(page, "update customers set note = 'y' where id = 3; -- the last one"));
    EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("執行指定SQL指令成功!"), Ansi("共 0 筆")}));
}

TEST_F(ScriptRun, TheSplitterKeepsTheEditorsShareOfThePageAndTheBarMovesIt)
{
    TfrmScriptEditor* page = NewPage();
    Application->ProcessMessages();
    TfraScript* f = page->ScriptEditor;
    TRzSplitter* s = f->Splitter;
    EXPECT_EQ(s->Orientation(), orVertical);
    EXPECT_TRUE(s->UsePercent());
    EXPECT_TRUE(s->HotSpotVisible());
    EXPECT_EQ(f->PanelEditor->Parent(), s->UpperLeftPane());
    EXPECT_EQ(f->PanelGrid->Parent(), s->LowerRightPane());
    // 211 pixels of the page as designed.
    EXPECT_EQ(s->Percent(), 45);

    // Editor above the 7-pixel bar, the results below it down to the page's foot.
    const auto laidOut = [&] {
        const int base = s->Height() - 7 / 2;
        EXPECT_EQ(s->Height(), f->ClientHeight());
        EXPECT_EQ(s->Position(), int(std::nearbyint(s->Percent() * base / 100.0)));
        EXPECT_EQ(f->PanelEditor->Height(), s->Position());
        EXPECT_EQ(s->LowerRightPane()->Top(), s->Position() + 7);
        EXPECT_EQ(s->LowerRightPane()->Top() + f->PanelGrid->Height(), s->ClientHeight());
        EXPECT_EQ(f->Grid->Top() + f->Grid->Height(), f->PanelGrid->ClientHeight());
    };
    laidOut();
    const int before = s->Position();
    main_->SetBounds(0, 0, 1000, 900);
    Application->ProcessMessages();
    EXPECT_GT(s->Position(), before);
    laidOut();

    // A drag of the bar with the mouse moves it by as much, away from the hot spot.
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held, int y) {
        const QPointF local(20, y);
        QMouseEvent e(type, local, QPointF(s->Handle()->mapToGlobal(local.toPoint())), Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(s->Handle(), &e);
    };
    const int bar = s->Position() + 3;
    send(QEvent::MouseButtonPress, Qt::LeftButton, bar);
    send(QEvent::MouseMove, Qt::LeftButton, bar - 60);
    send(QEvent::MouseButtonRelease, Qt::NoButton, bar - 60);
    Application->ProcessMessages();
    EXPECT_EQ(f->PanelEditor->Height(), s->Position());
    EXPECT_EQ(s->Position(), bar - 3 - 60);

    // The result buttons side by side at the right end of the bar above the grid, Export last.
    auto* spacer = dynamic_cast<TControl*>(f->FindComponent("RzSpacer5"));
    ASSERT_NE(spacer, nullptr);
    const std::vector<TControl*> fromTheRight{f->tbExport, f->tbBreak, spacer, f->tbView};
    int right = f->RzPanel2->ClientWidth();
    for (TControl* c : fromTheRight) {
        EXPECT_EQ(c->Left() + c->Width(), right) << c->Name();
        EXPECT_EQ(c->Parent(), f->RzPanel2) << c->Name();
        right = c->Left();
    }
    EXPECT_GE(right, f->DBNavigator->Left() + f->DBNavigator->Width());
}

TEST_F(ScriptRun, F5InTheEditorRunsThePage)
{
    TfrmScriptEditor* page = NewPage();
    page->ScriptEditor->Script->Editor().SetText("select * from customers");
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::ShiftModifier);
    QApplication::sendEvent(page->ScriptEditor->Script->Handle(), &f5);
    ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
    EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("共 3 筆")}));
}

TEST_F(ScriptRun, BrowseOfATreeTableOpensAPageThatRunsItsSelect)
{
    // A folder under the table browses the table; its schema goes with its name.
    SelectTreeTable("main", "CUSTOMERS", 3);
    main_->ObjectList->tbBrowse->Click();
    TfrmScriptEditor* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(main_->pcPages->ActivePage()->Caption(), "main.CUSTOMERS");
    // The catalog finds the table's columns under SQLite's own schema name, "main".
    EXPECT_EQ(page->ScriptEditor->Script->Editor().Text(),
              "SELECT\r\n  a.id\r\n  , a.name\r\n  , a.note\r\nFROM\r\n  main.CUSTOMERS a");
    ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
    EXPECT_EQ(Outcome(page), (std::vector<AnsiString>{Ansi("共 3 筆")}));
    EXPECT_EQ(page->FileName, "");
    EXPECT_EQ(main_->spBack()->Text(), Ansi("正常[Ctrl+L]"));
}

TEST_F(ScriptRun, StatementsWithoutRowsReportTheirOutcomeAndZero)
{
    TfrmScriptEditor* page = NewPage();
    struct Case {
        const char* script;
        const char* message;  // the engine's line before the count, or none
    };
    const Case cases[] = {
        {"update customers set note = 'x' where id = 3", "執行指定SQL指令成功!"},
        // Outside the action keywords: it runs in the query branch and brings no rows.
        {"pragma user_version = 7", "執行SQL指令成功!"},
        {"/* c */ delete from customers where id = 99", "執行SQL指令成功!"},
        // Nothing but comments: nothing runs.
        {"/* never closed\r\nselect 1", nullptr},
        {"-- only a comment", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(Run(page, c.script));
        std::vector<AnsiString> expected;
        if (c.message)
            expected.push_back(Ansi(c.message));
        expected.push_back(Ansi("共 0 筆"));
        EXPECT_EQ(Outcome(page), expected);
        EXPECT_EQ(Shown(page), nullptr);
    }
    std::unique_ptr<TADODataSet> check;
    TErrMsg r;
    Current().ADOAccess()->SQLDataSet(check, u"select note from customers where id = 3", 3, 2, r);
    EXPECT_EQ(check->Fields()[0]->AsString(), "x");
}

TEST_F(ScriptRun, ARejectedStatementShowsTheEngineMessageAndKeepsTheScript)
{
    TfrmScriptEditor* page = NewPage();
    // A query and an action statement that fail.
    for (const char* script : {"select * from nosuchtable", "update nosuchtable set a = 1"}) {
        SCOPED_TRACE(script);
        ASSERT_TRUE(Run(page, "select * from customers order by id"));
        ASSERT_TRUE(Run(page, script));
        const std::vector<AnsiString> lines = Outcome(page);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("nosuchtable"), AnsiString::npos) << lines[0];
        // A failure is told as one, not as a result of no rows.
        EXPECT_EQ(lines[1], Ansi("執行失敗, 沒有查詢結果"));
        EXPECT_EQ(Shown(page), nullptr);
        EXPECT_EQ(page->ScriptEditor->Script->Editor().Text(), script);
    }
}

TEST_F(ScriptRun, ExecuteNeedsAConnectionAndAScript)
{
    TfrmScriptEditor* page = NewPage();
    page->ScriptEditortbExecuteClick(nullptr);
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("警告!"));
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("您所編輯 SQL 錯誤!"));

    Current().ADOAccess()->Disconnect();
    page->ScriptEditor->Script->Editor().SetText("select 1");
    page->ScriptEditortbExecuteClick(nullptr);
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(dialogs.Boxes[1].Text, Ansi("您尚未對資料庫連線!"));
    Application->ProcessMessages();
    EXPECT_TRUE(page->ScriptEditor->meMessage->Lines()->Count() == 0);
    EXPECT_EQ(page->ScriptEditor->Script->Editor().Text(), "select 1");
}

TEST_F(ScriptRun, ASelectionRunsInsteadOfTheWholeText)
{
    TfrmScriptEditor* page = NewPage();
    page->ScriptEditor->Script->Editor().SetText("delete from customers\r\nselect name from customers where id = 2");
    page->ScriptEditor->Script->Editor().SetCaretXY({1, 2});
    page->ScriptEditor->Script->Editor().SetSelLength(int(std::string("select name from customers where id = 2").size()));
    page->ScriptEditortbExecuteClick(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
    ASSERT_NE(Shown(page), nullptr);
    EXPECT_EQ(Shown(page)->RecordCount(), 1);
    EXPECT_EQ(Outcome(page).back(), Ansi("共 1 筆"));
}

// A fill clock on which a step's time passes every Reads readings: the fill hands messages to
// the loop (where the test's queued action waits) after a fixed number of rows, whatever the
// machine.
namespace {
std::function<uint64_t()> StepEvery(uint64_t reads)
{
    return [now = uint64_t(0), reads]() mutable { return now += TDataSet::FetchStepInterval / reads; };
}
}  // namespace

TEST_F(ScriptRun, TheStringGridFillsAfterTheRunAndBreakKeepsWhatCame)
{
    TfrmScriptEditor* page = NewPage();
    page->ScriptEditortbViewClick(nullptr);
    ASSERT_TRUE(PageViewMode && GridViewMode);
    TStringGrid* grid = page->ScriptEditor->StringGrid;
    EXPECT_TRUE(grid->Visible());
    EXPECT_FALSE(page->ScriptEditor->Grid->Visible());

    ASSERT_TRUE(Run(page, "select id, name, note from customers order by id"));
    ASSERT_TRUE(PumpUntil([&] { return grid->RowCount() == 4 && !page->ScriptEditor->tbBreak->Enabled(); }));
    EXPECT_EQ(grid->ColCount(), 4);
    const std::vector<std::vector<AnsiString>> cells = {
        {"NO.", "id", "name", "note"},
        {"1", "1", Ansi("王小明"), ""},
        {"2", "2", Ansi("陳大文"), ""},
        {"3", "3", "Smith", "vip"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid->Cells(c, r), cells[size_t(r)][size_t(c)]) << c << "," << r;
    EXPECT_EQ(grid->ColWidths(0), 60);
    // A Chinese name takes six cells, more than "Smith": it is drawn whole in its column.
    EXPECT_EQ(grid->ColWidths(2), 8 * 6);
    EXPECT_TRUE(Inked(grid->Handle()->grab().toImage(), InWindow(grid, grid->CellRect(2, 1))));  // 王小明

    // Break during the fill: the rows copied so far stay, whole and numbered.
    MoreCustomers(20000);
    page->ScriptEditor->Script->Editor().SetText("select * from customers order by id");
    page->ScriptEditor->meMessage->Lines()->Clear();
    page->ScriptEditortbExecuteClick(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Ran(page); }));
    QueueInTest([&] { page->ScriptEditortbBreakClick(nullptr); });
    page->FillClock = StepEvery(1);
    page->CopyDataSetToStringGrid(grid, Shown(page));
    const int kept = grid->RowCount() - 1;
    EXPECT_GT(kept, 3);
    EXPECT_LT(kept, 20000);
    EXPECT_EQ(grid->Cells(2, 1), Ansi("王小明"));
    EXPECT_EQ(grid->Cells(0, kept), IntToStr(kept));
    EXPECT_EQ(grid->Cells(1, kept), IntToStr(kept));
    EXPECT_EQ(grid->Cells(2, kept), "c" + IntToStr(kept));
    EXPECT_EQ(grid->Cells(3, kept), "");  // NULL
}

TEST_F(ScriptRun, AStringGridFillOfManyRowsShowsEveryRowAndScrollsToTheLast)
{
    MoreCustomers(20000);
    TfrmScriptEditor* page = NewPage();
    page->ScriptEditortbViewClick(nullptr);
    TStringGrid* grid = page->ScriptEditor->StringGrid;
    ASSERT_TRUE(Run(page, "select * from customers order by id"));
    ASSERT_TRUE(PumpUntil([&] { return grid->RowCount() == 20001 && !page->ScriptEditor->tbBreak->Enabled(); }));
    EXPECT_EQ(grid->Cells(2, 20000), "c20000");
    EXPECT_EQ(grid->Cells(0, 20000), "20000");
    // Column 0 widened for the five digits, the name column for "c20000".
    EXPECT_EQ(grid->ColWidths(0), 60);
    EXPECT_EQ(grid->ColWidths(2), 8 * 6);
    EXPECT_EQ(grid->Cursor(), crHandPoint);

    // The scroll bar took the rows that came: its end shows the last row.
    QScrollBar* bar = VertBar(grid);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    bar->setValue(bar->maximum());
    Application->ProcessMessages();
    EXPECT_EQ(grid->TopRow() + grid->VisibleRowCount() - 1, 20000);
    const QImage shot = grid->Handle()->grab().toImage();
    EXPECT_TRUE(Inked(shot, InWindow(grid, grid->CellRect(2, 20000))));
    EXPECT_TRUE(Inked(shot, InWindow(grid, grid->CellRect(0, 20000))));

    // The rows are walked in parts side by side: the widest name widens its column wherever
    // it stands, at either end of a part or inside one.
    const AnsiString widest = Ansi("台北市信義區的客戶");
    for (const int row : {1, 2, 4096, 4097, 8192, 10000, 16385, 19999, 20000}) {
        TErrMsg r;
        Current().ADOAccess()->SQLCommand(AnsiToWide("update customers set name = '" + widest + "' where id = " + IntToStr(row)), r);
        ASSERT_GE(r.Code, 0) << WideToAnsi(r.Message);
        ASSERT_TRUE(Run(page, "select * from customers order by id"));
        ASSERT_TRUE(PumpUntil([&] { return grid->RowCount() == 20001 && !page->ScriptEditor->tbBreak->Enabled(); }));
        EXPECT_EQ(grid->ColWidths(2), 8 * int(widest.size())) << row;
        EXPECT_EQ(grid->Cells(2, row), widest) << row;
        const AnsiString was = row == 1 ? "'" + Ansi("王小明") + "'" : row == 2 ? "'" + Ansi("陳大文") + "'" : "'c' || id";
        Current().ADOAccess()->SQLCommand(AnsiToWide("update customers set name = " + was + " where id = " + IntToStr(row)), r);
        ASSERT_GE(r.Code, 0) << WideToAnsi(r.Message);
    }
}

TEST_F(ScriptRun, AFillKeepsTheSharedResultWhileAnotherPageRuns)
{
    MoreCustomers(5000);
    TfrmScriptEditor* first = NewPage();
    TfrmScriptEditor* second = NewPage();
    ASSERT_TRUE(Run(first, "select * from customers order by id"));
    TDataSet* result = Shown(first);
    TFreeWatch resultWatch(result);

    // The other page's run comes while the fill pumps messages: it takes the shared result away,
    // but the fill goes on with the rows it walks.
    QueueInTest([&] { second->RunScript(); });
    second->ScriptEditor->Script->Editor().SetText("select id from customers");
    first->FillClock = StepEvery(1);
    first->CopyDataSetToStringGrid(first->ScriptEditor->StringGrid, result);
    EXPECT_EQ(first->ScriptEditor->StringGrid->RowCount(), 5001);
    EXPECT_EQ(first->ScriptEditor->StringGrid->Cells(1, 5000), "5000");
    EXPECT_TRUE(resultWatch.Freed);  // once the fill let go of it
    EXPECT_EQ(Shown(first), nullptr);
    ASSERT_NE(Shown(second), nullptr);
    EXPECT_EQ(Shown(second)->FieldCount(), 1);
}

TEST_F(ScriptRun, ClosingThePageDuringAFillStopsIt)
{
    MoreCustomers(5000);
    TfrmScriptEditor* page = NewPage();
    ASSERT_TRUE(Run(page, "select * from customers order by id"));
    TFreeWatch pageWatch(page);
    dialogs.Answer(IDYES);
    QueueInTest([&] { main_->pcPages->CloseActiveTab(); });
    page->FillClock = StepEvery(1);
    page->CopyDataSetToStringGrid(page->ScriptEditor->StringGrid, Shown(page));
    EXPECT_TRUE(pageWatch.Freed);
    EXPECT_EQ(ScriptADODataSet, nullptr);
}

TEST_F(ScriptRun, ASecondRunDuringARunIsRefused)
{
    TfrmScriptEditor* first = NewPage();
    TfrmScriptEditor* second = NewPage();
    first->ScriptEditor->Script->Editor().SetText("select * from customers");
    second->ScriptEditor->Script->Editor().SetText("select id from customers");
    // The second page's run arrives while the first one pumps messages.
    QueueInTest([&] { second->RunScript(); });
    first->RunScript();
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("警告!"));
    EXPECT_TRUE(second->ScriptEditor->meMessage->Lines()->Count() == 0);
    ASSERT_NE(Shown(first), nullptr);
    EXPECT_EQ(Shown(first)->RecordCount(), 3);
    EXPECT_FALSE(ScriptRunning);
}

}  // namespace
