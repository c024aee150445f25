// The plain ISO forms in which servers write dates and times as text ("2020-01-02",
// "12:34:56.789012", "2020-01-02 12:34:56.789012"). Anything else a server may write (an
// infinity, a BC date, a zero date, a time beyond a day or below zero, a time zone) is no
// plain form: its text is the only exact record of the value.
#pragma once

#include <sql.h>

#include <string_view>

// "yyyy/mm/dd" reads as well. Time: the text is a time of day alone. Fractions of up to nine digits go into
// Value.fraction as nanoseconds.
bool ParsePlainDateTime(std::string_view text, bool time, SQL_TIMESTAMP_STRUCT& value);
