// The database type name (DBType) of a connection: from the provider of an ADO connection
// string, with the engine kind and cursor that the ADO connect takes, or from a BDE alias's
// driver. Also the reading of an ADO connection string into the connection settings.
#pragma once

#include "app/common/DBLink.h"
#include "core/VeskDB2007/DatabaseKind.h"

#include <optional>

struct TADOLinkKind {
    DatabaseKind Kind;
    uint8_t CursorSel;  // 0 server-side, 1 client-side
    bool UsesLocation;  // the connect passes the link's Location
};

// "MSSQL", "MSACCESS", "ORACLE", "ORACLE.OLEDB", "MYSQL", "OLDBODBC"; '' for any other
// provider. Names compare without regard to case.
AnsiString ProviderDBType(const AnsiString& Provider);
// The ADO connect's kind, cursor and use of the location for a type name; none for '' or
// an unknown name.
std::optional<TADOLinkKind> ADOLinkKind(const AnsiString& DBType);
// The type name of a BDE driver, or Current for a driver of no known type.
AnsiString BDEDriverDBType(const AnsiString& Driver, const AnsiString& Current);

// Empties Server, Database, User, Password and Location of Link and fills them from the
// string's "Data Source", "Initial Catalog", "User ID", "Password", "Location" and "Port" (Database
// from the data source for an Access file); answers the provider's type name. A string that
// names no provider is an ODBC link, as ADO takes it (a DSN-less "Driver={...};Server=..."). Values may be
// quoted, so a password keeps its ";", "=" and quotes. A malformed string (an unclosed
// quote) names no type and leaves the settings empty; Fault, when given, receives what is
// wrong in it and where.
AnsiString ParseADOConnectString(const AnsiString& ConnectString, TDBLink& Link, AnsiString* Fault = nullptr);
