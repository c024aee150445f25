// The current connection's news as the main window shows it, each engine on a real SQLite
// file and, for a dropped link, on a server of the test's own that is killed under it:
// connected fills the tree and offers its commands, disconnected empties and greys them,
// lost turns the status glyph and has the connection dialog offer Connect again.
#include "ConnectionFixture.h"

#include "app/common/CurrentConnection.h"
#include "app/common/MainGlyphs.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "platform/classes/FilePaths.h"
#include "platform/testing/KillableServer.h"
#include "platform/text/Cp950.h"

namespace {

class CurrentConnection : public ConnectionDialog, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ConnectionDialog::SetUp();
        ForceDirectories(Folder() + "files");
        WriteFileBytes(Folder() + "VeskAliases.ini", "[FILES]\r\nDRIVER=STANDARD\r\nPATH=" + Folder() + "files\r\n");
        Execute("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(File()),
                {"create table parts (id integer primary key, name varchar(20))",
                 "create table " + Ansi("\"客戶\"") + " (id integer)"});
    }
    AnsiString File() const { return Folder() + "files/tables.sqlite3"; }
    bool IsBDE() const { return AnsiString(GetParam()) == "BDE"; }
    // The engine connected behind the dialog's back, as the current one.
    void ConnectEngine()
    {
        TErrMsg r;
        Current().DBLink.DBEngine = GetParam();
        Current().DBLink.AliasName = "FILES";
        if (IsBDE()) {
            Current().BDEAccess()->SQLConnection("FILES", "", "", "", "", r);
            Current().DBType = "PARADOX";
        } else {
            Current().ADOAccess()->SQLConnection(DatabaseKind::Access, File(), "", "", "", 1, "", 0, 60, r);
            Current().DBType = "MSACCESS";
        }
        ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    }
};

TEST_P(CurrentConnection, ConnectedFillsTheTreeAndDisconnectedEmptiesItEveryTime)
{
    const AnsiString engine = GetParam();
    for (int round = 0; round < 2; ++round) {
        ConnectEngine();
        main_->Connection().AnnounceConnected();
        EXPECT_TRUE(main_->Connection().Connected());
        EXPECT_EQ(main_->gsDBState()->ImageIndex(), giConnected);
        EXPECT_EQ(main_->gsDBState()->Hint(), Current().DBType + Ansi(" DB連線成功!"));
        EXPECT_TRUE(main_->Caption().ends_with(" [" + engine + " : FILES]")) << main_->Caption();
        ASSERT_NE(Node({}), nullptr);
        EXPECT_EQ(Node({})->Text(), engine + ":FILES(1)");
        EXPECT_EQ(Texts(Node({"My Schema"})), (std::vector<AnsiString>{"PARTS", Ansi("客戶")}));
        EXPECT_TRUE(Tree()->tbRefresh->Enabled());
        // A table selected offers the commands on it.
        EXPECT_EQ(CommandsFor(Node({"My Schema", "PARTS"})), "1111111111111111") << round;

        (IsBDE() ? static_cast<TDBCommon*>(Current().BDEAccess()) : Current().ADOAccess())->Disconnect();
        main_->Connection().AnnounceDisconnected();
        EXPECT_FALSE(main_->Connection().Connected());
        EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected);
        EXPECT_EQ(main_->gsDBState()->Hint(), NotConnectedHint());
        EXPECT_EQ(Tree()->tvDB->Items()->Count(), 0);
        EXPECT_FALSE(main_->Caption().ends_with("]")) << main_->Caption();
        // The commands that read through the link are greyed; the menu's others wait for the
        // next click on a node.
        EXPECT_EQ(Commands(), "0000000001111111") << round;
    }
}

// The dialog reaches the same news: Disconnect empties the tree as the window's own handler
// does, and a connect through the dialog fills it through the engine that connected.
TEST_P(CurrentConnection, TheDialogsConnectAndDisconnectAreTheWindowsNews)
{
    TfrmDBSource* dialog = ShowDialog();
    if (IsBDE()) {
        dialog->pcLink->SetActivePage(dialog->tsBDE);
        dialog->cbAliasNames->SetText("FILES");
        ASSERT_TRUE(ClickConnect(dialog, "BDE : FILES"));
    } else {
        dialog->pcLink->SetActivePage(dialog->tsADO);
        dialog->cbADOAliasList->SetText("FILES");
        dialog->edtConnectString->SetText("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + File());
        ASSERT_TRUE(ClickConnect(dialog, "ADO : FILES"));
    }
    EXPECT_EQ(Node({})->Text(), GetParam() + AnsiString(":FILES(1)"));
    EXPECT_TRUE(main_->Connection().Connected());

    dialog = ShowDialog();
    EXPECT_TRUE(dialog->tbDisconnect->Enabled());
    EXPECT_FALSE(dialog->tbConnect->Enabled());
    dialog->tbDisconnect->Click();
    EXPECT_FALSE(main_->Connection().Connected());
    EXPECT_EQ(Tree()->tvDB->Items()->Count(), 0);
    EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected);
    EXPECT_EQ(Commands().substr(0, 9), "000000000");
}

INSTANTIATE_TEST_SUITE_P(Engines, CurrentConnection, ::testing::Values("BDE", "ADO"),
                         [](const auto& info) { return std::string(info.param); });

struct LostCase {
    const char* name;
    testdb::TKillableServer::Engine server;
    bool bde;
};
std::ostream& operator<<(std::ostream& os, const LostCase& c) { return os << c.name; }

class LostConnection : public ConnectionDialog, public ::testing::WithParamInterface<LostCase> {
protected:
    void SetUp() override
    {
        ConnectionDialog::SetUp();
        server = std::make_unique<testdb::TKillableServer>(GetParam().server);
        if (!server->Start()) {
            if (testdb::ServersRequired())
                FAIL() << "a private " << GetParam().name << " is required: " << server->Error();
            GTEST_SKIP() << "no private " << GetParam().name << ": " << server->Error();
        }
        const testdb::Server s = server->Credentials();
        WriteFileBytes(Folder() + "VeskAliases.ini",
                       std::string("[LL]\r\nDRIVER=") +
                           (GetParam().server == testdb::TKillableServer::Engine::MariaDB ? "MySQL" : "PostgreSQL Unicode") +
                           "\r\nSERVER NAME=127.0.0.1\r\nPORT=" + s.port + "\r\nDATABASE NAME=" + s.database +
                           "\r\nUSER NAME=" + s.user + "\r\n");
    }
    TDBCommon& Engine() const
    {
        TCurrentConnection& current = Current();
        return GetParam().bde ? static_cast<TDBCommon&>(*current.BDEAccess()) : *current.ADOAccess();
    }
    void ConnectEngine()
    {
        TErrMsg r;
        const testdb::Server s = server->Credentials();
        Current().DBLink.AliasName = "LL";
        if (GetParam().bde) {
            Current().DBLink.DBEngine = "BDE";
            Current().BDEAccess()->SQLConnection("LL", "", "", s.user, s.password, r);
        } else {
            Current().DBLink.DBEngine = "ADO";
            Current().ADOAccess()->SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 10,
                                     "Provider=MSDASQL.1;" + server->OdbcLink(), r);
        }
        ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    }
    std::unique_ptr<testdb::TKillableServer> server;
};

TEST_P(LostConnection, AKilledLinkTurnsTheGlyphAndTheDialogOffersConnect)
{
    for (int round = 0; round < 2; ++round) {
        ConnectEngine();
        main_->Connection().AnnounceConnected();
        ASSERT_EQ(main_->gsDBState()->ImageIndex(), giConnected);
        const std::vector<AnsiString> tree = Texts(Node({}));

        server->Kill();
        ASSERT_TRUE(server->Start()) << server->Error();
        TErrMsg r;
        Engine().SQLCommand(u"select 1", r);
        EXPECT_TRUE(r.ConnectionLost) << WideToUtf8(r.Message);
        EXPECT_FALSE(main_->Connection().Connected());
        EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected);
        EXPECT_EQ(main_->gsDBState()->Hint(), Ansi(TDBCommon::LostLinkNote));
        // What the tree showed stays: only Connect brings the link back.
        EXPECT_EQ(Texts(Node({})), tree);

        TfrmDBSource* dialog = ShowDialog();
        EXPECT_TRUE(dialog->tbConnect->Enabled()) << round;
        EXPECT_FALSE(dialog->tbDisconnect->Enabled()) << round;
        dialog->tbCancel->Click();
        Application->ProcessMessages();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, LostConnection,
                         ::testing::Values(LostCase{"MariaDB_ADO", testdb::TKillableServer::Engine::MariaDB, false},
                                           LostCase{"MariaDB_BDE", testdb::TKillableServer::Engine::MariaDB, true},
                                           LostCase{"PostgreSQL_ADO", testdb::TKillableServer::Engine::PostgreSQL, false},
                                           LostCase{"PostgreSQL_BDE", testdb::TKillableServer::Engine::PostgreSQL, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
