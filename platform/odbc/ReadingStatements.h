// Whether a statement only reads: what may be run a second time to have its values handed
// over in another form, without writing anything twice.
#pragma once

#include <string_view>

// True for a query (its first word SELECT, VALUES, TABLE or WITH) none of whose words outside
// quotes and comments is INSERT, UPDATE, DELETE, MERGE, REPLACE or UPSERT (a row lock's FOR
// UPDATE aside). A statement that changes rows and hands them back (RETURNING) is no query.
// Sql is in the code page: a trail byte is never taken for a letter of a word.
bool OnlyReads(std::string_view sql);
