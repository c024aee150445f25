// A server that goes away under an open link, killed by the test: whether it is restarted
// or still down, the next statement raises a failure that says the connection is lost, and
// the link stops reading as connected until it connects again. The drivers say so in
// their own ways (SQLSTATE 08xxx; MariaDB's client errors under HY000; PostgreSQL's 57P0x).
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/testing/KillableServer.h"

#include <gtest/gtest.h>

namespace {

using testdb::TKillableServer;

struct Engine {
    const char* name;
    TKillableServer::Engine engine;
};
std::ostream& operator<<(std::ostream& os, const Engine& e) { return os << e.name; }

class ConnectionLostTest : public ::testing::TestWithParam<Engine> {
protected:
    std::unique_ptr<TKillableServer> server;
    TOdbcConnection link;

    void SetUp() override
    {
        server = std::make_unique<TKillableServer>(GetParam().engine);
        if (!server->Start()) {
            if (testdb::ServersRequired())
                FAIL() << "a private " << GetParam().name << " is required: " << server->Error();
            GTEST_SKIP() << "no private " << GetParam().name << ": " << server->Error();
        }
        link.Connect(server->OdbcLink(), 10, {});
    }
    void Select()
    {
        TOdbcStatement stmt(link);
        stmt.ExecDirect("select 1");
    }
    // The failure of the next statement.
    std::optional<EOdbcError> NextFailure()
    {
        try {
            Select();
        } catch (const EOdbcError& e) {
            return e;
        }
        return std::nullopt;
    }
};

TEST_P(ConnectionLostTest, AKilledServerIsNoticedWhetherItIsBackOrNot)
{
    for (bool restarted : {true, false}) {
        SCOPED_TRACE(restarted ? "restarted" : "still down");
        if (!link.Connected()) {
            link.Connect(server->OdbcLink(), 10, {});
        }
        Select();
        server->Kill();
        if (restarted) {
            ASSERT_TRUE(server->Start()) << server->Error();
        }
        std::optional<EOdbcError> failure = NextFailure();
        ASSERT_TRUE(failure) << "a statement on a dead link succeeded";
        EXPECT_TRUE(failure->ConnectionLost())
            << failure->SqlState() << " " << failure->NativeError() << " " << failure->Message();
        EXPECT_FALSE(link.Connected());
        EXPECT_TRUE(link.Lost());
        // The statement after says the same, without going to the driver.
        failure = NextFailure();
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->ConnectionLost()) << failure->SqlState();
        if (!restarted) {
            ASSERT_TRUE(server->Start()) << server->Error();
        }
        link.Connect(server->OdbcLink(), 10, {});
        EXPECT_TRUE(link.Connected());
        EXPECT_FALSE(link.Lost());
        Select();
    }
}

// A failing statement on a live link is no lost link.
TEST_P(ConnectionLostTest, AnOrdinaryFailureKeepsTheLink)
{
    TOdbcStatement stmt(link);
    EXPECT_THROW(stmt.ExecDirect("select * from no_such_table"), EOdbcError);
    EXPECT_TRUE(link.Connected());
    EXPECT_FALSE(link.Lost());
    Select();
}

INSTANTIATE_TEST_SUITE_P(Servers, ConnectionLostTest,
                         ::testing::Values(Engine{"MariaDB", TKillableServer::Engine::MariaDB},
                                           Engine{"PostgreSQL", TKillableServer::Engine::PostgreSQL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
