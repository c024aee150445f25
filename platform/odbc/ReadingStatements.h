// Whether a statement only reads: what may be run a second time to have its values handed
// over in another form, without writing anything twice.
#pragma once

#include <string_view>

struct TSqlLexis;

// True for one query (its first word SELECT, VALUES, TABLE or WITH) none of whose words in
// code is INSERT, UPDATE, DELETE, MERGE, REPLACE or UPSERT (a row lock's FOR UPDATE aside)
// and that no other statement follows. Quotes and comments are read by Lexis, the
// database's own rules; a comment whose text the server runs (MariaDB's "/*!") may hide
// anything. A statement that changes rows and hands them back (RETURNING) is no query. Sql
// is in the code page: a trail byte is never taken for a letter of a word.
bool OnlyReads(std::string_view sql, const TSqlLexis& lexis);
