// The data grid a user sees: the script page's own grid (its form file's class and options)
// in the main window, bound to "select * from t" opened on a SQLite file through the ADO
// classes. One figure per process:
//   bench_grid_paint first FILE    the grid's first paint once the result is bound
//   bench_grid_paint scroll FILE   the median repaint after a page scroll at row 900,000
//                                  (Page Down, then the paint; 50 of them)
// The first line is the figure's seconds alone; then the rows, the record reached and the
// cells drawn, for the benchmark to check. A paint is the widget rendered in full (grab).
#include "app/common/MainState.h"
#include "app/utMain/MainForm.h"
#include "app/utMain/ProgramStartup.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "core/VeskDB2007/VeskADO.h"
#include "platform/ado/ADODB.h"
#include "platform/classes/Keys.h"

#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

static double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

int main(int argc, char** argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "first" && mode != "scroll") {
        std::fprintf(stderr, "usage: bench_grid_paint first|scroll FILE\n");
        return 2;
    }
    TProgramStartup startup(argc, argv);
    TfrmMain* mainForm = nullptr;
    Application->CreateForm(mainForm);
    frmMain = mainForm;
    mainForm->SetBounds(0, 0, 1280, 1000);
    mainForm->Show();
    TErrMsg r;
    mainForm->Connection().ADOAccess()->SQLConnection(DatabaseKind::Access, argv[2], "", "", "", 1, "", 0, 60, r);
    if (r.Code != 0) {
        std::fprintf(stderr, "connect failed\n");
        return 1;
    }
    mainForm->Connection().DBLink.DBEngine = "ADO";
    mainForm->tbNew->Click();
    TfrmScriptEditor* page = nullptr;
    TRzTabSheet* sheet = mainForm->pcPages->ActivePage();
    for (int i = 0; sheet && i < sheet->ComponentCount() && !page; ++i)
        page = dynamic_cast<TfrmScriptEditor*>(sheet->Components(i));
    if (!page)
        return 1;
    Application->ProcessMessages();
    auto* grid = page->ScriptEditor->Grid;
    // The page shows its empty grid before any run: that paint loads the fonts.
    grid->Handle()->grab();
    long cells = 0;
    grid->OnDrawDataCell = [&](TObject*, const TRect&, TField*, TGridDrawState) { ++cells; };

    TADODataSet ds;
    ds.SetConnection(mainForm->Connection().ADOAccess()->Connection.get());
    ds.SetCommandText("select * from t");
    ds.Open();
    const auto bound = Clock::now();
    page->ScriptEditor->DS->SetDataSet(&ds);
    grid->Handle()->grab();
    double figure = Seconds(bound);

    if (mode == "scroll") {
        constexpr int atRecord = 900000;
        if (ds.RecordCount() < atRecord + 1000) {
            std::fprintf(stderr, "the table has %d rows: the scroll needs more than %d\n", ds.RecordCount(), atRecord + 1000);
            return 1;
        }
        ds.SetRecNo(atRecord);
        grid->Handle()->grab();
        std::vector<double> pages;
        for (int i = 0; i < 50; ++i) {
            const auto t = Clock::now();
            grid->Perform(WM_KEYDOWN, VK_NEXT);
            grid->Handle()->grab();
            pages.push_back(Seconds(t));
        }
        std::sort(pages.begin(), pages.end());
        figure = pages[pages.size() / 2];
    }
    std::printf("%.6f\nrows %d at_record %d cells_drawn %ld\n", figure, ds.RecordCount(), ds.RecNo(), cells);
    page->ScriptEditor->DS->SetDataSet(nullptr);
    return cells > 0 ? 0 : 1;
}
