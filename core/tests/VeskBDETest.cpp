// The BDE engine through an alias file: STANDARD file tables (SQLite), MariaDB through a
// MySQL driver name (kind 5) and PostgreSQL through an ODBC driver of no known kind (0).
#include "core/VeskDB2007/BDEDrivers.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"

#include "EngineTestSupport.h"
#include "platform/classes/FilePaths.h"
#include "platform/text/AnsiStrings.h"

#include <filesystem>

namespace {

struct BdeTarget {
    const char* name;
    const char* alias;
    DatabaseKind kind;
};
std::ostream& operator<<(std::ostream& os, const BdeTarget& t) { return os << t.name; }

class BdeAliases {
protected:
    TEngineLogs logs;
    TVeskBDE engine;
    testdb::Server my, pg;

    BdeAliases()
    {
        logs.Attach(engine);
        std::filesystem::create_directory(Folder());
        my = testdb::MariaDb().value_or(testdb::Server{});
        pg = testdb::PostgreSql().value_or(testdb::Server{});
        TTempFolder::Write(logs.folder.File("aliases.ini"),
                           "[EN_STD]\r\nDRIVER=STANDARD\r\nPATH=" + Folder() + "\r\n\r\n"
                           "[EN_MY]\r\nDRIVER=MySQL\r\nSERVER NAME=localhost\r\nPORT=" + my.port +
                           "\r\nDATABASE NAME=other\r\n\r\n"
                           "[EN_PG]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER NAME=127.0.0.1\r\nPORT=" + pg.port +
                           "\r\nDATABASE NAME=" + pg.database + "\r\nUSER NAME=" + pg.user +
                           "\r\nPASSWORD=" + pg.password + "\r\n\r\n"
                           "[EN_PG_LOGIN]\r\nDRIVER=PostgreSQL Unicode\r\nSERVER NAME=127.0.0.1\r\nPORT=" +
                           pg.port + "\r\nDATABASE NAME=" + pg.database + "\r\n\r\n"
                           "[EN_MSSQL]\r\nDRIVER=SQL Server\r\n\r\n"
                           "[EN_ACCESS]\r\nDRIVER=Microsoft Access Driver (*.mdb)\r\n");
        Session().SetConfigFile(logs.folder.File("aliases.ini"));
    }
    ~BdeAliases() { Session().SetConfigFile(""); }

    AnsiString Folder() const { return logs.folder.File("std/"); }

    TErrMsg Connect(const AnsiString& alias, const AnsiString& server, const AnsiString& database,
                    const AnsiString& user, const AnsiString& password)
    {
        TErrMsg r;
        engine.SQLConnection(alias, server, database, user, password, r);
        return r;
    }
    TErrMsg Query(std::unique_ptr<TQuery>& q, const AnsiString& sql)
    {
        TErrMsg r;
        engine.SQLQuery(q, AnsiToWide(sql), r);
        return r;
    }
    TErrMsg Command(const AnsiString& sql) { return Command(AnsiToWide(sql)); }
    TErrMsg Command(const WideString& sql)
    {
        TErrMsg r;
        engine.SQLCommand(sql, r);
        return r;
    }
};

class VeskBDETest : public BdeAliases, public ::testing::TestWithParam<BdeTarget> {
protected:
    AnsiString table = EnName("t"), view = EnName("v");

    void SetUp() override
    {
        if (Kind() != DatabaseKind::Standard)
            VESK_REQUIRE_SERVER(!(Kind() == DatabaseKind::MySQL ? my : pg).port.empty(), GetParam().name)
    }
    void TearDown() override
    {
        if (!engine.IsConnected() && Connect().Code != 0)
            return;
        DropTableAndView();
    }

    DatabaseKind Kind() const { return GetParam().kind; }
    bool HasSchemas() const { return Kind() == DatabaseKind::None; }  // PostgreSQL
    // The dialog's parameters: a folder for STANDARD, the server's for MySQL; the
    // PostgreSQL alias carries its own, and blank fields write no parameter lines.
    TErrMsg Connect()
    {
        if (Kind() == DatabaseKind::Standard)
            return BdeAliases::Connect("EN_STD", "", Folder(), "", "");
        if (Kind() == DatabaseKind::MySQL)
            return BdeAliases::Connect("EN_MY", "127.0.0.1", my.database, my.user, my.password);
        return BdeAliases::Connect("EN_PG", "ignored", "ignored", " ", "");
    }
    void DropTableAndView()
    {
        engine.LogErrors = false;
        Command("drop view " + view);
        Command("drop table " + table);
        engine.LogErrors = true;
    }
    void CreateTableAndView()
    {
        DropTableAndView();
        ASSERT_EQ(Command("create table " + table + " (id integer, name varchar(20))").Code, 0);
        ASSERT_EQ(Command("create view " + view + " as select id from " + table).Code, 0);
    }
    std::vector<AnsiString> Entries(bool withType, const AnsiString& pattern)
    {
        TStringList list;
        engine.GetObjectList(&list, false, withType, pattern);
        std::vector<AnsiString> out;
        for (int i = 0; i < list.Count(); ++i)
            out.push_back(list[i]);
        return out;
    }
    static bool Has(const std::vector<AnsiString>& list, const AnsiString& entry)
    {
        return std::find(list.begin(), list.end(), entry) != list.end();
    }
};

}  // namespace

TEST_P(VeskBDETest, ConnectsWithTheKindsParametersAndDisconnects)
{
    TErrMsg r = Connect();
    ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    EXPECT_EQ(r.RoutineName, u"SQLConnection()");
    AnsiString database = Kind() == DatabaseKind::Standard ? Folder() : Kind() == DatabaseKind::MySQL ? my.database : "ignored";
    EXPECT_EQ(r.Message, W("連接後端") + AnsiToWide(database) + W("資料庫成功!"));
    EXPECT_TRUE(engine.IsConnected());
    EXPECT_EQ(engine.Kind, Kind());
    EXPECT_EQ(engine.AliasName, GetParam().alias);
    EXPECT_EQ(engine.Database->DatabaseName(), GetParam().alias);
    if (Kind() == DatabaseKind::Standard) {
        EXPECT_EQ(engine.Driver, "STANDARD");
        EXPECT_EQ(engine.Database->Params.Text(), "Path=" + Folder() + "\r\n");
    } else if (Kind() == DatabaseKind::MySQL) {
        EXPECT_EQ(engine.Driver, "MySQL");
        EXPECT_EQ(engine.Database->Params.Text(), "SERVER NAME=127.0.0.1\r\nUSER NAME=" + my.user + "\r\nPASSWORD=" +
                                                      my.password + "\r\nDataBase Name=" + my.database + "\r\n");
        // What the dialog runs after connecting a MySQL alias.
        EXPECT_EQ(Command("use " + my.database).Code, 0);
    } else {
        EXPECT_EQ(engine.Driver, "PostgreSQL Unicode");
        EXPECT_EQ(engine.Database->Params.Count(), 0);
    }

    engine.Disconnect();
    EXPECT_FALSE(engine.IsConnected());
    EXPECT_EQ(engine.Kind, DatabaseKind::None);
    EXPECT_TRUE(engine.AliasName.empty() && engine.Server.empty() && engine.User.empty() &&
                engine.Password.empty() && engine.Driver.empty());
    EXPECT_FALSE(logs.ErrorLogExists());
}

TEST_P(VeskBDETest, ObjectListEntriesWithMySchema)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    AnsiString schema = HasSchemas() ? "PUBLIC." : "";
    AnsiString tableEntry = "TABLE<->" + schema + UpperCase(table), viewEntry = "VIEW<->" + schema + UpperCase(view);

    std::vector<AnsiString> all = Entries(true, "*");
    EXPECT_TRUE(Has(all, tableEntry) && Has(all, viewEntry));
    EXPECT_TRUE(Has(Entries(false, "*"), schema + UpperCase(table)));
    for (const AnsiString& e : all)
        EXPECT_EQ(e, UpperCase(e));

    // "My Schema" holds the names without a schema; a schema name (any case) its own.
    std::vector<AnsiString> noSchema = Entries(true, "my schema");
    EXPECT_EQ(Has(noSchema, tableEntry), !HasSchemas());
    if (HasSchemas()) {
        std::vector<AnsiString> pub = Entries(true, "public");
        EXPECT_TRUE(Has(pub, tableEntry) && Has(pub, viewEntry));
    }
    if (Kind() == DatabaseKind::Standard) {
        AnsiString dotted = "en." + EnName("dot");
        ASSERT_EQ(Command("create table \"" + dotted + "\" (x integer)").Code, 0);
        ASSERT_EQ(Command("create table \"en_a=b\" (x integer)").Code, 0);
        EXPECT_EQ(Entries(true, "EN"), std::vector<AnsiString>{"TABLE<->" + UpperCase(dotted)});
        noSchema = Entries(true, "My Schema");
        EXPECT_EQ(noSchema, (std::vector<AnsiString>{tableEntry, viewEntry}));
        for (const AnsiString& e : Entries(true, "*"))
            EXPECT_EQ(e.find('='), AnsiString::npos) << e;
    }
}

TEST_P(VeskBDETest, FieldNamesOfATable)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    TStringList names;
    engine.GetFieldNames(table, &names);
    EXPECT_EQ(names.Text(), "id\r\nname\r\n");
    EXPECT_NO_THROW(engine.GetFieldNames(EnName("nosuch"), &names));
}

TEST_P(VeskBDETest, QueriesAndActionStatements)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    std::unique_ptr<TQuery> q;

    struct Step {
        AnsiString sql;
        bool opened;  // a query stays open; an action statement leaves the query closed
    };
    const Step steps[] = {
        {" \r\n\tinsert into " + table + " values (1, 'a')/", false},
        {"INSERT INTO " + table + " values (2, 'b');", false},
        {"UPDATE\r\n" + table + " set name = 'z' where id = 2", false},
        {"select id, name from " + table + " order by id;", true},
    };
    for (const Step& s : steps) {
        TErrMsg r = Query(q, s.sql);
        EXPECT_EQ(r.RoutineName, u"TVeskBDE.SQLQuery()");
        EXPECT_EQ(r.Code, 0) << s.sql << ": " << WideToUtf8(r.Message);
        EXPECT_EQ(r.Message, W("執行SQL語法成功!"));
        EXPECT_EQ(q->Active(), s.opened) << s.sql;
    }
    EXPECT_EQ(q->RecordCount(), 2);
    q->Last();
    EXPECT_EQ(q->FieldByName("name")->AsString(), "z");
    TQuery* same = q.get();
    ASSERT_EQ(Query(q, "select * from " + table + " where id = 1").Code, 0);
    EXPECT_EQ(q.get(), same);
    EXPECT_EQ(q->RecordCount(), 1);

    TErrMsg empty = Query(q, "   ; ");
    EXPECT_EQ(empty.Code, -2);
    EXPECT_EQ(empty.Message, W("執行SQL語法失敗 !"));
    TErrMsg missing = Query(q, "select * from " + EnName("nosuch"));
    EXPECT_EQ(missing.Code, -1);
    EXPECT_FALSE(missing.Message.empty());
    // Rejected while it is prepared, or while it runs: the same answer.
    TErrMsg rejected = Query(q, "delete frum " + table);
    EXPECT_EQ(rejected.Code, -1);
    EXPECT_FALSE(rejected.Message.empty());
    EXPECT_TRUE(logs.dialogs.Boxes.empty());
    EXPECT_EQ(logs.ErrorLog(), TEngineLogs::Line(empty) + TEngineLogs::Line(missing) + TEngineLogs::Line(rejected));
}

TEST_P(VeskBDETest, CommandsAndTheirLogLines)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    TErrMsg ok = Command("insert into " + table + " values (1, 'a');");
    EXPECT_EQ(ok.RoutineName, u"TVeskBDE.SQLCommand()");
    EXPECT_EQ(ok.Code, 0);
    EXPECT_EQ(ok.Message, W("執行SQL語法成功!"));

    TErrMsg empty = Command(" ;\r\n");
    EXPECT_EQ(empty.Code, -2);
    EXPECT_EQ(empty.Message, W("執行SQL語法失敗 !"));
    TErrMsg failed = Command("  delete from " + EnName("nosuch") + ";\r\n");
    EXPECT_EQ(failed.Code, -1);
    EXPECT_FALSE(failed.Message.empty());
    WideString none, statement = AnsiToWide("delete from " + EnName("nosuch"));
    EXPECT_EQ(logs.ErrorLog(), TEngineLogs::Line(empty, &none) + TEngineLogs::Line(failed, &statement));
}

// Line breaks inside a value arrive as they were written, through the command and through
// an action statement of SQLQuery: a lone CR or LF does not become CR LF.
TEST_P(VeskBDETest, LineBreaksInsideValuesAreKept)
{
    ASSERT_EQ(Connect().Code, 0);
    CreateTableAndView();
    const AnsiString values[] = {"a\rb", "a\nb", "a\r\nb", "\n\r"};
    for (bool command : {true, false}) {
        SCOPED_TRACE(command ? "SQLCommand" : "SQLQuery");
        ASSERT_EQ(Command("delete from " + table).Code, 0);
        for (size_t i = 0; i < std::size(values); ++i) {
            AnsiString sql = "insert into " + table + "\r\nvalues (" + IntToStr(int64_t(i)) + ", '" + values[i] + "')";
            std::unique_ptr<TQuery> q;
            ASSERT_EQ(command ? Command(sql).Code : Query(q, sql).Code, 0) << sql;
        }
        std::unique_ptr<TQuery> q;
        ASSERT_EQ(Query(q, "select name from " + table + " order by id").Code, 0);
        std::vector<AnsiString> stored;
        for (q->First(); !q->Eof(); q->Next())
            stored.push_back(q->Fields()[0]->AsString());
        EXPECT_EQ(stored, std::vector<AnsiString>(std::begin(values), std::end(values)));
    }
}

// A statement that changes rows changes them or fails, through the engine's command (a
// prepared query) and through a query executed unprepared, from its SQL lines or handed the
// statement as the import runs its lines.
TEST_P(VeskBDETest, StatementsThatChangeRowsChangeThemOrFail)
{
    ASSERT_EQ(Connect().Code, 0);
    engine.LogErrors = false;
    auto count = [&](const AnsiString& where) {
        std::unique_ptr<TQuery> q;
        EXPECT_EQ(Query(q, "select count(*) from " + table + where).Code, 0);
        return q && q->Active() ? int(q->Fields()[0]->AsInteger()) : -1;
    };
    enum Way { ByCommand, FromSqlLines, HandedOver };
    for (Way way : {ByCommand, FromSqlLines, HandedOver}) {
        SCOPED_TRACE(way == ByCommand ? "SQLCommand" : way == FromSqlLines ? "ExecSQL" : "ExecSQL(statement)");
        CreateTableAndView();
        for (const TChangingStatement& s : ChangingStatements(table, Kind() == DatabaseKind::MySQL)) {
            bool ran;
            AnsiString message;
            if (way == ByCommand) {
                TErrMsg r = Command(s.sql);
                ran = r.Code == 0;
                message = WideToAnsi(r.Message);
            } else {
                TQuery q;
                q.SetDatabaseName(engine.Database->DatabaseName());
                if (way == FromSqlLines)
                    q.SQL().SetText(s.sql);
                try {
                    if (way == FromSqlLines)
                        q.ExecSQL();
                    else
                        q.ExecSQL(s.sql);
                    ran = true;
                } catch (const std::exception& e) {
                    ran = false;
                    message = e.what();
                }
            }
            EXPECT_EQ(ran, s.runs) << s.sql << ": " << message;
            EXPECT_EQ(count(""), s.rows) << s.sql;
            EXPECT_EQ(count(" where name = 'u'"), s.named) << s.sql;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Aliases, VeskBDETest,
                         ::testing::Values(BdeTarget{"Standard", "EN_STD", DatabaseKind::Standard},
                                           BdeTarget{"MariaDB", "EN_MY", DatabaseKind::MySQL},
                                           BdeTarget{"PostgreSQL", "EN_PG", DatabaseKind::None}),
                         [](const auto& info) { return std::string(info.param.name); });

class VeskBDE : public BdeAliases, public ::testing::Test {};

TEST_F(VeskBDE, AMissingAliasIsOnlyReportedInTheRecord)
{
    engine.ShowErrorBox = true;
    TErrMsg r = Connect("en_none", "", "", "", "");
    EXPECT_EQ(r.RoutineName, u"SQLConnection()");
    EXPECT_EQ(r.Code, -1);
    EXPECT_EQ(r.Message, W("BDE [EN_NONE] 別名不存在!"));
    EXPECT_EQ(engine.AliasName, "en_none");
    EXPECT_TRUE(logs.dialogs.Boxes.empty());
    EXPECT_FALSE(logs.ErrorLogExists());
}

TEST_F(VeskBDE, AFailedOpenIsReportedAndLogged)
{
    // The database text is the folder of a STANDARD alias's tables.
    TErrMsg r = Connect("EN_STD", "", "/nonexistent/en_folder", "", "");
    EXPECT_EQ(r.Code, -2);
    EXPECT_EQ(engine.Database->Params.Text(), "Path=/nonexistent/en_folder\r\n");
    AnsiString head = Ansi("連接資料庫失敗") + "\r\n";
    ASSERT_TRUE(StartsText(head, WideToAnsi(r.Message))) << WideToUtf8(r.Message);
    EXPECT_GT(r.Message.size(), AnsiToWide(head).size());
    EXPECT_FALSE(engine.IsConnected());
    EXPECT_EQ(logs.ErrorLog(), TEngineLogs::Line(r));
}

TEST_F(VeskBDE, DriverNamesGiveKindsAndParameterLines)
{
    using K = DatabaseKind;
    const std::pair<const char*, DatabaseKind> drivers[] = {
        {"MSSQL", K::MSSQL},       {"sql server", K::MSSQL},        {"Oracle", K::Oracle},
        {"ORACLE ODBC DRIVER", K::Oracle}, {"MySQL", K::MySQL},      {"MariaDB mysql ODBC", K::MySQL},
        {"msaccess", K::Access},   {"Microsoft Access Driver (*.mdb)", K::Access}, {"STANDARD", K::Standard},
        {"PARADOX", K::None},      {"PostgreSQL Unicode", K::None}, {"", K::None},
    };
    for (auto [driver, kind] : drivers)
        EXPECT_EQ(DriverKind(driver), kind) << driver;

    // SQL Server has no server here: the lines are written, the open fails.
    TErrMsg r = Connect("EN_MSSQL", "127.0.0.1", "master", "sa", " pw ");
    EXPECT_EQ(r.Code, -2);
    EXPECT_EQ(engine.Kind, DatabaseKind::MSSQL);
    EXPECT_EQ(engine.Password, "pw");
    EXPECT_EQ(engine.Database->Params.Text(),
              "SERVER NAME=127.0.0.1\r\nUSER NAME=sa\r\nPASSWORD= pw \r\nDataBase Name=master\r\n");

    // The Access driver opens the file that the database text names; a missing file is a
    // failed connect, never a new empty database.
    engine.Disconnect();
    AnsiString file = logs.folder.File("en.db");
    r = Connect("EN_ACCESS", "", file, "admin", "");
    EXPECT_EQ(r.Code, -2);
    EXPECT_NE(WideToAnsi(r.Message).find(Format(SDatabaseFileNotFound, file.c_str())), AnsiString::npos)
        << WideToUtf8(r.Message);
    EXPECT_FALSE(engine.IsConnected());
    EXPECT_FALSE(FileExists(file));

    TTempFolder::Write(file, "");
    r = Connect("EN_ACCESS", "", file, "admin", "");
    ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    EXPECT_EQ(engine.Kind, DatabaseKind::Access);
    EXPECT_EQ(engine.Database->Params.Text(), "USER NAME=admin\r\nDataBase Name= " + file + "\r\n");
    EXPECT_EQ(Command("create table en_t (x integer)").Code, 0);
}

// An alias of no known kind keeps its own settings; a login typed into the dialog still
// reaches the driver, so the password need not sit in the alias file.
TEST_F(VeskBDE, ALoginReachesADriverOfNoKnownKind)
{
    VESK_NEED_SERVER(server, testdb::PostgreSql, "PostgreSQL");
    TErrMsg r = Connect("EN_PG_LOGIN", "ignored", "ignored", "", "");
    EXPECT_EQ(r.Code, -2);
    EXPECT_EQ(engine.Database->Params.Count(), 0);

    r = Connect("EN_PG_LOGIN", "ignored", "ignored", server.user, server.password);
    ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
    EXPECT_EQ(engine.Kind, DatabaseKind::None);
    EXPECT_EQ(engine.Database->Params.Text(), "USER NAME=" + server.user + "\r\nPASSWORD=" + server.password + "\r\n");
}

// The login may read other databases; the list holds the connected one's tables only.
TEST_F(VeskBDE, AMySQLAliasListsTheConnectedDatabaseOnly)
{
    VESK_NEED_SERVER(server, testdb::MariaDb, "MariaDB");
    ASSERT_EQ(Connect("EN_MY", "127.0.0.1", server.database, server.user, server.password).Code, 0);
    const AnsiString other = EnName("db"), own = EnName("t");
    ASSERT_EQ(Command("create database if not exists " + other).Code, 0);
    ASSERT_EQ(Command("create table " + other + "." + EnName("elsewhere") + " (x integer)").Code, 0);
    ASSERT_EQ(Command("create table " + own + " (x integer)").Code, 0);

    TStringList list;
    engine.GetObjectList(&list, false, true, "*");
    Command("drop database " + other);
    Command("drop table " + own);
    EXPECT_GE(list.IndexOf("TABLE<->" + UpperCase(own)), 0) << list.Text();
    EXPECT_LT(list.IndexOf("TABLE<->" + UpperCase(EnName("elsewhere"))), 0);
    EXPECT_LT(list.IndexOf("TABLE<->GLOBAL_PRIV"), 0);
}

TEST_F(VeskBDE, NotConnectedAnswersAreShownButNeverLogged)
{
    engine.ShowErrorBox = true;
    std::unique_ptr<TQuery> q;
    TErrMsg query, command;
    engine.SQLQuery(q, u" select 1; ", query);
    engine.SQLCommand(u"use sales", command);
    EXPECT_EQ(query.RoutineName, u"TVeskBDE.SQLQuery()");
    EXPECT_EQ(query.Code, -3);
    EXPECT_EQ(query.Message, W("尚未建立 Connection！"));
    EXPECT_EQ(query.Statement, u" select 1; ");
    EXPECT_FALSE(q);
    EXPECT_EQ(command.RoutineName, u"TVeskBDE.SQLCommand()");
    EXPECT_EQ(command.Code, -3);
    EXPECT_EQ(command.Statement, u"use sales");
    ASSERT_EQ(logs.dialogs.Boxes.size(), 2u);
    EXPECT_EQ(logs.dialogs.Boxes[1].Text, Ansi("錯誤代號:-3\r\n尚未建立 Connection！"));
    EXPECT_FALSE(logs.ErrorLogExists());

    TStringList list;
    list.Add("kept");
    engine.GetFieldNames("t", &list);
    EXPECT_EQ(list.Text(), "kept\r\n");
    EXPECT_THROW(engine.GetObjectList(&list, false, true, "*"), Exception);
}

// "modify " is an action statement for the BDE engine only: the ADO engine opens it as a
// query. Neither database knows the statement, so each answers with its failure code.
TEST_F(VeskBDE, ModifyIsExecutedByTheBDEAndOpenedByADO)
{
    ASSERT_EQ(Connect("EN_STD", "", Folder(), "", "").Code, 0);
    std::unique_ptr<TQuery> q;
    EXPECT_EQ(Query(q, "modify en_t").Code, -1);
    EXPECT_FALSE(q->Active());

    TVeskADO ado;
    TErrMsg r;
    ado.SQLConnection(DatabaseKind::Access, Folder() + StandardTablesFile, "", "", "", 1, "", 0, 60, r);
    ASSERT_EQ(r.Code, 0);
    std::unique_ptr<TADODataSet> ds;
    ado.SQLDataSet(ds, u"modify en_t", 3, 2, r);
    EXPECT_EQ(r.Code, -2);
}

TEST_F(VeskBDE, TheStatementTraceAndAnUnwritableLog)
{
    ASSERT_EQ(Connect("EN_STD", "", Folder(), "", "").Code, 0);
    engine.TraceSQL = true;
    std::unique_ptr<TQuery> q;
    Command(W(" create table en_t (名稱 varchar(10)); "));
    Query(q, "select * from en_t;");
    EXPECT_EQ(TTempFolder::Read(logs.folder.File("logger.log")),
              "2008/03/26 14:05:09   TVeskBDE.SQLCommand\t" + Ansi("create table en_t (名稱 varchar(10))") + "\r\n" +
                  "2008/03/26 14:05:09   TVeskBDE.SQLQuery\tselect * from en_t\r\n");

    // Logs that cannot be opened leave each operation its own answer.
    engine.AppDir = AnsiToWide(logs.folder.File("missing/"));
    TErrMsg r;
    EXPECT_NO_THROW(r = Command("drop table en_nosuch"));
    EXPECT_EQ(r.RoutineName, u"TVeskBDE.SQLCommand()");
    EXPECT_EQ(r.Code, -1);
    EXPECT_NO_THROW(r = Query(q, "select * from en_t"));
    EXPECT_EQ(r.Code, 0);
}
