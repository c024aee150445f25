#include "platform/controls/DBGrids.h"

#include "platform/ado/ADODB.h"
#include "platform/graphics/QtBridge.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

// A SQLite table of Rows rows (id, name), where id 2 has a NULL name and id 3 an empty one,
// shown in a data grid of 19-pixel rows (18 and the line) under a 19-pixel title row.
class DBGridTest : public ::testing::Test {
protected:
    TTempFolder folder;
    TADOConnection conn;
    TForm form{nullptr};
    TADODataSet ds;
    TDataSource source;
    TDBGrid* grid = nullptr;

    void Open(int rows, int height = 120)
    {
        conn.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(folder.File("g.db")));
        conn.LoginPrompt = false;
        conn.Open();
        conn.Execute("create table t (id integer primary key, name varchar(20))");
        conn.Execute("insert into t with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                     std::to_string(rows) + ") select i, 'name ' || i from n");
        conn.Execute("update t set name = null where id = 2");
        conn.Execute("update t set name = '' where id = 3");
        ds.SetConnection(&conn);
        ds.CursorType = ctStatic;
        ds.LockType = ltOptimistic;
        ds.SetCommandText("select id, name from t order by id");
        ds.Open();
        source.SetDataSet(&ds);
        form.SetBounds(0, 0, 320, height + 20);
        grid = new TDBGrid(&form);
        grid->SetParent(&form);
        grid->SetBorderStyle(bsNone);
        grid->SetDefaultRowHeight(18);
        grid->SetColor(clWhite);
        grid->Font()->SetName("DejaVu Sans");
        grid->Font()->SetHeight(-10);
        grid->SetBounds(0, 0, 300, height);
        grid->SetDataSource(&source);
        grid->SetRowHeights(0, 18);
        form.Show();
    }
    void TearDown() override { form.Hide(); }

    std::string Read(const std::string& sql)
    {
        TADODataSet q;
        q.SetConnection(&conn);
        q.SetCommandText(sql);
        q.Open();
        return q.Fields()[0]->IsNull() ? "NULL" : q.Fields()[0]->AsString();
    }
    void Key(uint16_t key) { grid->Perform(WM_KEYDOWN, key); }
    QScrollBar* VertBar()
    {
        for (QScrollBar* b : grid->Handle()->findChildren<QScrollBar*>())
            if (b->orientation() == Qt::Vertical)
                return b;
        return nullptr;
    }
};

bool Inked(const QImage& shot, const TRect& r)
{
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (QColor(shot.pixel(x, y)) != QColor(Qt::white))
                return true;
    return false;
}

}  // namespace

TEST_F(DBGridTest, PaintsOnlyTheRecordsInItsWindowAndScrollsTheDataSet)
{
    Open(100000);
    // 120 pixels: the title row and five whole data rows; no row per record anywhere.
    EXPECT_EQ(grid->RowCount(), 1 + 5);
    EXPECT_EQ(grid->DataLink()->BufferCount(), 5);
    std::set<int> drawn;
    grid->OnDrawDataCell = [&](TObject*, const TRect&, TField* field, TGridDrawState) {
        if (field->FieldName() == "id")
            drawn.insert(field->AsInteger());
    };
    grid->Handle()->grab();
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(VertBar()->maximum(), 99999);

    Key(VK_NEXT);
    EXPECT_EQ(ds.RecNo(), 6);
    EXPECT_EQ(grid->Row(), 5);  // the current record at the foot of the window
    VertBar()->setValue(89999);
    EXPECT_EQ(ds.RecNo(), 90000);
    drawn.clear();
    grid->Handle()->grab();
    EXPECT_EQ(drawn, (std::set<int>{89996, 89997, 89998, 89999, 90000}));
    Key(VK_UP);
    EXPECT_EQ(ds.RecNo(), 89999);
    EXPECT_EQ(VertBar()->value(), 89998);  // the bar follows the record
    EXPECT_EQ(ds.FieldByName("id")->AsInteger(), 89999);  // reading the window left the record alone
}

TEST_F(DBGridTest, RowsThatComeBelowAFullGridMoveOnlyItsScrollBar)
{
    Open(3000);
    ds.Close();
    ds.CacheSize = 1000;
    uint64_t now = 0;
    ds.FetchClock = [&] { return now += TDataSet::FetchStepInterval; };
    struct TPaints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    QCoreApplication::processEvents();
    grid->Handle()->installEventFilter(&paints);
    std::vector<std::pair<int, int>> steps;  // paints of the grid, the bar's range
    ds.OnFetchStep = TFetchStepEvent([&](TDataSet*, bool&) {
        paints.count = 0;
        QCoreApplication::processEvents();
        steps.push_back({paints.count, VertBar()->maximum()});
    });
    ds.Open();
    grid->Handle()->removeEventFilter(&paints);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_GT(steps[0].first, 0);  // the first rows are painted at once
    EXPECT_EQ(steps[1], std::make_pair(0, 1999));
    EXPECT_EQ(steps[2], std::make_pair(0, 2999));
    EXPECT_EQ(ds.RecordCount(), 3000);
}

TEST_F(DBGridTest, NullShowsApartFromAnEmptyText)
{
    Open(3);
    QImage shot = grid->Handle()->grab().toImage();
    const TRect nullCell = grid->CellRect(2, 2);   // id 2, name NULL
    const TRect emptyCell = grid->CellRect(2, 3);  // id 3, name ''
    ASSERT_FALSE(IsRectEmpty(nullCell));
    EXPECT_TRUE(Inked(shot, nullCell));
    EXPECT_FALSE(Inked(shot, emptyCell));
    bool grey = false;
    const QColor nullColor = ToQColor(ColorToRGB(clGrayText));
    for (int y = nullCell.Top; y < nullCell.Bottom; ++y)
        for (int x = nullCell.Left; x < nullCell.Right; ++x)
            grey = grey || QColor(shot.pixel(x, y)) == nullColor;
    EXPECT_TRUE(grey);
}

TEST_F(DBGridTest, EditingACellGoesThroughTheDataSet)
{
    Open(5);
    grid->SetSelectedIndex(1);  // the name column
    Key(VK_DOWN);               // id 2, NULL
    Key(VK_F1 + 1);
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->Text(), "");
    grid->InplaceEditor()->Perform(WM_KEYDOWN, VK_DOWN);  // left untouched: no write, still NULL
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(Read("select name from t where id = 2"), "NULL");

    EXPECT_EQ(ds.RecNo(), 3);  // id 3, the empty text
    Key(VK_F1 + 1);
    grid->InplaceEditor()->SetText("changed");
    EXPECT_EQ(ds.State(), dsEdit);
    grid->InplaceEditor()->Perform(WM_KEYDOWN, VK_DOWN);  // moving on posts
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(Read("select name from t where id = 3"), "changed");
    EXPECT_EQ(ds.RecNo(), 4);

    Key(VK_F1 + 1);
    grid->InplaceEditor()->SetText("dropped");
    grid->InplaceEditor()->Perform(WM_KEYDOWN, VK_ESCAPE);  // the typed text goes
    EXPECT_EQ(grid->InplaceEditor()->Text(), "name 4");
    grid->InplaceEditor()->Perform(WM_KEYDOWN, VK_ESCAPE);  // then the record's edit
    EXPECT_EQ(ds.State(), dsBrowse);
    Key(VK_DOWN);
    EXPECT_EQ(Read("select name from t where id = 4"), "name 4");

    grid->SetReadOnly(true);
    Key(VK_F1 + 1);
    EXPECT_FALSE(grid->EditorMode());
}

TEST_F(DBGridTest, LeavingTheGridCancelsAnUntouchedNewRecordAndKeepsATypedOne)
{
    Open(3);
    ds.Append();
    grid->Perform(CM_EXIT);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.RecordCount(), 3);

    grid->SetSelectedIndex(1);
    ds.Append();
    ds.FieldByName("id")->SetAsInteger(9);
    Key(VK_F1 + 1);
    grid->InplaceEditor()->SetText("typed");
    grid->Perform(CM_EXIT);
    EXPECT_EQ(ds.State(), dsInsert);
    EXPECT_EQ(ds.FieldByName("name")->AsString(), "typed");
    ds.Post();
    EXPECT_EQ(Read("select name from t where id = 9"), "typed");
}

TEST_F(DBGridTest, ClicksMoveToTheRecordAndReportTheColumn)
{
    Open(5);
    std::vector<std::string> clicked;
    grid->OnCellClick = [&](TColumn* c) { clicked.push_back("cell " + c->FieldName()); };
    grid->OnTitleClick = [&](TColumn* c) { clicked.push_back("title " + c->FieldName()); };
    const TRect cell = grid->CellRect(2, 4);
    grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(cell.Left + 3, cell.Top + 3));
    grid->Perform(WM_LBUTTONUP, 0, MakeLParam(cell.Left + 3, cell.Top + 3));
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(grid->SelectedField()->FieldName(), "name");
    const TRect title = grid->CellRect(1, 0);
    grid->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(title.Left + 3, title.Top + 3));
    grid->Perform(WM_LBUTTONUP, 0, MakeLParam(title.Left + 3, title.Top + 3));
    EXPECT_EQ(clicked, (std::vector<std::string>{"cell name", "title id"}));
    EXPECT_EQ(grid->Columns()->Items(0)->Title()->Caption(), "id");
}
