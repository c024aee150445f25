// The database kind code that both engines and the connection dialog share: one byte, named
// here; what each kind is (provider, type text, BDE drivers, ODBC driver) is the platform's
// catalogue row of the same code.
#pragma once

#include "platform/ado/AdoProviders.h"

#include <cstdint>

enum class DatabaseKind : uint8_t {
    None = 0,         // disconnected, or a BDE driver of no known kind
    MSSQL = 1,        // SQLOLEDB.1
    Access = 2,       // Microsoft.Jet.OLEDB.4.0
    Oracle = 3,       // MSDAORA.1
    OracleOLEDB = 4,  // OraOLEDB.Oracle.1
    MySQL = 5,        // MySQLProv
    ODBC = 6,         // MSDASQL.1
    Standard = 7,     // BDE file tables
};

// The catalogue row of a kind; null for None.
inline const TDatabaseKindRow* KindRow(DatabaseKind kind) { return DatabaseKindRow(static_cast<uint8_t>(kind)); }
inline DatabaseKind KindOf(const TDatabaseKindRow* row)
{
    return row ? static_cast<DatabaseKind>(row->Kind) : DatabaseKind::None;
}
