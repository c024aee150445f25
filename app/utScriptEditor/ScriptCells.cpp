// A page's tables and cells: opening a table for editing, the grids' clicks, the cell value
// handed to the column-value editor and written back, and the object name inserted at the caret.
#include "app/common/CurrentConnection.h"
#include "app/common/MainState.h"
#include "app/common/MainWindow.h"
#include "app/utColumnValue/ColumnValueForm.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utObjectList/TableNode.h"
#include "app/utScriptEditor/CaretWord.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "app/utScriptEditor/ScriptState.h"
#include "app/utSelectDBObject/SelectDBObjectForm.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/FormRoutines.h"
#include "core/utCommon/MessageBoxes.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

// The selected tree node's table, with its schema, spelt for a statement; raises when the
// engine cannot tell how its database spells names.
AnsiString SelectedTableName()
{
    TTreeView* tree = frmMain ? frmMain->ObjectTree()->tvDB : nullptr;
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    if (!node)
        return {};
    TTreeNode* table = TableNodeOf(tree, node);
    return table ? TableNodeName(table, frmMain->NameRules()) : node->Text();
}

}  // namespace

void TfrmScriptEditor::OpenTableForEdit()
{
    TfraScript* f = ScriptEditor;
    // A table that fails to open leaves the page empty and says why; the cursor comes back in
    // any case.
    try {
        f->SetCursor(crHourGlass);
        f->tbExecute->SetEnabled(false);
        f->tbExport->SetEnabled(true);
        f->tbBreak->SetEnabled(false);
        // The grid takes the whole page; the bar stays shut so the editor cannot come back.
        f->Splitter->SetPercentMin(0);
        f->Splitter->SetPercent(0);
        f->Splitter->SetHotSpotVisible(false);
        f->Splitter->Locked = true;
        f->Splitter->LockBar = true;
        const AnsiString table = SelectedTableName();
        GridViewMode = false;
        if (GridViewMode != PageViewMode)
            ScriptEditortbViewClick(this);
        f->ADOTable->Close();
        f->BDETable->Close();
        TDataSet* opened = WithEngine(
            frmMain->Connection().CommandEngine(),
            [&](TVeskBDE& bde) -> TDataSet* {
                f->BDETable->SetDatabaseName(bde.Database->DatabaseName());
                f->BDETable->SetTableName(table);
                return f->BDETable;
            },
            [&](TVeskADO& ado) -> TDataSet* {
                f->ADOTable->SetConnection(ado.Connection.get());
                f->ADOTable->SetTableName(table);
                return f->ADOTable;
            });
        opened->Open();
        f->DS->SetDataSet(opened);
    } catch (const std::exception& failure) {
        ErrorBox(Ansi("錯誤!"), failure.what());
    }
    f->SetCursor(crDefault);
}

void TfrmScriptEditor::ScriptEditorGridCellClick(TColumn* Column)
{
    try {
        TDataSet* data = ScriptEditor->DS->DataSet();
        if (!data || !Column)
            return;
        // The field's own index: a column the user moved keeps showing its field.
        ClickedFieldIndex = Column->Field() ? Column->Field()->Index() : Column->Index();
        ScriptEditor->Grid->SetHint(Ansi("目前所在筆數 [") + IntToStr(data->RecNo()) + "]");
    } catch (const std::exception&) {
        // A click on a grid whose data set is closing shows no row number: there is none.
    }
}

void TfrmScriptEditor::ScriptEditorGridDblClick(TObject*)
{
    // A value that cannot be shown or written leaves the row as it was; the data set keeps its
    // edit state, so nothing typed so far is lost.
    try {
        TDataSet* data = ScriptEditor->DS->DataSet();
        if (!data || data->RecordCount() == 0)
            return;
        const TField* field = data->Fields()[ClickedFieldIndex];
        // A table opened for editing takes the value typed, as the grid's edit button would
        // have let it; a query's result cannot, and the window says so.
        const bool editable = data == ScriptEditor->BDETable || data == ScriptEditor->ADOTable;
        ColumnValue = field->IsNull() ? WideString() : field->AsWideString();
        ColumnValueIsNull = field->IsNull();
        // A value holding characters the window cannot show would go back with "?" for them:
        // it is shown, never taken back.
        const bool takesValue = editable && field->ShowsWhole();
        ColumnValueReadOnly = !takesValue;
        const WideString old = ColumnValue;
        ShowFormByName(frmColumnValue, "frmColumnValue", 1);
        // Exactly: a change of letter case alone is a change.
        if (!takesValue || ColumnValue == old)
            return;
        data->Edit();
        data->Fields()[ClickedFieldIndex]->SetAsWideString(ColumnValue);
    } catch (const std::exception& failure) {
        // The cell keeps its old value, which would read as a value taken.
        ErrorBox(Ansi("錯誤!"), failure.what());
    }
}

void TfrmScriptEditor::ScriptEditorStringGridSelectCell(TObject*, int ACol, int ARow, bool&)
{
    try {
        StringGridCol = ACol;
        StringGridRow = ARow;
        ColumnValue = AnsiToWide(ScriptEditor->StringGrid->Cells(ACol, ARow));
    } catch (const std::exception&) {
        // The cell is selected all the same; the value editor then shows the last value.
    }
}

void TfrmScriptEditor::ScriptEditorStringGridDblClick(TObject*)
{
    try {
        ColumnValueIsNull = false;
        ColumnValueReadOnly = true;
        ShowFormByName(frmColumnValue, "frmColumnValue", 1);
    } catch (const std::exception&) {
        // The string grid is read-only: without the editor the user only does not see the
        // value larger, and may double-click again.
    }
}

void TfrmScriptEditor::TableEditStarted(TDataSet*) { GridEditing = true; }

void TfrmScriptEditor::TableEditEnded(TDataSet*) { GridEditing = false; }

void TfrmScriptEditor::TableEditError(TDataSet*, EDatabaseError&, TDataAction&) { GridEditing = false; }

void TfrmScriptEditor::ScriptEditortnNoteClick(TObject*)
{
    if (!frmMain->Connection().AnyConnected())
        return;
    try {
        SelectedObjectName.clear();
        // This page's own caret: the one of the last status change may be another page's.
        TSynEditControl* script = ScriptEditor->Script;
        TSynEdit& editor = script->Editor();
        const TCaretWord split = SplitAtCaret(editor.LineText(), editor.CaretX());
        if (!split.Word.empty() && frmMain) {
            TStrings* names = frmMain->ObjectTree()->ObjectNames;
            for (int i = 0; names && i < names->Count(); ++i)
                if (names->Strings(i).find(split.Word) != AnsiString::npos) {
                    SelectedObjectName = split.Word;
                    break;
                }
        }
        ShowFormByName(frmSelectDBObject, "frmSelectDBObject", 1);
        if (SelectedObjectName.empty())
            return;
        script->SetFocus();
        // Through the caret line, so that one Undo takes the name back.
        editor.SetLineText(split.Prefix + SelectedObjectName + split.Tail);
    } catch (const std::exception&) {
        // The script keeps its text, which the user sees unchanged; the picker and the
        // engines have shown their own failures.
    }
}
