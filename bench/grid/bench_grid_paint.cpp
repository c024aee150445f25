// Opens "select * from t" on a SQLite file through the ADO classes, binds it to a data grid
// and prints the seconds the open took, the time to the grid's first paint, and the median
// time of one repaint after a page scroll at row 900,000 (Page Down, then the paint). A paint
// is the widget rendered in full (grab), so it is measured the same on any display.
#include "platform/ado/ADODB.h"
#include "platform/controls/DBGrids.h"

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using Clock = std::chrono::steady_clock;

static double Millis(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_grid_paint FILE\n");
        return 2;
    }
    TApplication app(argc, argv);
    TADOConnection conn;
    conn.LoginPrompt = false;
    conn.SetConnectionString(AnsiString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + argv[1]);
    conn.Open();
    TForm form(nullptr);
    form.SetBounds(0, 0, 820, 620);
    TDataSource source;
    auto* grid = new TDBGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 800, 600);
    grid->SetDataSource(&source);
    form.Show();
    // The page shows its empty grid before any run: that paint loads the fonts.
    grid->Handle()->grab();
    long cells = 0;
    grid->OnDrawDataCell = [&](TObject*, const TRect&, TField*, TGridDrawState) { ++cells; };

    auto start = Clock::now();
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("select * from t");
    ds.Open();
    const double openMs = Millis(start);
    auto bound = Clock::now();
    source.SetDataSet(&ds);
    const double bindMs = Millis(bound);
    grid->Handle()->grab();
    const double firstPaintMs = Millis(bound);

    ds.SetRecNo(900000);
    grid->Handle()->grab();
    std::vector<double> pages;
    for (int i = 0; i < 50; ++i) {
        auto t = Clock::now();
        grid->Perform(WM_KEYDOWN, VK_NEXT);
        grid->Handle()->grab();
        pages.push_back(Millis(t));
    }
    std::sort(pages.begin(), pages.end());
    std::printf("rows %d open_ms %.1f first_paint_ms %.2f (binding %.2f) page_scroll_ms %.2f at_record %d cells_drawn %ld\n",
                ds.RecordCount(), openMs, firstPaintMs, bindMs, pages[pages.size() / 2], ds.RecNo(), cells);
    form.Hide();
    return 0;
}
