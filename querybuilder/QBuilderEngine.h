// TOQBEngine: the query builder's view of a database. The builder knows a database only
// through this interface; a descendant over each data-access engine supplies the tables,
// fields and result query. The engine also keeps the SQL part lists that the builder
// fills from its design and lays them out as the statement text.
#pragma once

#include "platform/classes/Component.h"
#include "platform/odbc/SqlIdentifiers.h"
#include "platform/text/Strings.h"

#include <optional>
#include <string_view>
#include <vector>

class TDataSet;

// A listed table's schema and name as the database holds them; no schema: empty.
struct TOQBTableName {
    AnsiString Schema;
    AnsiString Name;
};

class TOQBEngine : public TComponent {
public:
    explicit TOQBEngine(TComponent* owner = nullptr) : TComponent(owner) {}

    const AnsiString& DatabaseName() const { return databaseName_; }
    // Forgets the tables of the old database and closes its result.
    virtual void SetDatabaseName(const AnsiString& name);

    const AnsiString& ExtraString1() const { return extraString1_; }
    const AnsiString& ExtraString2() const { return extraString2_; }
    virtual void SetExtraString1(const AnsiString& s);
    virtual void SetExtraString2(const AnsiString& s);

    virtual void SetQuerySQL(const AnsiString& text) = 0;
    // One alias per entry of TableList, numbered from 2 when another table already took it
    // (EMP, EMPLOYEE, DEPT, Earnings: E, E2, D, E3). An alias goes into the statement bare,
    // so it is only ever an ASCII letter and digits: the table name's first character when
    // that is a letter, else the first letter in it ("2020sales": s), else T (a Chinese name).
    virtual void GenerateAliases();
    virtual void ReadTableList() = 0;
    // FieldList := "*" and the table's field names.
    virtual void ReadFieldList(const AnsiString& tableName) = 0;
    // Lets the user choose a database; true when one was chosen.
    virtual bool SelectDatabase() = 0;
    // Lays out the part lists into SQL and answers its text, lines joined by CR LF
    // with no line break after the last.
    virtual AnsiString GenerateSQL();
    virtual void ClearQuerySQL() = 0;
    virtual TDataSet* ResultQuery() = 0;
    virtual void OpenResultQuery() = 0;
    virtual void CloseResultQuery() = 0;
    virtual void SaveResultQueryData() = 0;
    // How the database spells names in a statement; none where it cannot tell (no open
    // connection, a folder of file tables): every name then goes in lower-cased and bare.
    virtual std::optional<TIdentifierRules> NameRules() const { return std::nullopt; }

    // The entry of TableList naming Name: its exact spelling first, then any case (a query
    // file written by hand); -1 when none. PostgreSQL's "Emp" and emp are two tables.
    int TableIndex(std::string_view name) const;
    // The alias of a listed table; empty when the database does not list it.
    AnsiString TableAlias(std::string_view name) const;
    // A listed table's schema and name; a table the database does not list is a name alone.
    TOQBTableName TableNameOf(std::string_view name) const;
    // A listed table as the engine's database reads it back exactly: "a.b" (a name holding a
    // dot) quoted as one name, "schema"."name" as two. Any other name stays as written.
    AnsiString TableSpelling(std::string_view name) const;

    bool ShowSystemTables = false;
    TStringList TableList;
    TStringList AliasList;  // parallel to TableList
    // Parallel to TableList where the engine knows each entry's parts: a name may hold a dot
    // of its own, so an entry "a.b" is never cut to find them.
    std::vector<TOQBTableName> TableNames;
    TStringList FieldList;
    TStringList SQL;
    TStringList SQLColumns;
    TStringList SQLColumnsTable;
    TStringList SQLColumnsFunc;  // upper-cased aggregate of each select item, or empty
    TStringList SQLFrom;
    TStringList SQLWhere;
    TStringList SQLGroupBy;
    TStringList SQLOrderBy;
    bool UseTableAliases = true;

private:
    AnsiString databaseName_;
    AnsiString extraString1_;
    AnsiString extraString2_;
};
