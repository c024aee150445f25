// The tables that the statements of a ".sql" import file write into, set against the table
// selected for the import. Such a file runs as written, so its statements may name another
// table than the selected one (a file exported from another table, or made by hand): the
// import finds them before it runs a line, asks, and names on its log page what it wrote.
#pragma once

#include "platform/odbc/SqlIdentifiers.h"
#include "platform/odbc/SqlLexis.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TOdbcConnection;

// What statements write into: the tables as they spell them ("s"."t", `a``b`, [t]), and
// whether that is all they write for sure. Read are INSERT (with OR …, LOW_PRIORITY,
// DELAYED, HIGH_PRIORITY, IGNORE, with or without INTO), REPLACE, UPDATE (OR …,
// LOW_PRIORITY, IGNORE, ONLY, every table of its list or joins), DELETE (LOW_PRIORITY,
// QUICK, IGNORE; FROM one table, FROM a list before USING, or the tables named before
// FROM), each after WITH, and queries and transaction words that write nothing. A statement
// of any other verb a database takes (CREATE, DROP, SET, USE, COPY, MERGE …), a WITH that
// writes in its own queries, a query that holds a word that writes, or a MariaDB comment
// that runs as code is not read for sure. One that begins with no verb at all fails as it
// runs and writes nothing.
struct TStatementWrites {
    std::vector<std::string_view> tables;
    bool sure = true;
};
// The statements of Sql, split at each ";" of their code, read by Lexis.
TStatementWrites WrittenTables(std::string_view sql, const TSqlLexis& lexis);

// How a database tells its tables apart.
struct TTableNaming {
    TUnquotedCase unquoted = TUnquotedCase::Ignored;  // what becomes of the letters of a bare name
    bool ignoresCase = false;  // quoted or not, names match without regard to case
    AnsiString defaultSchema;  // where a name without schema lands; empty when unknown
};
// Asked on Connection: SQLite's names and MariaDB's under lower_case_table_names match
// without regard to case; PostgreSQL folds a bare name to lower case and keeps a quoted one.
// A database that does not tell gets bare names matched without regard to case.
TTableNaming TableNamingOf(TOdbcConnection& connection);

// Whether Written and Target, two tables as statements spell them, name the same table.
bool NamesTable(const TTableNaming& naming, std::string_view written, std::string_view target);

// The tables, as spelt, that the statements of File write into other than Target (spelt as
// a statement would): each once, in the order first met; and the first statement whose
// writes are not read for sure. Stopped is asked now and then and ends the scan early when
// it answers true. Raises EInOutError when the file cannot be read.
struct TOtherWrittenTables {
    std::vector<AnsiString> tables;
    int64_t unsureStatement = 0;  // its number (1 the first); 0 when every one was read
    AnsiString unsureText;        // its start
};
TOtherWrittenTables OtherWrittenTables(const AnsiString& fileName, const TSqlLexis& lexis, const TTableNaming& naming,
                                       std::string_view target, const std::function<bool()>& stopped);
