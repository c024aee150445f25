// The tables that the statements of a ".sql" import file write into, set against the table
// selected for the import. Such a file runs as written, so its statements may name another
// table than the selected one (a file exported from another table, or made by hand): the
// import finds them before it runs a line, asks, and names on its log page what it wrote.
#pragma once

#include "platform/odbc/SqlIdentifiers.h"

#include <functional>
#include <string_view>
#include <vector>

class TOdbcConnection;

// The table a statement writes into, as the statement spells it after "insert into",
// "replace into", "update" or "delete from" (any letter case): one part, or two joined by
// ".", each bare or quoted with '"', '`' or "[...]" (a quote inside doubled); empty for any
// other statement.
std::string_view WrittenTable(std::string_view statement);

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
// a statement would): each once, in the order first met. Only the start of every line is
// looked at. Stopped is asked now and then and ends the scan early when it answers true.
// Raises EInOutError when the file cannot be read.
std::vector<AnsiString> OtherWrittenTables(const AnsiString& fileName, const TTableNaming& naming,
                                           std::string_view target, const std::function<bool()>& stopped);
