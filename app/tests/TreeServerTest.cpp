// The object tree on a PostgreSQL server as a login that may describe a table but not read
// it: column details come from the catalog alone, and a refresh whose reopen is refused
// leaves the tree whole and says why.
#include "ConnectionFixture.h"

#include "app/common/MainGlyphs.h"
#include "core/VeskDB2007/VeskADO.h"
#include "platform/text/Cp950.h"

namespace {

class TreeOnServer : public ConnectionDialog {
protected:
    void SetUp() override
    {
        ConnectionDialog::SetUp();
        auto pg = testdb::PostgreSql();
        VESK_REQUIRE_SERVER(pg, "PostgreSQL")
        server_ = *pg;
        Execute(Link(server_.user, server_.password),
                {"create role " + role_ + " login password 'pw'",
                 "create table " + table_ + " (id integer primary key, name varchar(30))",
                 "insert into " + table_ + " values (1, 'Lin'), (2, 'Wang')"});
        cleanUp_ = true;

        Current().DBLink.DBEngine = "ADO";
        Current().ADOAccess()->Connection->LoginPrompt = false;
        Current().ADOAccess()->Connection->SetConnectionString(Link(role_, "pw"));
        Current().ADOAccess()->Connection->Open();
        main_->DoFillTreeADO();
    }
    void TearDown() override
    {
        if (Current().ADOAccess())
            Current().ADOAccess()->Disconnect();
        if (cleanUp_)
            Execute(Link(server_.user, server_.password), {"drop table " + table_, "drop role " + role_});
        ConnectionDialog::TearDown();
    }
    AnsiString Link(const AnsiString& user, const AnsiString& password) const
    {
        return "Provider=MSDASQL.1;Driver=PostgreSQL Unicode;Servername=127.0.0.1;Port=" + server_.port +
               ";Database=" + server_.database + ";UID=" + user + ";PWD=" + Quoted(password);
    }
    TTreeNode* Table() const { return Node({"PUBLIC", UpperCase(table_)}); }

    testdb::Server server_;
    const AnsiString role_ = BrName("reader"), table_ = BrName("people");
    bool cleanUp_ = false;
};

TEST_F(TreeOnServer, ColumnDetailsAreReadFromTheCatalogNotFromTheTable)
{
    EXPECT_THROW(Execute(Link(role_, "pw"), {"select * from " + table_}), std::exception);
    TTreeNode* table = Table();
    ASSERT_NE(table, nullptr);
    DoubleClick(table);
    TTreeNode* columns = table->Item(0);
    ASSERT_TRUE(DoubleClick(columns, [&] { return columns->Count() == 2; }));
    TTreeNode* id = columns->Item(0);
    ASSERT_TRUE(DoubleClick(id, [&] { return id->Count() > 0; }));
    EXPECT_EQ(Texts(id), (std::vector<AnsiString>{"Data Type = Integer", "Size = 4"}));
}

TEST_F(TreeOnServer, ARefusedReopenLeavesTheTreeWholeAndTheEngineDisconnected)
{
    ASSERT_NE(Table(), nullptr);
    const int nodes = Tree()->tvDB->Items()->Count();
    Execute(Link(server_.user, server_.password), {"alter role " + role_ + " nologin"});
    for (const auto& path : {std::initializer_list<AnsiString>{}, {"PUBLIC"}}) {
        dialogs.Boxes.clear();
        Tree()->tvDB->SetSelected(Node(path));
        EXPECT_NO_THROW(main_->ObjectListtbRefreshClick(Tree()->tbRefresh));
        Application->ProcessMessages();
        EXPECT_EQ(Tree()->tvDB->Items()->Count(), nodes);
        EXPECT_NE(Table(), nullptr);
        EXPECT_FALSE(Current().ADOAccess()->IsConnected());
        EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("錯誤!"));
    }
}

}  // namespace
