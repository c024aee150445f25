#include "platform/odbc/DatabaseTraits.h"

#include "platform/text/AnsiStrings.h"

namespace {

// SQLite reads a number beyond the largest double as infinity; it keeps no NaN.
constexpr TRealSpelling SqliteReals{nullptr, "9e999", "-9e999", nullptr};
constexpr TRealSpelling PostgreSqlReals{"'NaN'::float8", "'Infinity'::float8", "'-Infinity'::float8",
                                        "'-0'::float8"};
constexpr TRealSpelling OracleReals{"BINARY_DOUBLE_NAN", "BINARY_DOUBLE_INFINITY", "-BINARY_DOUBLE_INFINITY",
                                    nullptr};
// decode() needs no backslash, which a MySQL target's file would double.
constexpr TBytesSpelling PostgreSqlBytes{"decode('", "','hex')"};

}  // namespace

const std::vector<TDatabaseTraits>& DatabaseTraitsTable()
{
    // Each row says only where its database differs from the unknown one (the last row).
    static const std::vector<TDatabaseTraits> table = {
        {
            .names = {"SQLite"},
            // SQLite does not hold text to its declared length, and its driver cannot
            // position on a row of a block.
            .heldValues = TValueReading::AsHeldWithClass,
            .declaredSizesHold = false,
            .rowsArriveAsText = true,
            // Its wide calls lose every character above U+00FF.
            .narrowUtf8Text = true,
            .withRunsOnFetch = true,
            .cutsLabels = true,
            .labelsAsBaseColumns = true,
            .rowIdentity = "rowid",
            .stampParamsToMillisecond = true,
            .lastInsertIdQuery = "SELECT last_insert_rowid()",
            .reals = &SqliteReals,
            .lexis = {.bracketNames = true},
            // It has no TRUNCATE; a DELETE without WHERE empties the table at once.
            .emptyTable = "delete from ",
            .namesIgnoreCase = true,
            .defaultSchema = "main",
            // A failing multi-row INSERT leaves nothing behind, and its savepoint takes it back.
            .importEffect = TImportEffect::OneTransaction,
            .rowJoining = TRowJoining::Always,
            // Each commit waits for the disk: one per 1,000 rows took most of a large
            // import's time.
            .committedRows = 100000,
            .savepointGoneText = "no such savepoint",
        },
        {
            // MySQL's driver reports as MariaDB's does.
            .names = {"MariaDB", "MySQL"},
            // Its wide calls end a text at a NUL byte; the session's results come as UTF-8
            // bytes whatever a column's own character set.
            .textBytesDriver = "maodbc",
            .textBytesTypes = {"varchar", "char", "text"},
            .utf8SessionQuery = "select case when @@character_set_results like 'utf8%' then 'UTF8' end",
            .textComparesLoosely = true,
            .emptyInsert = "() VALUES ()",
            .lastInsertIdQuery = "SELECT LAST_INSERT_ID()",
            .dateTimeType = "datetime",
            .bytesType = "longblob",
            // As the server reads its statements under its default sql_mode.
            .lexis = {.backslashEscapes = true,
                      .hashComments = true,
                      .dashCommentNeedsBlank = true,
                      .executableComments = true},
            // Names are file names there: lower_case_table_names 0 tells their cases apart.
            .namesIgnoreCaseQuery = "select @@lower_case_table_names",
            .defaultSchemaQuery = "select database()",
            .useDatabase = "USE ",
            .importEffect = TImportEffect::OneTransaction,
            // Its tables without transactions keep the rows before a failing one, and its
            // non-strict modes store a bad value changed instead of failing.
            .rowJoining = TRowJoining::StrictTransactionalTables,
            // MariaDB took no longer with 1,000 rows than with 50.
            .joinedRows = 1000,
            // A larger statement makes the server drop the connection, and with it the
            // run's transaction.
            .packetLimitQuery = "select @@max_allowed_packet",
            // InnoDB's innodb_rollback_on_timeout.
            .timeoutRollsBackWholeQuery = "select @@innodb_rollback_on_timeout",
            .sessionModesQuery = "select @@session.sql_mode",
            .strictModes = {"STRICT_TRANS_TABLES", "STRICT_ALL_TABLES"},
            .tableEngineQuery = "select engine from information_schema.tables where table_schema = %s and table_name = %n",
            .sessionSchemaExpression = "database()",
            .transactionalEngine = "InnoDB",
            .lostSigns =
                {
                    {"", 2002},  // the server cannot be reached again (its socket)
                    {"", 2003},  // the server cannot be reached again (its port)
                    {"", 2006},  // the server has gone away
                    {"", 2013},  // lost during a statement
                    {"", 2055},  // lost, with the system's error
                    {"", 5013},  // the link cannot be read
                    {"", 5014},  // the link cannot be written
                },
            .deadlockError = 1213,        // ER_LOCK_DEADLOCK
            .lockWaitTimeoutError = 1205,  // ER_LOCK_WAIT_TIMEOUT
            .savepointGoneError = 1305,    // ER_SP_DOES_NOT_EXIST
        },
        {
            .names = {"PostgreSQL"},
            .driverNameHolds = {"POSTGRESQL", "PSQLODBC"},
            .streaming = TStreaming::DeclareFetch,
            .heldValues = TValueReading::StampsAsText,
            // The Unicode build; the ANSI one (psqlodbca) may be set to another encoding.
            .textBytesDriver = "psqlodbcw",
            // Not every type that arrives as text: a uuid comes as its 16 bytes, and a name,
            // json or numeric not at all; nor does the one-byte "char", which the driver names
            // as it names character(n).
            .textBytesTypes = {"text", "varchar"},
            .utf8SessionQuery = "show client_encoding",
            .rowIdentity = "ctid",
            .insertReturning = true,
            .bytesType = "bytea",
            .reals = &PostgreSqlReals,
            .bytes = &PostgreSqlBytes,
            // Texts under standard_conforming_strings, the server's default.
            .lexis = {.escapeStrings = true, .dollarQuotes = true, .nestedComments = true},
            .unquotedNames = TUnquotedCase::Lower,
            .unicodeEscapedNames = true,
            .defaultSchemaQuery = "select current_schema()",
            .importEffect = TImportEffect::EachStatement,
            .rowJoining = TRowJoining::Always,
            // Measured at 200,000 rows: a statement of 1,000 rows parses about twice as
            // slowly per row as one of 50.
            .joinedRows = 50,
            .lostSigns =
                {
                    {"57P01", 0},  // the server shut down by its administrator
                    {"57P02", 0},  // the server crashed and took the session with it
                    {"57P03", 0},  // the server is starting and takes no session yet
                },
        },
        {
            .names = {"Microsoft SQL Server"},
            .lastInsertIdQuery = "SELECT @@IDENTITY",
            .lexis = {.bracketNames = true},
            .useDatabase = "USE ",
            .catalogTablesBare = true,
        },
        {
            .names = {"Oracle"},
            .reals = &OracleReals,
            .readsOracleDateCalls = true,
        },
        {},
    };
    return table;
}

const TDatabaseTraits& DatabaseTraitsOf(std::string_view dbmsName)
{
    const std::vector<TDatabaseTraits>& table = DatabaseTraitsTable();
    for (const TDatabaseTraits& row : table)
        for (const AnsiString& name : row.names)
            if (StartsText(name, dbmsName))
                return row;
    return table.back();
}

const TDatabaseTraits* DatabaseTraitsOfDriver(std::string_view driver)
{
    const AnsiString upper = UpperCase(driver);
    for (const TDatabaseTraits& row : DatabaseTraitsTable())
        for (const AnsiString& part : row.driverNameHolds)
            if (FindAnsi(upper, part) != AnsiString::npos)
                return &row;
    return nullptr;
}
