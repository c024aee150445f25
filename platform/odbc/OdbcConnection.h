// One ODBC connection of the process-wide environment. Connection strings are the system's
// text (code page 950) and go to the driver manager as UTF-16, which unixODBC passes on.
#pragma once

#include "platform/odbc/DatabaseTraits.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/SqlIdentifiers.h"
#include "platform/odbc/StreamedResults.h"
#include "platform/text/System.h"

#include <sql.h>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class EOdbcError;
class TOdbcStatement;

class TOdbcConnection : private TCursorServer {
public:
    TOdbcConnection();
    ~TOdbcConnection();
    TOdbcConnection(const TOdbcConnection&) = delete;
    TOdbcConnection& operator=(const TOdbcConnection&) = delete;

    // Secrets (passwords) are masked in every error text that this connection raises.
    // LoginTimeout 0 leaves the driver's default. A PostgreSQL connection streams query
    // results (a cursor read in blocks) unless the link chooses otherwise; its driver takes a
    // failing statement back by itself, but inside a transaction a statement the server
    // cannot parse ends the whole transaction.
    void Connect(const AnsiString& odbcConnectionString, int loginTimeoutSeconds,
                 std::vector<AnsiString> secrets);
    void Disconnect();
    // Open, and not lost.
    bool Connected() const { return dbc_ != nullptr && !lost_; }
    // The server went away under the open link (a failure said so): every statement fails
    // until Connect opens it again.
    bool Lost() const { return lost_; }
    // Whether Failure, raised on this link, says that the server is gone; marks the failure
    // and the link so. Failure becomes the link's LastFailure.
    bool NoteLost(EOdbcError& failure) const;
    // The SQLSTATE and native error of the last failure raised on this link: what a caller
    // that sees only a message (through the engines) asks about the failure it met.
    const EOdbcError::TRecord& LastFailure() const { return lastFailure_; }
    SQLHDBC Handle() const { return dbc_; }
    const std::vector<AnsiString>& Secrets() const { return secrets_; }

    // The DBMS product name as the driver reports it, read once at connect.
    const AnsiString& DbmsName() const { return dbmsName_; }
    // What sets the connected database apart, found once at connect from DbmsName.
    const TDatabaseTraits& Traits() const { return *traits_; }
    // The quote that delimits identifiers in SQL text ('"' or '`'); blank when none.
    char IdentifierQuote() const { return identifierQuote_; }
    // How statements on this connection spell names (see SqlIdentifiers.h).
    const TIdentifierRules& IdentifierRules() const { return identifierRules_; }
    // Whether table names match without regard to case, quoted or not: known of the
    // database, or asked once at connect (a server setting that holds while it runs).
    bool NamesIgnoreCase() const { return namesIgnoreCase_; }
    // The most bytes a statement may have on its way to the server (a larger one drops the
    // link); 0 for no limit or none known. Asked once at connect: a server setting.
    int64_t PacketLimit() const { return packetLimit_; }
    // Whether a lock wait timeout takes back the whole transaction, not the statement alone.
    // Asked once at connect: a server setting.
    bool TimeoutRollsBackWhole() const { return timeoutRollsBackWhole_; }
    // The database that catalog calls list: the current catalog where the driver has
    // catalogs (a MariaDB login otherwise sees every database it may read); empty where it
    // has none. Read at each call, as a "use" statement changes it.
    AnsiString CurrentCatalog() const;

    // The driver reads statement text as UTF-8 through the narrow calls only.
    bool NarrowUtf8Text() const { return traits_->narrowUtf8Text; }
    // Text of the type named by the driver TypeName, read as SQL_C_BINARY, comes exactly as
    // the server's UTF-8: the driver is one known to hand it over so, and the session's
    // encoding was UTF-8 at connect.
    bool TextBytesAreUtf8(std::string_view typeName) const;
    // Whether the module of held-value functions (HeldValuesModule.h) serves this link.
    bool HeldValueFunctions() const { return heldValueFunctions_; }

    // Whether the next statement may be read through a streaming cursor. The server runs
    // no statement that changes rows in a cursor, and a statement beginning with WITH may,
    // so such a statement is read whole. Nothing happens where results do not stream.
    void AllowCursorFetch(bool allow);

    void SetAutoCommit(bool on);
    void EndTransaction(bool commit);

    // Results still coming through a server cursor (see StreamedResults.h). A statement
    // that runs beside them runs so that it cannot end them early; where one ends all the
    // same, its next fetch raises instead of reporting a whole result.
    void ResultOpened(const TOdbcStatement& st) { results_.Opened(&st); }
    void ResultClosed(const TOdbcStatement& st) { results_.Closed(&st); }
    // Called before St runs: its own result ends, and the results of the others leave the
    // transaction that a failure of St could end.
    void RunBeside(const TOdbcStatement& st) { results_.BeforeRun(&st); }
    // St failed: the results whose cursors went with it are cut.
    void NoteFailure(const TOdbcStatement& st) { results_.Failed(&st); }
    bool ResultCut(const TOdbcStatement& st) const { return results_.Cut(&st); }

private:
    [[noreturn]] void Raise(const char* context) const;
    void Open(const AnsiString& connectionString, int loginTimeoutSeconds);
    bool ProbeCursorSwitch();
    SQLHDBC dbc_ = nullptr;
    std::vector<AnsiString> secrets_;
    AnsiString dbmsName_;
    const TDatabaseTraits* traits_ = &DatabaseTraitsOf("");
    char identifierQuote_ = '"';
    TIdentifierRules identifierRules_;
    bool namesIgnoreCase_ = false;
    int64_t packetLimit_ = 0;
    bool timeoutRollsBackWhole_ = false;
    bool hasCatalogs_ = false;
    bool textBytesUtf8_ = false;
    bool heldValueFunctions_ = false;
    bool cursorSwitch_ = false;  // results stream, and their cursors can be left out
    mutable bool lost_ = false;  // noted by the failures that const calls raise
    mutable EOdbcError::TRecord lastFailure_{};
    TStreamedResults results_{*this};
    std::optional<AnsiString> CursorName(const void* statement) override;
    std::optional<std::vector<AnsiString>> OpenCursors() override;
    bool Commit() override;
};

// The environment handle, made on first use and kept for the life of the process.
SQLHENV OdbcEnvironment();

// The names of the registered ODBC drivers.
std::vector<AnsiString> OdbcDriverNames();
// The first registered driver whose name holds Part (without regard to case); empty if none.
AnsiString FindOdbcDriver(const AnsiString& part);
