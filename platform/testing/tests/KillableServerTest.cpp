// A private server answers on its own port with its own credentials, stops answering when
// killed, and comes back with its data after a restart; two at once hold two ports.
#include "platform/testing/KillableServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using testdb::TKillableServer;

std::string Quoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The command line of the server's own client that runs one statement over TCP as the test
// user and prints its values bare.
std::string Client(TKillableServer::Engine engine, const testdb::Server& s, const std::string& sql)
{
    return engine == TKillableServer::Engine::MariaDB
               ? "mariadb --no-defaults -h127.0.0.1 -P" + s.port + " -u" + s.user + " -p" + Quoted(s.password) +
                     " -NBe " + Quoted(sql) + " " + s.database
               : "PGPASSWORD=" + Quoted(s.password) + " psql -h 127.0.0.1 -p " + s.port + " -U " + s.user +
                     " -v ON_ERROR_STOP=1 -qtAc " + Quoted(sql) + " " + s.database;
}

bool Sql(TKillableServer::Engine engine, const testdb::Server& s, const std::string& sql)
{
    return std::system((Client(engine, s, sql) + " >/dev/null 2>&1").c_str()) == 0;
}

// The first line the statement prints; empty when it fails.
std::string Answer(TKillableServer::Engine engine, const testdb::Server& s, const std::string& sql)
{
    FILE* out = ::popen((Client(engine, s, sql) + " 2>/dev/null").c_str(), "r");
    if (!out)
        return {};
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, out) != nullptr;
    ::pclose(out);
    std::string answer = read ? line : "";
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    return answer;
}

class KillableServerTest : public ::testing::TestWithParam<TKillableServer::Engine> {};

TEST_P(KillableServerTest, AnswersDiesWhenKilledAndComesBackWithItsData)
{
    TKillableServer server(GetParam());
    ASSERT_TRUE(server.Start()) << server.Error();
    const testdb::Server s = server.Credentials();
    EXPECT_NE(s.port, "13306");
    EXPECT_NE(s.port, "15432");
    ASSERT_TRUE(Sql(GetParam(), s, "create table t (a int)"));
    ASSERT_TRUE(Sql(GetParam(), s, "insert into t values (1)"));
    EXPECT_FALSE(Sql(GetParam(), {s.port, s.database, s.user, "wrong"}, "select 1")) << "a password is asked";

    server.Kill();
    EXPECT_FALSE(server.Running());
    EXPECT_FALSE(Sql(GetParam(), s, "select a from t"));

    ASSERT_TRUE(server.Start()) << server.Error();
    EXPECT_TRUE(server.Running());
    EXPECT_EQ(server.Credentials().port, s.port);
    EXPECT_TRUE(Sql(GetParam(), s, "select 1 from t where a = 1"));
    server.Stop();
    EXPECT_FALSE(server.Running());
    ASSERT_TRUE(server.Start()) << server.Error();
    EXPECT_TRUE(Sql(GetParam(), s, "select 1 from t where a = 1"));
}

// A server started with options of the test's own keeps them after it was killed and
// started again.
TEST_P(KillableServerTest, RunsWithTheTestsOptionsOnEveryStart)
{
    const bool mariadb = GetParam() == TKillableServer::Engine::MariaDB;
    TKillableServer server(GetParam(), {mariadb ? "--innodb-rollback-on-timeout=1" : "-c lock_timeout=4321"});
    const std::string ask = mariadb ? "select @@innodb_rollback_on_timeout" : "show lock_timeout";
    const std::string set = mariadb ? "1" : "4321ms";
    ASSERT_TRUE(server.Start()) << server.Error();
    EXPECT_EQ(Answer(GetParam(), server.Credentials(), ask), set);
    server.Kill();
    ASSERT_TRUE(server.Start()) << server.Error();
    EXPECT_EQ(Answer(GetParam(), server.Credentials(), ask), set);
}

// The port stays the server's while it is down, so a second one never takes it.
TEST_P(KillableServerTest, TwoServersHoldTwoPorts)
{
    TKillableServer first(GetParam()), second(GetParam());
    EXPECT_TRUE(first.Error().empty()) << first.Error();
    EXPECT_TRUE(second.Error().empty()) << second.Error();
    EXPECT_NE(first.Credentials().port, second.Credentials().port);
}

INSTANTIATE_TEST_SUITE_P(Engines, KillableServerTest,
                         ::testing::Values(TKillableServer::Engine::MariaDB, TKillableServer::Engine::PostgreSQL),
                         [](const auto& info) {
                             return std::string(info.param == TKillableServer::Engine::MariaDB ? "MariaDb"
                                                                                              : "PostgreSql");
                         });

}  // namespace
