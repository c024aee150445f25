// The database kind code that both engines and the connection dialog share.
#pragma once

#include <cstdint>

using DatabaseKind = uint8_t;

enum : DatabaseKind {
    dkNone = 0,        // disconnected, or a BDE driver of no known kind
    dkMSSQL = 1,       // SQLOLEDB.1
    dkAccess = 2,      // Microsoft.Jet.OLEDB.4.0
    dkOracle = 3,      // MSDAORA.1
    dkOracleOLEDB = 4, // OraOLEDB.Oracle.1
    dkMySQL = 5,       // MySQLProv
    dkODBC = 6,        // MSDASQL.1
    dkStandard = 7,    // BDE file tables
};
