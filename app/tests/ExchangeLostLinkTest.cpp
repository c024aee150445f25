// A server of the test's own killed while the tree's Export or Import runs: the run meets
// the dead link outside the engine's own calls (the export's rows, the import's savepoints
// and commits), and the main window shows the link as lost all the same, as after F5.
#include "ExchangeWindowFixture.h"
#include "ScriptPageFixture.h"

#include "app/common/MainGlyphs.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "platform/testing/KillableServer.h"
#include "platform/testing/TestServers.h"

namespace {

using testdb::TKillableServer;

struct TLostCase {
    const char* name;
    TKillableServer::Engine engine;
    bool exports;
};

class ExchangeLostLink : public ScriptPage, public ::testing::WithParamInterface<TLostCase> {
protected:
    std::unique_ptr<TKillableServer> server;

    void SetUp() override
    {
        ScriptPage::SetUp();
        server = std::make_unique<TKillableServer>(GetParam().engine);
        ASSERT_TRUE(server->Start()) << server->Error();
        TErrMsg r;
        // Rows come 100 at a time, so that the export goes back to the server after the kill.
        Current().ADOAccess()->SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 60,
                                 "Provider=MSDASQL.1;" + server->OdbcLink() + ";Fetch=100", r);
        ASSERT_EQ(r.Code, 0) << WideToAnsi(r.Message);
        Current().DBLink.DBEngine = "ADO";
        main_->ShowConnectionState(giConnected, "");
        TErrMsg made;
        Current().ADOAccess()->SQLCommand(AnsiString("create table t (id integer primary key, txt varchar(10))"), made);
        ASSERT_EQ(made.Code, 0) << WideToAnsi(made.Message);
        Current().ADOAccess()->SQLCommand(AnsiString("insert into t values (1, 'one')"), made);
        for (int doubling = 0; doubling < 14; ++doubling)
            Current().ADOAccess()->SQLCommand(AnsiString("insert into t select id + (select max(id) from t), txt from t"), made);
        ASSERT_EQ(made.Code, 0) << WideToAnsi(made.Message);
        TTreeNodes* nodes = main_->ObjectList->tvDB->Items();
        TTreeNode* table = nodes->AddChild(nodes->AddChild(nodes->Add(nullptr, "ADO:(1)"), NoSchemaName), "t");
        main_->ObjectList->tvDB->SetSelected(table);
        main_->ObjectListtvDBClick(nullptr);
    }
    void TearDown() override
    {
        ScriptPage::TearDown();
        server.reset();
    }
};

TEST_P(ExchangeLostLink, TheStatusGlyphShowsTheLinkLost)
{
    AnsiString sql;
    for (int i = 1; i <= 20000; ++i)
        sql += "insert into t (id, txt) select " + IntToStr(100000 + i) + ", 'new';\r\n";
    WriteFileBytes(Folder() + "in.sql", sql);
    // Killed at the run's first pump, once it is under way.
    std::function<void()> kill = [&] {
        if (main_->ObjectList->tbStop->Enabled())
            server->Kill();
        else
            QueueOnMainThread(kill);
    };
    QueueOnMainThread(kill);
    const bool exports = GetParam().exports;
    std::optional<TLogPage> page =
        exports ? RunFromWindow(main_, dialogs, [this] { main_->ObjectList->tbExport->Click(); }, Folder() + "out.txt",
                                1, "Exp_t_Result", "Export : ")
                : RunFromWindow(main_, dialogs, [this] { main_->ObjectList->tbImport->Click(); }, Folder() + "in.sql", 3,
                                "Imp_t_Result", "Import : ");
    ASSERT_TRUE(page);
    EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected) << ::testing::PrintToString(page->log);
    EXPECT_EQ(main_->gsDBState()->Hint(), Ansi(TDBCommon::LostLinkNote));
    EXPECT_FALSE(Current().ADOAccess()->IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Runs, ExchangeLostLink,
                         ::testing::Values(TLostCase{"PostgreSQLExport", TKillableServer::Engine::PostgreSQL, true},
                                           TLostCase{"MariaDBImport", TKillableServer::Engine::MariaDB, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
