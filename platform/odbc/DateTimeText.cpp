#include "platform/odbc/DateTimeText.h"

#include "platform/text/DateTime.h"

namespace {

// "hh:mm:ss[.f]" at Text's start, the whole of Text.
bool ParseTime(std::string_view text, SQL_TIMESTAMP_STRUCT& value)
{
    int h = FixedDigits(text, 0, 2), mi = FixedDigits(text, 3, 2), s = FixedDigits(text, 6, 2);
    if (text.size() < 8 || text[2] != ':' || text[5] != ':' || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return false;
    unsigned fraction = 0;
    if (text.size() > 8) {
        std::string_view digits = text.substr(9);
        if (text[8] != '.' || digits.empty() || digits.size() > 9)
            return false;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            fraction = fraction * 10 + unsigned(c - '0');
        }
        for (size_t n = digits.size(); n < 9; ++n)
            fraction *= 10;
    }
    value.hour = SQLUSMALLINT(h);
    value.minute = SQLUSMALLINT(mi);
    value.second = SQLUSMALLINT(s);
    value.fraction = fraction;
    return true;
}

}  // namespace

bool ParsePlainDateTime(std::string_view text, bool time, SQL_TIMESTAMP_STRUCT& value)
{
    SQL_TIMESTAMP_STRUCT v{};
    if (time) {
        if (!ParseTime(text, v))
            return false;
        value = v;
        return true;
    }
    int y = FixedDigits(text, 0, 4), mo = FixedDigits(text, 5, 2), d = FixedDigits(text, 8, 2);
    // "/" too: the navigator's own files write dates so, and SQLite keeps them as given.
    const char separator = text.size() > 4 && text[4] == '/' ? '/' : '-';
    if (text.size() < 10 || text[4] != separator || text[7] != separator || y < 1 || mo < 1 || mo > 12 || d < 1 ||
        d > DaysInMonth(y, mo))
        return false;
    if (text.size() > 10 && (text[10] != ' ' || !ParseTime(text.substr(11), v)))
        return false;
    v.year = SQLSMALLINT(y);
    v.month = SQLUSMALLINT(mo);
    v.day = SQLUSMALLINT(d);
    value = v;
    return true;
}
