// What the connected database type (DBType) picks for a script page, as its kind's row
// (AdoProviders.h) says: the SQL dialect of the highlighter and the completion template file.
#pragma once

#include "editor/SynHighlighterSQL.h"

#include <optional>

// The dialect for the exact type name; none for a type that leaves the dialect as it is.
std::optional<TSQLDialect> DialectOfDBType(const AnsiString& DBType);

// "Vesk-ORACLE.ctpl", "Vesk-MSSQL.ctpl", "Vesk-MYSQL.ctpl" or "Vesk-MSACCESS.ctpl" for the
// type in any letter case; empty for a type without templates.
AnsiString TemplateFileOfDBType(const AnsiString& DBType);
