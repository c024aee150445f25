// The names that export and import statements carry: the table a file's statements insert
// into and the columns they list, spelt so that the database reads back the table and the
// columns the rows came from or are meant for (see platform/odbc/SqlIdentifiers.h).
#pragma once

#include "platform/odbc/OdbcCatalog.h"

#include <string_view>
#include <vector>

// The table a .sql export's statements name. A table of the connection's default schema
// (DefaultSchema; empty where the database has none or it is unknown) whose name is bare
// and may be upper-cased keeps Caption, the name as the tree shows it, so files read as
// they always did; any other is written as the database reads it back, its schema before
// it where it is not the default one.
AnsiString ExportTarget(const TIdentifierRules& rules, const TCatalogTable& table, const AnsiString& defaultSchema,
                        const AnsiString& caption);
// Names each spelt for a statement, joined by Separator.
AnsiString SpeltNames(const TIdentifierRules& rules, const std::vector<AnsiString>& names, std::string_view separator);
// A file's column list ("a,b,c") as the import's statement lists it: each name that is a
// column of the target (TableColumns) exactly, or else without regard to case, is spelt as
// that column; any other as it stands in the file.
AnsiString SpeltColumnList(const TIdentifierRules& rules, const std::vector<AnsiString>& tableColumns,
                           std::string_view columnList);
