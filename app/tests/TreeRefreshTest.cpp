// Refreshing the tree after the engine's connection went away under it (Disconnect in the
// dialog empties the tree; a connection closed behind the tree leaves its nodes): nothing is
// read and nothing reconnects behind the "not connected" glyph; the tree keeps what it shows
// and the user is told why.
#include "ConnectionFixture.h"

#include "app/common/MainGlyphs.h"
#include "core/VeskDB2007/VeskADO.h"
#include "platform/text/Cp950.h"

#include <algorithm>

namespace {

class TreeRefresh : public ConnectionDialog {
protected:
    void SetUp() override
    {
        ConnectionDialog::SetUp();
        link = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(Folder() + "shop.db");
        Execute(link, {"create table customers (id integer primary key, name varchar(40))",
                       "insert into customers values (1, 'Lin')"});
        ASSERT_TRUE(ConnectADO("SHOP", link));
        TTreeNode* table = Node({"My Schema", "CUSTOMERS"});
        DoubleClick(table);
        ASSERT_TRUE(DoubleClick(table->Item(0), [&] { return table->Item(0)->Count() == 2; }));
    }
    AnsiString link;
    bool Holds(const AnsiString& text) const
    {
        const std::vector<AnsiString> texts = Shown();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void LoseConnection()
    {
        Current().ADOAccess()->Disconnect();
        main_->ShowConnectionState(giNotConnected, NotConnectedHint());
        Application->ProcessMessages();
    }
    // Every node's text, in display order.
    std::vector<AnsiString> Shown() const
    {
        std::vector<AnsiString> texts;
        for (TTreeNode* n = Tree()->tvDB->Items()->GetFirstNode(); n; n = n->GetNext())
            texts.push_back(n->Text());
        return texts;
    }
};

TEST_F(TreeRefresh, AfterTheConnectionWentNoBranchIsReadAgain)
{
    LoseConnection();
    const std::vector<AnsiString> before = Shown();
    for (const auto& path : {std::initializer_list<AnsiString>{}, {"My Schema"}, {"My Schema", "CUSTOMERS", "Columns"}}) {
        dialogs.Boxes.clear();
        Tree()->tvDB->SetSelected(Node(path));
        main_->ObjectListtbRefreshClick(Tree()->tbRefresh);
        Application->ProcessMessages();  // where a fill would run
        EXPECT_EQ(Shown(), before) << Node(path)->Text();
        EXPECT_FALSE(Current().ADOAccess()->IsConnected()) << Node(path)->Text();
        ASSERT_EQ(dialogs.Boxes.size(), 1u) << Node(path)->Text();
        EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("尚未與DB連線"));
    }
    EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected);
}

// Refresh on a table (or a column) reads the folder that holds it again: a table made since
// shows, and the selection stays on that folder.
TEST_F(TreeRefresh, ATableOrAColumnSelectedReadsItsFolderAgain)
{
    Execute(link, {"create table orders (id integer)"});
    Tree()->tvDB->SetSelected(Node({"My Schema", "CUSTOMERS"}));
    main_->ObjectListtbRefreshClick(Tree()->tbRefresh);
    ASSERT_TRUE(PumpUntil([&] { return Holds("ORDERS"); }));
    EXPECT_EQ(Tree()->tvDB->Selected()->Text(), "My Schema");
    EXPECT_TRUE(dialogs.Boxes.empty());

    Execute(link, {"alter table customers add column city varchar(20)"});
    TTreeNode* table = Node({"My Schema", "CUSTOMERS"});
    DoubleClick(table);
    ASSERT_TRUE(DoubleClick(table->Item(0), [&] { return table->Item(0)->Count() == 3; }));
    Execute(link, {"alter table customers add column zip varchar(5)"});
    Tree()->tvDB->SetSelected(Node({"My Schema", "CUSTOMERS", "Columns", "id"}));
    main_->ObjectListtbRefreshClick(Tree()->tbRefresh);
    ASSERT_TRUE(PumpUntil([&] { return Holds("zip"); }));
    EXPECT_EQ(Tree()->tvDB->Selected()->Text(), "Columns");
}

TEST_F(TreeRefresh, AfterTheConnectionWentADoubleClickReadsNothing)
{
    LoseConnection();
    TTreeNode* indexes = Node({"My Schema", "CUSTOMERS", "Indexs"});
    DoubleClick(indexes);
    Application->ProcessMessages();
    TTreeNode* id = Node({"My Schema", "CUSTOMERS", "Columns", "id"});
    DoubleClick(id);
    Application->ProcessMessages();
    EXPECT_EQ(indexes->Count(), 0);
    EXPECT_EQ(id->Count(), 0);
    EXPECT_FALSE(Current().ADOAccess()->IsConnected());
}

}  // namespace
