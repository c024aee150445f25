// What sets one database apart from another, written once: one row per database the system
// knows, answering every question that callers would otherwise settle by comparing product
// names. A connection finds its row once, by the product name its driver reports
// (SQL_DBMS_NAME), and hands it out as TOdbcConnection::Traits(). How its statements spell
// names is read from the driver itself (SQL_IDENTIFIER_QUOTE_CHAR, SQL_IDENTIFIER_CASE) and
// kept beside it as TOdbcConnection::IdentifierRules().
#pragma once

#include "platform/odbc/SqlIdentifiers.h"
#include "platform/odbc/SqlLexis.h"
#include "platform/text/System.h"

#include <cstddef>
#include <string_view>
#include <vector>

// How a database writes the doubles that are no numbers, and a zero that keeps its sign;
// null where it has no way (a bare -0 is the integer 0 to every database).
struct TRealSpelling {
    const char* nan;
    const char* infinity;
    const char* negativeInfinity;
    const char* negativeZero;
};

// How a database reads bytes back from text (PostgreSQL takes X'00FF' as a bit string).
struct TBytesSpelling {
    const char* open;   // before the hexadecimal digits
    const char* close;  // after them
};

// How query results come.
enum class TStreaming {
    WholeResults,  // the driver holds the whole result before handing over its first row
    DeclareFetch,  // through a server cursor a block of rows at a time, when the driver's
                   // UseDeclareFetch is on (PostgreSQL's; see OdbcConnection)
};

// How a row's values are read when they must come back exactly as the database holds them.
enum class TValueReading {
    AsConverted,      // as the driver converts them
    StampsAsText,     // date-times as the server's own text (PostgreSQL: its driver loses
                      // infinities and eras on the way)
    AsHeldWithClass,  // each value as held, with its storage class (SQLite)
};

// How the statements of an import take effect.
enum class TImportEffect {
    EachStatement,   // each commits as it runs (PostgreSQL: its driver's savepoint cannot
                     // take back a statement the server cannot parse)
    OneTransaction,  // the run's transaction, with a savepoint per statement
};

// When an import may join single-row INSERTs into one statement of many rows.
enum class TRowJoining {
    Never,
    Always,                      // a failing one leaves nothing behind
    StrictTransactionalTables,   // only in strict mode into tables whose statements roll back whole
};

// A failure that says the server is gone, besides SQLSTATE class 08.
struct TLostSign {
    const char* sqlState;  // empty: any
    int nativeError;       // 0: any
};

struct TDatabaseTraits {
    // The product names its drivers report; a reported name that begins with one of them
    // (without regard to case) is this database. Empty in the row of an unknown database.
    std::vector<AnsiString> names = {};
    // Parts of the ODBC driver names (upper case) that connect to it: what a link tells
    // before it is connected.
    std::vector<AnsiString> driverNameHolds = {};

    // --- Reading ---
    TStreaming streaming = TStreaming::WholeResults;
    TValueReading heldValues = TValueReading::AsConverted;
    // Text is held to its declared length, so a buffer of that length is enough.
    bool declaredSizesHold = true;
    // The driver holds each row as text and hands SQL_C_CHAR over unchanged (see SqliteText.h).
    bool rowsArriveAsText = false;
    // The driver reads statement text as UTF-8 through the narrow calls only.
    bool narrowUtf8Text = false;
    // The driver runs a statement beginning with WITH only as its rows are fetched.
    bool withRunsOnFetch = false;
    // The driver names a column after the last "." of its label, and reports that name as
    // the label too when every column of the result comes from a table (SQLite's).
    bool cutsLabels = false;
    // The driver (a part of the file name it reports as SQL_DRIVER_NAME) that hands text of
    // the types named (as it names them) over as SQL_C_BINARY exactly as the bytes the server
    // sent, and the query that answers "UTF8" when those bytes are UTF-8; empty and null
    // where no driver is known to.
    const char* textBytesDriver = "";
    std::vector<AnsiString> textBytesTypes = {};
    const char* utf8SessionQuery = nullptr;

    // --- Writing rows of a data set ---
    // The driver names a result column's label as its base column (SQLite's): where a
    // column comes from is read from the statement instead.
    bool labelsAsBaseColumns = false;
    // The hidden column that addresses a row of a table without key; empty when none.
    const char* rowIdentity = "";
    // The driver writes a date-time parameter to the millisecond only.
    bool stampParamsToMillisecond = false;
    // Its usual collations take "a" for "A" and "ab " for "ab": text is compared as BINARY.
    bool textComparesLoosely = false;
    // What follows the table's name in an INSERT of no values.
    const char* emptyInsert = "DEFAULT VALUES";
    // The query for the value the session's last INSERT generated (with a row identity, the
    // new row's address); null when unknown.
    const char* lastInsertIdQuery = nullptr;
    // An INSERT hands back the new row's key itself (RETURNING): the session's last value
    // may be another sequence's, drawn by a trigger.
    bool insertReturning = false;
    // Column types for a table made from field definitions.
    const char* dateTimeType = "timestamp";
    const char* bytesType = "blob";

    // --- Spelling values in statements ---
    const TRealSpelling* reals = nullptr;   // null: NaN and the infinities cannot be written
    const TBytesSpelling* bytes = nullptr;  // null: X'00FF'
    // It reads Oracle's date calls (To_Date(...)) as an export to the Oracle target writes them.
    bool readsOracleDateCalls = false;
    // How its statements quote and comment: where one ends, which words are its code.
    TSqlLexis lexis = {};
    // The statement that empties a table, before the table's name.
    const char* emptyTable = "Truncate Table ";

    // --- Table names ---
    TUnquotedCase unquotedNames = TUnquotedCase::Ignored;  // what becomes of a bare name's letters
    bool namesIgnoreCase = false;  // quoted or not, names match without regard to case
    bool unicodeEscapedNames = false;  // U&"…" spells a name's characters as \XXXX
    // Asked when set; an answer other than "0" means names match without regard to case
    // (and bare ones keep their letters), "0" that cases are told apart.
    const char* namesIgnoreCaseQuery = nullptr;
    // Where a name without schema lands: fixed, or asked; empty and null when unknown.
    const char* defaultSchema = "";
    const char* defaultSchemaQuery = nullptr;
    // The statement that makes a database the session's own, its quoted name following;
    // null where a session cannot change its database.
    const char* useDatabase = nullptr;
    // Its catalog lists (indexes) find a table by its bare name in the session's database
    // only, not by a qualified one.
    bool catalogTablesBare = false;

    // --- Imports ---
    TImportEffect importEffect = TImportEffect::EachStatement;
    TRowJoining rowJoining = TRowJoining::Never;
    size_t joinedRows = 1000;  // the most rows one joined INSERT holds
    // The most rows an import's transaction holds before it commits: what a killed run may
    // lose at most.
    size_t committedRows = 1000;
    // The query for the most bytes a statement may have (larger ones drop the link); null
    // for no limit.
    const char* packetLimitQuery = nullptr;
    // The query that answers "1" when a lock wait timeout takes back the whole transaction,
    // not the statement alone; null where it never does.
    const char* timeoutRollsBackWholeQuery = nullptr;
    // With StrictTransactionalTables: the query for the session's modes (asked at each run,
    // as the session may change them), the modes under which a bad value fails its statement
    // instead of being stored changed, and the query for a table's storage engine ("%s" is
    // the table's schema as a literal or the session's own, "%n" its name as a literal)
    // with the engine whose statements and savepoints roll back whole.
    const char* sessionModesQuery = nullptr;
    std::vector<AnsiString> strictModes = {};
    const char* tableEngineQuery = nullptr;
    const char* sessionSchemaExpression = nullptr;
    const char* transactionalEngine = "";

    // --- Failures ---
    std::vector<TLostSign> lostSigns = {};
    // The native errors after which the server has taken back the whole transaction, not
    // the statement alone: always (a deadlock), and when timeoutRollsBackWholeQuery answers
    // "1" (a lock wait timeout); 0 where none is known.
    int deadlockError = 0;
    int lockWaitTimeoutError = 0;
    // A savepoint the transaction no longer holds: its native error, or (0) a part of the
    // failure's text; null where neither is known.
    int savepointGoneError = 0;
    const char* savepointGoneText = nullptr;
};

// Every known database, then the row of an unknown one (last).
const std::vector<TDatabaseTraits>& DatabaseTraitsTable();
// The row of the database whose driver reports DbmsName; the unknown row when none.
const TDatabaseTraits& DatabaseTraitsOf(std::string_view dbmsName);
// The row of the database that ODBC driver Driver connects to; null when it is not told.
const TDatabaseTraits* DatabaseTraitsOfDriver(std::string_view driver);
