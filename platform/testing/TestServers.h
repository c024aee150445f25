// What database tests need to find their databases: the MariaDB servers and the PostgreSQL
// server that tools/test-servers.sh starts, and new SQLite files. Without the servers a test skips with
// a message, unless VESK_REQUIRE_SERVERS=1 (the test command, CI), where it fails.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace testdb {

struct Server {
    std::string port, database, user, password;
};

// MariaDB as Linux installs it: table names tell cases apart (lower_case_table_names=0).
std::optional<Server> MariaDb();
// The second MariaDB, whose table names match without regard to case
// (lower_case_table_names=1, as on Windows and macOS).
std::optional<Server> MariaDbLc1();
std::optional<Server> PostgreSql();
bool ServersRequired();

// A new, empty SQLite database: connections open only database files that exist.
std::string NewDatabaseFile(const std::string& file);

}  // namespace testdb

// Leaves the test when a server is missing: a failure where servers are required, a skip
// elsewhere. For set-up code that cannot bind a variable.
#define VESK_REQUIRE_SERVER(found, name)                                                      \
    if (!(found)) {                                                                           \
        if (testdb::ServersRequired())                                                        \
            FAIL() << (name) << " server required (VESK_REQUIRE_SERVERS=1) but not configured"; \
        GTEST_SKIP() << (name) << " server not running: start it with tools/test-servers.sh"; \
    }

// Binds `var` to the server or leaves the test as above.
#define VESK_NEED_SERVER(var, finder, name)   \
    auto var##_found = (finder)();            \
    VESK_REQUIRE_SERVER(var##_found, name)    \
    const testdb::Server& var = *var##_found
