// The import's transaction: one savepoint per statement, commits after blocks of rows, and
// what the database tells of a failed statement (a broken link, a transaction rolled back
// whole). Used by the table import run only.
#pragma once

#include "app/utExchange/InsertBatch.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/SqlLexis.h"
#include "platform/text/AnsiStrings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

// What became of the rows run since the last commit with a statement that ran or failed.
enum class TTransactionEnd {
    Open,       // they wait for the next commit
    Committed,  // the statement ended the transaction and kept them
    TakenBack,  // the transaction went back whole, and they with it
};

// What a statement of the file does to the transaction it runs in, by its words.
enum class TTransactionWord { None, Opens, Keeps, TakesBack };

// The run's transaction with one savepoint per statement, on databases where that keeps
// every statement before a failing one; elsewhere every statement takes effect as it runs.
// The PostgreSQL driver takes a failing statement back at a savepoint of its own, sent
// with the statement as one query: a statement the server cannot parse fails both, and
// the driver then rolls the whole transaction back. There each statement commits alone,
// which keeps it all or nothing without a transaction.
class TImportTransaction {
public:
    explicit TImportTransaction(TOdbcConnection* connection)
    {
        if (!connection)
            return;
        const TDatabaseTraits& traits = connection->Traits();
        database_ = connection;
        asksEngine_ = traits.rowJoining == TRowJoining::StrictTransactionalTables;
        joinsRows_ = traits.rowJoining == TRowJoining::Always || StrictSession();
        joinedRows_ = traits.joinedRows;
        lexis_ = traits.lexis;
        committedRows_ = traits.committedRows;
        if (traits.importEffect == TImportEffect::OneTransaction) {
            connection->SetAutoCommit(false);
            connection_ = connection;
        }
    }
    ~TImportTransaction()
    {
        try {
            Commit();
        } catch (...) {
            // Only a run that failed ends here uncommitted, and it has reported its failure;
            // a finished run commits through Commit, whose failure the run reports.
        }
    }
    // Whether rows of the statement head Head may be imported by multi-row statements under
    // one savepoint.
    bool JoinsRows(std::string_view head)
    {
        if (!joinsRows_)
            return false;
        if (!asksEngine_)
            return true;
        std::string_view table = InsertTable(head);
        auto known = transactional_.find(table);
        if (known == transactional_.end())
            known = transactional_.emplace(table, Transactional(std::string(table))).first;
        return known->second;
    }
    // The most bytes a statement may have on its way to the server; 0 for no limit. A
    // MariaDB statement larger than the server's packet limit makes the server drop the
    // connection, and with it the run's transaction.
    int64_t PacketLimit() const { return database_ ? database_->PacketLimit() : 0; }
    // The most rows one joined statement holds.
    size_t JoinedRows() const { return joinedRows_; }
    // The most rows run between two commits.
    size_t CommittedRows() const { return committedRows_; }
    void Mark() { Run("SAVEPOINT vesk_import"); }
    // After statement Sql ran: what became of the rows run before it since the last commit.
    // A statement that ends the transaction itself takes the savepoint with it: a COMMIT,
    // BEGIN or DDL of the file (MariaDB commits before such a statement runs), any statement
    // once the file turned autocommit on, and a ROLLBACK, which takes the rows back.
    TTransactionEnd Keep(std::string_view sql)
    {
        if (!connection_)
            return FollowFile(sql);
        if (Run("RELEASE SAVEPOINT vesk_import"))
            return TTransactionEnd::Open;
        Restart();
        return WordOf(sql) == TTransactionWord::TakesBack ? TTransactionEnd::TakenBack : TTransactionEnd::Committed;
    }
    // Takes the failed statement back; says what became of the rows run before it since
    // the last commit: taken back when the database rolled back the whole transaction with
    // the statement, committed when the statement ended the transaction before it failed
    // (a DDL statement does). Raises when the statement cannot be taken back: the
    // transaction is then in doubt, and the run must not go on as if only that statement
    // were lost.
    TTransactionEnd Undo()
    {
        if (RolledBackWhole())
            return TTransactionEnd::TakenBack;
        if (!Run("ROLLBACK TO SAVEPOINT vesk_import")) {
            Restart();
            return TTransactionEnd::Committed;
        }
        Run("RELEASE SAVEPOINT vesk_import");
        return TTransactionEnd::Open;
    }
    // What ran so far takes effect, visible to every other connection and free of the
    // locks it took, while the run goes on in a new transaction: after every block of rows
    // (see TImportRun::Executed), so that a killed run loses at most one, and before every
    // question, so that the user
    // may repair the cause from another tool while the box waits. Raises when the database
    // refuses the commit.
    void CommitSoFar()
    {
        if (connection_)
            connection_->EndTransaction(true);
        else
            EndFileTransaction();
    }
    // Whether the rows run wait for a commit: the run's transaction, or one the file opened.
    bool Open() const { return connection_ != nullptr || fileTransaction_; }
    // Whether the database still answers on the run's connection: a statement that failed
    // because the link broke fails every statement after it.
    bool LinkAlive()
    {
        if (!database_)
            return false;
        try {
            TOdbcStatement stmt(*database_);
            stmt.ExecDirect("select 1");
            return true;
        } catch (const EOdbcError& e) {
            return !e.ConnectionLost() && database_->Connected();
        } catch (const Exception&) {
            return false;  // a probe that fails otherwise leaves the link not to be trusted
        }
    }
    // What was imported stays; raises when the database refuses the commit.
    void Commit()
    {
        if (!connection_)
            return EndFileTransaction();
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
    std::optional<AnsiString> Ask(const AnsiString& sql)
    {
        try {
            TOdbcStatement stmt(*database_);
            stmt.ExecDirect(sql);
            return stmt.FetchRow() ? stmt.GetText(1) : std::nullopt;
        } catch (const Exception&) {
            return std::nullopt;  // a database that cannot answer has no such setting
        }
    }
    // After a failed statement: InnoDB rolls back the whole transaction on a deadlock, and
    // on a lock wait timeout when the server is set so. Other failures take back the
    // statement alone (a statement that ends the transaction itself, as DDL does, commits
    // what came before it).
    bool RolledBackWhole() const
    {
        if (!connection_ || !asksEngine_)
            return false;
        const TDatabaseTraits& traits = connection_->Traits();
        const int failure = connection_->LastFailure().nativeError;
        return failure != 0 && (failure == traits.deadlockError ||
                                (failure == traits.lockWaitTimeoutError && connection_->TimeoutRollsBackWhole()));
    }
    bool StrictSession()
    {
        const TDatabaseTraits& traits = database_->Traits();
        if (!asksEngine_ || !traits.sessionModesQuery)
            return false;
        const AnsiString modes = UpperCase(Ask(traits.sessionModesQuery).value_or(""));
        return std::any_of(traits.strictModes.begin(), traits.strictModes.end(),
                           [&](const AnsiString& mode) { return FindAnsi(modes, mode) != AnsiString::npos; });
    }
    // Whether the table's engine rolls back its statements and savepoints whole. The name
    // holds letters, digits, "_" and "." only (InsertTable reads no other).
    bool Transactional(const std::string& table)
    {
        const TDatabaseTraits& traits = database_->Traits();
        if (table.empty() || !traits.tableEngineQuery)
            return false;
        const size_t dot = table.find('.');
        AnsiString sql = traits.tableEngineQuery;
        const AnsiString schema = dot == std::string::npos ? AnsiString(traits.sessionSchemaExpression)
                                                           : QuotedStr(table.substr(0, dot));
        sql = StringReplace(sql, "%s", schema, rfReplaceAll);
        sql = StringReplace(sql, "%n", QuotedStr(dot == std::string::npos ? table : table.substr(dot + 1)), rfReplaceAll);
        const std::optional<AnsiString> engine = Ask(sql);
        return engine && SameText(*engine, traits.transactionalEngine);
    }
    // Runs a statement on the run's savepoint. False when the savepoint is gone with the
    // transaction it was set in.
    bool Run(const char* sql)
    {
        if (!connection_)
            return true;
        try {
            TOdbcStatement stmt(*connection_);
            stmt.ExecDirect(sql);
            return true;
        } catch (const EOdbcError& e) {
            if (SavepointGone(e))
                return false;
            throw;
        }
    }
    // The run's transaction goes on after a statement of the file ended it, as the driver
    // believes it does: SQLite's would fail the next commit, MariaDB's would run on in
    // autocommit where the file turned it on.
    void Restart()
    {
        TOdbcStatement stmt(*connection_);
        stmt.ExecDirect("BEGIN");
    }
    // Where each statement commits alone, a transaction that the file opens holds the lines
    // run in it until the file ends it, as the run's own transaction would.
    TTransactionEnd FollowFile(std::string_view sql)
    {
        if (!database_)
            return TTransactionEnd::Open;
        switch (WordOf(sql)) {
        case TTransactionWord::Opens:
            // Its own line took effect whole, as did every line before it.
            fileTransaction_ = true;
            return TTransactionEnd::Committed;
        case TTransactionWord::Keeps:
            fileTransaction_ = false;
            return TTransactionEnd::Committed;
        case TTransactionWord::TakesBack:
            fileTransaction_ = false;
            return TTransactionEnd::TakenBack;
        case TTransactionWord::None:
            break;
        }
        return TTransactionEnd::Open;
    }
    // A transaction the file opened and left open takes effect as the run's own does.
    void EndFileTransaction()
    {
        if (!fileTransaction_)
            return;
        fileTransaction_ = false;
        TOdbcStatement stmt(*database_);
        stmt.ExecDirect("COMMIT");
    }
    // What Sql does to the transaction by its first words: BEGIN and START TRANSACTION open
    // one, COMMIT and END keep it, ROLLBACK and ABORT take it back. A rollback to a savepoint
    // of the file's own, and a COMMIT or ROLLBACK PREPARED of another transaction, do none of it.
    TTransactionWord WordOf(std::string_view sql) const
    {
        // The statement's first words: its comments, quotes and punctuation as blanks.
        std::string code;
        TSqlScan scan(lexis_);
        TSqlScan::TPiece piece;
        for (size_t i = 0; i < sql.size() && code.size() < 64;) {
            const size_t end = scan.Next(sql, i, piece);
            const unsigned char c = static_cast<unsigned char>(sql[i]);
            code += piece == TSqlScan::TPiece::Code && c < 0x80 && (std::isalnum(c) || c == '_') ? char(c) : ' ';
            i = end;
        }
        std::istringstream read(code);
        std::string verb, next;
        read >> verb >> next;
        if (SameText(next, "work") || SameText(next, "transaction"))
            read >> next;
        if (SameText(next, "to") || SameText(next, "prepared"))
            return TTransactionWord::None;
        static constexpr std::pair<const char*, TTransactionWord> Words[] = {
            {"begin", TTransactionWord::Opens},      {"start", TTransactionWord::Opens},
            {"commit", TTransactionWord::Keeps},     {"end", TTransactionWord::Keeps},
            {"rollback", TTransactionWord::TakesBack}, {"abort", TTransactionWord::TakesBack},
        };
        for (const auto& [word, effect] : Words)
            if (SameText(verb, word))
                return effect;
        return TTransactionWord::None;
    }
    // The failure of a statement on the run's savepoint that says the savepoint is gone, by
    // the database's error number or its text.
    bool SavepointGone(const EOdbcError& e) const
    {
        const TDatabaseTraits& traits = database_->Traits();
        return (traits.savepointGoneError != 0 && e.NativeError() == traits.savepointGoneError) ||
               (traits.savepointGoneText &&
                std::string_view(e.what()).find(traits.savepointGoneText) != std::string_view::npos);
    }
    TOdbcConnection* database_ = nullptr;    // the database the statements run on
    TOdbcConnection* connection_ = nullptr;  // set while the run's transaction is open
    bool joinsRows_ = false;
    size_t joinedRows_ = 0;
    size_t committedRows_ = 0;
    bool asksEngine_ = false;
    bool fileTransaction_ = false;     // a statement of the file opened a transaction, and none ended it
    TSqlLexis lexis_{};
    std::map<std::string, bool, std::less<>> transactional_;
};
