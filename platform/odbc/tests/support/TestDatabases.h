// What database tests need to find their databases: a fresh temporary folder for SQLite
// files, and the MariaDB and PostgreSQL servers that tools/test-servers.sh starts. Without
// the servers a test skips with a message, unless VESK_REQUIRE_SERVERS=1 (CI), where it fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace testdb {

struct Server {
    std::string port, database, user, password;
};

inline std::optional<Server> ServerFromEnv(const char* portVariable)
{
    const char* port = std::getenv(portVariable);
    const char* db = std::getenv("VESK_TEST_DB");
    const char* user = std::getenv("VESK_TEST_USER");
    const char* password = std::getenv("VESK_TEST_PASSWORD");
    if (!port || !db || !user || !password)
        return std::nullopt;
    return Server{port, db, user, password};
}

inline std::optional<Server> MariaDb() { return ServerFromEnv("VESK_MARIADB_PORT"); }
inline std::optional<Server> PostgreSql() { return ServerFromEnv("VESK_PGSQL_PORT"); }

inline bool ServersRequired()
{
    const char* v = std::getenv("VESK_REQUIRE_SERVERS");
    return v && std::string(v) == "1";
}

// A new, empty SQLite database: connections open only database files that exist.
inline std::string NewDatabaseFile(const std::string& file)
{
    std::ofstream(file, std::ios::binary);
    return file;
}

// A folder of its own under the temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder()
    {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("da_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

}  // namespace testdb

// Binds `var` to the server or leaves the test: a failure in CI, a skip elsewhere.
#define VESK_NEED_SERVER(var, finder, name)                                                   \
    auto var##_found = (finder)();                                                            \
    if (!var##_found) {                                                                       \
        if (testdb::ServersRequired())                                                        \
            FAIL() << name " server required (VESK_REQUIRE_SERVERS=1) but not configured";    \
        GTEST_SKIP() << name " server not running: start it with tools/test-servers.sh";      \
    }                                                                                         \
    const testdb::Server& var = *var##_found
