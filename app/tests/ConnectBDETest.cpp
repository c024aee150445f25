// Connecting through the dialog's BDE page: a STANDARD alias (a folder of file tables),
// the settings the page writes, the tree it fills, the database type it sets, the edits
// filled from a saved link, and the failure box for a missing alias.
#include "ConnectionFixture.h"

#include "app/common/MainGlyphs.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/VeskINI.h"
#include "platform/classes/FilePaths.h"
#include "platform/text/Cp950.h"

namespace {

class ConnectBDE : public ConnectionDialog {
protected:
    void SetUp() override
    {
        ConnectionDialog::SetUp();
        ForceDirectories(Folder() + "files");
        WriteFileBytes(Folder() + "VeskAliases.ini", "[FILES]\r\nDRIVER=STANDARD\r\nPATH=" + Folder() + "files\r\n");
        Execute("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(Folder() + "files/tables.sqlite3"),
                {"create table parts (id integer primary key, name varchar(20))"});
    }
    // Fills the BDE page and clicks Connect.
    bool ConnectBDEAlias(const AnsiString& alias, bool savePassword)
    {
        TfrmDBSource* dialog = ShowDialog();
        dialog->pcLink->SetActivePage(dialog->tsBDE);
        dialog->cbAliasNames->SetText(alias);
        dialog->edtServerName->SetText("");
        dialog->edtUserName->SetText("clerk");
        dialog->edtPassword->SetText("pw");
        dialog->cbkSavePassword->SetChecked(savePassword);
        return ClickConnect(dialog, "BDE : " + alias);
    }
};

TEST_F(ConnectBDE, AStandardAliasFillsTheTreeAndSavesItsLink)
{
    ASSERT_TRUE(ConnectBDEAlias("FILES", true)) << main_->gsDBState()->Hint();

    EXPECT_EQ(ReadFileBytes(Settings()), "[OnLoad]\r\nExportDBType = 0\r\nDBEngine = BDE\r\nPassword = pw\r\n"
                                         "SavePassword = 1\r\n\r\n[BDE-Link]\r\nFILES = <,><,>clerk<,>pw\r\n");
    EXPECT_EQ(Current().DBLink.DBEngine, "BDE");
    EXPECT_EQ(Current().LinkTabIndex, 0);
    EXPECT_TRUE(Current().BDEAccess()->IsConnected());
    EXPECT_FALSE(Current().ADOAccess()->IsConnected());
    EXPECT_EQ(main_->gsDBState()->ImageIndex(), giConnected);
    EXPECT_EQ(Current().DBType, "PARADOX");
    EXPECT_EQ(main_->gsDBState()->Hint(), Ansi("PARADOX DB連線成功!"));
    EXPECT_EQ(Node({})->Text(), "BDE:FILES(1)");
    EXPECT_EQ(Texts(Node({"My Schema"})), std::vector<AnsiString>{"PARTS"});
    EXPECT_EQ(Images(Node({"My Schema"})), std::vector<int>{oiTable});

    TTreeNode* table = Node({"My Schema", "PARTS"});
    DoubleClick(table);
    TTreeNode* columns = table->Item(0);
    ASSERT_TRUE(DoubleClick(columns, [&] { return columns->Count() > 0; }));
    EXPECT_EQ(Texts(columns), (std::vector<AnsiString>{"id", "name"}));
    TTreeNode* name = columns->Item(1);
    ASSERT_TRUE(DoubleClick(name, [&] { return name->Count() > 0; }));
    EXPECT_EQ(Texts(name), (std::vector<AnsiString>{"Data Type = String", "Size = 21"}));
}

TEST_F(ConnectBDE, WithoutSavingThePasswordTheLinkIsLeftAlone)
{
    ASSERT_TRUE(ConnectBDEAlias("FILES", false));
    EXPECT_EQ(ReadFileBytes(Settings()),
              "[OnLoad]\r\nExportDBType = 0\r\nDBEngine = BDE\r\nPassword = \r\nSavePassword = 0\r\n\r\n");
}

// The type names the standard tables, whatever the connection before was: the editor's
// dialect and the completion templates follow it.
TEST_F(ConnectBDE, AStandardConnectDoesNotKeepThePreviousConnectionsType)
{
    ASSERT_TRUE(ConnectADO("SHOP", "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(Folder() + "shop.db")));
    ASSERT_EQ(Current().DBType, "MSACCESS");
    ASSERT_TRUE(ConnectBDEAlias("FILES", false));
    EXPECT_EQ(Current().DBType, "PARADOX");
    EXPECT_EQ(main_->gsDBState()->Hint(), Ansi("PARADOX DB連線成功!"));
}

TEST_F(ConnectBDE, ChoosingAnAliasFillsTheEditsFromItsSavedLink)
{
    IniFile->WriteProfileString("BDE-Link", "files", "srv<,>db<,>clerk<,>" + Ansi("密碼") + "<,>/data");
    TfrmDBSource* dialog = ShowDialog();
    dialog->cbAliasNames->SetText("FILES");
    dialog->cbAliasNamesClick(dialog->cbAliasNames);
    EXPECT_EQ(dialog->edtServerName->Text(), "srv");
    EXPECT_EQ(dialog->edtDataBaseName->Text(), "db");
    EXPECT_EQ(dialog->edtUserName->Text(), "clerk");
    EXPECT_EQ(dialog->edtPassword->Text(), Ansi("密碼"));
}

TEST_F(ConnectBDE, AMissingAliasShowsTheEnginesMessage)
{
    EXPECT_FALSE(ConnectBDEAlias("NOSUCH", false));
    ASSERT_FALSE(dialogs.Boxes.empty());
    EXPECT_EQ(dialogs.Boxes.back().Caption, Ansi("SQLConnection() 錯誤!"));
    EXPECT_EQ(dialogs.Boxes.back().Text, Ansi("BDE [NOSUCH] 別名不存在!"));
    EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected);
    EXPECT_EQ(main_->gsDBState()->Hint(), Ansi("BDE [NOSUCH] 別名不存在!"));
}

}  // namespace
