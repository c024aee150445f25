// Execute of "select * from t" on a script page against the data set alone opening the same
// query with the same cursor. Each mode runs in a process of its own and prints the
// milliseconds of its own part (page and stringgrid first print the seconds from Execute to
// the fetch's end alone on a line, for a benchmark to read):
//   bench_script_execute page FILE        the main window, a new page, Execute: the first
//                                         grid paint (the first rows) and the end of the fetch;
//                                         then one whole paint of the grid, and the median
//                                         repaint after a page scroll near row 900,000
//   bench_script_execute stringgrid FILE  the same, then the string-grid view of the result:
//                                         its time and the memory it adds, against the data set's
//   bench_script_execute dataset FILE     a static, optimistic ADO data set opened on the query
#include "app/common/MainState.h"
#include "app/utMain/MainForm.h"
#include "app/utMain/ProgramStartup.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "app/utScriptEditor/ScriptState.h"
#include "core/VeskDB2007/VeskADO.h"
#include "platform/ado/ADODB.h"
#include "platform/classes/Keys.h"

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const Query = "select * from t";
constexpr int PageScrollRecord = 900000;

long ResidentKB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int OpenDataSet(const char* file)
{
    TADOConnection conn;
    conn.LoginPrompt = false;
    conn.SetConnectionString(AnsiString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
    conn.Open();
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.CursorType = ctStatic;
    ds.LockType = ltOptimistic;
    ds.SetCommandText(Query);
    const auto start = std::chrono::steady_clock::now();
    ds.Open();
    std::printf("data set open %.1f ms, rows %d\n", Since(start), ds.RecordCount());
    return 0;
}

int ExecuteOnPage(const char* file, bool stringGrid)
{
    TfrmMain* mainForm = nullptr;
    Application->CreateForm(mainForm);
    frmMain = mainForm;
    mainForm->SetBounds(0, 0, 1280, 1000);
    mainForm->Show();
    TErrMsg r;
    mainForm->Connection().ADOAccess()->SQLConnection(DatabaseKind::Access, file, "", "", "", 1, "", 0, 60, r);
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
    page->ScriptEditor->Script->Editor().SetText(Query);
    Application->ProcessMessages();

    // The grid paints its first rows while the rest of the result is still being fetched.
    double firstPaint = -1;
    const auto start = std::chrono::steady_clock::now();
    page->ScriptEditor->Grid->OnDrawDataCell = [&](TObject*, const TRect&, TField*, TGridDrawState) {
        if (firstPaint < 0)
            firstPaint = Since(start);
    };
    const long before = ResidentKB();
    page->ScriptEditortbExecuteClick(nullptr);
    while (firstPaint < 0 || ScriptRunning)
        Application->HandleMessage();
    const double fetchMs = Since(start);
    TDataSet* result = page->ScriptEditor->DS->DataSet();
    std::printf("%.6f\n", fetchMs / 1000);
    std::printf("first rows painted %.1f ms, fetch ended %.1f ms, rows %d, data set %ld KB\n", firstPaint, fetchMs,
                result ? result->RecordCount() : 0, ResidentKB() - before);
    if (!result)
        return 1;
    TRzDBGrid* grid = page->ScriptEditor->Grid;
    const auto paint = std::chrono::steady_clock::now();
    grid->Handle()->grab();
    const double paintMs = Since(paint);
    if (result->RecordCount() > PageScrollRecord) {
        result->SetRecNo(PageScrollRecord);
        grid->Handle()->grab();
        std::vector<double> pages;
        for (int i = 0; i < 50; ++i) {
            const auto t = std::chrono::steady_clock::now();
            grid->Perform(WM_KEYDOWN, VK_NEXT);
            grid->Handle()->grab();
            pages.push_back(Since(t));
        }
        std::sort(pages.begin(), pages.end());
        std::printf("grid paint %.2f ms, page scroll near %d %.2f ms\n", paintMs, PageScrollRecord,
                    pages[pages.size() / 2]);
    }
    if (stringGrid) {
        const long filled = ResidentKB();
        const auto copy = std::chrono::steady_clock::now();
        page->ScriptEditortbViewClick(nullptr);
        page->CopyDataSetToStringGrid(page->ScriptEditor->StringGrid, result);
        std::printf("string grid %.1f ms, %ld KB\n", Since(copy), ResidentKB() - filled);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "page" && mode != "stringgrid" && mode != "dataset") {
        std::fprintf(stderr, "usage: bench_script_execute page|stringgrid|dataset FILE\n");
        return 2;
    }
    TProgramStartup startup(argc, argv);
    return mode == "dataset" ? OpenDataSet(argv[2]) : ExecuteOnPage(argv[2], mode == "stringgrid");
}
