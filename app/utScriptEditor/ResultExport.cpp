// The result export: the rows of the data set behind the page's data source (the result of
// its last run, or the table opened there for editing) into a file of one of the exchange
// layouts, through the table export's writer. Break on any page or the program's closing
// ends it before the next row; the data set stays open where the walk left it.
#include "app/utScriptEditor/ScriptEditorForm.h"

#include "app/common/CurrentConnection.h"
#include "app/common/MainState.h"
#include "app/common/MainWindow.h"
#include "app/utExchange/TableExport.h"
#include "app/utScriptEditor/RunReportWindow.h"
#include "app/utScriptEditor/ScriptState.h"
#include "app/utScriptEditor/ScriptThreads.h"
#include "controls/containers/RzPageControl.h"
#include "platform/classes/FilePaths.h"
#include "platform/controls/FileDialogs.h"
#include "platform/classes/LiveReference.h"
#include "platform/data/DatabaseError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

void ShowExportReady(TfraScript* f, bool ready)
{
    f->tbExport->SetEnabled(ready);
    f->tbBreak->SetEnabled(!ready);
}

}  // namespace

void TfrmScriptEditor::ScriptEditortbExportClick(TObject*)
{
    TfraScript* f = ScriptEditor;
    BreakRequested = false;
    ShowExportReady(f, false);
    Application->ProcessMessages();
    if (!frmMain)
        return;
    // The script's own file would be overwritten by a confirmed preset: the dialog offers
    // its name without the extension. A page made for a table (browse, edit) offers the
    // table's name; the tree's selection says nothing of what a script's result holds.
    TSaveDialog* dialog = frmMain->ExportFileDialog();
    if (!FileName.empty() && FileName != UntitledScriptName())
        dialog->FileName = ChangeFileExt(FileName, "");
    else
        dialog->FileName = TablePageName();
    if (!dialog->Execute()) {
        ShowExportReady(f, true);
        return;
    }
    new TSQLThread(false, Guarded(this, &TfrmScriptEditor::ExportResults));
}

AnsiString TfrmScriptEditor::TablePageName()
{
    auto* sheet = dynamic_cast<TRzTabSheet*>(Parent());
    const AnsiString caption = sheet ? sheet->Caption() : AnsiString();
    if (caption.empty() || caption == UntitledScriptName())
        return {};
    // The table's own name: without its schema and the quotes a statement spells it with.
    AnsiString name;
    bool quoted = false;
    for (size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < caption.size()) {
            name.append(caption, i++, 2);
        } else if (c == '"' || c == '`') {
            quoted = !quoted;
        } else if (c == '.' && !quoted) {
            name.clear();
        } else {
            name += c;
        }
    }
    return name;
}

void TfrmScriptEditor::ExportResults()
{
    if (!frmMain)
        return;
    TfraScript* f = ScriptEditor;
    TSaveDialog* dialog = frmMain->ExportFileDialog();
    TExportRequest request;
    NameExportFile(request, dialog->FileName, dialog->FilterIndex);
    request.target = ExportBaseName(dialog->FileName);
    request.dialect = ExportDialect(frmMain->Connection().DBLink.ExportDBType, TExportEngine::Result);

    // The page may be closed while the run handles messages: the walk ends with it (an edited
    // table goes with its page) and its controls are left alone.
    TLiveReference live(this);
    TWindowRunReport report(
        *frmMain, [live] { return BreakRequested || !live.Alive(); },
        [f, live](bool on) {
            if (!live.Alive())
                return;
            f->SetCursor(on ? crHourGlass : crDefault);
            if (!on)
                ShowExportReady(f, true);
        },
        [live] { return live.Alive() ? AnsiString() : Ansi("結果所在的頁已關閉"); });
    TDataSet* data = f->DS->DataSet();
    // A new run of any page frees the shared results; this walk keeps its own alive.
    TScriptResultPin pin(data);
    report.OpenLogPage(LogPageName("Exp_", request.target));
    const TExportOutcome outcome = RunTableExport(
        request,
        [data]() -> std::unique_ptr<TExportSource> {
            if (!data || !data->Active())
                throw EDatabaseError(Ansi("沒有查詢結果可匯出"));
            return DataSetSource(*data);
        },
        report);
    if (!outcome.completed && !outcome.stopped)
        report.Message(Ansi("資料匯出過程中，發生錯誤![") + IntToStr(outcome.rows) + "]");
}
