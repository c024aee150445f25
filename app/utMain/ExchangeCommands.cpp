// The tree's Export and Import commands and the runs they start: every row of the selected
// table into a file of one of the three layouts, and a file executed statement by statement
// into the selected table, reported on the run's log page and the main window's controls.
#include "app/utMain/MainForm.h"

#include "app/common/LinkEngine.h"
#include "app/common/MainState.h"
#include "app/common/ObjectThread.h"
#include "app/utExchange/ExchangeNames.h"
#include "app/utExchange/TableExport.h"
#include "app/utExchange/TableImport.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utObjectList/TableNode.h"
#include "app/utScriptEditor/RunReportWindow.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/classes/LiveReference.h"
#include "platform/data/DatabaseError.h"
#include "platform/text/Cp950.h"

#include <memory>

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
    // The log page names the table as the tree shows it; the rows are read under its schema,
    // which a bare name may miss, and the statements name it as the database reads it back.
    const AnsiString table = node->Text();
    TDBCommon* engine = connection_.Engine();
    TExportRequest request;
    NameExportFile(request, ExportDialog->FileName, ExportDialog->FilterIndex);
    const TDBLink& DBLink = connection_.DBLink;
    request.dialect = ExportDialect(DBLink.ExportDBType, LinkEngineNamed(DBLink.DBEngine) == TLinkEngine::BDE
                                                             ? TExportEngine::BDE
                                                             : TExportEngine::ADO);
    TWindowRunReport report = TreeRunReport(*this);
    report.OpenLogPage(LogPageName("Exp_", table));
    RunTableExport(
        request,
        [&]() -> std::unique_ptr<TExportSource> {
            if (!engine)
                throw EDatabaseError(Ansi("尚未與DB連線"));
            if (!engine->IsConnected())
                throw EDatabaseError(Ansi("尚未建立 Connection！"));
            TOdbcConnection& connection = engine->Odbc();
            const TCatalogTable object = TableNodeObject(node);
            request.names = connection.IdentifierRules();
            request.target = ExportTarget(request.names, object,
                                          object.schema.empty() ? AnsiString() : CurrentSchema(connection), table);
            const AnsiString source = SqlQualifiedName(request.names, object.schema, object.name);
            return WithEngine(
                *engine, [&](TVeskBDE& bde) { return TableSource(bde, source); },
                [&](TVeskADO& ado) { return TableSource(ado, source); });
        },
        report);
}

void TfrmMain::ImportTables()
{
    TTreeNode* node = SelectedTableNode();
    if (!node)
        return;
    TDBCommon* engine = connection_.Engine();
    if (!engine)
        return;
    std::unique_ptr<TImportExecutor> executor = WithEngine(
        *engine, [](TVeskBDE& bde) { return BdeExecutor(bde); }, [](TVeskADO& ado) { return AdoExecutor(ado); });
    TImportRequest request;
    request.extension = FileKind(ImportDialog->FileName, ImportDialog->FilterIndex);
    request.fileName = CompleteFileName(ImportDialog->FileName, request.extension);
    const TCatalogTable object = TableNodeObject(node);
    // Without the connection's rules the names stay as the tree shows them, and the run
    // reports the database's own refusal of them.
    try {
        request.names = NameRules();
        if (TOdbcConnection* connection = executor->Connection())
            for (const TCatalogColumn& column : CatalogColumns(*connection, object))
                request.targetColumns.push_back(column.name);
    } catch (const std::exception&) {
    }
    request.target = SqlQualifiedName(request.names, object.schema, object.name);
    request.appPath = AppPath;
    TWindowRunReport report = TreeRunReport(*this);
    const AnsiString folder = node->Parent()->Text();
    TRzTabSheet* inFront = pcPages->ActivePage();
    const auto front = inFront ? std::make_unique<TLiveReference>(inFront) : nullptr;
    report.OpenLogPage(LogPageName("Imp_", SameText(folder, NoSchemaName) ? node->Text() : folder + "." + node->Text()));
    // No to the question runs nothing: the page the user had in front comes back there.
    if (RunTableImport(request, *executor, report).cancelled && front && front->Alive())
        pcPages->SetActivePage(inFront);
}
