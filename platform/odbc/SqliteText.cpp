#include "platform/odbc/SqliteText.h"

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
