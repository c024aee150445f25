// A server killed in the middle of an import, on a server of the test's own: the user hears
// it once, the run ends there, and the count is the rows that are in the table.
#include "app/utExchange/TableImport.h"

#include "ExchangeTestSupport.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/system/Dialogs.h"
#include "platform/testing/KillableServer.h"
#include "platform/text/AnsiStrings.h"

namespace {

using testdb::TKillableServer;

bool ConnectTo(TVeskADO& engine, const TKillableServer& server)
{
    TErrMsg r;
    engine.SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 60, "Provider=MSDASQL.1;" + server.OdbcLink(), r);
    EXPECT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    return r.Code == 0;
}

int64_t CountRows(TVeskADO& engine, const AnsiString& table)
{
    TOdbcStatement stmt(engine.Connection->Odbc());
    stmt.ExecDirect("select count(*) from " + table);
    return stmt.FetchRow() ? StrToInt64(stmt.GetText(1).value_or("0")) : -1;
}

// Kills the server once the run has read Line lines.
struct TKillingReport : TRecordedReport {
    TKillableServer* server = nullptr;
    int killAt = 0;
    bool StopRequested() override
    {
        if (++rowsAsked == killAt)
            server->Kill();
        return false;
    }
};

class ImportLinkLostTest : public ::testing::TestWithParam<Backend> {};

TEST_P(ImportLinkLostTest, AKilledServerEndsTheRunWithOneBoxAndATrueCount)
{
    const int lines = 200000;
    TTempFolder folder;
    AnsiString sql, csv = "id,txt\r\n";
    for (int i = 1; i <= lines; ++i)
        csv += IntToStr(i) + ",'row'\r\n";
    WriteFileBytes(folder.File("big.csv"), csv);
    // Statements of no joinable shape run one by one.
    for (int i = 1; i <= 20000; ++i)
        sql += "insert into t(id, txt) select " + IntToStr(i) + ", 'row';\r\n";
    WriteFileBytes(folder.File("one.sql"), sql);

    TKillableServer server(GetParam() == Backend::MariaDB ? TKillableServer::Engine::MariaDB
                                                          : TKillableServer::Engine::PostgreSQL);
    ASSERT_TRUE(server.Start()) << server.Error();
    for (const auto& [name, killAt] : {std::pair<AnsiString, int>{"big.csv", 101001}, {"one.sql", 5001}}) {
        SCOPED_TRACE(name);
        {
            TVeskADO setup;
            ASSERT_TRUE(ConnectTo(setup, server));
            TErrMsg r;
            setup.SQLCommand(AnsiString("drop table if exists t"), r);
            setup.SQLCommand(AnsiString("create table t (id integer primary key, txt varchar(10))"), r);
            ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
        }
        TVeskADO ado;
        ASSERT_TRUE(ConnectTo(ado, server));
        TScriptedDialogs dialogs;
        dialogs.Answer(IDIGNORE);
        TKillingReport report;
        report.server = &server;
        report.killAt = killAt;
        std::unique_ptr<TImportExecutor> executor = AdoExecutor(ado);
        AnsiString extension = name.substr(name.rfind('.'));
        TImportOutcome in = RunTableImport({folder.File(name), extension, "t", folder.Path()}, *executor, report);

        EXPECT_TRUE(in.linkLost);
        EXPECT_FALSE(in.completed);
        EXPECT_LT(in.lines, killAt + 1001) << "the run ends at the first line after the kill";
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_NE(dialogs.Boxes[0].Text.find(Ansi("與資料庫的連線已中斷")), AnsiString::npos);
        EXPECT_NE(report.message, Ansi("匯入資料完成!"));

        ASSERT_TRUE(server.Start()) << server.Error();
        TVeskADO after;
        ASSERT_TRUE(ConnectTo(after, server));
        const int64_t inTable = CountRows(after, "t");
        EXPECT_GT(inTable, 0);
        EXPECT_EQ(in.executed, inTable) << "the count is the rows that took effect";
        EXPECT_EQ(report.memo[1], "Import : " + IntToStr(inTable) + Ansi(" 筆"));
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ImportLinkLostTest, ::testing::Values(Backend::MariaDB, Backend::PostgreSQL),
                         [](const auto& info) {
                             return std::string(info.param == Backend::MariaDB ? "MariaDB" : "PostgreSQL");
                         });

}  // namespace
