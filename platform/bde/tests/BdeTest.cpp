// The BDE classes on a STANDARD folder (SQLite) and on MariaDB and PostgreSQL aliases, with
// batch moves into real dBase and ASCII files.
#include "platform/bde/DBTables.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <unistd.h>

namespace {

AnsiString DaName(const char* base) { return AnsiString("da_") + base + "_" + std::to_string(getpid()); }

class BdeFolder : public ::testing::Test {
protected:
    TTempFolder folder;
    void SetUp() override
    {
        Session().SetConfigFile(folder.File("aliases.ini"));
        TStringList params;
        params.Add("PATH=" + folder.Path());
        Session().AddAlias("DA_STD", "STANDARD", params);
    }
    void Exec(const AnsiString& sql, const AnsiString& db = "DA_STD")
    {
        TQuery q;
        q.SetDatabaseName(db);
        q.SQL().Add(sql);
        q.Prepare();
        q.ExecSQL();
        q.UnPrepare();
    }
    std::vector<std::string> Rows(const AnsiString& sql, const AnsiString& db = "DA_STD")
    {
        TQuery q;
        q.SetDatabaseName(db);
        q.SQL().SetText(sql);
        q.Open();
        std::vector<std::string> out;
        for (q.First(); !q.Eof(); q.Next()) {
            std::string row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row += (i ? "|" : "") + (q.Fields()[i]->IsNull() ? std::string("NULL") : WideToUtf8(q.Fields()[i]->AsWideString()));
            out.push_back(row);
        }
        return out;
    }
};

}  // namespace

TEST_F(BdeFolder, AliasesAndCountedDatabases)
{
    EXPECT_TRUE(Session().IsAlias("da_std"));
    EXPECT_FALSE(Session().IsAlias("da_none"));
    EXPECT_EQ(Session().GetAliasDriverName("DA_STD"), "STANDARD");
    TStringList names;
    Session().GetAliasNames(&names);
    EXPECT_EQ(names.Text(), "DA_STD\r\n");
    EXPECT_THROW(Session().GetAliasDriverName("da_none"), EDBEngineError);

    TDatabase* first = Session().OpenDatabase("DA_STD");
    TDatabase* second = Session().OpenDatabase("DA_STD");
    EXPECT_EQ(first, second);
    Session().CloseDatabase(first);
    EXPECT_EQ(Session().FindDatabase("DA_STD"), second);
    Session().CloseDatabase(second);
    EXPECT_EQ(Session().FindDatabase("DA_STD"), nullptr);

    // The engine's own database component: "Path=" overrides the alias.
    TTempFolder other;
    TDatabase db;
    db.SetAliasName("DA_STD");
    db.SetDatabaseName("DA_STD");
    db.LoginPrompt = false;
    db.Params.Add("Path=" + other.Path());
    db.Open();
    Exec("create table elsewhere (id integer)");
    EXPECT_TRUE(FileExists(other.File(StandardTablesFile)));
    db.Close();
    EXPECT_THROW(Session().OpenDatabase("da_none"), EDBEngineError);
}

// A database component freed, or closed, before the data sets on it: they close and let go of
// it, and are freed afterwards without touching it.
TEST_F(BdeFolder, DataSetsLetGoOfTheirDatabaseWhenItGoes)
{
    Exec("create table t (id integer)");
    Exec("insert into t values (1), (2)");
    auto db = std::make_unique<TDatabase>();
    db->SetAliasName("DA_STD");
    db->SetDatabaseName("DA_STD");
    db->LoginPrompt = false;
    db->Open();
    TTable open;
    open.SetDatabaseName("DA_STD");
    open.SetTableName("T");
    open.Open();
    TTable holding;  // holds the database for its catalog, unopened
    holding.SetDatabaseName("DA_STD");
    holding.SetTableName("T");
    EXPECT_EQ(holding.Database(), db.get());

    db->Close();
    EXPECT_FALSE(open.Active());
    open.Open();
    EXPECT_EQ(open.RecordCount(), 2);
    db.reset();
    EXPECT_FALSE(open.Active());
    EXPECT_EQ(Session().FindDatabase("DA_STD"), nullptr);
    // Both open again on a database of the session's own.
    open.Open();
    EXPECT_EQ(open.RecordCount(), 2);
    EXPECT_NE(holding.Database(), nullptr);
}

// "?" stands for one character, a double-byte one too (也 is A4 5D).
TEST_F(BdeFolder, TableNamePatternsCountCharacters)
{
    Exec(Ansi("create table 也a (x integer)"));
    Exec("create table ba (x integer)");
    TStringList names;
    Session().GetTableNames("DA_STD", "?A", false, false, &names);
    EXPECT_EQ(names.Text(), Ansi("也a") + "\r\nba\r\n");
    Session().GetTableNames("DA_STD", Ansi("也*"), false, false, &names);
    EXPECT_EQ(names.Text(), Ansi("也a") + "\r\n");
}

TEST_F(BdeFolder, QueriesTablesAndIndexes)
{
    Exec("create table customer (id integer primary key, name varchar(20), city varchar(20))");
    Exec("create unique index customer_name on customer (name)");
    Exec("create index customer_city on customer (city)");
    Exec("create view big_customer as select * from customer where id > 1");
    Exec(Ansi("insert into customer values (1, 'Ann', 'Taipei'), (2, '王', NULL), (3, 'Bob', 'Tainan')"));

    TStringList names;
    Session().GetTableNames("DA_STD", "cust*", true, false, &names);
    EXPECT_EQ(names.Text(), "customer.db\r\n");
    TDatabase* db = Session().OpenDatabase("DA_STD");
    std::vector<TBDETableEntry> list = db->TableList(false);
    Session().CloseDatabase(db);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].View != list[1].View);

    TTable table;
    table.SetDatabaseName("DA_STD");
    table.SetTableName("CUSTOMER");
    const TIndexDefs& defs = table.IndexDefs();
    ASSERT_EQ(defs.Count(), 3);
    EXPECT_EQ(defs[defs.IndexOf("customer_name")].Options, ixUnique);
    EXPECT_EQ(defs[defs.IndexOf("customer_city")].Options, 0u);
    for (int i = 0; i < defs.Count(); ++i) {
        if (defs[i].Options & ixPrimary) {
            EXPECT_EQ(defs[i].Options, ixPrimary | ixUnique);
        }
    }

    table.Open();
    EXPECT_EQ(table.RecordCount(), 3);
    table.SetRecNo(2);
    table.Edit();
    table.FieldByName("CITY")->SetAsString(Ansi("高雄"));
    table.Post();
    table.Last();
    table.Delete();
    table.Append();
    table.FieldByName("ID")->SetAsInteger(9);
    table.FieldByName("NAME")->SetAsString("Cy");
    table.Post();
    EXPECT_EQ(Rows("select * from customer order by id"),
              (std::vector<std::string>{"1|Ann|Taipei", "2|王|高雄", "9|Cy|NULL"}));

    TQuery failing;
    failing.SetDatabaseName("DA_STD");
    failing.SQL().Add("insert into no_such_table values (1)");
    EXPECT_THROW(failing.ExecSQL(), EDBEngineError);
}

TEST_F(BdeFolder, BatchMovesWriteRealFiles)
{
    Exec("create table src (id integer, name varchar(10), born date, score double precision)");
    Exec(Ansi("insert into src values (1, 'Ann', '1970-01-31', 2.5), (2, '王小明', NULL, NULL)"));
    TQuery source;
    source.SetDatabaseName("DA_STD");
    source.SQL().Add("select * from src order by id");
    source.Open();

    struct Target {
        TTableType type;
        const char* file;
    } targets[] = {{ttASCII, "out.txt"}, {ttDBase, "out.dbf"}, {ttParadox, "out.db"}};
    for (const Target& t : targets) {
        // As the query builder saves: copy, create anew (empty), append.
        TTable table;
        table.TableType = t.type;
        table.SetDatabaseName(folder.Path());
        table.SetTableName(folder.File(t.file));
        TBatchMove move;
        move.Source = &source;
        move.Destination = &table;
        move.Mode = batCopy;
        move.Execute();
        table.CreateTable();
        move.Mode = batAppend;
        move.Execute();
        EXPECT_EQ(move.MovedCount(), 2);
    }

    EXPECT_EQ(ReadFileBytes(folder.File("out.txt")),
              "1,\"Ann\",\"1970/01/31\",2.5\r\n2,\"" + Ansi("王小明") + "\",,\r\n");
    AnsiString schema = ReadFileBytes(folder.File("out.sch"));
    EXPECT_NE(schema.find("Field2=name,CHAR,10,00,00"), AnsiString::npos) << schema;

    AnsiString dbf = ReadFileBytes(folder.File("out.dbf"));
    ASSERT_GT(dbf.size(), 32u);
    EXPECT_EQ(dbf[0], 0x03);
    EXPECT_EQ(dbf[4], 2);  // two records, not four
    size_t headerSize = static_cast<unsigned char>(dbf[8]) | (size_t(static_cast<unsigned char>(dbf[9])) << 8);
    size_t recordSize = static_cast<unsigned char>(dbf[10]) | (size_t(static_cast<unsigned char>(dbf[11])) << 8);
    EXPECT_EQ(dbf.size(), headerSize + 2 * recordSize + 1);
    EXPECT_EQ(dbf.substr(32, 2), "ID");
    AnsiString second = dbf.substr(headerSize + recordSize, recordSize);
    EXPECT_NE(second.find(Ansi("王小明")), AnsiString::npos);
    EXPECT_EQ(dbf.back(), '\x1A');

    // A Paradox-type table is a table of the folder's database, named by the file.
    EXPECT_EQ(Rows("select id, name from out order by id"), (std::vector<std::string>{"1|Ann", "2|王小明"}));
}

class BdeServer : public ::testing::TestWithParam<const char*> {};

TEST_P(BdeServer, SqlAliasesConnectListAndEdit)
{
    bool pg = std::string(GetParam()) == "PostgreSQL Unicode";
    std::optional<testdb::Server> server = pg ? testdb::PostgreSql() : testdb::MariaDb();
    VESK_REQUIRE_SERVER(server, GetParam())
    TTempFolder folder;
    Session().SetConfigFile(folder.File("aliases.ini"));
    TStringList params;
    params.Add("SERVER NAME=127.0.0.1");
    params.Add("PORT=" + server->port);
    params.Add("DATABASE NAME=" + server->database);
    params.Add("USER NAME=" + server->user);
    Session().AddAlias("DA_SRV", GetParam(), params);

    // The engine's way: parameter lines on the database component, the password among them.
    TDatabase db;
    db.SetAliasName("DA_SRV");
    db.SetDatabaseName("DA_SRV");
    db.LoginPrompt = false;
    db.HandleShared = true;
    db.Params.Add("PASSWORD=" + server->password);
    db.Open();
    AnsiString t = DaName("bde");
    auto exec = [&](const AnsiString& sql) {
        TQuery q;
        q.SetDatabaseName("DA_SRV");
        q.SQL().Add(sql);
        q.ExecSQL();
    };
    try {
        exec("drop table " + t);
    } catch (const EDBEngineError&) {
    }
    exec("create table " + t + " (id integer primary key, name varchar(20))");
    exec("insert into " + t + " values (1, 'a'), (2, 'b')");

    TStringList tables;
    db.GetTableNames(&tables);
    EXPECT_GE(tables.IndexOf(pg ? "public." + t : t), 0);
    TStringList fields;
    db.GetFieldNames(UpperCase(pg ? "public." + t : t), &fields);
    EXPECT_EQ(fields.CommaText(), "id,name");

    TTable table;
    table.SetDatabaseName("DA_SRV");
    table.SetTableName(t);
    EXPECT_EQ(table.IndexDefs().Count(), 1);
    EXPECT_EQ(table.IndexDefs()[0].Options, ixPrimary | ixUnique);
    table.Open();
    table.Last();
    table.Edit();
    table.FieldByName("name")->SetAsString("changed");
    table.Post();
    table.Close();
    TQuery check;
    check.SetDatabaseName("DA_SRV");
    check.SQL().Add("select name from " + t + " where id = 2");
    check.Open();
    EXPECT_EQ(check.FieldByName("name")->AsString(), "changed");
    check.Close();
    exec("drop table " + t);

    TDatabase wrong;
    wrong.SetAliasName("DA_SRV");
    wrong.SetDatabaseName("DA_WRONG");
    wrong.Params.Add("PASSWORD=no" + server->password);
    if (pg)
        wrong.Params.Add("USER NAME=da_nobody");
    try {
        wrong.Open();
        ADD_FAILURE() << "connected with a wrong login";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(std::string(e.what()).find(server->password), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, BdeServer, ::testing::Values("MySQL ODBC 3.51 Driver", "PostgreSQL Unicode"),
                         [](const auto& info) { return std::string(info.param).find("MySQL") != std::string::npos ? "MariaDb" : "PostgreSql"; });

TEST(BdeDrivers, AnOracleAliasWithoutItsDriverFailsClearly)
{
    TTempFolder folder;
    Session().SetConfigFile(folder.File("aliases.ini"));
    TStringList params;
    params.Add("SERVER NAME=orcl");
    Session().AddAlias("DA_ORA", "ORACLE", params);
    TDatabase db;
    db.SetAliasName("DA_ORA");
    db.SetDatabaseName("DA_ORA");
    try {
        db.Open();
        FAIL() << "opened";
    } catch (const EDBEngineError& e) {
        EXPECT_NE(std::string(e.what()).find("Oracle"), std::string::npos) << e.what();
    }
}

// Two rows of a table without a key, alike but for the microseconds of a stamp: an edit and
// a delete through an SQL alias reach the row edited and no other, twice over.
TEST_P(BdeServer, RowsWithoutAKeyAreFoundByTheirExactValues)
{
    bool pg = std::string(GetParam()) == "PostgreSQL Unicode";
    std::optional<testdb::Server> server = pg ? testdb::PostgreSql() : testdb::MariaDb();
    VESK_REQUIRE_SERVER(server, GetParam())
    TTempFolder folder;
    Session().SetConfigFile(folder.File("aliases.ini"));
    TStringList params;
    params.Add("SERVER NAME=127.0.0.1");
    params.Add("PORT=" + server->port);
    params.Add("DATABASE NAME=" + server->database);
    params.Add("USER NAME=" + server->user);
    params.Add("PASSWORD=" + server->password);
    Session().AddAlias("DA_SRV", GetParam(), params);
    AnsiString t = DaName("stamps");
    auto exec = [&](const AnsiString& sql) {
        TQuery q;
        q.SetDatabaseName("DA_SRV");
        q.SQL().Add(sql);
        q.ExecSQL();
    };
    auto count = [&](const AnsiString& where) {
        TQuery q;
        q.SetDatabaseName("DA_SRV");
        q.SQL().Add("select count(*) from " + t + " where " + where);
        q.Open();
        return q.Fields()[0]->AsInteger();
    };
    try {
        exec("drop table " + t);
    } catch (const EDBEngineError&) {
        // not there yet
    }
    exec("create table " + t + " (v " + AnsiString(pg ? "timestamp(6)" : "datetime(6)") + ", s varchar(20))");
    exec("insert into " + t + " values ('2020-01-02 03:04:05.123456', 'a')");
    exec("insert into " + t + " values ('2020-01-02 03:04:05.123', 'a')");
    TTable table;
    table.SetDatabaseName("DA_SRV");
    table.SetTableName(t);
    table.Open();
    for (const char* text : {"changed", "again"}) {
        table.First();
        table.Edit();
        table.FieldByName("s")->SetAsString(text);
        table.Post();
        EXPECT_EQ(count("v = '2020-01-02 03:04:05.123456' and s = '" + AnsiString(text) + "'"), 1);
        EXPECT_EQ(count("v = '2020-01-02 03:04:05.123' and s = 'a'"), 1);
    }
    exec("insert into " + t + " values ('2020-01-02 03:04:05.123', 'a')");
    table.Close();
    table.Open();
    // PostgreSQL hands an updated row over last: the rows are found by their text.
    auto seek = [&](const char* text) {
        for (table.First(); !table.Eof() && table.FieldByName("s")->AsString() != text; table.Next()) {
        }
        ASSERT_FALSE(table.Eof()) << text;
    };
    seek("a");  // one of two rows alike in every value: refused, nothing changed
    table.Edit();
    table.FieldByName("s")->SetAsString("either");
    EXPECT_THROW(table.Post(), EDatabaseError);
    table.Cancel();
    EXPECT_THROW(table.Delete(), EDatabaseError);
    seek("again");
    table.Delete();
    EXPECT_EQ(count("1 = 1"), 2);
    EXPECT_EQ(count("s = 'a'"), 2);
    table.Close();
    exec("drop table " + t);
}
