// A private server answers on its own port with the shared servers' credentials, stops
// answering when killed, and comes back with its data after a restart.
#include "platform/testing/PrivateServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Quoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs one statement through the server's own command-line client, over TCP as the test user.
bool Sql(TPrivateServer::TKind kind, const testdb::Server& s, const std::string& sql)
{
    std::string command =
        kind == TPrivateServer::TKind::MariaDb
            ? "mariadb --no-defaults -h127.0.0.1 -P" + s.port + " -u" + s.user + " -p" + Quoted(s.password) +
                  " -e " + Quoted(sql) + " " + s.database
            : "PGPASSWORD=" + Quoted(s.password) + " psql -h 127.0.0.1 -p " + s.port + " -U " + s.user +
                  " -v ON_ERROR_STOP=1 -qtAc " + Quoted(sql) + " " + s.database;
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

class PrivateServerTest : public ::testing::TestWithParam<TPrivateServer::TKind> {};

TEST_P(PrivateServerTest, AnswersDiesWhenKilledAndComesBackWithItsData)
{
    TPrivateServer server(GetParam());
    ASSERT_TRUE(server.Start()) << server.Error();
    const testdb::Server s = server.Server();
    EXPECT_NE(s.port, "13306");
    EXPECT_NE(s.port, "15432");
    ASSERT_TRUE(Sql(GetParam(), s, "create table t (a int)"));
    ASSERT_TRUE(Sql(GetParam(), s, "insert into t values (1)"));

    server.Kill();
    EXPECT_FALSE(server.Running());
    EXPECT_FALSE(Sql(GetParam(), s, "select a from t"));

    ASSERT_TRUE(server.Start()) << server.Error();
    EXPECT_EQ(server.Server().port, s.port);
    EXPECT_TRUE(Sql(GetParam(), s, "select 1 from t where a = 1"));
    server.Stop();
    EXPECT_FALSE(server.Running());
}

INSTANTIATE_TEST_SUITE_P(Engines, PrivateServerTest,
                         ::testing::Values(TPrivateServer::TKind::MariaDb, TPrivateServer::TKind::PostgreSql),
                         [](const auto& info) {
                             return std::string(info.param == TPrivateServer::TKind::MariaDb ? "MariaDb"
                                                                                             : "PostgreSql");
                         });

}  // namespace
