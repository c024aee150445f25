#include "platform/testing/TestServers.h"

#include <cstdlib>
#include <fstream>

namespace testdb {

static std::optional<Server> ServerFromEnv(const char* portVariable)
{
    const char* port = std::getenv(portVariable);
    const char* db = std::getenv("VESK_TEST_DB");
    const char* user = std::getenv("VESK_TEST_USER");
    const char* password = std::getenv("VESK_TEST_PASSWORD");
    if (!port || !db || !user || !password)
        return std::nullopt;
    return Server{port, db, user, password};
}

std::optional<Server> MariaDb() { return ServerFromEnv("VESK_MARIADB_PORT"); }
std::optional<Server> MariaDbLc1() { return ServerFromEnv("VESK_MARIADB_LC1_PORT"); }
std::optional<Server> PostgreSql() { return ServerFromEnv("VESK_PGSQL_PORT"); }

bool ServersRequired()
{
    const char* v = std::getenv("VESK_REQUIRE_SERVERS");
    return v && std::string(v) == "1";
}

std::string NewDatabaseFile(const std::string& file)
{
    std::ofstream(file, std::ios::binary);
    return file;
}

}  // namespace testdb
