// The main window's commands on the table under the tree's selection: Browse and Edit, the
// statement skeletons in new pages, and DROP and TRUNCATE at once after a question; the
// Export and Import commands are bound here and live in ExchangeCommands.cpp.
#include "app/utMain/MainForm.h"

#include "app/common/ObjectThread.h"
#include "app/utMain/StatementSkeletons.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utObjectList/TableNode.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/MessageBoxes.h"
#include "platform/classes/LiveReference.h"
#include "platform/text/Cp950.h"

#include <algorithm>

void TfrmMain::BindTreeCommands()
{
    TfraObjectList* t = ObjectList;
    const auto bind = [this](auto* control, void (TfrmMain::*handler)(TObject*)) {
        control->OnClick = TNotifyEvent(this, handler);
    };
    bind(t->tbBrowse, &TfrmMain::ObjectListtbBrowseClick);
    bind(t->meBrowse, &TfrmMain::ObjectListtbBrowseClick);
    bind(t->tbEdit, &TfrmMain::ObjectListtbEditClick);
    bind(t->meEdit, &TfrmMain::ObjectListtbEditClick);
    bind(t->tbExport, &TfrmMain::ObjectListtbExportClick);
    bind(t->meExport, &TfrmMain::ObjectListtbExportClick);
    bind(t->tbImport, &TfrmMain::ObjectListtbImportClick);
    bind(t->meImport, &TfrmMain::ObjectListtbImportClick);
    bind(t->meTruncateTable, &TfrmMain::ObjectListmeTruncateTableClick);
    bind(t->meDROPTable, &TfrmMain::ObjectListmeDROPTableClick);
    bind(t->meSelect, &TfrmMain::ObjectListmeSelectClick);
    bind(t->meInsert, &TfrmMain::ObjectListmeInsertClick);
    bind(t->meUpdate, &TfrmMain::ObjectListmeUpdateClick);
    bind(t->meDelete, &TfrmMain::ObjectListmeDeleteClick);
    bind(t->meDropTable2, &TfrmMain::ObjectListmeDropTable2Click);
    bind(t->meTruncateTable2, &TfrmMain::ObjectListmeTruncateTable2Click);
    bind(t->meAlterTable, &TfrmMain::ObjectListmeAlterTableClick);
    bind(t->meCreateIndex, &TfrmMain::ObjectListmeCreateIndexClick);
}

TTreeNode* TfrmMain::SelectedTableNode() { return TableNodeOf(ObjectList->tvDB, ObjectList->tvDB->Selected()); }

TIdentifierRules TfrmMain::NameRules() { return connection_.CommandEngine().Odbc().IdentifierRules(); }

const TDatabaseTraits& TfrmMain::LinkTraits() { return connection_.CommandEngine().Odbc().Traits(); }

TCatalogListing TfrmMain::ListTableColumns(const AnsiString& Name)
{
    TCatalogListing listing;
    TStringList names;
    try {
        WithEngine(
            connection_.CommandEngine(), [&](TVeskBDE& bde) { bde.Database->GetFieldNames(Name, &names); },
            [&](TVeskADO& ado) { ObjectList->TableColumnsADO(ado.Connection.get(), Name, &names); });
    } catch (const std::exception&) {
        listing.Failed = true;  // the caller says that the list could not be read
    }
    for (int i = 0; i < names.Count(); ++i)
        listing.Names.push_back(names[i]);
    return listing;
}

TCatalogListing TfrmMain::ListTableKey(TTreeNode* TableNode)
{
    TCatalogListing listing;
    try {
        const std::vector<TIndexDef> indexes = WithEngine(
            connection_.CommandEngine(), [&](TVeskBDE& bde) { return ObjectList->TableIndexesBDE(bde.Database.get(), TableNode); },
            [&](TVeskADO& ado) { return ObjectList->TableIndexesADO(ado.Connection.get(), TableNode); });
        std::vector<TIndexKeyCandidate> candidates;
        for (const TIndexDef& index : indexes)
            candidates.push_back({index.Fields, (index.Options & ixUnique) != 0});
        listing.Names = KeyFieldsOf(candidates);
    } catch (const std::exception&) {
        listing.Failed = true;  // the caller says that the list could not be read
    }
    ObjectList->ADOTable->Close();
    ObjectList->BDETable->Close();
    return listing;
}

TfrmScriptEditor* TfrmMain::AddSkeletonPage(const AnsiString& Caption, const std::vector<AnsiString>& Lines)
{
    return AddScriptPage(Caption, [&Lines](TfrmScriptEditor* page) {
        page->Lines()->Clear();
        for (const AnsiString& line : Lines)
            page->Lines()->Add(line);
    });
}

TfrmScriptEditor* TfrmMain::OpenTablePage()
{
    TTreeNode* table = SelectedTableNode();
    if (!table)
        return nullptr;
    const TIdentifierRules rules = NameRules();
    const AnsiString name = TableNodeName(table, rules);
    return AddSkeletonPage(name, SelectSkeleton(rules, name, ListTableColumns(name)));
}

void TfrmMain::ShowEditingStatus()
{
    spMessage()->SetText(Ansi("[Ctrl+J] - 使用 Auto Template Completion"));
    spBack()->SetText(Ansi("正常[Ctrl+L]"));
}

void TfrmMain::ObjectListtbBrowseClick(TObject*)
{
    // A page that cannot be made is not there, and the box says why; the status texts are
    // set all the same.
    try {
        if (TfrmScriptEditor* page = OpenTablePage())
            new TObjectThread(false, Guarded(page, &TfrmScriptEditor::RunScript));
    } catch (const std::exception& failure) {
        ErrorBox(Ansi("錯誤!"), failure.what());
    }
    ShowEditingStatus();
}

void TfrmMain::ObjectListtbEditClick(TObject*)
{
    try {
        if (TfrmScriptEditor* page = OpenTablePage())
            new TObjectThread(false, Guarded(page, &TfrmScriptEditor::OpenTableForEdit));
    } catch (const std::exception& failure) {
        ErrorBox(Ansi("錯誤!"), failure.what());
    }
}

void TfrmMain::OpenSkeletonPage(TSkeletonKind Kind)
{
    // A one-line statement gets the whole page for its editor; those commands say when the
    // page could not be made and set the status texts whatever happened.
    const bool oneStatement = Kind == TSkeletonKind::AlterTable || Kind == TSkeletonKind::CreateIndex ||
                              Kind == TSkeletonKind::DropTable || Kind == TSkeletonKind::TruncateTable;
    try {
        if (TTreeNode* table = SelectedTableNode()) {
            const TIdentifierRules rules = NameRules();
            const AnsiString name = TableNodeName(table, rules);
            AnsiString caption = name;
            TSkeletonLines lines;
            switch (Kind) {
            case TSkeletonKind::Select: lines = SelectSkeleton(rules, name, ListTableColumns(name)); break;
            case TSkeletonKind::Insert: lines = InsertSkeleton(rules, name, ListTableColumns(name)); break;
            case TSkeletonKind::Update:
                lines = UpdateSkeleton(rules, name, ListTableColumns(name), ListTableKey(table));
                break;
            case TSkeletonKind::Delete: lines = DeleteSkeleton(rules, name, ListTableKey(table)); break;
            case TSkeletonKind::AlterTable: lines = AlterTableSkeleton(name); break;
            case TSkeletonKind::CreateIndex:
                caption = table->Text();
                lines = CreateIndexSkeleton(rules, TableNodeObject(table).name, name);
                break;
            case TSkeletonKind::DropTable: lines = DropTableSkeleton(name); break;
            case TSkeletonKind::TruncateTable: lines = TruncateTableSkeleton(LinkTraits().emptyTable, name); break;
            }
            TfrmScriptEditor* page = AddSkeletonPage(caption, lines);
            // The results wait below the bar until the user drags it up.
            if (oneStatement)
                page->ScriptEditor->Splitter->SetPercent(100);
        }
    } catch (const std::exception& failure) {
        if (oneStatement)
            ErrorBox(Ansi("錯誤"), failure.what());
    }
    if (oneStatement)
        ShowEditingStatus();
}

void TfrmMain::ObjectListmeSelectClick(TObject*) { OpenSkeletonPage(TSkeletonKind::Select); }
void TfrmMain::ObjectListmeInsertClick(TObject*) { OpenSkeletonPage(TSkeletonKind::Insert); }
void TfrmMain::ObjectListmeUpdateClick(TObject*) { OpenSkeletonPage(TSkeletonKind::Update); }
void TfrmMain::ObjectListmeDeleteClick(TObject*) { OpenSkeletonPage(TSkeletonKind::Delete); }
void TfrmMain::ObjectListmeAlterTableClick(TObject*) { OpenSkeletonPage(TSkeletonKind::AlterTable); }
void TfrmMain::ObjectListmeCreateIndexClick(TObject*) { OpenSkeletonPage(TSkeletonKind::CreateIndex); }
void TfrmMain::ObjectListmeDropTable2Click(TObject*) { OpenSkeletonPage(TSkeletonKind::DropTable); }
void TfrmMain::ObjectListmeTruncateTable2Click(TObject*) { OpenSkeletonPage(TSkeletonKind::TruncateTable); }

bool TfrmMain::SpeltTableName(TTreeNode* Table, AnsiString& Name)
{
    try {
        Name = TableNodeName(Table, NameRules());
        return true;
    } catch (const std::exception& e) {
        ErrorBox(Ansi("錯誤"), e.what());
        return false;
    }
}

bool TfrmMain::ExecuteAfterQuestion(const AnsiString& Question, const AnsiString& Statement)
{
    if (!AskYesNo(Ansi("警告"), Question, 1))
        return false;
    TErrMsg r;
    connection_.CommandEngine().SQLCommand(AnsiToWide(Statement), r);
    if (r.Code < 0) {
        ErrorBox(Ansi("錯誤"), WideToAnsi(r.Message));
        return false;
    }
    return true;
}

void TfrmMain::ObjectListmeDROPTableClick(TObject* Sender)
{
    TTreeNode* table = SelectedTableNode();
    if (!table)
        return;
    AnsiString name;
    if (!SpeltTableName(table, name))
        return;
    if (!ExecuteAfterQuestion(Ansi("您確定要 DROP Table [") + name + "]", "DROP TABLE " + name))
        return;
    // The schema folder is read again, without the dropped table.
    ObjectList->tvDB->SetSelected(table->Parent());
    ObjectListtbRefreshClick(Sender);
}

void TfrmMain::ObjectListmeTruncateTableClick(TObject*)
{
    AnsiString name;
    if (TTreeNode* table = SelectedTableNode(); table && SpeltTableName(table, name)) {
        const char* emptyTable = LinkTraits().emptyTable;
        const AnsiString note = EmptyTableNote(emptyTable);
        ExecuteAfterQuestion(Ansi("您確定要 Truncate Table [") + name + "]" + (note.empty() ? "" : "\r\n(" + note + ")"),
                             emptyTable + name);
    }
}
