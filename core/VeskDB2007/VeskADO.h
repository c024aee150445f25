// The ADO engine: builds the connection string of a database kind and opens its own
// connection, lists tables and views as object-list entries, lists a table's columns, opens
// a query into the caller's data set or executes an action statement, and executes a
// command. Every operation but the two lists answers through TErrMsg instead of raising.
#pragma once

#include "core/VeskDB2007/DBCommon.h"
#include "core/VeskDB2007/DatabaseKind.h"
#include "platform/ado/ADODB.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/SqlLexis.h"

#include <memory>
#include <vector>

class TVeskADO : public TDBCommon {
public:
    TVeskADO();
    ~TVeskADO() override;

    // Read by other modules to bind their own tables, queries and the query builder.
    const std::unique_ptr<TADOConnection> Connection;
    // The trimmed parameters of the last connect, its string and kind (0 when disconnected).
    AnsiString Server, User, Database, Password, Location;
    WideString ConnString;
    DatabaseKind Kind = DatabaseKind::None;

    bool IsConnected() const override;
    void Reconnect() override;
    TOdbcConnection& Odbc() override;
    void Visit(TEngineTwins& Twins) override { Twins.With(*this); }
    // Closes the connection and forgets the parameters, all but Location.
    void Disconnect() override;
    // Nothing when not connected; failures are swallowed.
    void GetFieldNames(const AnsiString& TableName, TStrings* List) override;
    // Tables and views (and system tables on request) of the schema SchemaPattern, or of
    // every schema for "*", in the provider's order. Failures reach the caller.
    void GetObjectList(TStrings* List, bool SystemTables, bool WithType, const AnsiString& SchemaPattern);
    // The same objects with their schema and name exactly as the database holds them.
    std::vector<TCatalogTable> ListObjects(bool SystemTables, const AnsiString& SchemaPattern) override;

    // CursorSel 0 server-side, 1 client-side cursor. Port serves MySQL only (MySQLPort).
    void SQLConnection(DatabaseKind Kind, const AnsiString& Server, const AnsiString& Database,
                       const AnsiString& User, const AnsiString& Password, uint8_t CursorSel,
                       const AnsiString& Location, int Port, int Timeout, TErrMsg& ErrMsg);
    // The same for a link the user typed: for the ODBC kind, the ODBC keywords of Link (a
    // DSN-less link's DRIVER=, SERVER=, PORT= ...) reach the driver after the kind's own
    // values; ConnString stays as the kind builds it.
    void SQLConnection(DatabaseKind Kind, const AnsiString& Server, const AnsiString& Database,
                       const AnsiString& User, const AnsiString& Password, uint8_t CursorSel,
                       const AnsiString& Location, int Port, int Timeout, const AnsiString& Link,
                       TErrMsg& ErrMsg);
    // Executes an action statement, or opens a query into DataSet (made when empty).
    // CursorSel 0..3: forward-only, keyset, dynamic, static; LockSel 0..3: read-only,
    // pessimistic, optimistic, batch-optimistic.
    void SQLDataSet(std::unique_ptr<TADODataSet>& DataSet, const WideString& SQL, uint8_t CursorSel,
                    uint8_t LockSel, TErrMsg& ErrMsg);
    // Executes one statement without a result set.
    void SQLCommand(const WideString& SQL, TErrMsg& ErrMsg) override;
    // The same for the system's 8-bit text, which then reaches the driver without a wide
    // copy: an import line may be as long as its file.
    void SQLCommand(const AnsiString& SQL, TErrMsg& ErrMsg);

protected:
    bool LinkLost() const override { return Connection->Lost(); }

private:
    // The command of the trimmed Statement, reported as SQLCommand reports.
    void RunCommand(std::string_view statement, TErrMsg& ErrMsg);
    // Open, as SQLDataSet and SQLCommand require.
    bool ConnectionOpen() const;
    // How the connected database reads quotes and comments; the general rules when closed.
    const TSqlLexis& Lexis() const;
    TConnectionProperties connProperties_;  // what ConnString was built from
};
