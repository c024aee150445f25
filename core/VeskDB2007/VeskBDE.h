// The BDE engine: checks an alias, derives the database kind from its driver, writes the
// kind's parameters and opens its own database component; lists tables and views as
// object-list entries, lists a table's columns, runs a query or an action statement in the
// caller's query, and executes a command. Every operation but the two lists answers through
// TErrMsg instead of raising.
#pragma once

#include "core/VeskDB2007/DBCommon.h"
#include "core/VeskDB2007/DatabaseKind.h"
#include "platform/bde/DBTables.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/SqlLexis.h"

#include <memory>
#include <vector>

// The schema folder of the object tree for names without a schema.
inline constexpr const char* NoSchemaName = "My Schema";

class TVeskBDE : public TDBCommon {
public:
    TVeskBDE();
    ~TVeskBDE() override;

    // Read by other modules (its DatabaseName and session) to bind their tables and queries.
    const std::unique_ptr<TDatabase> Database;
    // The trimmed parameters of the last connect; the alias's driver and its kind.
    AnsiString AliasName, User, Server, Password;
    AnsiString Driver;
    DatabaseKind Kind = DatabaseKind::None;

    bool IsConnected() const override;
    void Reconnect() override;
    TOdbcConnection& Odbc() override;
    void Visit(TEngineTwins& Twins) override { Twins.With(*this); }
    // Closes the database and forgets the parameters.
    void Disconnect() override;
    // Nothing when not connected; failures are swallowed.
    void GetFieldNames(const AnsiString& TableName, TStrings* List) override;
    // Tables and views in the database's order, of the schema SchemaPattern ("My Schema" for
    // names without one) or of every schema for "*". Failures reach the caller.
    void GetObjectList(TStrings* List, bool SystemTables, bool WithType, const AnsiString& SchemaPattern);
    // The objects with their schema (empty for none) and name exactly as the database holds
    // them; SchemaPattern matches that schema ("My Schema" the objects without one), so a
    // table whose own name holds a dot is no object of another schema here.
    std::vector<TCatalogTable> ListObjects(bool SystemTables, const AnsiString& SchemaPattern) override;

    void SQLConnection(const AnsiString& AliasName, const AnsiString& Server, const AnsiString& Database,
                       const AnsiString& User, const AnsiString& Password, TErrMsg& ErrMsg);
    // Executes an action statement or opens a query in Query (made when empty).
    void SQLQuery(std::unique_ptr<TQuery>& Query, const WideString& SQL, TErrMsg& ErrMsg);
    // Executes one statement through a query made for the call.
    void SQLCommand(const WideString& SQL, TErrMsg& ErrMsg) override;

protected:
    bool LinkLost() const override { return Database->Lost(); }

private:
    // How the connected database reads quotes and comments.
    const TSqlLexis& Lexis() const;
};
