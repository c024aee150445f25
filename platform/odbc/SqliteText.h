// The text forms in which SQLite writes integers and reals (date-times: DateTimeText.h). Its ODBC driver
// keeps every value of a row as text and converts it for each bound C type; reading those
// columns as text and converting these usual forms here halves the work per row. Each
// routine accepts only a form whose meaning is beyond doubt and answers false for any
// other, which then goes back to the driver's own conversion.
#pragma once

#include <cstdint>
#include <string_view>

// "-?(0|[1-9][0-9]*)" within 64 bits (a leading zero may mean octal elsewhere).
bool ParseSqliteInt(std::string_view text, int64_t& value);
// A decimal number of digits, point, exponent and signs only, read whole and exactly.
bool ParseSqliteReal(std::string_view text, double& value);

// SQLite's library, shared with its ODBC driver, in multi-thread mode without memory
// statistics: every call on a connection otherwise takes the connection's mutex, and every
// allocation another, which cost a fetch a fifth of its time. The program uses a connection
// from one thread at a time, which that mode allows. It only takes effect before the library
// starts (at the driver's first connection), so it runs when the program loads; answers
// whether the library took it (false without the library, or once it has started).
bool TuneSqliteLibrary();
