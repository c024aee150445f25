// A server killed in the middle of an import, on a server of the test's own: the user hears
// it once, the run ends there, and the count is the rows that are in the table.
#include "app/utExchange/TableImport.h"

#include "ExchangeTestSupport.h"
#include "platform/odbc/OdbcStatement.h"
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
        TKillingReport report;
        report.answers = {IDIGNORE};
        report.server = &server;
        report.killAt = killAt;
        std::unique_ptr<TImportExecutor> executor = AdoExecutor(ado);
        AnsiString extension = name.substr(name.rfind('.'));
        TImportOutcome in = RunTableImport({folder.File(name), extension, "t", folder.Path()}, *executor, report);

        EXPECT_TRUE(in.linkLost);
        EXPECT_FALSE(in.completed);
        EXPECT_LT(in.lines, killAt + 1001) << "the run ends at the first line after the kill";
        ASSERT_EQ(report.boxes.size(), 1u);
        EXPECT_NE(report.boxes[0].Text.find(Ansi("與資料庫的連線已中斷")), AnsiString::npos);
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

// Runs the statements through the engine and kills the server once the joined statement
// KillAfter has run: the commit that follows meets a dead server.
class TKillingExecutor : public TImportExecutor {
public:
    TKillingExecutor(TVeskADO& engine, TKillableServer& server, int killAfter)
        : inner_(AdoExecutor(engine)), server_(server), killAfter_(killAfter)
    {
    }
    bool Execute(const AnsiString& sql, AnsiString& message) override
    {
        const bool ok = inner_->Execute(sql, message);
        const AnsiString value = Ansi("'列'");  // every row's text: a statement of rows holds it more than once
        const size_t first = sql.find(value);
        if (first != AnsiString::npos && sql.find(value, first + 1) != AnsiString::npos && ++joined_ == killAfter_)
            server_.Kill();
        return ok;
    }
    TOdbcConnection* Connection() override { return inner_->Connection(); }
    bool AsksOnFailure() const override { return true; }

private:
    std::unique_ptr<TImportExecutor> inner_;
    TKillableServer& server_;
    int killAfter_, joined_ = 0;
};

// MariaDB joins 1,000 rows into one statement and commits after each: a server killed right
// after a joined statement is met by the commit, after the last block by the run's own last
// commit. Either way the user hears it once, the count is the rows kept, and the log names
// the first line not kept.
TEST(ImportCommitLinkLostTest, AServerKilledBeforeTheCommitIsToldAndCounted)
{
    TKillableServer server(TKillableServer::Engine::MariaDB);
    ASSERT_TRUE(server.Start()) << server.Error();
    TTempFolder folder;
    struct Case {
        const char* what;
        int lines, killAfter;
        int64_t kept;
    } cases[] = {{"after a block", 40000, 30, 29000}, {"after the last block", 29500, 30, 29000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsiString csv = "id,txt\r\n";
        for (int i = 1; i <= c.lines; ++i)
            csv += IntToStr(i) + ",'" + Ansi("列") + "'\r\n";
        WriteFileBytes(folder.File("rows.csv"), csv);
        if (!server.Running()) {
            ASSERT_TRUE(server.Start()) << server.Error();
        }
        {
            TVeskADO setup;
            ASSERT_TRUE(ConnectTo(setup, server));
            TErrMsg r;
            setup.SQLCommand(AnsiString("drop table if exists t"), r);
            setup.SQLCommand(AnsiString("create table t (id integer primary key, txt varchar(10)) engine=InnoDB"), r);
            ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
        }
        TVeskADO ado;
        ASSERT_TRUE(ConnectTo(ado, server));
        ASSERT_EQ(ado.Connection->Odbc().Traits().joinedRows, 1000u);
        TRecordedReport report;
        TKillingExecutor executor(ado, server, c.killAfter);
        TImportOutcome in = RunTableImport({folder.File("rows.csv"), ".csv", "t", folder.Path()}, executor, report);

        EXPECT_TRUE(in.linkLost);
        EXPECT_FALSE(in.completed);
        ASSERT_EQ(report.boxes.size(), 1u) << ::testing::PrintToString(report.log);
        const AnsiString stopped = Ansi("與資料庫的連線已中斷, 匯入停止於第 ") + IntToStr(c.kept + 1) + Ansi(" 筆");
        EXPECT_NE(report.boxes[0].Text.find(stopped), AnsiString::npos) << report.boxes[0].Text;
        EXPECT_EQ(report.message, Ansi("與資料庫的連線已中斷, 匯入中止"));
        EXPECT_EQ(report.LogHolding("Import fail"), "") << "not an unexplained failure";

        ASSERT_TRUE(server.Start()) << server.Error();
        TVeskADO after;
        ASSERT_TRUE(ConnectTo(after, server));
        EXPECT_EQ(CountRows(after, "t"), c.kept);
        EXPECT_EQ(in.executed, c.kept);
        EXPECT_EQ(report.rowCount, c.kept);
        EXPECT_EQ(report.memo[1], "Import : " + IntToStr(c.kept) + Ansi(" 筆"));
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ImportLinkLostTest, ::testing::Values(Backend::MariaDB, Backend::PostgreSQL),
                         [](const auto& info) {
                             return std::string(info.param == Backend::MariaDB ? "MariaDB" : "PostgreSQL");
                         });

}  // namespace
