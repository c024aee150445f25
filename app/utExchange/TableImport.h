// The table import run: a file of one of the three layouts executed statement by statement
// against the connected database, reporting through a TRunReport.
//
// On SQLite and MariaDB the whole run is one transaction with a savepoint per statement: a
// failing statement is rolled back to its savepoint, so Ignore goes on and Abort, a stop or
// the BDE's first failure commits what was imported before it, as the log told the user
// line by line. One commit instead of one per line is also what makes a large import fast.
// On PostgreSQL every statement commits by itself (see TImportTransaction).
#pragma once

#include "app/utExchange/RunReport.h"
#include "platform/odbc/SqlIdentifiers.h"

#include <memory>
#include <vector>

class TOdbcConnection;
class TVeskADO;
class TVeskBDE;

// Executes one statement of the import through an engine.
class TImportExecutor {
public:
    virtual ~TImportExecutor() = default;
    // False with the failure's text.
    virtual bool Execute(const AnsiString& sql, AnsiString& message) = 0;
    // The connection the statements run on, for the run's transaction; null for none.
    virtual TOdbcConnection* Connection() = 0;
    // ADO asks the user about a failing statement; the BDE's first failure ends the run.
    virtual bool AsksOnFailure() const = 0;
};

// ADO: TVeskADO.SQLCommand. BDE: a TQuery on the engine's database, executed per statement.
std::unique_ptr<TImportExecutor> AdoExecutor(TVeskADO& engine);
std::unique_ptr<TImportExecutor> BdeExecutor(TVeskBDE& engine);

struct TImportRequest {
    AnsiString fileName;   // completed with the kind's extension
    AnsiString extension;  // the kind: ".txt", ".csv", ".sql" or ""
    AnsiString target;     // the table spelt for a statement: schema + "." + table, or the table alone
    AnsiString appPath;    // folder of the dated error log
    TIdentifierRules names{};                 // how the statements spell the file's columns
    std::vector<AnsiString> targetColumns{};  // the target's columns as the database holds them
};

struct TImportOutcome {
    bool completed = false;  // "匯入資料完成!" was reported
    bool stopped = false;
    bool aborted = false;
    int64_t lines = 0;       // lines read after the column list
    int64_t executed = 0;    // statements that took effect
    int64_t failed = 0;      // statements rolled back
};

TImportOutcome RunTableImport(const TImportRequest& request, TImportExecutor& executor, TRunReport& report);
