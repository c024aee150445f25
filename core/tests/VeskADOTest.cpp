// The ADO engine against a SQLite file (kind 2), MariaDB through its own provider (kind 5),
// and MariaDB and PostgreSQL through the ODBC provider (kind 6) by DSNs of a private
// odbc.ini, named unlike any host, so that only the DSN tells the driver where its server is.
#include "core/VeskDB2007/VeskADO.h"

#include "EngineTestSupport.h"
#include "platform/classes/FilePaths.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/FileBytes.h"

#include <cstdlib>

namespace {

constexpr const char* PgDsn = "VeskPgDsn";
constexpr const char* MariaDsn = "VeskMariaDsn";

class TPrivateOdbcIni {
public:
    TPrivateOdbcIni()
    {
        std::string ini;
        if (auto pg = testdb::PostgreSql())
            ini += std::string("[") + PgDsn + "]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" + pg->port + "\n";
        if (auto maria = testdb::MariaDb())
            ini += std::string("[") + MariaDsn + "]\nDriver=MariaDB Unicode\nServer=127.0.0.1\nPort=" + maria->port + "\n";
        TTempFolder::Write(folder_.File("odbc.ini"), ini);
        ::setenv("ODBCINI", folder_.File("odbc.ini").c_str(), 1);
    }

private:
    TTempFolder folder_;
};
const TPrivateOdbcIni privateOdbcIni;

enum class Backend { SQLite, MariaDB, PostgreSQL };

struct AdoTarget {
    const char* name;
    DatabaseKind kind;
    Backend backend;
};
std::ostream& operator<<(std::ostream& os, const AdoTarget& t) { return os << t.name; }

class VeskADOTest : public ::testing::TestWithParam<AdoTarget> {
protected:
    TEngineLogs logs;
    TVeskADO engine;
    testdb::Server server;
    AnsiString table = EnName("t"), view = EnName("v");

    void SetUp() override
    {
        logs.Attach(engine);
        if (Is(Backend::SQLite)) {
            WriteFileBytes(File(), "");
            return;
        }
        auto found = Is(Backend::MariaDB) ? testdb::MariaDb() : testdb::PostgreSql();
        VESK_REQUIRE_SERVER(found, GetParam().name)
        server = *found;
    }
    void TearDown() override
    {
        if (!engine.IsConnected() && Connect().Code != 0)
            return;
        DropTableAndView();
    }
    void DropTableAndView()
    {
        bool logging = engine.LogErrors;
        engine.LogErrors = false;
        Command("drop view " + view);
        Command("drop table " + table);
        engine.LogErrors = logging;
    }

    DatabaseKind Kind() const { return GetParam().kind; }
    bool Is(Backend b) const { return GetParam().backend == b; }
    AnsiString File() const { return logs.folder.File("en.db"); }
    AnsiString ServerName() const
    {
        if (Kind() == DatabaseKind::ODBC)
            return Is(Backend::MariaDB) ? MariaDsn : PgDsn;
        return Kind() == DatabaseKind::Access ? File() : "127.0.0.1";
    }

    // The string of the kind, byte for byte, for the parameters that Connect() passes.
    AnsiString ExpectedConnString() const
    {
        if (Kind() == DatabaseKind::Access)
            return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + File() + ";Persist Security Info=False";
        if (Kind() == DatabaseKind::MySQL)
            return "Provider=MySQLProv;User ID=" + server.user + ";Password=" + server.password + ";Location=" +
                   server.database + ";Data Source=127.0.0.1;PORT=" + server.port + ";Extended Properties=\"\"";
        return "Provider=MSDASQL.1;Persist Security Info=True;Location=" + server.database + ";Data Source=" +
               ServerName() + ";Extended Properties=\"SERVER=" + ServerName() + ";UID=" + server.user +
               ";PWD=" + server.password + ";DATABASE=" + server.database + ";CHARSET=big5\"";
    }

    // As the connection dialog connects: client cursor, 60-second time-out.
    TErrMsg Connect(const AnsiString& server, const AnsiString& user, const AnsiString& password, int port = 0)
    {
        TErrMsg r;
        engine.SQLConnection(Kind(), server, "", user, password, 1, this->server.database, port, 60, r);
        return r;
    }
    TErrMsg Connect() { return Connect(ServerName(), server.user, server.password, std::atoi(server.port.c_str())); }

    TErrMsg DataSet(std::unique_ptr<TADODataSet>& ds, const AnsiString& sql, uint8_t cursor = 3, uint8_t lock = 2)
    {
        TErrMsg r;
        engine.SQLDataSet(ds, AnsiToWide(sql), cursor, lock, r);
        return r;
    }
    // Through the wide form, or the 8-bit one that the import uses.
    TErrMsg Command(const AnsiString& sql, bool wide = true)
    {
        TErrMsg r;
        if (wide)
            engine.SQLCommand(AnsiToWide(sql), r);
        else
            engine.SQLCommand(sql, r);
        return r;
    }
    void CreateTableAndView()
    {
        DropTableAndView();
        ASSERT_EQ(Command("create table " + table + " (id integer, name varchar(20))").Code, 0);
        ASSERT_EQ(Command("create view " + view + " as select id from " + table).Code, 0);
    }
    AnsiString CurrentDatabase()
    {
        std::unique_ptr<TADODataSet> ds;
        const char* sql = Is(Backend::MariaDB) ? "select database()" : "select current_database()";
        EXPECT_EQ(DataSet(ds, sql).Code, 0);
        return ds->Fields()[0]->AsString();
    }
};

}  // namespace

TEST_P(VeskADOTest, ConnectsWithTheKindsStringAndDisconnects)
{
    // Blanks around the parameters are trimmed; the test password holds ";", "=", a blank
    // and a double quote, all of which reach the server as they are.
    TErrMsg r = Connect(" " + ServerName() + " ", " " + server.user + " ", server.password, std::atoi(server.port.c_str()));
    ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    EXPECT_EQ(r.RoutineName, u"TVeskADO.SQLConnection()");
    EXPECT_EQ(r.Message, W("連接後端資料庫成功!"));
    EXPECT_TRUE(engine.IsConnected());
    EXPECT_EQ(engine.Kind, Kind());
    EXPECT_EQ(engine.Server, ServerName());
    EXPECT_EQ(engine.User, server.user);
    EXPECT_EQ(WideToAnsi(engine.ConnString), engine.Connection->ConnectionString());
    EXPECT_EQ(WideToAnsi(engine.ConnString), ExpectedConnString());
    if (Kind() != DatabaseKind::Access) {
        EXPECT_EQ(CurrentDatabase(), server.database);
    }

    engine.Disconnect();
    EXPECT_FALSE(engine.IsConnected());
    EXPECT_EQ(engine.Kind, DatabaseKind::None);
    EXPECT_TRUE(engine.Server.empty() && engine.User.empty() && engine.Password.empty() && engine.ConnString.empty());
    EXPECT_EQ(engine.Location, Kind() == DatabaseKind::Access ? "" : server.database);
    EXPECT_FALSE(logs.ErrorLogExists());
}

TEST_P(VeskADOTest, AFailedConnectIsReportedAndLogged)
{
    // A file in a missing folder, or a user the server does not know.
    AnsiString badServer = Kind() == DatabaseKind::Access ? logs.folder.File("missing/en.db") : ServerName();
    TErrMsg r = Connect(badServer + " ", EnName("nobody"), "wrong", std::atoi(server.port.c_str()));
    EXPECT_EQ(r.Code, -1);
    EXPECT_FALSE(engine.IsConnected());
    AnsiString head = Ansi("連接後端 [") + badServer + " " + Ansi("]資料庫失敗!") + "\r\n";
    ASSERT_TRUE(StartsText(head, WideToAnsi(r.Message))) << WideToUtf8(r.Message);
    EXPECT_GT(r.Message.size(), AnsiToWide(head).size());  // the provider's own message follows
    EXPECT_EQ(engine.Server, badServer);  // the failed attempt's values stay
    EXPECT_EQ(engine.Kind, Kind());
    EXPECT_TRUE(logs.dialogs.Boxes.empty());
    EXPECT_EQ(logs.ErrorLog(), TEngineLogs::Line(r));
}

TEST_P(VeskADOTest, ObjectListEntries)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    AnsiString schema = Is(Backend::PostgreSQL) ? "PUBLIC." : "";

    TStringList withType, plain, system;
    engine.GetObjectList(&withType, false, true, "*");
    EXPECT_GE(withType.IndexOf("TABLE<->" + schema + UpperCase(table)), 0) << withType.Text();
    EXPECT_GE(withType.IndexOf("VIEW<->" + schema + UpperCase(view)), 0) << withType.Text();
    for (int i = 0; i < withType.Count(); ++i) {
        EXPECT_EQ(withType[i], UpperCase(withType[i]));
        EXPECT_TRUE(StartsText("TABLE<->", withType[i]) || StartsText("VIEW<->", withType[i])) << withType[i];
    }
    engine.GetObjectList(&plain, false, false, "*");
    EXPECT_GE(plain.IndexOf(schema + UpperCase(table)), 0);
    EXPECT_GE(plain.IndexOf(schema + UpperCase(view)), 0);
    // None of the drivers here reports a "SYSTEM TABLE"; asking for them keeps the rest.
    engine.GetObjectList(&system, true, true, "*");
    EXPECT_GE(system.IndexOf("TABLE<->" + schema + UpperCase(table)), 0);

    // A schema pattern (in any case) keeps that schema's objects only.
    TStringList ofSchema;
    engine.GetObjectList(&ofSchema, false, true, Is(Backend::PostgreSQL) ? "public" : "");
    EXPECT_GE(ofSchema.IndexOf("TABLE<->" + schema + UpperCase(table)), 0);
    engine.GetObjectList(&ofSchema, false, true, "EN_NOSUCH");
    EXPECT_EQ(ofSchema.Count(), 0);

    if (Kind() == DatabaseKind::Access) {
        // A name holding "=" is left out.
        ASSERT_EQ(Command("create table \"en_a=b\" (x integer)").Code, 0);
        TStringList catalog;
        engine.Connection->GetTableNames(&catalog);
        ASSERT_GE(catalog.IndexOf("en_a=b"), 0);
        engine.GetObjectList(&plain, false, true, "*");
        for (int i = 0; i < plain.Count(); ++i)
            EXPECT_EQ(plain[i].find('='), AnsiString::npos) << plain[i];
    }

    engine.Disconnect();
    EXPECT_THROW(engine.GetObjectList(&plain, false, true, "*"), Exception);
}

TEST_P(VeskADOTest, FieldNamesOfATable)
{
    TStringList names;
    names.Add("kept");
    engine.GetFieldNames(table, &names);  // not connected: nothing happens
    EXPECT_EQ(names.Text(), "kept\r\n");

    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    engine.GetFieldNames(table, &names);
    EXPECT_EQ(names.Text(), "id\r\nname\r\n");
    EXPECT_NO_THROW(engine.GetFieldNames(EnName("nosuch"), &names));
}

TEST_P(VeskADOTest, QueriesAndActionStatements)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    std::unique_ptr<TADODataSet> ds;

    struct Step {
        AnsiString sql;
        int code;
        const char* message;  // UTF-8; empty: the provider's message
    };
    const Step steps[] = {
        {" \r\n\tinsert into " + table + " values (1, 'a')/", 0, "交易成功！"},
        {"INSERT INTO " + table + " values (2, 'b');", 0, "交易成功！"},
        // Any white space after the keyword makes an action statement, never a query.
        {"UPDATE\r\n" + table + " set name = 'z' where id = 2", 0, "交易成功！"},
        {"select id, name from " + table + " order by id;", 0, "執行成功！"},
    };
    for (const Step& s : steps) {
        TErrMsg r = DataSet(ds, s.sql);
        EXPECT_EQ(r.RoutineName, u"TVeskADO.SQLDataSet()");
        EXPECT_EQ(r.Code, s.code) << s.sql << ": " << WideToUtf8(r.Message);
        EXPECT_EQ(r.Message, W(s.message)) << s.sql;
    }
    ASSERT_TRUE(ds && ds->Active());
    EXPECT_EQ(ds->RecordCount(), 2);
    ds->Last();
    EXPECT_EQ(ds->FieldByName("name")->AsString(), "z");
    EXPECT_EQ(ds->CursorType, ctStatic);
    EXPECT_EQ(ds->LockType, ltOptimistic);

    // The same data set is reused; selections out of range leave cursor and lock as they were.
    TADODataSet* same = ds.get();
    ASSERT_EQ(DataSet(ds, "select name from " + table + " where id = 1", 9, 9).Code, 0);
    EXPECT_EQ(ds.get(), same);
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->CursorType, ctStatic);
    EXPECT_EQ(ds->LockType, ltOptimistic);

    if (Kind() != DatabaseKind::Access) {
        EXPECT_EQ(DataSet(ds, "truncate table " + table + ";").Message, W("交易成功！"));
        ASSERT_EQ(DataSet(ds, "select * from " + table).Code, 0);
        EXPECT_EQ(ds->RecordCount(), 0);
    }

    TErrMsg query = DataSet(ds, "select * from " + EnName("nosuch"));
    EXPECT_EQ(query.Code, -2);
    EXPECT_FALSE(query.Message.empty());
    TErrMsg action = DataSet(ds, "update " + EnName("nosuch") + " set a = 1");
    EXPECT_EQ(action.Code, -1);
    EXPECT_EQ(action.Message.substr(0, 6), W("交易失敗！-"));
    EXPECT_GT(action.Message.size(), 6u);
    EXPECT_TRUE(logs.dialogs.Boxes.empty());
    EXPECT_EQ(logs.ErrorLog(), TEngineLogs::Line(query) + TEngineLogs::Line(action));
}

// A statement run from the script page keeps what its database reads as a comment or a
// quoted text: the "/" that closes a comment is no terminator, whichever quotes and
// comments stand before it.
TEST_P(VeskADOTest, AStatementRunsWholeByItsDatabasesQuotesAndComments)
{
    ASSERT_EQ(Connect().Code, 0);
    struct Case {
        const char* sql;
        const char* value;
    };
    std::vector<Case> cases = {
        {"select 'x' as a /* it's */", "x"},
        {"select 'x' as a -- it's\r\n/* ' */;", "x"},
    };
    if (Is(Backend::PostgreSQL))
        cases.insert(cases.end(), {
                                      {"select 1 as a /* x /* y */ z */", "1"},
                                      {"select $$it's$$ as a /* it's */", "it's"},
                                      {"select E'\\'' as a /* ' */", "'"},
                                      {"select $t$a;$t$ as a /* ' */;", "a;"},
                                  });
    if (Is(Backend::MariaDB))
        cases.insert(cases.end(), {
                                      {"select '\\'' as a /* ' */", "'"},
                                      {"select 1 as a # it's\r\n/* ' */", "1"},
                                      {"select \"\\\"\" as a /* \" */;", "\""},
                                  });
    if (Is(Backend::SQLite))
        cases.push_back({"select 'x' as [a /* ]/", "x"});
    for (const Case& c : cases) {
        std::unique_ptr<TADODataSet> ds;
        TErrMsg r = DataSet(ds, c.sql);
        ASSERT_EQ(r.Code, 0) << c.sql << ": " << WideToUtf8(r.Message);
        EXPECT_EQ(ds->Fields()[0]->AsString(), c.value) << c.sql;
    }
}

TEST_P(VeskADOTest, CommandsAndTheirLogLines)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    AnsiString expectedLog;
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide" : "8-bit");
        TErrMsg ok = Command("insert into " + table + " values (1, '" + Ansi("中文") + "');", wide);
        EXPECT_EQ(ok.RoutineName, u"TVeskADO.SQLCommand()");
        EXPECT_EQ(ok.Code, 0);
        EXPECT_EQ(ok.Message, W("執行指定SQL指令成功!"));
        // Trimmed in place: the driver must not read the dropped "/" behind the statement.
        EXPECT_EQ(Command("insert into " + table + " values (2, 'b') /", wide).Code, 0);

        TErrMsg failed = Command("  delete from " + EnName("nosuch") + Ansi(" where 名稱 = 1;\r\n"), wide);
        EXPECT_EQ(failed.RoutineName, u"TVeskADO.SQLCommand()");
        EXPECT_EQ(failed.Code, -1);
        EXPECT_FALSE(failed.Message.empty());
        WideString statement = AnsiToWide("delete from " + EnName("nosuch") + Ansi(" where 名稱 = 1"));
        expectedLog += TEngineLogs::Line(failed, &statement);
        EXPECT_EQ(logs.ErrorLog(), expectedLog);
    }
    std::unique_ptr<TADODataSet> ds;
    ASSERT_EQ(DataSet(ds, "select name from " + table + " order by id, name").Code, 0);
    std::vector<AnsiString> names;
    for (ds->First(); !ds->Eof(); ds->Next())
        names.push_back(ds->FieldByName("name")->AsString());
    EXPECT_EQ(names, (std::vector<AnsiString>{Ansi("中文"), Ansi("中文"), "b", "b"}));
}

// A statement that changes rows changes them or fails, whatever it begins with and whether
// it returns rows or not; SQLite's driver takes a statement beginning with WITH for a query.
TEST_P(VeskADOTest, StatementsThatChangeRowsChangeThemOrFail)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    engine.LogErrors = false;
    auto count = [&](const AnsiString& where) {
        std::unique_ptr<TADODataSet> ds;
        EXPECT_EQ(DataSet(ds, "select count(*) from " + table + where).Code, 0);
        return ds && ds->Active() ? int(ds->Fields()[0]->AsInteger()) : -1;
    };
    for (const TChangingStatement& s : ChangingStatements(table, Is(Backend::MariaDB))) {
        TErrMsg r = Command(s.sql);
        EXPECT_EQ(r.Code == 0, s.runs) << s.sql << ": " << WideToUtf8(r.Message);
        EXPECT_EQ(count(""), s.rows) << s.sql;
        EXPECT_EQ(count(" where name = 'u'"), s.named) << s.sql;
    }
    // The connection's own Execute answers the rows it changed.
    if (!Is(Backend::MariaDB)) {
        EXPECT_EQ(engine.Connection->Execute("with r(n) as (select 1) update " + table + " set name = 'v'"), count(""));
    }
}

const AdoTarget SQLiteFile{"SQLite", DatabaseKind::Access, Backend::SQLite};
const AdoTarget MariaDBProvider{"MariaDB", DatabaseKind::MySQL, Backend::MariaDB};
const AdoTarget MariaDBDsn{"MariaDBDsn", DatabaseKind::ODBC, Backend::MariaDB};
const AdoTarget PostgreSQLDsn{"PostgreSQL", DatabaseKind::ODBC, Backend::PostgreSQL};

INSTANTIATE_TEST_SUITE_P(Targets, VeskADOTest, ::testing::Values(SQLiteFile, MariaDBProvider, MariaDBDsn, PostgreSQLDsn),
                         [](const auto& info) { return std::string(info.param.name); });

// Values are joined into the string unquoted; they still reach the driver as one value
// each. (The SQLite driver reads no quoted values at all, so a file name holding ";" cannot
// reach it: the servers show the rule.)
using VeskADOServerTest = VeskADOTest;

TEST_P(VeskADOServerTest, AValueWithASeparatorCannotAddAProperty)
{
    int port = std::atoi(server.port.c_str());
    AnsiString other = Kind() == DatabaseKind::MySQL ? ";Location=mysql"
                       : Is(Backend::MariaDB)        ? ";DATABASE=mysql"
                                                     : ";DATABASE=postgres";
    // A user name that smuggles in another database is just a user the server does not know.
    TErrMsg r = Connect(ServerName(), server.user + other, server.password, port);
    EXPECT_EQ(r.Code, -1);
    EXPECT_FALSE(engine.IsConnected());
    EXPECT_NE(WideToAnsi(r.Message).find(server.user + other), AnsiString::npos) << WideToUtf8(r.Message);

    // A password that does is refused, or, where the server trusts loopback logins, still
    // reaches the database that the location names.
    r = Connect(ServerName(), server.user, "x" + other, port);
    if (r.Code == 0) {
        EXPECT_EQ(CurrentDatabase(), server.database);
    } else {
        EXPECT_FALSE(engine.IsConnected());
        EXPECT_EQ(WideToAnsi(r.Message).find("Invalid connection string"), AnsiString::npos);
    }
}

// Text the system's code page cannot hold: an emoji and a simplified-only character. The
// row has no key, so writing it back names every original value: a value narrowed on the
// way in would no longer find its row.
TEST_P(VeskADOServerTest, TextOutsideBig5SurvivesAnEditOfAnotherColumn)
{
    ASSERT_EQ(Connect().Code, 0);
    const WideString text = W("😀简");
    const AnsiString literal = Is(Backend::MariaDB) ? "convert(0xF09F9880E7AE80 using utf8mb4)"
                                                    : "chr(128512) || chr(31616)";
    DropTableAndView();
    ASSERT_EQ(Command("create table " + table + " (id integer, note varchar(20), other varchar(10))").Code, 0);
    ASSERT_EQ(Command("insert into " + table + " values (1, " + literal + ", 'a')").Code, 0);

    std::unique_ptr<TADODataSet> ds;
    ASSERT_EQ(DataSet(ds, "select id, note, other from " + table).Code, 0);
    EXPECT_EQ(ds->FieldByName("note")->AsWideString(), text);
    EXPECT_EQ(ds->FieldByName("note")->AsString(), "??");  // what the 8-bit edge shows
    ds->Edit();
    ds->FieldByName("other")->SetAsString("b");
    EXPECT_NO_THROW(ds->Post());

    ASSERT_EQ(DataSet(ds, "select count(*) from " + table + " where note = " + literal + " and other = 'b'").Code, 0);
    EXPECT_EQ(ds->Fields()[0]->AsInteger(), 1);
}

// The login may read other databases; the list holds the connected one's objects only.
using VeskADOMariaDBTest = VeskADOTest;

TEST_P(VeskADOMariaDBTest, TheObjectListHoldsTheConnectedDatabaseOnly)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    const AnsiString other = EnName("db"), otherTable = EnName("elsewhere");
    ASSERT_EQ(Command("create database if not exists " + other).Code, 0);
    ASSERT_EQ(Command("create table " + other + "." + otherTable + " (x integer)").Code, 0);

    TStringList list;
    engine.GetObjectList(&list, false, true, "*");
    Command("drop database " + other);
    EXPECT_GE(list.IndexOf("TABLE<->" + UpperCase(table)), 0) << list.Text();
    EXPECT_GE(list.IndexOf("VIEW<->" + UpperCase(view)), 0);
    EXPECT_LT(list.IndexOf("TABLE<->" + UpperCase(otherTable)), 0);
    EXPECT_LT(list.IndexOf("TABLE<->GLOBAL_PRIV"), 0);  // mysql.global_priv
    EXPECT_LT(list.IndexOf("VIEW<->TABLES"), 0);        // information_schema.tables
}

INSTANTIATE_TEST_SUITE_P(Servers, VeskADOMariaDBTest, ::testing::Values(MariaDBProvider, MariaDBDsn),
                         [](const auto& info) { return std::string(info.param.name); });

// A DSN-less ODBC link typed by the user: its DRIVER=, SERVER=, PORT= ... reach the driver,
// while the engine's own string stays as the kind builds it.
using VeskADOOdbcTest = VeskADOTest;

TEST_P(VeskADOOdbcTest, ADsnLessLinkReachesItsServer)
{
    const AnsiString driver = Is(Backend::MariaDB) ? "MariaDB Unicode" : "PostgreSQL Unicode";
    const AnsiString link = "Provider=MSDASQL.1;Driver={" + driver + "};Server=127.0.0.1;Port=" + server.port +
                            ";Database=" + server.database + ";UID=" + server.user + ";PWD={" + server.password + "}";
    TErrMsg r;
    engine.SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 60, link, r);
    ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    EXPECT_EQ(engine.ConnString,
              u"Provider=MSDASQL.1;Persist Security Info=True;Extended Properties=\"SERVER=;UID=;PWD=;DATABASE=;"
              u"CHARSET=big5\"");
    EXPECT_EQ(CurrentDatabase(), server.database);
}

INSTANTIATE_TEST_SUITE_P(Servers, VeskADOOdbcTest, ::testing::Values(MariaDBDsn, PostgreSQLDsn),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Servers, VeskADOServerTest, ::testing::Values(MariaDBProvider, MariaDBDsn, PostgreSQLDsn),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VeskADO, NotConnectedAnswersAreShownButNeverLogged)
{
    TEngineLogs logs;
    TVeskADO engine;
    logs.Attach(engine);
    engine.ShowErrorBox = true;
    std::unique_ptr<TADODataSet> ds;
    TErrMsg query, command;
    engine.SQLDataSet(ds, u" select 1; ", 3, 2, query);
    engine.SQLCommand(u" select 1; ", command);
    TErrMsg narrow;
    engine.SQLCommand(AnsiString(" select 1; "), narrow);
    EXPECT_EQ(narrow.Code, -2);
    EXPECT_EQ(narrow.Statement, u" select 1; ");

    EXPECT_EQ(query.RoutineName, u"TVeskADO.SQLDataSet()");
    EXPECT_EQ(query.Code, -2);
    EXPECT_EQ(query.Message, W("尚未建立 Connection！"));
    EXPECT_EQ(query.Statement, u"select 1");
    EXPECT_FALSE(ds);
    EXPECT_EQ(command.RoutineName, u"TVeskADO.SQLCommand()");
    EXPECT_EQ(command.Code, -2);
    EXPECT_EQ(command.Statement, u" select 1; ");
    ASSERT_EQ(logs.dialogs.Boxes.size(), 3u);
    EXPECT_EQ(logs.dialogs.Boxes[0].Caption, "TVeskADO.SQLDataSet()");
    EXPECT_EQ(logs.dialogs.Boxes[0].Text, Ansi("錯誤代號:-2\r\n尚未建立 Connection！"));
    EXPECT_FALSE(logs.ErrorLogExists());
}

TEST(VeskADO, DisconnectBeforeAnyConnectOnlyClearsTheFields)
{
    TVeskADO engine;
    engine.Server = "s";
    engine.Password = "p";
    engine.Location = "l";
    engine.ConnString = u"Provider=MySQLProv";
    engine.Kind = DatabaseKind::MySQL;
    engine.Disconnect();
    EXPECT_TRUE(engine.Server.empty() && engine.Password.empty() && engine.ConnString.empty());
    EXPECT_EQ(engine.Kind, DatabaseKind::None);
    EXPECT_EQ(engine.Location, "l");
    EXPECT_FALSE(engine.IsConnected());
}

// Kinds without a server here fail with the provider's reason; a kind ADO does not serve
// has no string after Disconnect and fails too.
TEST(VeskADO, KindsWithoutAServerReportAClearFailure)
{
    TEngineLogs logs;
    TVeskADO engine;
    logs.Attach(engine);
    for (DatabaseKind kind : {DatabaseKind::MSSQL, DatabaseKind::Oracle, DatabaseKind::OracleOLEDB, DatabaseKind::Standard, DatabaseKind::None}) {
        engine.Disconnect();
        TErrMsg r;
        engine.SQLConnection(kind, "127.0.0.1", "master", "sa", "pw", kind == DatabaseKind::Oracle ? 0 : 1, "", 3360, 5, r);
        EXPECT_EQ(r.Code, -1) << int(kind);
        EXPECT_FALSE(engine.IsConnected());
        AnsiString head = Ansi("連接後端 [127.0.0.1]資料庫失敗!") + "\r\n";
        EXPECT_TRUE(StartsText(head, WideToAnsi(r.Message))) << WideToUtf8(r.Message);
        EXPECT_GT(r.Message.size(), AnsiToWide(head).size()) << int(kind);
        if (kind == DatabaseKind::Oracle || kind == DatabaseKind::OracleOLEDB) {
            EXPECT_NE(WideToAnsi(r.Message).find("Provider cannot be found"), AnsiString::npos) << WideToUtf8(r.Message);
        }
    }
    EXPECT_EQ(engine.ConnString, u"");
}

// The SQLite driver would make an empty database of a missing file and report success.
TEST(VeskADO, AMissingDatabaseFileIsAFailedConnect)
{
    TEngineLogs logs;
    TVeskADO engine;
    logs.Attach(engine);
    const AnsiString file = logs.folder.File("en_missing.mdb");
    TErrMsg r;
    engine.SQLConnection(DatabaseKind::Access, file, "", "", "", 1, "", 0, 60, r);
    EXPECT_EQ(r.Code, -1);
    EXPECT_EQ(r.Message, W("連接後端 [") + AnsiToWide(file) + W("]資料庫失敗!") + u"\r\n" +
                             AnsiToWide(Format(SDatabaseFileNotFound, file.c_str())));
    EXPECT_FALSE(engine.IsConnected());
    EXPECT_FALSE(FileExists(file));
}

// A log that cannot be opened does not turn a failure into an exception.
TEST(VeskADO, AnUnwritableLogLeavesTheOperationsOwnAnswer)
{
    TEngineLogs logs;
    TVeskADO engine;
    logs.Attach(engine);
    engine.AppDir = AnsiToWide(logs.folder.File("missing/"));
    engine.TraceSQL = true;
    TErrMsg r;
    EXPECT_NO_THROW(engine.SQLConnection(DatabaseKind::Access, logs.folder.File("missing/en.db"), "", "", "", 1, "", 0, 60, r));
    EXPECT_EQ(r.RoutineName, u"TVeskADO.SQLConnection()");
    EXPECT_EQ(r.Code, -1);

    WriteFileBytes(logs.folder.File("en.db"), "");
    ASSERT_EQ((engine.SQLConnection(DatabaseKind::Access, logs.folder.File("en.db"), "", "", "", 1, "", 0, 60, r), r.Code), 0);
    EXPECT_NO_THROW(engine.SQLCommand(u"drop table en_nosuch", r));
    EXPECT_EQ(r.RoutineName, u"TVeskADO.SQLCommand()");
    EXPECT_EQ(r.Code, -1);
}

TEST(VeskADO, TheStatementTraceListsEveryStatement)
{
    TEngineLogs logs;
    TVeskADO engine;
    logs.Attach(engine);
    engine.TraceSQL = true;
    TErrMsg r;
    WriteFileBytes(logs.folder.File("en.db"), "");
    engine.SQLConnection(DatabaseKind::Access, logs.folder.File("en.db"), "", "", "", 1, "", 0, 60, r);
    ASSERT_EQ(r.Code, 0);
    std::unique_ptr<TADODataSet> ds;
    engine.SQLCommand(W(" create table en_t (名稱 varchar(10)); "), r);
    engine.SQLDataSet(ds, u"select * from en_t;", 3, 2, r);
    EXPECT_EQ(TTempFolder::Read(logs.folder.File("logger.log")),
              "2008/03/26 14:05:09   TVeskADO.SQLCommand\t" + Ansi("create table en_t (名稱 varchar(10))") + "\r\n" +
                  "2008/03/26 14:05:09   TVeskADO.SQLDataSet\tselect * from en_t\r\n");
}
