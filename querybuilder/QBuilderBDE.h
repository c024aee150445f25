// TOQBEngineBDE: the query builder over a BDE database named by alias or folder. Results
// are saved through a batch move into a Paradox, dBase or ASCII table.
#pragma once

#include "querybuilder/QBuilderEngine.h"

#include <functional>

class TQuery;

// What the "Select Database" dialog shows and what the user left in it.
struct TOQBDatabaseChoice {
    TStringList Aliases;
    int AliasIndex = -1;          // the selected alias, -1 when none
    bool AliasesEnabled = true;   // the alias and system-table boxes; off without aliases
    AnsiString Directory;         // the folder box
    bool SystemTables = false;
};

// Shows the dialog over Choice and answers whether the user confirmed it.
using TOQBDatabaseDialog = std::function<bool(TOQBDatabaseChoice& choice)>;

class TOQBEngineBDE : public TOQBEngine {
public:
    explicit TOQBEngineBDE(TComponent* owner = nullptr);

    void SetDatabaseName(const AnsiString& name) override;
    // Offers the session's aliases (the first selected) and a folder; a folder typed or
    // chosen wins over the alias. False when the user cancels or no dialog is installed.
    bool SelectDatabase() override;
    void SetQuerySQL(const AnsiString& text) override;
    void ReadTableList() override;
    // A table that cannot be read is reported in a message box and leaves FieldList empty,
    // so its window shows an empty column list.
    void ReadFieldList(const AnsiString& tableName) override;
    void ClearQuerySQL() override;
    TDataSet* ResultQuery() override;
    void OpenResultQuery() override;
    void CloseResultQuery() override;
    void SaveResultQueryData() override;
    std::optional<TIdentifierRules> NameRules() const override;

    TQuery* Query;  // owned by the engine
    // The window layer installs its "Select Database" form here.
    TOQBDatabaseDialog DatabaseDialog;
};
