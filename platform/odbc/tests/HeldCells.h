// What SQLite holds in a table's columns, as its typeof() and quote() write it, and the check
// that a TOdbcBlockReader read each value so. Shared by the tests of reading values as held.
#pragma once

#include "platform/odbc/OdbcBlockReader.h"

#include <string>
#include <vector>

// Per row (in rowid order), per column: typeof() and quote(), a text as quote() would write
// its bytes whole (quote() itself ends one at a NUL).
struct THeldTruth {
    std::vector<std::vector<std::string>> classes, quoted;
};
THeldTruth ReadHeldTruth(TOdbcConnection& conn, const std::string& table, const std::vector<std::string>& columns);

std::string Quoted(std::string_view text);

// Expects the value at Row, Column of Reader to be Want, a value of SQLite's storage class
// Class: a real column's number as the same double, a decimal column's number as its digits,
// anything else as quote() writes it.
void ExpectHeld(const TOdbcBlockReader& reader, size_t row, size_t column, bool decimal, const std::string& storageClass,
                const std::string& want);

// Reads Sql on Conn as held, in blocks of 7, and expects each row's value in result column K to
// be Truth's in its column Columns[K], named Names[K] in the trace, and as many rows as Truth
// holds.
void ExpectReadAsHeld(TOdbcConnection& conn, const AnsiString& sql, const THeldTruth& truth,
                      const std::vector<size_t>& columns, const std::vector<std::string>& names,
                      const std::string& trace);
