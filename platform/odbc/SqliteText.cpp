#include "platform/odbc/SqliteText.h"

#include "platform/text/DateTime.h"

#include <dlfcn.h>

#include <charconv>

namespace {

// sqlite3.h's values, so that the program needs neither its header nor its library to build.
constexpr int SqliteOk = 0;
constexpr int SqliteConfigMultiThread = 2;
constexpr int SqliteConfigMemStatus = 9;

}  // namespace

bool TuneSqliteLibrary()
{
    void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    using TConfig = int (*)(int, ...);
    auto config = reinterpret_cast<TConfig>(dlsym(library, "sqlite3_config"));
    // The handle stays open: the driver's connections share the library's settings.
    return config && config(SqliteConfigMultiThread) == SqliteOk && config(SqliteConfigMemStatus, 0) == SqliteOk;
}

[[maybe_unused]] static const bool SqliteTuned = TuneSqliteLibrary();

bool ParseSqliteInt(std::string_view text, int64_t& value)
{
    size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (digits == text.size() || (text[digits] == '0' && text.size() > digits + 1))
        return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

bool ParseSqliteReal(std::string_view text, double& value)
{
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

// The number written in Count digits at Text[At], or -1.
static int Digits(std::string_view text, size_t at, size_t count)
{
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

bool ParseSqliteStamp(std::string_view text, SQL_TIMESTAMP_STRUCT& value)
{
    if (text.size() != 10 && text.size() != 19)
        return false;
    int y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (text[4] != '-' || text[7] != '-' || y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo))
        return false;
    int h = 0, mi = 0, s = 0;
    if (text.size() == 19) {
        h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':' || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
            s > 59)
            return false;
    }
    value = SQL_TIMESTAMP_STRUCT{SQLSMALLINT(y), SQLUSMALLINT(mo), SQLUSMALLINT(d), SQLUSMALLINT(h),
                                 SQLUSMALLINT(mi), SQLUSMALLINT(s), 0};
    return true;
}
