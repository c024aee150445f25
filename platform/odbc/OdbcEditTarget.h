// The table a data set's edits go to, as resolved once from the catalog: shared by the
// code that ties result columns to it and the code that writes rows.
#pragma once

#include "platform/odbc/OdbcDataSet.h"

struct TOdbcDataSet::Target {
    TCatalogTable table;
    AnsiString sqlName;
    std::vector<AnsiString> column;  // per field: the table's column, empty when not one
    std::vector<size_t> key;         // fields of the primary key; empty: every original value
    AnsiString rowIdentity;          // the database's own row address, for a table without a key
};
