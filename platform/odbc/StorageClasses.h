// What SQLite's storage classes mean to a column of each fetch kind: the class its values
// usually have, and whether the column's own select-list expression hands its reals over.
// Shared by the statement that reads values as held and the reader of its rows.
#pragma once

#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/HeldValueFunctions.h"

// The storage class a column's values usually have: its letter as the reader takes it, and
// the classes SQLite's typeof() names that read alike.
struct TUsualClass {
    char letter;
    const char* classes;
};
inline TUsualClass UsualClass(TFetchKind kind, bool decimal)
{
    switch (kind) {
    case TFetchKind::Int: return {'i', "'integer'"};
    case TFetchKind::Float: return {'r', "'real', 'integer'"};
    case TFetchKind::Stamp:
    case TFetchKind::Time: return {'t', "'text'"};
    case TFetchKind::Text: return decimal ? TUsualClass{'r', "'real', 'integer'"} : TUsualClass{'t', "'text'"};
    case TFetchKind::Binary: return {'b', "'blob'"};
    }
    return {'t', "'text'"};
}

// Whether a column's own expression hands its reals over (its usual class reads alike), or
// the column comes as it is and a real in it travels after the row's storage classes.
inline bool CarriesItsReals(TFetchKind kind, bool decimal) { return UsualClass(kind, decimal).letter == 'r'; }

// Whether a column comes as quote() writes its values, which spell their class (NULL, digits,
// 'text', X'bytes'): a real column, whose reals need quote() anyway, then costs the database
// no look at its class. Its values read as its kind where quote() writes a number.
inline bool SpellsItsClass(TFetchKind kind) { return kind == TFetchKind::Float; }
