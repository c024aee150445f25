#include "app/utExchange/TableImport.h"

#include "app/utExchange/ExchangeFormat.h"
#include "app/utExchange/LineFile.h"
#include "app/utExchange/TableExport.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/LogWriter.h"
#include "core/utCommon/MessageBoxes.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/system/Dialogs.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"

namespace {

AnsiString T(const char* utf8) { return Ansi(utf8); }

class TAdoExecutor : public TImportExecutor {
public:
    explicit TAdoExecutor(TVeskADO& engine) : engine_(engine) {}
    bool Execute(const AnsiString& sql, AnsiString& message) override
    {
        TErrMsg r;
        engine_.SQLCommand(AnsiToWide(sql), r);
        message = WideToAnsi(r.Message);
        return r.Code == 0;
    }
    TOdbcConnection* Connection() override
    {
        return engine_.IsConnected() ? &engine_.Connection->Odbc() : nullptr;
    }
    bool AsksOnFailure() const override { return true; }

private:
    TVeskADO& engine_;
};

class TBdeExecutor : public TImportExecutor {
public:
    explicit TBdeExecutor(TVeskBDE& engine) : engine_(engine)
    {
        query_.SetDatabaseName(engine.Database->DatabaseName());
    }
    bool Execute(const AnsiString& sql, AnsiString& message) override
    {
        try {
            query_.SQL().SetText(sql);
            query_.ExecSQL();
            return true;
        } catch (const std::exception& e) {
            message = e.what();
            return false;
        }
    }
    TOdbcConnection* Connection() override
    {
        return engine_.IsConnected() ? &engine_.Database->Odbc() : nullptr;
    }
    bool AsksOnFailure() const override { return false; }

private:
    TVeskBDE& engine_;
    TQuery query_;
};

// The run's transaction with one savepoint per statement, on databases that have them;
// elsewhere every statement takes effect as it runs.
class TImportTransaction {
public:
    explicit TImportTransaction(TOdbcConnection* connection)
    {
        if (!connection || !HasSavepoints(connection->DbmsName()))
            return;
        connection->SetAutoCommit(false);
        connection_ = connection;
    }
    ~TImportTransaction()
    {
        try {
            Commit();
        } catch (...) {
        }
    }
    void Mark() { Run("SAVEPOINT vesk_import"); }
    void Keep() { Run("RELEASE SAVEPOINT vesk_import"); }
    void Undo()
    {
        Run("ROLLBACK TO SAVEPOINT vesk_import");
        Keep();
    }
    // What was imported stays; raises when the database refuses the commit.
    void Commit()
    {
        if (!connection_)
            return;
        TOdbcConnection* c = connection_;
        connection_ = nullptr;
        try {
            c->EndTransaction(true);
        } catch (...) {
            c->SetAutoCommit(true);
            throw;
        }
        c->SetAutoCommit(true);
    }

private:
    static bool HasSavepoints(const AnsiString& dbms)
    {
        return dbms == "SQLite" || dbms == "MariaDB" || dbms == "MySQL" || dbms == "PostgreSQL";
    }
    // A statement that ended the transaction itself (a MariaDB DDL statement commits) leaves
    // no savepoint behind; its absence is no failure of the import.
    void Run(const char* sql)
    {
        if (!connection_)
            return;
        try {
            TOdbcStatement stmt(*connection_);
            stmt.ExecDirect(sql);
        } catch (const Exception&) {
        }
    }
    TOdbcConnection* connection_ = nullptr;
};

struct TStatementRun {
    TImportExecutor& executor;
    TImportTransaction& transaction;
    AnsiString message;

    bool Execute(const AnsiString& sql)
    {
        transaction.Mark();
        bool ok = executor.Execute(sql, message);
        if (ok)
            transaction.Keep();
        else
            transaction.Undo();
        return ok;
    }
};

void ReportEnd(TRunReport& report, uint32_t startTicks, int64_t lines)
{
    report.Running(false);
    report.Log(T("/* 結束 Import Data : ") + LogTime(Now()) + " */");
    report.Memo(T("花費 : ") + ElapsedSeconds(startTicks, GetTickCount()) + T(" 秒"));
    report.Memo("Import : " + IntToStr(lines) + T(" 筆"));
}

}  // namespace

std::unique_ptr<TImportExecutor> AdoExecutor(TVeskADO& engine) { return std::make_unique<TAdoExecutor>(engine); }
std::unique_ptr<TImportExecutor> BdeExecutor(TVeskBDE& engine) { return std::make_unique<TBdeExecutor>(engine); }

AnsiString ImportTarget(const AnsiString& schema, const AnsiString& table)
{
    return SameText(schema, NoSchemaName) ? table : schema + "." + table;
}

TImportOutcome RunTableImport(const TImportRequest& request, TImportExecutor& executor, TRunReport& report)
{
    TImportOutcome outcome;
    uint32_t startTicks = GetTickCount();
    report.Log(T("/* 開始 Import Data : ") + LogTime(Now()) + " */");
    report.Progress(0);
    if (!FileExists(request.fileName))
        return outcome;
    report.Running(true);
    report.Message("");
    TLineReader file;
    if (!file.Open(request.fileName)) {
        report.Running(false);
        return outcome;
    }

    const bool statements = IsStatementLayout(request.extension);
    bool lastSucceeded = true;
    try {
        TImportTransaction transaction(executor.Connection());
        TStatementRun run{executor, transaction, {}};
        std::string line;
        AnsiString columns;
        if (!statements && file.ReadLine(line))
            columns = ReadLineLayout(line);
        bool ignoring = false;
        for (;;) {
            if (report.StopRequested()) {
                outcome.stopped = true;
                report.Message(T("強制中止所有匯出匯入!"));
                report.Log(T("/* 強制中止所有匯出匯入! */"));
                break;
            }
            if (!file.ReadLine(line))
                break;
            report.Progress(0);
            ++outcome.lines;
            AnsiString sql = statements ? ReadStatementLine(line)
                                        : InsertStatement(request.target, columns, ReadLineLayout(line));
            lastSucceeded = run.Execute(sql);
            report.RowCount(outcome.lines);
            report.Progress(100);
            if (lastSucceeded) {
                ++outcome.executed;
                continue;
            }
            if (!executor.AsksOnFailure()) {
                ++outcome.failed;
                WriteLog(request.appPath, sql);
                report.Log("/* Import fail : " + LogTime(Now()) + " */");
                report.Log("/* Message : " + run.message + "*/");
                outcome.aborted = true;
                break;
            }
            if (ignoring) {
                ++outcome.failed;
                continue;
            }
            report.Log("/* fail Import : " + LogTime(Now()) + ": " + run.message + "*/");
            report.Log(sql);
            int answer;
            do {
                answer = AskAbortRetryIgnore(T("錯誤-") + IntToStr(outcome.lines),
                                             run.message + "\r\n" + T("您是否繼續?"), 1);
            } while (answer == IDRETRY && !(lastSucceeded = run.Execute(sql)));
            if (lastSucceeded) {
                ++outcome.executed;
                continue;
            }
            ++outcome.failed;
            if (answer == IDABORT) {
                outcome.aborted = true;
                break;
            }
            if (answer == IDIGNORE)
                ignoring = true;
        }
        transaction.Commit();
        if (lastSucceeded && !outcome.stopped && !outcome.aborted) {
            outcome.completed = true;
            report.Message(T("匯入資料完成!"));
            report.Log(T("/* 匯入資料完成! */"));
        }
    } catch (const std::exception& e) {
        report.Log("/* Import fail : " + LogTime(Now()) + " */");
        report.Log("/* Message : " + AnsiString(e.what()) + "*/");
    }
    ReportEnd(report, startTicks, outcome.lines);
    return outcome;
}
