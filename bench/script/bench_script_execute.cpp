// Execute of "select * from t" on a script page, until the data grid first paints a row,
// against the data set alone opening the same query with the same cursor. Each mode runs in
// a process of its own and prints the milliseconds of its own part:
//   bench_script_execute page FILE     the main window, a new page, Execute, first grid paint
//   bench_script_execute dataset FILE  a static, optimistic ADO data set opened on the query
#include "app/utMain/MainForm.h"
#include "app/utMain/MainState.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "core/VeskDB2007/VeskADO.h"
#include "platform/ado/ADODB.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

const char* const Query = "select * from t";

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

int ExecuteOnPage(const char* file)
{
    Application->CreateForm(frmMain);
    frmMain->SetBounds(0, 0, 1280, 1000);
    frmMain->Show();
    TErrMsg r;
    ADOAccess->SQLConnection(DatabaseKind::Access, file, "", "", "", 1, "", 0, 60, r);
    if (r.Code != 0) {
        std::fprintf(stderr, "connect failed\n");
        return 1;
    }
    DBLink.DBEngine = "ADO";
    frmMain->tbNew->Click();
    TfrmScriptEditor* page = nullptr;
    TTabSheet* sheet = frmMain->pcPages->ActivePage();
    for (int i = 0; sheet && i < sheet->ComponentCount() && !page; ++i)
        page = dynamic_cast<TfrmScriptEditor*>(sheet->Components(i));
    if (!page)
        return 1;
    page->ScriptEditor->Script->SetText(Query);
    Application->ProcessMessages();

    bool painted = false;
    page->ScriptEditor->Grid->OnDrawDataCell = [&](TObject*, const TRect&, TField*, TGridDrawState) { painted = true; };
    const auto start = std::chrono::steady_clock::now();
    page->ScriptEditortbExecuteClick(nullptr);
    while (!painted)
        Application->HandleMessage();
    std::printf("execute to first paint %.1f ms, rows %d\n", Since(start), page->ScriptEditor->DS->DataSet()->RecordCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "page") != 0 && std::strcmp(argv[1], "dataset") != 0)) {
        std::fprintf(stderr, "usage: bench_script_execute page|dataset FILE\n");
        return 2;
    }
    TApplication app(argc, argv);
    return std::strcmp(argv[1], "page") == 0 ? ExecuteOnPage(argv[2]) : OpenDataSet(argv[2]);
}
