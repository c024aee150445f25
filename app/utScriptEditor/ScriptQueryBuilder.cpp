// The script page's query-builder button: the builder runs over the engine of the current
// engine name, and its statement replaces the script as one step the user can undo.
#include "app/common/CurrentConnection.h"
#include "app/common/MainState.h"
#include "app/common/MainWindow.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/bde/DBTables.h"
#include "querybuilder/QBDialog.h"
#include "querybuilder/QBuilderADO.h"
#include "querybuilder/QBuilderBDE.h"

void TfrmScriptEditor::ScriptEditortbOpenQBClick(TObject*)
{
    // Failures of the builder's database work end the run without a message.
    try {
        TOQBEngineBDE bdeEngine;
        TOQBEngineADO adoEngine;
        TOQBuilderDialog dialog;
        TDBCommon& engine = frmMain->Connection().CommandEngine();
        if (!engine.IsConnected())
            return;
        WithEngine(
            engine,
            [&](TVeskBDE& bde) {
                bdeEngine.SetDatabaseName(bde.Database->DatabaseName());
                dialog.SetOQBEngine(&bdeEngine);
            },
            [&](TVeskADO& ado) {
                adoEngine.SetConnection(ado.Connection.get());
                dialog.SetOQBEngine(&adoEngine);
            });
        if (!dialog.Execute())
            return;
        // An empty statement never wipes the script.
        AnsiString sql = dialog.SQL.Text();
        if (sql.find_first_not_of(" \t\r\n") == AnsiString::npos)
            return;
        // The statement's lines, without a line break after the last.
        while (sql.ends_with("\r\n"))
            sql.erase(sql.size() - 2);
        TSynEdit& editor = ScriptEditor->Script->Editor();
        editor.BeginUndoBlock();
        editor.SelectAll();
        editor.SetSelText(sql);
        editor.EndUndoBlock();
    } catch (const std::exception&) {
        // The script keeps its text, which the user sees unchanged; the builder has shown its
        // own failures.
    }
}
