// Connects that fail: the box, the status glyph and its hint, the dialog left open, and the
// password keys written all the same.
#include "ConnectionFixture.h"

#include "app/common/MainGlyphs.h"
#include "core/VeskDB2007/VeskADO.h"
#include "platform/testing/TestServers.h"
#include "platform/text/Cp950.h"

#include <filesystem>

namespace {

struct FailureCase {
    const char* name;
    const char* link;
    const char* connectString;
    const char* caption;  // UTF-8
    const char* text;
    const char* hint;
    const char* reason = nullptr;  // what the driver said, on the box's second line; null: nothing
};

class ConnectFailureReason : public ConnectionDialog {
protected:
    // Connects through the ADO page and expects the failure box: our line, then the
    // driver's own message, which the dated error log holds as well.
    void ExpectFailure(const AnsiString& connectString, const char* reason)
    {
        TfrmDBSource* dialog = ShowDialog();
        dialog->pcLink->SetActivePage(dialog->tsADO);
        dialog->cbADOAliasList->SetText("FAIL");
        dialog->edtConnectString->SetText(connectString);
        EXPECT_FALSE(ClickConnect(dialog, "never"));
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("SQLConnection() 錯誤!"));
        const AnsiString text = dialogs.Boxes[0].Text, first = Ansi("連接後端資料庫失敗!\r\n");
        EXPECT_TRUE(text.starts_with(first)) << text;
        EXPECT_NE(text.find(reason, first.size()), AnsiString::npos) << AnsiToUtf8(text);
        EXPECT_NE(ErrorLog(Folder()).find(reason), std::string::npos) << ErrorLog(Folder());
        EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected);
    }
};

class ConnectFailure : public ConnectFailureReason, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConnectFailure, ShowsTheBoxKeepsTheDialogAndWritesThePasswordKeys)
{
    const FailureCase& c = GetParam();
    TfrmDBSource* dialog = ShowDialog();
    dialog->pcLink->SetActivePage(dialog->tsADO);
    dialog->cbkSavePassword->SetChecked(true);
    dialog->cbADOAliasList->SetText(c.link);
    dialog->edtConnectString->SetText(c.connectString);
    EXPECT_FALSE(ClickConnect(dialog, "never"));

    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi(c.caption));
    // The driver's own message follows ours on a line of its own, where a driver was reached.
    const AnsiString text = dialogs.Boxes[0].Text;
    if (c.reason) {
        EXPECT_TRUE(text.starts_with(Ansi(c.text) + "\r\n")) << text;
        EXPECT_NE(text.find(c.reason), AnsiString::npos) << text;
    } else {
        EXPECT_EQ(text, Ansi(c.text));
    }
    EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected);
    EXPECT_EQ(main_->gsDBState()->Hint(), Ansi(c.hint));
    EXPECT_FALSE(Current().ADOAccess()->IsConnected());
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(Tree()->tvDB->Items()->Count(), 0);
    const std::string settings = ReadFileBytes(Settings());
    EXPECT_NE(settings.find("SavePassword = 1\r\n"), std::string::npos) << settings;
}

INSTANTIATE_TEST_SUITE_P(
    Links, ConnectFailure,
    ::testing::Values(
        FailureCase{"EmptyLink", "", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.db", "警告!", "請輸入連接別名!",
                    "連線DB連接別名不正確!"},
        // A provider of no known type must not pass for a connection.
        FailureCase{"UnknownProvider", "BAD", "Provider=SQLNCLI10;Data Source=x", "SQLConnection() 錯誤!",
                    "連接後端資料庫失敗!", "連接後端資料庫失敗!"},
        FailureCase{"MissingFolder", "GONE", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/dir/x.db",
                    "SQLConnection() 錯誤!", "連接後端資料庫失敗!", "連接後端資料庫失敗!",
                    "Could not find file '/nonexistent/dir/x.db'."},
        // A missing file is not made into a new, empty database.
        FailureCase{"MissingFile", "NOFILE", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=en_no_such_file.mdb",
                    "SQLConnection() 錯誤!", "連接後端資料庫失敗!", "連接後端資料庫失敗!",
                    "Could not find file 'en_no_such_file.mdb'."},
        // Nothing listens on the MySQL port the dialog's fixed 3360 stands for.
        FailureCase{"UnreachableServer", "FAR", "Provider=MySQLProv;Data Source=127.0.0.2;User ID=u;Password=p",
                    "SQLConnection() 錯誤!", "連接後端資料庫失敗!", "連接後端資料庫失敗!",
                    "Can't connect to server on '127.0.0.2'"},
        // A port nothing listens on: the box names the server and the port tried.
        FailureCase{"RefusedPort", "SHUT", "Provider=MySQLProv;Data Source=127.0.0.1;Port=1;User ID=u;Password=p",
                    "SQLConnection() 錯誤!", "連接後端資料庫失敗!", "連接後端資料庫失敗!", "\r\n(127.0.0.1:1)"},
        // PostgreSQL's driver says the same on a line of its own, without the tab before it.
        FailureCase{"RefusedPostgreSQLPort", "SHUTPG",
                    "Provider=MSDASQL.1;Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=1;Database=d;Uid=u;Pwd=secret9",
                    "SQLConnection() 錯誤!", "連接後端資料庫失敗!", "連接後端資料庫失敗!",
                    "port 1 failed: Connection refused\r\nIs the server running"}),
    [](const auto& info) { return std::string(info.param.name); });

// A string that cannot be read never reaches a driver: the box and the error log say which
// value is wrong and where, never what the password holds, and the link is not saved.
TEST_F(ConnectFailureReason, AStringThatCannotBeReadSaysWhereAndIsNotSaved)
{
    const std::pair<AnsiString, const char*> cases[] = {
        {"Provider=MySQLProv;Data Source=127.0.0.1;Password=\"p;w=1 \"x\"",
         "the value of \"Password\" quoted at character 51 goes on after its closing quote at character 58"},
        {Ansi("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"資料.db"),
         "the value of \"Data Source\" quoted at character 46 has no closing quote"},
    };
    for (const auto& [link, reason] : cases) {
        SCOPED_TRACE(reason);
        dialogs.Boxes.clear();
        ExpectFailure(link, reason);
        EXPECT_EQ(ErrorLog(Folder()).find("w=1"), std::string::npos);
        EXPECT_EQ(ReadFileBytes(Settings()).find("FAIL"), std::string::npos) << ReadFileBytes(Settings());
        if (TfrmDBSource* dialog = frmDBSource)
            dialog->tbCancel->Click();
        Application->ProcessMessages();
    }
}

// A run's last word in the status bar goes with the link: Disconnect and a connect, even one
// that fails, leave no "資料匯出完成!" of the link before.
TEST_F(ConnectionDialog, TheStatusOfTheLastLinksRunGoesWithTheLink)
{
    const AnsiString good = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(Folder() + "a.db");
    ASSERT_TRUE(ConnectADO("GOOD", good));
    main_->spMessage()->SetText(Ansi("資料匯出完成!"));
    main_->spDBRow()->SetText("12");
    TfrmDBSource* dialog = ShowDialog();
    dialog->tbDisconnect->Click();
    EXPECT_EQ(main_->spMessage()->Text(), "");
    EXPECT_EQ(main_->spDBRow()->Text(), "");

    main_->spMessage()->SetText(Ansi("資料匯出完成!"));
    EXPECT_FALSE(ConnectADO("GONE", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Folder() + "gone.db"));
    EXPECT_EQ(main_->spMessage()->Text(), "");
}

// Only a link that connected is saved for the next time.
TEST_F(ConnectionDialog, ALinkIsSavedOnceItConnectedAndNotBefore)
{
    const AnsiString good = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(Folder() + "a.db");
    const AnsiString gone = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Folder() + "gone.db";
    ASSERT_TRUE(ConnectADO("GOOD", good));
    EXPECT_FALSE(ConnectADO(Ansi("壞 連結"), gone));
    if (TfrmDBSource* dialog = frmDBSource)
        dialog->tbCancel->Click();
    Application->ProcessMessages();
    const std::string settings = ReadFileBytes(Settings());
    EXPECT_NE(settings.find("[ADO-Link]\r\nGOOD = " + good + "\r\n"), std::string::npos) << settings;
    EXPECT_EQ(settings.find(Ansi("壞 連結")), std::string::npos) << settings;
}

TEST_F(ConnectFailureReason, AMissingSQLiteFileSaysWhich)
{
    ExpectFailure("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Folder() + "gone.db", "gone.db");
}

TEST_F(ConnectFailureReason, AWrongMariaDBPasswordSaysSo)
{
    VESK_NEED_SERVER(server, testdb::MariaDb, "MariaDB");
    ExpectFailure("Provider=MySQLProv;Data Source=127.0.0.1;PORT=" + server.port + ";Location=" + server.database +
                      ";User ID=" + server.user + ";Password=wrong",
                  "Access denied");
}

TEST_F(ConnectFailureReason, AWrongPasswordThroughTheODBCProviderSaysSo)
{
    VESK_NEED_SERVER(maria, testdb::MariaDb, "MariaDB");
    ExpectFailure("Provider=MSDASQL.1;Driver={MariaDB Unicode};Server=127.0.0.1;Port=" + maria.port +
                      ";Database=" + maria.database + ";Uid=" + maria.user + ";Pwd=wrong",
                  "Access denied");
}

TEST_F(ConnectFailureReason, AWrongPostgreSQLPasswordSaysSo)
{
    VESK_NEED_SERVER(server, testdb::PostgreSql, "PostgreSQL");
    ExpectFailure("Provider=MSDASQL.1;Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + server.port +
                      ";Database=" + server.database + ";Uid=" + server.user + ";Pwd=wrong",
                  "password authentication failed");
}

TEST_F(ConnectionDialog, TheADOLinksOfTheSettingsFileFillTheDialog)
{
    WriteFileBytes(Settings(), "[OnLoad]\r\nDBEngine = ADO\r\nAliasName = SALES\r\nExportDBType = 2\r\n\r\n"
                               "[ADO-Link]\r\nSALES = Provider=MSDASQL.1;Data Source=s\r\nDEMO = Provider=x\r\n");
    delete main_;
    main_ = Open();
    frmMain = main_;
    Application->SetMainForm(main_);

    TfrmDBSource* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_TRUE(dialog->TopMost());
    EXPECT_EQ(dialog->pcLink->ActivePage(), dialog->tsADO);
    EXPECT_EQ(dialog->cbADOAliasList->Text(), "SALES");
    EXPECT_EQ(dialog->edtConnectString->Text(), "Provider=MSDASQL.1;Data Source=s");
    EXPECT_EQ(dialog->cbADOAliasList->Items()->Text(), "DEMO\r\nSALES\r\n");
    EXPECT_EQ(dialog->cbExportDBType->ItemIndex(), 2);
    EXPECT_TRUE(dialog->tbConnect->Enabled());
    EXPECT_FALSE(dialog->tbDisconnect->Enabled());

    dialog->cbADOAliasList->SetText(" demo ");
    dialog->cbADOAliasListClick(dialog->cbADOAliasList);
    EXPECT_EQ(dialog->edtConnectString->Text(), "Provider=x");

    // Cancel frees the dialog; the next connect makes it anew.
    TFreeWatch watch(dialog);
    dialog->tbCancel->Click();
    ASSERT_TRUE(PumpUntil([&] { return watch.Freed; }));
    EXPECT_EQ(frmDBSource, nullptr);
    EXPECT_NE(ShowDialog(), nullptr);
}

}  // namespace
