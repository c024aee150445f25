// The catalog as the data-access classes need it: tables and views with their type and
// schema, one table found by a name in any letter case (the object tree upper-cases what it
// shows), its columns, its indexes with their unique and primary marks, its primary key.
#pragma once

#include "platform/odbc/OdbcFieldTypes.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/text/Strings.h"

#include <optional>
#include <vector>

struct TCatalogTable {
    AnsiString schema;  // empty where the database has none
    AnsiString name;
    AnsiString type;    // "TABLE", "VIEW", "SYSTEM TABLE" ...
    AnsiString catalog = {};  // the database holding it; empty: the connection's current one
    AnsiString QualifiedName() const { return schema.empty() ? name : schema + "." + name; }
};

struct TCatalogColumn {
    AnsiString name;
    TFieldType type = ftUnknown;
    int size = 0;
    bool required = false;
};

struct TCatalogIndex {
    AnsiString name;
    std::vector<AnsiString> fields;
    bool unique = false;
    bool primary = false;
};

std::vector<TCatalogTable> CatalogTables(TOdbcConnection& connection);
// "name" or "schema.name", each part bare or quoted (SplitQualifiedName); a quoted part
// matches only its exact spelling, a bare one its exact spelling first, then any case.
std::optional<TCatalogTable> ResolveTable(TOdbcConnection& connection, const AnsiString& qualifiedName);
// The table Catalog (empty: the current one), Schema and Name name exactly, as a driver
// describes a result column's base table.
std::optional<TCatalogTable> ExactTable(TOdbcConnection& connection, const AnsiString& catalog,
                                        const AnsiString& schema, const AnsiString& name);
std::vector<TCatalogColumn> CatalogColumns(TOdbcConnection& connection, const TCatalogTable& table);
// The column names of the table QualifiedName into List (cleared first); false when there
// is no such table.
bool ReadFieldNames(TOdbcConnection& connection, const AnsiString& qualifiedName, TStrings* list);
// The schema that a bare table name reaches first (SQL's CURRENT_SCHEMA); empty where the
// database has no such value.
AnsiString CurrentSchema(TOdbcConnection& connection);
std::vector<AnsiString> CatalogPrimaryKey(TOdbcConnection& connection, const TCatalogTable& table);
// Indexes in the driver's order; the primary key is marked primary (and unique) and is
// added as an index of its own where the database keeps it without one (SQLite rowid keys).
std::vector<TCatalogIndex> CatalogIndexes(TOdbcConnection& connection, const TCatalogTable& table);
