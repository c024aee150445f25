#include "querybuilder/QBuilderBDE.h"

#include "platform/bde/DBTables.h"
#include "platform/system/Dialogs.h"
#include "querybuilder/QBuilderMessage.h"
#include "querybuilder/QBuilderTexts.h"

#include <memory>

TOQBEngineBDE::TOQBEngineBDE(TComponent* owner) : TOQBEngine(owner), Query(new TQuery(this)) {}

void TOQBEngineBDE::SetDatabaseName(const AnsiString& name)
{
    TOQBEngine::SetDatabaseName(name);
    Query->SetDatabaseName(name);
}

bool TOQBEngineBDE::SelectDatabase()
{
    if (!DatabaseDialog)
        return false;
    TOQBDatabaseChoice choice;
    Session().GetAliasNames(&choice.Aliases);
    choice.AliasesEnabled = choice.Aliases.Count() > 0;
    choice.AliasIndex = choice.AliasesEnabled ? 0 : -1;
    if (!DatabaseDialog(choice))
        return false;
    AnsiString name = choice.Directory;
    if (name.empty() && choice.AliasesEnabled && choice.AliasIndex >= 0 && choice.AliasIndex < choice.Aliases.Count())
        name = choice.Aliases[choice.AliasIndex];
    SetDatabaseName(name);
    ShowSystemTables = choice.AliasesEnabled && choice.SystemTables;
    return true;
}

void TOQBEngineBDE::SetQuerySQL(const AnsiString& text) { Query->SQL().SetText(text); }

void TOQBEngineBDE::ReadTableList()
{
    TableList.Clear();
    TableNames.clear();
    // File tables are listed without their extensions: the names go into the statement
    // as they stand, and the folder's SQL knows a table by its base name only.
    TDatabase* database = Session().OpenDatabase(DatabaseName());
    std::vector<TBDETableEntry> tables;
    try {
        tables = database->TableList(ShowSystemTables);
    } catch (...) {
        Session().CloseDatabase(database);
        throw;
    }
    Session().CloseDatabase(database);
    for (const TBDETableEntry& table : tables) {
        TableList.Add(table.Name);
        TableNames.push_back({table.Schema, table.Table});
    }
}

std::optional<TIdentifierRules> TOQBEngineBDE::NameRules() const
{
    TDatabase* database = Session().FindDatabase(DatabaseName());
    if (!database || !database->Connected())
        return std::nullopt;
    return database->Odbc().IdentifierRules();
}

void TOQBEngineBDE::ReadFieldList(const AnsiString& tableName)
{
    FieldList.Clear();
    try {
        TTable table;
        table.SetDatabaseName(DatabaseName());
        // A folder's table is a file named as listed; a SQL database's is spelt for its SQL.
        const TDatabase* database = Session().FindDatabase(DatabaseName());
        table.SetTableName(database && database->IsSQLBased() ? TableSpelling(tableName) : tableName);
        table.Open();
        FieldList.Add("*");
        for (int i = 0; i < table.FieldDefs.Count(); ++i)
            FieldList.Add(table.FieldDefs[i].Name);
    } catch (const EDBEngineError& e) {
        QBShowMessage(e.Message());
    }
}

void TOQBEngineBDE::ClearQuerySQL() { Query->SQL().Clear(); }

TDataSet* TOQBEngineBDE::ResultQuery() { return Query; }

void TOQBEngineBDE::OpenResultQuery() { Query->Open(); }

void TOQBEngineBDE::CloseResultQuery() { Query->Close(); }

namespace {

// The dialog's filters, in order; any other choice writes ASCII.
TTableType TableTypeOfFilter(int filterIndex)
{
    switch (filterIndex) {
    case 1: return ttParadox;
    case 2: return ttDBase;
    default: return ttASCII;
    }
}

AnsiString FolderOf(const AnsiString& fileName)
{
    const size_t slash = fileName.find_last_of('/');
    return slash == AnsiString::npos ? AnsiString() : fileName.substr(0, slash + 1);
}

}  // namespace

void TOQBEngineBDE::SaveResultQueryData()
{
    const auto answer =
        AskResultFile(*Query, "Paradox files (*.db)|*.db|dBase files (*.dbf)|*.dbf|ASCII files (*.txt)|*.txt");
    if (!answer)
        return;
    TTable table;
    table.TableType = TableTypeOfFilter(answer->FilterIndex);
    table.SetDatabaseName(FolderOf(answer->FileName));
    table.SetTableName(answer->FileName);
    TBatchMove move;
    move.Source = Query;
    move.Destination = &table;
    // Copy makes the table with the result's fields; it is then made anew, empty, and
    // filled once, so the file holds one copy of the rows.
    move.Mode = batCopy;
    move.Execute();
    table.CreateTable();
    move.Mode = batAppend;
    move.Execute();
}
