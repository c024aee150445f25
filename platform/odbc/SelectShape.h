// What the text of a SELECT tells of where its rows and columns come from, for a driver
// that does not say (SQLite's names a result column's label as its base column) and to
// tell a result whose rows are single rows of one table from one whose rows are not (joins,
// UNION, GROUP BY, DISTINCT, common table expressions, sub-queries in FROM).
#pragma once

#include "platform/text/System.h"

#include <vector>

struct TSelectItem {
    bool star = false;   // "*" or "name.*": the table's columns, in its order
    AnsiString column;   // the table column it reads as it is; empty for any expression
};

struct TSelectShape {
    AnsiString table;    // the one table read, as written (quotes kept); empty when none
    AnsiString refusal;  // why a row of the result is not one row of that table; empty when it is
    std::vector<TSelectItem> items;
};

TSelectShape ShapeOfSelect(const AnsiString& sql);

// The single table a SELECT reads from ("select ... from NAME [alias] [where ...]"); empty
// for joins, sub-queries and anything else whose rows are not rows of one table.
AnsiString SingleTableOfSelect(const AnsiString& sql);
