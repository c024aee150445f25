// The string-grid view of a script page as a user reads it: every cell shows the result's own
// text (numbers, dates, Chinese, NULL, empty, very long values, bytes) at the first, a middle
// and the last row, after a second and a third run on the same page, and after the result
// itself is gone (another page's run, a disconnect); on a real SQLite file and on MariaDB.
#include "ScriptPageFixture.h"

#include "app/utColumnValue/ColumnValueForm.h"
#include "platform/testing/TestServers.h"

#include <map>

namespace {

AnsiString Repeated(const char* text, int times)
{
    AnsiString all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The rows checked of a result of Rows rows: the first, one in the middle and the last.
std::vector<int> Probes(int rows) { return {1, rows / 2, rows}; }

class ScriptStringGrid : public ScriptPage {
protected:
    static constexpr int Rows = 3000;

    TfrmScriptEditor* StringGridPage()
    {
        TfrmScriptEditor* page = NewPage();
        if (!PageViewMode)
            page->ScriptEditortbViewClick(nullptr);
        return page;
    }
    // Runs Script on a page in the string-grid view until the fill has shown every row.
    bool Fill(TfrmScriptEditor* page, const AnsiString& script)
    {
        // The fill ends on the hand-point cursor; a grid filled before has it already.
        page->ScriptEditor->StringGrid->SetCursor(crDefault);
        if (!Run(page, script))
            return false;
        TDataSet* shown = Shown(page);
        const int rows = shown ? shown->RecordCount() : 0;
        TStringGrid* grid = page->ScriptEditor->StringGrid;
        return PumpUntil([&] {
            return grid->RowCount() == std::max(rows + 1, 2) && grid->Cursor() == crHandPoint &&
                   !page->ScriptEditor->tbBreak->Enabled();
        });
    }
    // What the page's result holds at each probed row, as the string grid is to show it: the
    // row number, then each field's value as wide text in the code page (NULL empty).
    static std::map<int, std::vector<AnsiString>> ResultText(TDataSet* result, const std::vector<int>& rows)
    {
        std::map<int, std::vector<AnsiString>> text;
        for (int r : rows) {
            result->SetRecNo(r);
            std::vector<AnsiString>& line = text[r];
            line.push_back(IntToStr(r));
            for (int j = 0; j < result->FieldCount(); ++j) {
                const TField* field = result->Fields()[j];
                line.push_back(field->IsNull() ? AnsiString() : WideToAnsi(field->AsWideString()));
            }
        }
        return text;
    }
    static void ExpectCells(TStringGrid* grid, const std::map<int, std::vector<AnsiString>>& text, const char* when)
    {
        for (const auto& [r, line] : text)
            for (size_t j = 0; j < line.size(); ++j)
                EXPECT_EQ(grid->Cells(int(j), r), line[j]) << when << ": cell " << j << "," << r;
    }
};

class ScriptStringGridSQLite : public ScriptStringGrid {
protected:
    void SetUp() override
    {
        ScriptStringGrid::SetUp();
        ConnectSQLite({"create table kinds (k integer primary key, i integer, r real, t varchar(8000), d datetime, b blob)",
                       Format("insert into kinds with recursive n(k) as (select 1 union all select k + 1 from n where k < %d) "
                              "select k, k * 1000003 - 7, k * -1.25, 'name ' || k, "
                              "datetime('2008-03-26 14:05:09', '+' || k || ' seconds'), x'41426364' from n",
                              Rows),
                       // The first row: Chinese text, NULLs; the middle one: empty text, a NULL integer
                       // and a very long line; the last: a long Chinese value and the extreme integer.
                       Ansi("update kinds set t = '王小明', r = null, b = null where k = 1"),
                       Format("update kinds set t = '', i = null where k = %d", Rows / 2),
                       Format("update kinds set t = replace(hex(zeroblob(2500)), '00', 'xy') where k = %d", Rows / 2 + 1),
                       Ansi(Format("update kinds set t = replace(hex(zeroblob(2000)), '00', '中'), "
                                   "i = -9223372036854775808 where k = %d",
                                   Rows))});
    }
};

TEST_F(ScriptStringGridSQLite, EveryCellShowsTheResultsOwnTextRunAfterRun)
{
    TfrmScriptEditor* page = StringGridPage();
    TStringGrid* grid = page->ScriptEditor->StringGrid;
    ASSERT_TRUE(Fill(page, "select * from kinds order by k"));
    ASSERT_EQ(grid->RowCount(), Rows + 1);
    ASSERT_EQ(grid->ColCount(), 7);
    std::vector<int> rows = Probes(Rows);
    rows.push_back(Rows / 2 + 1);
    ExpectCells(grid, ResultText(Shown(page), rows), "first run");
    // The cases themselves, as a user reads them.
    EXPECT_EQ(grid->Cells(4, 1), Ansi("王小明"));
    EXPECT_EQ(grid->Cells(3, 1), "");  // NULL
    EXPECT_EQ(grid->Cells(3, 2), "-2.5");
    EXPECT_EQ(grid->Cells(2, Rows / 2), "");  // NULL
    EXPECT_EQ(grid->Cells(4, Rows / 2), "");  // ''
    EXPECT_EQ(grid->Cells(4, Rows / 2 + 1).size(), 5000u);
    EXPECT_EQ(grid->Cells(4, Rows), Ansi(Repeated("中", 2000)));  // 4000 bytes in the code page
    EXPECT_EQ(grid->Cells(2, Rows), "-9223372036854775808");
    EXPECT_EQ(grid->Cells(5, 1), "2008/03/26 14:05:10");
    EXPECT_EQ(grid->Cells(6, 2), "ABcd");
    EXPECT_EQ(grid->Cells(0, Rows), IntToStr(Rows));
    // Columns as wide as their longest text, 8 pixels a byte of it.
    EXPECT_EQ(grid->ColWidths(4), 8 * 5000);
    EXPECT_EQ(grid->ColWidths(2), 8 * 20);
    // The cells are the result's: the grid holds only its header row.
    EXPECT_LT(grid->CellMemoryBytes(), size_t(4096));
    // What a user does with a cell: selecting it hands its text to the value editor.
    grid->SetRow(Rows / 2 + 1);
    grid->SetCol(4);
    EXPECT_EQ(WideToAnsi(ColumnValue), grid->Cells(4, Rows / 2 + 1));
    EXPECT_EQ(StringGridRow, Rows / 2 + 1);

    // A second run on the page: its own rows and columns, nothing of the first.
    ASSERT_TRUE(Fill(page, "select k, t from kinds where k > 2990 order by k"));
    EXPECT_EQ(grid->RowCount(), 11);
    EXPECT_EQ(grid->ColCount(), 3);
    ExpectCells(grid, ResultText(Shown(page), Probes(10)), "second run");
    EXPECT_EQ(grid->Cells(1, 1), "2991");
    EXPECT_EQ(grid->Cells(1, 12), "");
    EXPECT_EQ(grid->Cells(2, 10), Ansi(Repeated("中", 2000)));
    // Its widest text is Chinese: as wide as its bytes in the code page, not in UTF-8.
    EXPECT_EQ(grid->ColWidths(2), 8 * 4000);

    // A third run without rows leaves no row of the second under its header.
    ASSERT_TRUE(Fill(page, "select k from kinds where k < 0"));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(1, 0), "k");
    EXPECT_EQ(grid->Cells(0, 1), "");
    EXPECT_EQ(grid->Cells(1, 1), "");
}

TEST_F(ScriptStringGridSQLite, TheGridKeepsShowingItsRowsAfterTheResultIsGone)
{
    TfrmScriptEditor* page = StringGridPage();
    TStringGrid* grid = page->ScriptEditor->StringGrid;
    ASSERT_TRUE(Fill(page, "select k, t, d from kinds order by k"));
    const auto text = ResultText(Shown(page), Probes(Rows));
    TDataSet* result = Shown(page);
    TFreeWatch resultWatch(result);

    // The view toggle shows what the fill left, both ways.
    page->ScriptEditortbViewClick(nullptr);
    page->ScriptEditortbViewClick(nullptr);
    ExpectCells(grid, text, "after the view toggle");

    // Another page's run frees the shared result; this grid still shows its rows, and paints them.
    TfrmScriptEditor* other = NewPage();
    ASSERT_TRUE(Run(other, "select 1"));
    EXPECT_TRUE(resultWatch.Freed);
    main_->pcPages->SetActivePageIndex(0);
    Application->ProcessMessages();
    ExpectCells(grid, text, "after another page's run");
    EXPECT_EQ(grid->RowCount(), Rows + 1);
    EXPECT_TRUE(Inked(grid->Handle()->grab().toImage(), InWindow(grid, grid->CellRect(2, 1))));  // 王小明

    // A disconnect closes every result; the grid keeps what it shows.
    Current().ADOAccess()->Disconnect();
    ExpectCells(grid, text, "after a disconnect");
    grid->SetTopRow(Rows - 2);
    Application->ProcessMessages();
    EXPECT_TRUE(Inked(grid->Handle()->grab().toImage(), InWindow(grid, grid->CellRect(2, Rows))));
}

class ScriptStringGridMariaDb : public ScriptStringGrid {};

TEST_F(ScriptStringGridMariaDb, EveryCellShowsTheResultsOwnText)
{
    VESK_NEED_SERVER(server, testdb::MariaDb, "MariaDB");
    TErrMsg r;
    Current().ADOAccess()->SQLConnection(DatabaseKind::MySQL, "127.0.0.1", "", server.user, server.password, 1, server.database,
                             std::atoi(server.port.c_str()), 60, r);
    ASSERT_EQ(r.Code, 0) << WideToAnsi(r.Message);
    Current().DBLink.DBEngine = "ADO";
    for (const AnsiString& sql :
         {AnsiString("drop table if exists sg_kinds"),
          AnsiString("create table sg_kinds (k int primary key, i bigint, r double, t varchar(4000), d datetime, "
                     "n decimal(12, 2)) character set utf8mb4"),
          Ansi("insert into sg_kinds values (1, 1, -1.25, '王小明', '2008-03-26 14:05:09', 12.5), "
               "(2, null, null, '', null, null), (3, 42, 0.5, repeat('中', 2000), '1999-12-31 23:59:59', -0.01), "
               "(4, -9223372036854775808, 1e300, repeat('ab', 1500), '2008-03-26 00:00:00', 9999999999.99)")}) {
        Current().ADOAccess()->SQLCommand(AnsiToWide(sql), r);
        ASSERT_GE(r.Code, 0) << sql << ": " << WideToAnsi(r.Message);
    }
    TfrmScriptEditor* page = StringGridPage();
    TStringGrid* grid = page->ScriptEditor->StringGrid;
    ASSERT_TRUE(Fill(page, "select * from sg_kinds order by k"));
    ASSERT_EQ(grid->RowCount(), 5);
    const auto text = ResultText(Shown(page), {1, 2, 3, 4});
    ExpectCells(grid, text, "MariaDB");
    EXPECT_EQ(grid->Cells(4, 1), Ansi("王小明"));
    EXPECT_EQ(grid->Cells(2, 2), "");
    EXPECT_EQ(grid->Cells(4, 2), "");
    EXPECT_EQ(grid->Cells(4, 3), Ansi(Repeated("中", 2000)));
    EXPECT_EQ(grid->Cells(2, 4), "-9223372036854775808");
    EXPECT_EQ(grid->Cells(6, 4), "9999999999.99");

    // Run again on the same page, once the first result is gone.
    ASSERT_TRUE(Fill(page, "select t from sg_kinds where k >= 3 order by k"));
    ExpectCells(grid, ResultText(Shown(page), {1, 2}), "MariaDB, second run");
    Current().ADOAccess()->Disconnect();
    EXPECT_EQ(grid->Cells(1, 1), Ansi(Repeated("中", 2000)));
    EXPECT_EQ(grid->Cells(1, 2), Repeated("ab", 1500));
}

}  // namespace
