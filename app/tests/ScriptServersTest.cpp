// Scripts on the MariaDB and PostgreSQL test servers through both engines: Chinese rows
// shown, an action, a statement without rows outside the action keywords, a rejected one.
#include "ScriptPageFixture.h"

namespace {

struct Target {
    const char* name;
    bool postgres;
    const char* engine;
};
std::ostream& operator<<(std::ostream& os, const Target& t) { return os << t.name; }

class ScriptServers : public ScriptPage, public ::testing::WithParamInterface<Target> {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        const Target t = GetParam();
        auto found = t.postgres ? testdb::PostgreSql() : testdb::MariaDb();
        if (!found) {
            if (testdb::ServersRequired())
                FAIL() << t.name << " server required (VESK_REQUIRE_SERVERS=1) but not configured";
            GTEST_SKIP() << t.name << " server not running: start it with tools/test-servers.sh";
        }
        server_ = *found;
        odbc_ = AnsiString("Provider=MSDASQL.1;Driver={") + (t.postgres ? "PostgreSQL Unicode" : "MariaDB Unicode") +
                "};Server=127.0.0.1;Port=" + server_.port + ";Database=" + server_.database + ";Uid=" +
                server_.user + ";Pwd={" + server_.password + "}";
        Execute(odbc_, {"create table " + table_ + " (id integer primary key, name varchar(20))",
                        Ansi("insert into ") + table_ + Ansi(" values (1, '王小明')")});
        DBLink.DBEngine = t.engine;
        if (DBLink.DBEngine == "ADO") {
            ADOAccess->Connection->LoginPrompt = false;
            ADOAccess->Connection->SetConnectionString(odbc_);
            ADOAccess->Connection->Open();
            return;
        }
        WriteFileBytes(Folder() + "aliases.ini",
                       t.postgres ? "[SP]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER NAME=127.0.0.1\r\nPORT=" + server_.port +
                                        "\r\nDATABASE NAME=" + server_.database + "\r\nUSER NAME=" + server_.user +
                                        "\r\nPASSWORD=" + server_.password + "\r\n"
                                  : "[SP]\r\nDRIVER=MySQL\r\nSERVER NAME=127.0.0.1\r\nPORT=" + server_.port +
                                        "\r\nDATABASE NAME=" + server_.database + "\r\n");
        Session().SetConfigFile(Folder() + "aliases.ini");
        TErrMsg r;
        BDEAccess->SQLConnection("SP", "127.0.0.1", server_.database, server_.user, server_.password, r);
        ASSERT_EQ(r.Code, 0) << WideToAnsi(r.Message);
    }
    void TearDown() override
    {
        if (!server_.port.empty()) {
            try {
                Execute(odbc_, {"drop table " + table_});
            } catch (const std::exception&) {
            }
        }
        Session().SetConfigFile("");
        ScriptPage::TearDown();
    }

    testdb::Server server_;
    AnsiString odbc_;
    AnsiString table_ = BrName("sp");
};

TEST_P(ScriptServers, RunsQueriesActionsAndRejectedStatements)
{
    TfrmScriptEditor* page = NewPage();
    ASSERT_TRUE(Run(page, "/* the rows */\r\nselect id, name from " + table_));
    ASSERT_NE(Shown(page), nullptr);
    EXPECT_EQ(WideToAnsi(Shown(page)->Fields()[1]->AsWideString()), Ansi("王小明"));
    EXPECT_EQ(Outcome(page).back(), Ansi("共 1 筆"));

    ASSERT_TRUE(Run(page, Ansi("insert into ") + table_ + Ansi(" values (2, '陳大文')")));
    EXPECT_EQ(Outcome(page).back(), Ansi("共 0 筆"));
    ASSERT_TRUE(Run(page, "select * from " + table_));
    EXPECT_EQ(Outcome(page).back(), Ansi("共 2 筆"));

    // Outside the action keywords and without rows: a success, not a failure.
    ASSERT_TRUE(Run(page, GetParam().postgres ? "set search_path to public" : "set @a = 1"));
    ASSERT_EQ(Outcome(page).size(), 2u);
    EXPECT_EQ(Outcome(page)[1], Ansi("共 0 筆"));
    EXPECT_EQ(Outcome(page)[0].find("result set"), AnsiString::npos) << Outcome(page)[0];

    // Too long for its column: the server's message, nothing written.
    ASSERT_TRUE(Run(page, "insert into " + table_ + " values (3, '" + AnsiString(40, 'x') + "')"));
    ASSERT_TRUE(Run(page, "select * from " + table_));
    EXPECT_EQ(Outcome(page).back(), Ansi("共 2 筆"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptServers,
                         ::testing::Values(Target{"MariaDB_ADO", false, "ADO"}, Target{"MariaDB_BDE", false, "BDE"},
                                           Target{"PostgreSQL_ADO", true, "ADO"}, Target{"PostgreSQL_BDE", true, "BDE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
