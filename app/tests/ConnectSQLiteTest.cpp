// Connecting to a SQLite file through the connection dialog and browsing it in the object
// tree: settings written, status glyph, caption, tree levels, columns, indexes, column
// details and the commands each level enables.
#include "ConnectionFixture.h"

#include "app/common/MainGlyphs.h"
#include "core/VeskDB2007/VeskADO.h"
#include "platform/text/Cp950.h"

namespace {

class ConnectSQLite : public ConnectionDialog {
protected:
    void SetUp() override
    {
        ConnectionDialog::SetUp();
        testdb::NewDatabaseFile(File());
        Execute(AdoString(), {
            "create table customers (id integer primary key, name varchar(40) not null, city varchar(20))",
            "create unique index ux_customers_name on customers(name)",
            "insert into customers values (1, 'Lin', 'Taipei'), (2, 'Wang', 'Tainan')",
            "create index ix_customers_city on customers(city, name)",
            "create table order_items (order_id integer not null, line_no integer not null, qty integer,"
            " primary key (order_id, line_no))",
            "create view big_customers as select name from customers where id > 100",
        });
    }
    AnsiString File() const { return Folder() + "shop.db"; }
    AnsiString AdoString() const
    {
        return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + File() + ";Persist Security Info=False";
    }
};

TEST_F(ConnectSQLite, ConnectingWritesTheSettingsAndFillsTheTree)
{
    ASSERT_TRUE(ConnectADO("SHOP", AdoString()));

    EXPECT_EQ(ReadFileBytes(Settings()), "[OnLoad]\r\nExportDBType = 0\r\nDBEngine = ADO\r\nPassword = \r\n"
                                         "SavePassword = 0\r\n\r\n[ADO-Link]\r\nSHOP = " + AdoString() + "\r\n");
    EXPECT_EQ(Current().DBLink.DBEngine, "ADO");
    EXPECT_EQ(Current().DBLink.Server, File());
    EXPECT_EQ(Current().DBLink.Database, File());
    EXPECT_EQ(Current().DBType, "MSACCESS");
    EXPECT_EQ(Current().LinkTabIndex, 1);
    EXPECT_TRUE(Current().ADOAccess()->IsConnected());
    EXPECT_EQ(main_->gsDBState()->ImageIndex(), giConnected);
    EXPECT_EQ(main_->gsDBState()->Hint(), Ansi("MSACCESS DB連線成功!"));
    EXPECT_TRUE(main_->Caption().ends_with(" [ADO : SHOP]")) << main_->Caption();
    EXPECT_TRUE(Tree()->tbRefresh->Enabled());

    TTreeNode* root = Tree()->tvDB->Items()->GetFirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Text(), "ADO:SHOP(1)");
    EXPECT_EQ(root->ImageIndex(), oiRoot);
    EXPECT_TRUE(root->Expanded());
    EXPECT_EQ(Texts(root), std::vector<AnsiString>{"My Schema"});
    EXPECT_EQ(Images(root), std::vector<int>{oiNoSchema});
    TTreeNode* schema = Node({"My Schema"});
    EXPECT_EQ(Texts(schema), (std::vector<AnsiString>{"CUSTOMERS", "ORDER_ITEMS", "BIG_CUSTOMERS"}));
    EXPECT_EQ(Images(schema), (std::vector<int>{oiTable, oiTable, oiView}));
    EXPECT_EQ(Tree()->ObjectNames->Text(), "CUSTOMERS\r\nORDER_ITEMS\r\nBIG_CUSTOMERS\r\n");
}

TEST_F(ConnectSQLite, ATableShowsItsColumnsIndexesAndColumnDetails)
{
    ASSERT_TRUE(ConnectADO("SHOP", AdoString()));
    TTreeNode* table = Node({"My Schema", "CUSTOMERS"});
    ASSERT_TRUE(DoubleClick(table));
    EXPECT_EQ(Texts(table), (std::vector<AnsiString>{"Columns", "Indexs"}));
    EXPECT_EQ(Images(table), (std::vector<int>{oiColumnsFolder, oiIndexesFolder}));
    // Once there, the folders are not added again.
    DoubleClick(table);
    EXPECT_EQ(table->Count(), 2);

    TTreeNode* columns = table->Item(0);
    ASSERT_TRUE(DoubleClick(columns, [&] { return columns->Count() > 0; }));
    EXPECT_EQ(Texts(columns), (std::vector<AnsiString>{"id", "name", "city"}));
    EXPECT_EQ(Images(columns), (std::vector<int>{oiColumn, oiColumn, oiColumn}));
    EXPECT_TRUE(columns->Expanded());

    TTreeNode* name = columns->Item(1);
    ASSERT_TRUE(DoubleClick(name, [&] { return name->Count() > 0; }));
    EXPECT_EQ(Texts(name), (std::vector<AnsiString>{"Data Type = String", "Size = 41"}));
    EXPECT_EQ(Images(name), (std::vector<int>{oiColumnDetail, oiColumnDetail}));

    TTreeNode* indexes = table->Item(1);
    ASSERT_TRUE(DoubleClick(indexes, [&] { return indexes->Count() > 0; }));
    // The primary key is primary and unique at once: the plain index image, as for a plain
    // index; only the unique index has the key image.
    EXPECT_EQ(Texts(indexes), (std::vector<AnsiString>{"sqlite_autoindex_0", "ix_customers_city", "ux_customers_name"}));
    EXPECT_EQ(Images(indexes), (std::vector<int>{oiIndex, oiIndex, oiKeyIndex}));
    EXPECT_EQ(Texts(indexes->Item(0)), std::vector<AnsiString>{"id"});
    EXPECT_EQ(Texts(indexes->Item(1)), (std::vector<AnsiString>{"city", "name"}));
    EXPECT_EQ(Images(indexes->Item(1)), (std::vector<int>{oiIndexField, oiIndexField}));

    TTreeNode* items = Node({"My Schema", "ORDER_ITEMS"});
    DoubleClick(items);
    TTreeNode* itemIndexes = items->Item(1);
    ASSERT_TRUE(DoubleClick(itemIndexes, [&] { return itemIndexes->Count() > 0; }));
    ASSERT_EQ(itemIndexes->Count(), 1);
    EXPECT_EQ(itemIndexes->Item(0)->ImageIndex(), oiIndex);
    EXPECT_EQ(Texts(itemIndexes->Item(0)), (std::vector<AnsiString>{"order_id", "line_no"}));
}

TEST_F(ConnectSQLite, RefreshingTheColumnsFolderShowsAChangedList)
{
    ASSERT_TRUE(ConnectADO("SHOP", AdoString()));
    TTreeNode* table = Node({"My Schema", "CUSTOMERS"});
    DoubleClick(table);
    TTreeNode* columns = table->Item(0);
    ASSERT_TRUE(DoubleClick(columns, [&] { return columns->Count() == 3; }));

    Execute(AdoString(), {"alter table customers add column phone varchar(20)"});
    Tree()->tvDB->SetSelected(columns);
    main_->ObjectListtbRefreshClick(Tree()->tbRefresh);
    ASSERT_TRUE(PumpUntil([&] { return columns->Count() == 4; }));
    EXPECT_EQ(columns->Item(3)->Text(), "phone");
}

TEST_F(ConnectSQLite, EachLevelEnablesItsCommands)
{
    ASSERT_TRUE(ConnectADO("SHOP", AdoString()));
    TTreeNode* table = Node({"My Schema", "CUSTOMERS"});
    DoubleClick(table);
    TTreeNode* columns = table->Item(0);
    ASSERT_TRUE(DoubleClick(columns, [&] { return columns->Count() > 0; }));
    TTreeNode* column = columns->Item(0);
    ASSERT_TRUE(DoubleClick(column, [&] { return column->Count() > 0; }));

    // Toolbar: browse, edit, export, import, refresh; menu: browse, export, import, edit,
    // truncate, drop, new script, drop, truncate, alter, create index.
    EXPECT_EQ(CommandsFor(Node({})), "0000100000000000");
    EXPECT_EQ(CommandsFor(Node({"My Schema"})), "0000100000000000");
    EXPECT_EQ(CommandsFor(table), "1111111111111111");
    EXPECT_EQ(CommandsFor(Node({"My Schema", "BIG_CUSTOMERS"})), "1011111000110000");
    EXPECT_EQ(CommandsFor(columns), "1011111100000000");
    EXPECT_EQ(CommandsFor(column), "1011011100000000");
    EXPECT_EQ(CommandsFor(column->Item(0)), "1011011100000000");
}

TEST_F(ConnectSQLite, AnEmptyDatabaseClearsThePreviousTree)
{
    ASSERT_TRUE(ConnectADO("SHOP", AdoString()));
    const AnsiString empty = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(Folder() + "empty.db");
    ASSERT_TRUE(ConnectADO("EMPTY", empty));
    TTreeNode* root = Tree()->tvDB->Items()->GetFirstNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Text(), "ADO:EMPTY(0)");
    EXPECT_EQ(Tree()->tvDB->Items()->Count(), 1);
    EXPECT_EQ(Tree()->ObjectNames->Count(), 0);
}

TEST_F(ConnectSQLite, AFolderRefreshKeepsTheObjectsWithoutSchema)
{
    ASSERT_TRUE(ConnectADO("SHOP", AdoString()));
    TTreeNode* schema = Node({"My Schema"});
    Tree()->tvDB->SetSelected(schema);
    main_->ObjectListtbRefreshClick(Tree()->tbRefresh);
    ASSERT_TRUE(PumpUntil([&] { return schema->Count() == 3 && Node({})->Text() == "ADO:SHOP(1)"; }));
    EXPECT_EQ(Texts(schema), (std::vector<AnsiString>{"CUSTOMERS", "ORDER_ITEMS", "BIG_CUSTOMERS"}));
    EXPECT_EQ(Tree()->ObjectNames->Count(), 3);
    EXPECT_EQ(Node({})->Text(), "ADO:SHOP(1)");
}

TEST_F(ConnectSQLite, DisconnectEmptiesTheTreeAndTheCaptionAndOffersConnect)
{
    const AnsiString bare = main_->Caption();
    for (const AnsiString& link : {AnsiString("SHOP"), Ansi("商店 店")}) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(ConnectADO(link, AdoString()));
        ASSERT_GT(Tree()->tvDB->Items()->Count(), 0);
        TfrmDBSource* dialog = ShowDialog();
        EXPECT_FALSE(dialog->tbConnect->Enabled());
        EXPECT_TRUE(dialog->tbDisconnect->Enabled());
        dialog->tbDisconnect->Click();
        EXPECT_TRUE(dialog->tbConnect->Enabled());
        EXPECT_FALSE(dialog->tbDisconnect->Enabled());
        EXPECT_FALSE(Current().ADOAccess()->IsConnected());
        EXPECT_EQ(main_->gsDBState()->ImageIndex(), giNotConnected);
        EXPECT_EQ(Tree()->tvDB->Items()->Count(), 0);
        EXPECT_EQ(Tree()->ObjectNames->Count(), 0);
        EXPECT_EQ(main_->Caption(), bare);
        // No tree command is left to act on the old link's objects.
        for (TControl* c : {static_cast<TControl*>(Tree()->tbBrowse), static_cast<TControl*>(Tree()->tbEdit),
                            static_cast<TControl*>(Tree()->tbExport), static_cast<TControl*>(Tree()->tbImport),
                            static_cast<TControl*>(Tree()->tbRefresh)})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        // Nothing of the old link comes back while messages are handled.
        Application->ProcessMessages();
        EXPECT_EQ(Tree()->tvDB->Items()->Count(), 0);
        EXPECT_EQ(main_->Caption(), bare);
        dialog->tbCancel->Click();
        Application->ProcessMessages();
    }
}

}  // namespace
