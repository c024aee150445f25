// Connecting through the dialog to the MariaDB and PostgreSQL test servers and browsing
// the test's own objects among whatever else the shared database holds.
#include "ConnectionFixture.h"

#include "app/common/MainGlyphs.h"
#include "core/VeskDB2007/VeskADO.h"
#include "platform/text/Cp950.h"

#include <cstdlib>

namespace {

// The dialog reaches both servers through the ODBC provider by DSNs named unlike any host,
// so that only the DSN tells the driver where its server is and on which port. (MySQL's own
// provider takes the port the link names.)
constexpr const char* PgDsn = "VeskPgLink";
constexpr const char* MariaDsn = "VeskMariaLink";

class TPrivateOdbcIni {
public:
    TPrivateOdbcIni()
    {
        auto pg = testdb::PostgreSql();
        auto maria = testdb::MariaDb();
        std::string ini;
        if (pg)
            ini += std::string("[") + PgDsn + "]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" + pg->port + "\n";
        if (maria)
            ini += std::string("[") + MariaDsn + "]\nDriver=MariaDB Unicode\nServer=127.0.0.1\nPort=" + maria->port + "\n";
        WriteFileBytes(folder_.File("odbc.ini"), ini);
        ::setenv("ODBCINI", folder_.File("odbc.ini").c_str(), 1);
    }

private:
    TTempFolder folder_;
};
const TPrivateOdbcIni privateOdbcIni;

class ConnectServer : public ConnectionDialog {
protected:
    bool Found(const std::optional<testdb::Server>& found)
    {
        if (found)
            server_ = *found;
        return found.has_value();
    }
    AnsiString Credentials() const
    {
        return ";Location=" + server_.database + ";User ID=" + server_.user + ";Password=" + Quoted(server_.password);
    }
    static void ExpectChild(const TTreeNode* parent, const AnsiString& text, int image)
    {
        for (int i = 0; parent && i < parent->Count(); ++i)
            if (parent->Item(i)->Text() == text) {
                EXPECT_EQ(parent->Item(i)->ImageIndex(), image) << text;
                return;
            }
        ADD_FAILURE() << text << " not in the tree";
    }
    // The table's columns and indexes, filled by double clicks.
    void ExpectTableDetails(TTreeNode* table, const std::vector<AnsiString>& columns, int keyImage)
    {
        ASSERT_NE(table, nullptr);
        DoubleClick(table);
        TTreeNode* columnFolder = table->Item(0);
        ASSERT_TRUE(DoubleClick(columnFolder, [&] { return columnFolder->Count() > 0; }));
        std::vector<AnsiString> names = Texts(columnFolder);
        for (AnsiString& n : names)
            n = LowerCase(n);
        EXPECT_EQ(names, columns);
        TTreeNode* indexes = table->Item(1);
        ASSERT_TRUE(DoubleClick(indexes, [&] { return indexes->Count() > 0; }));
        // By field, as databases list their indexes in their own order: the primary key is
        // primary and unique at once, the unique constraint only unique.
        ASSERT_EQ(indexes->Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TTreeNode* index = indexes->Item(i);
            ASSERT_EQ(index->Count(), 1);
            EXPECT_EQ(index->Item(0)->ImageIndex(), oiIndexField);
            const bool primary = LowerCase(index->Item(0)->Text()) == "id";
            EXPECT_EQ(index->ImageIndex(), primary ? keyImage : oiKeyIndex) << index->Text();
        }
        TTreeNode* id = columnFolder->Item(0);
        ASSERT_TRUE(DoubleClick(id, [&] { return id->Count() > 0; }));
        EXPECT_EQ(Texts(id), (std::vector<AnsiString>{"Data Type = Integer", "Size = 4"}));
    }

    testdb::Server server_;
    const AnsiString table_ = BrName("t"), view_ = BrName("v"), schema_ = BrName("s");
};

TEST_F(ConnectServer, MariaDBThroughTheODBCProvider)
{
    VESK_REQUIRE_SERVER(Found(testdb::MariaDb()), "MariaDB")
    const AnsiString admin = "Provider=MySQLProv;Data Source=127.0.0.1;Port=" + server_.port + Credentials();
    Execute(admin, {"create table " + table_ + " (id int primary key, code varchar(10) not null unique)",
                    "create view " + view_ + " as select code from " + table_});

    const bool connected = ConnectADO("MARIA", AnsiString("Provider=MSDASQL.1;Data Source=") + MariaDsn + Credentials());
    if (connected) {
        EXPECT_EQ(Current().DBType, "OLDBODBC");
        EXPECT_EQ(main_->gsDBState()->Hint(), Ansi("OLDBODBC DB連線成功!"));
        EXPECT_EQ(Current().DBLink.Password, server_.password);
        TTreeNode* schema = Node({"My Schema"});
        ExpectChild(schema, table_, oiTable);
        ExpectChild(schema, view_, oiView);
        // The connected database only: no tables of the server's own databases.
        for (const AnsiString& name : Texts(schema))
            EXPECT_TRUE(name != "GLOBAL_PRIV" && name != "TABLES" && name != "INNODB_TABLE_STATS") << name;
        // MariaDB names its primary key PRIMARY, primary and unique at once.
        ExpectTableDetails(Node({"My Schema", table_}), {"id", "code"}, oiIndex);
    } else {
        ADD_FAILURE() << "not connected: " << main_->gsDBState()->Hint();
    }
    Execute(admin, {"drop view " + view_, "drop table " + table_});
}

// A MySQL link that names its port reaches a server on that port.
// A BDE alias's own line names the database when the page leaves it blank: nothing is sent
// for it, and nothing false lands in the error log. A name given is the one connected.
TEST_F(ConnectServer, AMariaDBAliasWithTheDatabaseLeftBlankKeepsItsOwnDatabase)
{
    VESK_REQUIRE_SERVER(Found(testdb::MariaDb()), "MariaDB")
    const AnsiString admin = "Provider=MySQLProv;Data Source=127.0.0.1;Port=" + server_.port + Credentials();
    Execute(admin, {"create table " + table_ + " (id int primary key)"});
    WriteFileBytes(Folder() + "VeskAliases.ini", "[MARIA]\r\nDRIVER=MySQL\r\nSERVER NAME=127.0.0.1\r\nPORT=" +
                                                     server_.port + "\r\nDATABASE NAME=" + server_.database + "\r\n");
    for (const AnsiString& database : {AnsiString(), AnsiString(), AnsiString(server_.database)}) {
        SCOPED_TRACE(database);
        TfrmDBSource* dialog = ShowDialog();
        dialog->pcLink->SetActivePage(dialog->tsBDE);
        dialog->cbAliasNames->SetText("MARIA");
        dialog->edtServerName->SetText("");
        dialog->edtDataBaseName->SetText(database);
        dialog->edtUserName->SetText(server_.user);
        dialog->edtPassword->SetText(server_.password);
        ASSERT_TRUE(ClickConnect(dialog, "BDE : MARIA")) << main_->gsDBState()->Hint();
        EXPECT_EQ(Current().DBType, "MYSQL");
        ExpectChild(Node({"My Schema"}), table_, oiTable);
        EXPECT_EQ(ErrorLog(Folder()), "");
        EXPECT_TRUE(dialogs.Boxes.empty());
    }
    Execute(admin, {"drop table " + table_});
}

TEST_F(ConnectServer, MariaDBThroughTheMySQLProviderOnTheLinksPort)
{
    VESK_REQUIRE_SERVER(Found(testdb::MariaDb()), "MariaDB")
    const AnsiString link = "Provider=MySQLProv;Data Source=127.0.0.1;PORT=" + server_.port + Credentials();
    Execute(link, {"create table " + table_ + " (id int primary key)"});

    EXPECT_TRUE(ConnectADO("MYSQL", link)) << main_->gsDBState()->Hint();
    EXPECT_EQ(Current().DBType, "MYSQL");
    EXPECT_EQ(Current().DBLink.Port, StrToInt(server_.port));
    ExpectChild(Node({"My Schema"}), table_, oiTable);
    Execute(link, {"drop table " + table_});
}

TEST_F(ConnectServer, PostgreSQLThroughTheODBCProvider)
{
    VESK_REQUIRE_SERVER(Found(testdb::PostgreSql()), "PostgreSQL")
    const AnsiString admin = "Provider=MSDASQL.1;Driver=PostgreSQL Unicode;Servername=127.0.0.1;Port=" + server_.port +
                             ";Database=" + server_.database + ";UID=" + server_.user + ";PWD=" +
                             Quoted(server_.password);
    Execute(admin, {"create schema " + schema_,
                    "create table " + schema_ + "." + table_ + " (id integer primary key, code varchar(10) not null unique)",
                    "create view " + schema_ + "." + view_ + " as select code from " + schema_ + "." + table_});

    const bool connected = ConnectADO("PG", AnsiString("Provider=MSDASQL.1;Data Source=") + PgDsn + Credentials());
    if (connected) {
        EXPECT_EQ(Current().DBType, "OLDBODBC");
        EXPECT_EQ(main_->gsDBState()->ImageIndex(), giConnected);
        TTreeNode* schema = Node({UpperCase(schema_)});
        ASSERT_NE(schema, nullptr);
        EXPECT_EQ(schema->ImageIndex(), oiSchema);
        EXPECT_EQ(Texts(schema), (std::vector<AnsiString>{UpperCase(table_), UpperCase(view_)}));
        EXPECT_EQ(Images(schema), (std::vector<int>{oiTable, oiView}));
        EXPECT_EQ(Node({})->Text(), "ADO:PG(" + IntToStr(Node({})->Count()) + ")");

        // Refreshing one schema reads its objects again and keeps every other schema's names.
        const int names = Tree()->ObjectNames->Count();
        Tree()->tvDB->SetSelected(schema);
        main_->ObjectListtbRefreshClick(Tree()->tbRefresh);
        ASSERT_TRUE(PumpUntil([&] { return schema->Count() == 2; }));
        EXPECT_EQ(Tree()->ObjectNames->Count(), names);
        EXPECT_GE(Tree()->ObjectNames->IndexOf(UpperCase(schema_ + "." + table_)), 0);

        ExpectTableDetails(Node({UpperCase(schema_), UpperCase(table_)}), {"id", "code"}, oiIndex);
    } else {
        ADD_FAILURE() << "not connected: " << main_->gsDBState()->Hint();
    }
    Execute(admin, {"drop schema " + schema_ + " cascade"});
}

// A DSN-less link typed into the dialog names its driver, server and port itself.
TEST_F(ConnectServer, PostgreSQLThroughADsnLessODBCLink)
{
    VESK_REQUIRE_SERVER(Found(testdb::PostgreSql()), "PostgreSQL")
    const AnsiString link = "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + server_.port +
                            ";Database=" + server_.database + ";UID=" + server_.user + ";PWD={" + server_.password + "}";
    const AnsiString admin = "Provider=MSDASQL.1;" + link;
    Execute(admin, {"create table " + table_ + " (id integer primary key)"});

    EXPECT_TRUE(ConnectADO("PGLINK", link)) << main_->gsDBState()->Hint();
    EXPECT_EQ(Current().DBType, "OLDBODBC");
    EXPECT_EQ(main_->gsDBState()->ImageIndex(), giConnected);
    ExpectChild(Node({"PUBLIC"}), UpperCase(table_), oiTable);
    Execute(admin, {"drop table " + table_});
}

}  // namespace
