// The on-demand fills under a table: its columns, its indexes with their fields, and a
// column's kind and size. They go through the data-access classes on the engine's
// connection, and leave a folder as it was when anything fails.
#include "app/common/FieldTypeName.h"
#include "app/utObjectList/FillRun.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utObjectList/TableNode.h"

#include "core/utCommon/StringRoutines.h"
#include "platform/text/AnsiStrings.h"

namespace {

TTreeNode* AddNode(TTreeNodes* nodes, TTreeNode* parent, const AnsiString& text, int image)
{
    TTreeNode* node = nodes->AddChild(parent, text);
    node->SetImageIndex(image);
    node->SetSelectedIndex(image);
    return node;
}

// The table of a level-2 node, with its schema unless that is the folder without one,
// spelt as the connection's database reads it.
AnsiString TableOf(TOdbcConnection& connection, const TTreeNode* tableNode)
{
    return TableNodeName(const_cast<TTreeNode*>(tableNode), connection.IdentifierRules());
}

int IndexImage(TIndexOptions options)
{
    return options == ixPrimary || options == ixUnique ? oiKeyIndex : oiIndex;
}

// The selected folder under a table, or none.
TTreeNode* SelectedFolder(TTreeView* tree)
{
    TTreeNode* node = tree->Selected();
    return node && node->Level() == 3 ? node : nullptr;
}

}  // namespace

template <class ListNames>
void TfraObjectList::FillColumns(const ListNames& listNames)
{
    TTreeNode* folder = SelectedFolder(tvDB);
    if (!folder)
        return;
    TFillRun run(*this);
    ProgressBar->Show();
    tvDB->SetCursor(crHourGlass);
    TStringList names;
    try {
        TTreeNode* columns = folder->Parent()->GetFirstChild();
        listNames(folder->Parent(), names);
        if (columns->Count() != names.Count()) {
            columns->DeleteChildren();
            ProgressBar->SetPercent(0);
            for (int i = 0; i < names.Count(); ++i) {
                AddNode(tvDB->Items(), columns, names[i], oiColumn);
                if (!run.Step(i + 1, names.Count()))
                    break;
            }
        }
        if (run.Current())
            columns->Expand(false);
    } catch (const std::exception&) {
        // A table that cannot be described keeps the folder as it was.
    }
    if (!run.FrameAlive())
        return;
    ADOTable->Close();
    tvDB->SetCursor(crHandPoint);
    ProgressBar->Hide();
}

void TfraObjectList::FillColumnsADO(TADOConnection* Connection)
{
    FillColumns([&](const TTreeNode* table, TStringList& names) {
        TableColumnsADO(Connection, TableOf(Connection->Odbc(), table), &names);
    });
}

void TfraObjectList::TableColumnsADO(TADOConnection* Connection, const AnsiString& Table, TStrings* Names)
{
    ADOTable->SetTableName(Table);
    ADOTable->SetConnection(Connection);
    try {
        ADOTable->GetFieldNames(Names);
    } catch (...) {
        ADOTable->Close();
        throw;
    }
    ADOTable->Close();
}

void TfraObjectList::FillColumnsBDE(TDatabase* Database)
{
    FillColumns([&](const TTreeNode* table, TStringList& names) {
        Database->GetFieldNames(TableOf(Database->Odbc(), table), &names);
    });
}

template <class ReadIndexes>
void TfraObjectList::FillIndexes(const ReadIndexes& readIndexes)
{
    TTreeNode* folder = SelectedFolder(tvDB);
    if (!folder)
        return;
    TFillRun run(*this);
    Screen->SetCursor(crHourGlass);
    try {
        // A copy: another fill may rebind the frame's tables while this one pumps messages.
        const std::vector<TIndexDef> indexes = readIndexes(folder->Parent());
        if (folder->Count() != static_cast<int>(indexes.size())) {
            folder->DeleteChildren();
            for (const TIndexDef& index : indexes) {
                TTreeNode* node = AddNode(tvDB->Items(), folder, index.Name, IndexImage(index.Options));
                auto fields = SplitToList(index.Fields, ";", true);
                for (int f = 0; f < fields->Count(); ++f)
                    AddNode(tvDB->Items(), node, (*fields)[f], oiIndexField);
                if (!run.Step())
                    break;
            }
        }
        if (run.Current())
            folder->Expand(false);
    } catch (const std::exception&) {
        // Indexes that cannot be read keep the folder as it was.
    }
    if (run.FrameAlive()) {
        ADOTable->Close();
        BDETable->Close();
    }
    Screen->SetCursor(crDefault);
}

namespace {

template <class Table>
std::vector<TIndexDef> IndexesOf(Table* table)
{
    TStringList names;
    table->GetIndexNames(&names);
    std::vector<TIndexDef> indexes;
    TIndexDefs& defs = table->IndexDefs();
    for (int i = 0; i < names.Count(); ++i)
        if (const int at = defs.IndexOf(names[i]); at >= 0)
            indexes.push_back(defs[at]);
    return indexes;
}

}  // namespace

void TfraObjectList::FillIndexesADO(TADOConnection* Connection)
{
    FillIndexes([&](const TTreeNode* tableNode) { return TableIndexesADO(Connection, tableNode); });
}

void TfraObjectList::FillIndexesBDE(TDatabase* Database)
{
    FillIndexes([&](const TTreeNode* tableNode) { return TableIndexesBDE(Database, tableNode); });
}

std::vector<TIndexDef> TfraObjectList::TableIndexesADO(TADOConnection* Connection, const TTreeNode* TableNode)
{
    // A database whose catalog finds tables by bare name only gets the bare name; elsewhere
    // the bare name could reach a table of the same name in another schema.
    Connection->Open();
    TOdbcConnection& odbc = Connection->Odbc();
    ADOTable->SetTableName(odbc.Traits().catalogTablesBare
                               ? SqlIdentifier(odbc.IdentifierRules(), TableNodeObject(const_cast<TTreeNode*>(TableNode)).name)
                               : TableOf(odbc, TableNode));
    ADOTable->SetConnection(Connection);
    return IndexesOf(ADOTable);
}

std::vector<TIndexDef> TfraObjectList::TableIndexesBDE(TDatabase* Database, const TTreeNode* TableNode)
{
    BDETable->SetTableName(TableOf(Database->Odbc(), TableNode));
    BDETable->SetDatabaseName(Database->DatabaseName());
    return IndexesOf(BDETable);
}

// A column's kind and size come from the catalog: the table itself is never read, so a
// large table is described at once, and so is one the user may describe but not select.
template <class ReadFieldDefs>
void TfraObjectList::FillColumnDetails(const ReadFieldDefs& readFieldDefs)
{
    TTreeNode* column = tvDB->Selected();
    if (!column || column->Level() != 4)
        return;
    try {
        TFieldDefs defs;
        readFieldDefs(column->Parent()->Parent(), defs);
        const int at = defs.IndexOf(column->Text());
        if (at < 0)
            return;  // the column is gone: its node stays as it was
        const TFieldDef& def = defs[at];
        column->DeleteChildren();
        AddNode(tvDB->Items(), column, "Data Type = " + FieldTypeName(static_cast<int>(def.DataType)), oiColumnDetail);
        AddNode(tvDB->Items(), column, "Size = " + IntToStr(FieldDataSize(def.DataType, def.Size)), oiColumnDetail);
    } catch (const std::exception&) {
        // A column that cannot be described keeps its node as it was.
    }
}

void TfraObjectList::FillColumnDetailsADO(TADOConnection* Connection)
{
    FillColumnDetails([&](const TTreeNode* table, TFieldDefs& defs) {
        Connection->GetFieldDefs(TableOf(Connection->Odbc(), table), defs);
    });
}

void TfraObjectList::FillColumnDetailsBDE(TDatabase* Database)
{
    FillColumnDetails([&](const TTreeNode* table, TFieldDefs& defs) {
        Database->GetFieldDefs(TableOf(Database->Odbc(), table), defs);
    });
}
