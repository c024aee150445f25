// The tree's Export and Import commands and the runs they start: every row of the selected
// table into a file of one of the three layouts, and a file executed statement by statement
// into the selected table, reported on the run's log page and the main window's controls.
#include "app/utMain/MainForm.h"

#include "app/utExchange/TableExport.h"
#include "app/utExchange/TableImport.h"
#include "app/utMain/MainState.h"
#include "app/utMain/ObjectThread.h"
#include "app/utMain/RunReportWindow.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utScriptEditor/TableNode.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/classes/LiveReference.h"
#include "platform/text/Cp950.h"
#include "platform/data/DatabaseError.h"

// The dialog is preset to the table's name; the run itself reads the dialog and the tree's
// selection once this handler has returned.
void TfrmMain::ObjectListtbExportClick(TObject*)
{
    if (TTreeNode* table = SelectedTableNode()) {
        ExportDialog->FileName = table->Text();
        if (ExportDialog->Execute())
            new TObjectThread(false, Guarded(this, &TfrmMain::ExportTables));
    }
}

void TfrmMain::ObjectListtbImportClick(TObject*)
{
    if (TTreeNode* table = SelectedTableNode()) {
        ImportDialog->FileName = table->Text();
        if (ImportDialog->Execute())
            new TObjectThread(false, Guarded(this, &TfrmMain::ImportTables));
    }
}

void TfrmMain::ExportTables()
{
    TTreeNode* node = SelectedTableNode();
    if (!node)
        return;
    // The statements and the log page name the table as the tree shows it; the rows are
    // read under its schema, which a bare name may miss.
    const AnsiString table = node->Text();
    const AnsiString source = TableNodeName(node);
    const AnsiString engine = DBLink.DBEngine;
    TExportRequest request;
    request.extension = FileKind(ExportDialog->FileName, ExportDialog->FilterIndex);
    request.fileName = CompleteFileName(ExportDialog->FileName, request.extension);
    request.target = table;
    request.dialect = ExportDialect(DBLink.ExportDBType, engine == "BDE" ? TExportEngine::BDE : TExportEngine::ADO);
    TWindowRunReport report = TreeRunReport(*this);
    report.OpenLogPage(LogPageName("Exp_", table));
    RunTableExport(
        request,
        [&engine, &source]() -> std::unique_ptr<TExportSource> {
            if (engine == "BDE")
                return TableSource(*BDEAccess, source);
            if (engine == "ADO")
                return TableSource(*ADOAccess, source);
            throw EDatabaseError(Ansi("尚未與DB連線"));
        },
        report);
}

void TfrmMain::ImportTables()
{
    TTreeNode* node = SelectedTableNode();
    if (!node)
        return;
    std::unique_ptr<TImportExecutor> executor;
    if (DBLink.DBEngine == "BDE")
        executor = BdeExecutor(*BDEAccess);
    else if (DBLink.DBEngine == "ADO")
        executor = AdoExecutor(*ADOAccess);
    else
        return;
    TImportRequest request;
    request.extension = FileKind(ImportDialog->FileName, ImportDialog->FilterIndex);
    request.fileName = CompleteFileName(ImportDialog->FileName, request.extension);
    request.target = ImportTarget(node->Parent()->Text(), node->Text());
    request.appPath = AppPath;
    TWindowRunReport report = TreeRunReport(*this);
    report.OpenLogPage(LogPageName("Imp_", request.target));
    RunTableImport(request, *executor, report);
}
