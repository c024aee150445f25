// Both engines on a server that the test kills under an open link and starts again: the
// failing statement says that the link is gone and that Connect opens it again, the engine
// reads as disconnected from then on, and Connect brings it back. The import's Retry and the
// windows ask TErrMsg.ConnectionLost instead of reading messages.
#include "EngineTestSupport.h"

#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/bde/DBTables.h"
#include "platform/testing/KillableServer.h"

namespace {

using testdb::TKillableServer;

struct Case {
    const char* name;
    TKillableServer::Engine server;
    bool bde;
};
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class LostLinkTest : public ::testing::TestWithParam<Case> {
protected:
    TEngineLogs logs;
    std::unique_ptr<TKillableServer> server;
    TVeskADO ado;
    TVeskBDE bde;

    void SetUp() override
    {
        server = std::make_unique<TKillableServer>(GetParam().server);
        if (!server->Start()) {
            if (testdb::ServersRequired())
                FAIL() << "a private " << GetParam().name << " is required: " << server->Error();
            GTEST_SKIP() << "no private " << GetParam().name << ": " << server->Error();
        }
        logs.Attach(ado);
        logs.Attach(bde);
        if (GetParam().bde) {
            testdb::Server s = server->Credentials();
            TTempFolder::Write(logs.folder.File("aliases.ini"),
                               std::string("[LL]\r\nDRIVER=") +
                                   (GetParam().server == TKillableServer::Engine::MariaDB ? "MySQL" : "PostgreSQL Unicode") +
                                   "\r\nSERVER NAME=127.0.0.1\r\nPORT=" + s.port + "\r\nDATABASE NAME=" + s.database +
                                   "\r\nUSER NAME=" + s.user + "\r\n");
            Session().SetConfigFile(logs.folder.File("aliases.ini"));
        }
    }
    void TearDown() override { Session().SetConfigFile(""); }

    TErrMsg Connect()
    {
        TErrMsg r;
        const testdb::Server s = server->Credentials();
        if (GetParam().bde)
            bde.SQLConnection("LL", "", "", s.user, s.password, r);
        else
            ado.SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 10, "Provider=MSDASQL.1;" + server->OdbcLink(), r);
        return r;
    }
    TErrMsg Command(const char* sql)
    {
        TErrMsg r;
        if (GetParam().bde)
            bde.SQLCommand(AnsiToWide(sql), r);
        else
            ado.SQLCommand(AnsiToWide(sql), r);
        return r;
    }
    bool Connected() const { return GetParam().bde ? bde.IsConnected() : ado.IsConnected(); }
};

TEST_P(LostLinkTest, AStatementOnADroppedLinkSaysSoAndConnectBringsItBack)
{
    int told = 0;  // how often the windows heard of it
    for (TDBCommon* engine : {static_cast<TDBCommon*>(&ado), static_cast<TDBCommon*>(&bde)})
        engine->OnLinkLost = [&told](const TErrMsg& r) { told += r.ConnectionLost; };
    ASSERT_EQ(Connect().Code, 0);
    ASSERT_EQ(Command("create table ll (id int)").Code, 0);
    server->Kill();
    ASSERT_TRUE(server->Start()) << server->Error();

    const WideString note = Utf8ToWide(TDBCommon::LostLinkNote);
    TErrMsg r = Command("insert into ll values (1)");
    EXPECT_LT(r.Code, 0);
    EXPECT_TRUE(r.ConnectionLost);
    EXPECT_TRUE(r.Message.ends_with(u"\r\n" + note)) << WideToUtf8(r.Message);
    EXPECT_FALSE(Connected());
    EXPECT_EQ(told, 1);
    // The next one does not go to the dead link, and says the same.
    r = Command("insert into ll values (2)");
    EXPECT_LT(r.Code, 0);
    EXPECT_TRUE(r.ConnectionLost);
    EXPECT_TRUE(r.Message.ends_with(note)) << WideToUtf8(r.Message);
    EXPECT_NE(logs.ErrorLog().find(WideToAnsi(note)), std::string::npos) << "the error log keeps the cause too";

    ASSERT_EQ(Connect().Code, 0);
    EXPECT_TRUE(Connected());
    r = Command("insert into ll values (3)");
    EXPECT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    EXPECT_FALSE(r.ConnectionLost);
    // An ordinary failure on a live link is no lost link.
    r = Command("insert into no_such_table values (4)");
    EXPECT_LT(r.Code, 0);
    EXPECT_FALSE(r.ConnectionLost);
    EXPECT_TRUE(Connected());
    EXPECT_EQ(told, 2);
}

INSTANTIATE_TEST_SUITE_P(Servers, LostLinkTest,
                         ::testing::Values(Case{"MariaDB_ADO", TKillableServer::Engine::MariaDB, false},
                                           Case{"PostgreSQL_ADO", TKillableServer::Engine::PostgreSQL, false},
                                           Case{"PostgreSQL_BDE", TKillableServer::Engine::PostgreSQL, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
