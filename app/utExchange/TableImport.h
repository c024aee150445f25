// The table import run: a file of one of the three layouts executed statement by statement
// against the connected database, reporting through a TRunReport.
//
// What ran takes effect as the run goes: on SQLite and MariaDB statements run in a
// transaction with a savepoint per statement, committed after every block of rows and
// before every question, so that a failing statement is rolled back alone, a killed run
// keeps what it had imported, and the user can repair the cause from another connection
// while a question waits. A commit per block instead of one per line keeps a large
// import fast. On PostgreSQL every statement commits by itself (see TImportTransaction).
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
    bool linkLost = false;   // the database's link broke and ended the run
    bool cancelled = false;  // the user would not have a file's statements write into other tables
    int64_t lines = 0;       // lines read after the column list
    int64_t executed = 0;    // statements that took effect: the count the log page gives
    int64_t failed = 0;      // lines whose statements failed for good
};

TImportOutcome RunTableImport(const TImportRequest& request, TImportExecutor& executor, TRunReport& report);
