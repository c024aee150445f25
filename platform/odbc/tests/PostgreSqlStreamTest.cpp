// PostgreSQL results that stream: a link reads its queries through a server cursor unless the
// link or its data source decides otherwise, and a streaming connection stays as usable as
// one that reads whole results: other statements, failing ones, WITH statements that change
// rows, catalog calls and a result left half read.
#include "platform/bde/DBTables.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Another process's tables never meet this one's.
std::string Name(const char* base) { return std::string("pgs_") + base + "_" + std::to_string(getpid()); }

class PostgreSqlStreamTest : public ::testing::Test {
protected:
    std::optional<testdb::Server> server = testdb::PostgreSql();
    TTempFolder folder;
    TOdbcConnection conn;

    void SetUp() override { VESK_REQUIRE_SERVER(server, "PostgreSQL") }

    std::string Link(const std::string& more = "") const
    {
        return "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + server->port + ";Database=" + server->database +
               ";UID=" + server->user + ";PWD={" + server->password + "}" + more;
    }
    // A data source of a private odbc.ini, with Lines of its own; a new name each time, as
    // the driver manager may keep what it read of the file for a moment.
    std::string DataSource(const std::string& lines)
    {
        std::string name = "VeskStreamDsn" + std::to_string(++dataSources_);
        TTempFolder::Write(folder.File("odbc.ini"), "[" + name + "]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" +
                                                        server->port + "\n" + lines);
        ::setenv("ODBCINI", folder.File("odbc.ini").c_str(), 1);
        return "DSN=" + name + ";Database=" + server->database + ";UID=" + server->user + ";PWD={" + server->password +
               "}";
    }
    int dataSources_ = 0;
    void TearDown() override
    {
        ::unsetenv("ODBCINI");
        Session().SetConfigFile("");
    }

    // A BDE alias on the server in a private alias file, its database open.
    static constexpr const char* Alias = "PGS_BDE";
    void OpenAlias(TDatabase& db)
    {
        Session().SetConfigFile(folder.File("aliases.ini"));
        TStringList params;
        params.Add("SERVER NAME=127.0.0.1");
        params.Add("PORT=" + server->port);
        params.Add("DATABASE NAME=" + server->database);
        params.Add("USER NAME=" + server->user);
        Session().AddAlias(Alias, "PostgreSQL Unicode", params);
        db.SetAliasName(Alias);
        db.SetDatabaseName(Alias);
        db.LoginPrompt = false;
        db.Params.Add("PASSWORD=" + server->password);
        db.Open();
    }
    // Opens a query of Rows rows on the alias in steps, running Beside at the first step, while
    // the rest of the result is still to come; the rows it ends with, or -1 when it raised.
    static int OpenQueryInSteps(int rows, const std::function<void()>& beside)
    {
        TQuery q;
        q.SetDatabaseName(Alias);
        q.SQL().Add("select g from generate_series(1, " + std::to_string(rows) + ") g");
        uint64_t now = 0;
        q.FetchClock = [&] { return now += TDataSet::FetchStepInterval; };
        bool ran = false;
        q.OnFetchStep = TFetchStepEvent([&](TDataSet*, bool&) {
            if (std::exchange(ran, true))
                return;
            EXPECT_LT(q.RecordCount(), rows);
            beside();
        });
        try {
            q.Open();
        } catch (const EDBEngineError&) {
            return -1;
        }
        EXPECT_TRUE(ran);
        return q.RecordCount();
    }

    AnsiString One(const AnsiString& sql)
    {
        TOdbcStatement st(conn);
        st.ExecDirect(sql);
        return st.FetchRow() ? st.GetText(1).value_or("null") : AnsiString("no row");
    }
    // Opens a result of Rows rows and reads its first row; the statement stays open.
    std::unique_ptr<TOdbcStatement> OpenResult(int rows)
    {
        auto st = std::make_unique<TOdbcStatement>(conn);
        st->ExecDirect("select g from generate_series(1, " + std::to_string(rows) + ") g");
        EXPECT_TRUE(st->FetchRow());
        return st;
    }
    // The rows left in an open result.
    static int Rest(TOdbcStatement& st)
    {
        int n = 0;
        while (st.FetchRow())
            ++n;
        return n;
    }
};

// Whether a half-read result is a cursor on the server is what streaming means.
TEST_F(PostgreSqlStreamTest, ALinkStreamsUnlessItOrItsDataSourceSaysOtherwise)
{
    struct Case {
        const char* name;
        std::string dataSourceLines;  // empty: a link without a data source
        std::string more;             // the link's own options
        bool streams;
    } cases[] = {
        {"plain link", "", "", true},
        {"the driver's own rollback level named", "", ";Protocol=7.4-2", true},
        {"a fetch size of its own", "", ";Fetch=500", true},
        {"whole results asked for", "", ";UseDeclareFetch=0", false},
        {"a rollback level streaming cannot work with", "", ";Protocol=7.4-0", false},
        {"the same through the transaction level", "", ";Protocol=7.4-1", false},
        {"a data source", "Protocol=7.4-2\n", "", true},
        {"a data source asking for whole results", "UseDeclareFetch=0\n", "", false},
        {"a data source with rollback level 0", "Protocol=7.4-0\n", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string link = c.dataSourceLines.empty() ? Link(c.more) : DataSource(c.dataSourceLines) + c.more;
        conn.Connect(link, 10, {server->password});
        ASSERT_EQ(conn.DbmsName(), "PostgreSQL");
        auto open = OpenResult(30000);
        EXPECT_EQ(One("select count(*) from pg_cursors where statement not like '%pg_cursors%'"), c.streams ? "1" : "0");
        EXPECT_EQ(Rest(*open), 29999);
        open.reset();
        // Whatever the options, a failing statement leaves the session usable.
        EXPECT_THROW(One("select * from " + Name("nosuch")), EOdbcError);
        EXPECT_EQ(One("select 7"), "7");
        conn.Disconnect();
    }
}

// The connection reads the driver's streaming switch (its SQL_ATTR_PGOPT_USE_DECLAREFETCH)
// as an SQLINTEGER: the driver writes four bytes of it and no more.
TEST_F(PostgreSqlStreamTest, TheDriverWritesItsStreamingSwitchInFourBytes)
{
    conn.Connect(Link(), 10, {server->password});
    unsigned char value[8];
    std::memset(value, 0xab, sizeof value);
    SQLINTEGER length = -1;
    ASSERT_TRUE(OdbcOk(SQLGetConnectAttr(conn.Handle(), 65539, value, sizeof value, &length)));
    EXPECT_EQ(length, SQLINTEGER(sizeof(SQLINTEGER)));
    SQLINTEGER on = 0;
    std::memcpy(&on, value, sizeof on);
    EXPECT_EQ(on, 1);
    for (size_t i = sizeof(SQLINTEGER); i < sizeof value; ++i)
        EXPECT_EQ(value[i], 0xab) << i;
}

// What a user does beside a result that is still coming, then again after it.
TEST_F(PostgreSqlStreamTest, AResultStillComingReadsToItsEndWhateverRunsBesideIt)
{
    conn.Connect(Link(), 10, {server->password});
    std::string t = Name("beside");
    TOdbcStatement(conn).ExecDirect("create table " + t + " (n integer)");
    struct Case {
        const char* name;
        std::function<void()> beside;
    } cases[] = {
        {"another query", [&] { EXPECT_EQ(One("select count(*) from generate_series(1, 25000)"), "25000"); }},
        {"a failing statement", [&] { EXPECT_THROW(One("select * from " + Name("nosuch")), EOdbcError); }},
        {"a WITH statement that changes rows",
         [&] { EXPECT_EQ(One("with r(n) as (select 5) insert into " + t + " select n from r returning n"), "5"); }},
        {"an insert", [&] { TOdbcStatement(conn).ExecDirect("insert into " + t + " values (6)"); }},
        {"a catalog call", [&] {
             bool found = false;
             for (const TCatalogTable& table : CatalogTables(conn))
                 found = found || table.name == t;
             EXPECT_TRUE(found);
         }},
        {"a second result left open", [&] { OpenResult(20000); }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            auto open = OpenResult(30000);
            c.beside();
            EXPECT_EQ(Rest(*open), 29999);
        }
    }
    // What was written beside the results is there for everyone: nothing waits for a commit.
    {
        TOdbcConnection other;
        other.Connect(Link(), 10, {server->password});
        TOdbcStatement st(other);
        st.ExecDirect("select count(*) from " + t);
        ASSERT_TRUE(st.FetchRow());
        EXPECT_EQ(st.GetText(1), "4");
    }
    // An open result holds its table until it is closed: the drop comes after.
    TOdbcStatement(conn).ExecDirect("drop table " + t);
}

// The driver reads through a cursor only what it takes for a query; whatever else returns
// rows returns them all the same, on a streaming link as on one that reads whole results.
TEST_F(PostgreSqlStreamTest, EveryKindOfStatementThatReturnsRowsReturnsThem)
{
    std::string t = Name("kinds");
    struct Case {
        const char* sql;
        const char* first;
    } cases[] = {
        {"select 'a' union all select 'b'", "a"},
        {"values ('v')", "v"},
        {"  (select 'p')", "p"},
        {"/* note */ select 'c'", "c"},
        {"with r(n) as (select 'w') select n from r", "w"},
        {"show client_encoding", "UTF8"},
        {"explain select 1", "Result  (cost=0.00..0.01 rows=1 width=4)"},
        {"insert into TABLE values (3) returning n", "3"},
        {"update TABLE set n = n + 1 returning n", "4"},
        {"with d as (delete from TABLE returning n) select count(*) from d", "1"},
    };
    for (const char* more : {"", ";UseDeclareFetch=0"}) {
        conn.Connect(Link(more), 10, {server->password});
        TOdbcStatement(conn).ExecDirect("create table " + t + " (n integer)");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.sql) + more);
            std::string sql = c.sql;
            if (size_t at = sql.find("TABLE"); at != std::string::npos)
                sql.replace(at, 5, t);
            EXPECT_EQ(One(sql), c.first);
        }
        TOdbcStatement(conn).ExecDirect("drop table " + t);
        conn.Disconnect();
    }
}

// A failing statement beside a result still coming: the driver sends its savepoint in one
// query with the statement, so a statement the server cannot parse rejects both, and the
// driver then rolls back the transaction that holds the cursor. The result must still come
// whole; where the user's own transaction goes with it, its next fetch raises: it never ends
// at the rows already fetched as if that were all. The same through BDE queries, beside a
// query still fetching its result in steps.
TEST_F(PostgreSqlStreamTest, AFailingStatementBesideAResultStillComingLeavesItWholeOrRaises)
{
    std::string t = Name("failing");
    struct Case {
        const char* name;
        std::string sql;
        bool prepared;  // prepared first, then executed
        bool bde = false;  // through BDE queries on an alias: a TQuery result fetched in steps
    } cases[] = {
        {"one statement that cannot be parsed", "selec 1", false},
        {"the same, prepared", "selec 1", true},
        {"several statements, the second cannot be parsed", "insert into " + t + " values (1); selec 1", false},
        {"the same, prepared", "insert into " + t + " values (1); selec 1", true},
        {"several, the first cannot be parsed", "/* ; */ selec 1; select ';'", false},
        {"one that parses but fails as it runs", "select 1 / 0", false},
        {"several, the second fails as it runs", "insert into " + t + " values (1); select 1 / 0", false},
        {"a name that is not there", "select * from " + Name("nosuch"), false},
        {"a key that is there", "insert into " + t + " values (0)", false},
        {"the same, prepared", "insert into " + t + " values (0)", true},
        {"through BDE, one statement that cannot be parsed", "selec 1", false, true},
        {"the same, prepared", "selec 1", true, true},
        {"through BDE, a key that is there", "insert into " + t + " values (0)", false, true},
        {"the same, prepared", "insert into " + t + " values (0)", true, true},
    };
    auto runBde = [&](const Case& c) {
        TQuery q;
        q.SetDatabaseName(Alias);
        q.SQL().Add(c.sql);
        if (c.prepared)
            q.Prepare();
        q.ExecSQL();
    };
    auto run = [&](const Case& c) {
        TOdbcStatement st(conn);
        if (!c.prepared) {
            st.ExecDirect(c.sql);
            return;
        }
        st.Prepare(c.sql);
        st.Execute();
    };
    // Rows of the whole result (the first came on opening), or -1 when its fetch raised.
    auto whole = [](TOdbcStatement& st) {
        try {
            return Rest(st) + 1;
        } catch (const EOdbcError&) {
            return -1;
        }
    };
    for (bool autoCommit : {true, false}) {
        conn.Connect(Link(), 10, {server->password});
        TOdbcStatement(conn).ExecDirect("create table " + t + " (n integer primary key)");
        TOdbcStatement(conn).ExecDirect("insert into " + t + " values (0)");
        conn.SetAutoCommit(autoCommit);
        TDatabase db;
        OpenAlias(db);
        db.Odbc().SetAutoCommit(autoCommit);
        for (int round = 0; round < 2; ++round) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (autoCommit ? "" : ", in a transaction") + ", round " +
                             std::to_string(round));
                // The result's rows, or -1 when it raised.
                int rows;
                if (c.bde) {
                    rows = OpenQueryInSteps(30000, [&] { EXPECT_THROW(runBde(c), EDBEngineError); });
                } else {
                    auto open = OpenResult(30000);
                    EXPECT_THROW(run(c), EOdbcError);
                    rows = whole(*open);
                }
                if (autoCommit)
                    EXPECT_EQ(rows, 30000);
                else
                    EXPECT_TRUE(rows == 30000 || rows == -1) << rows;
                TOdbcConnection& on = c.bde ? db.Odbc() : conn;
                if (!autoCommit)
                    on.EndTransaction(false);
                // The connection goes on, and so does a result opened after.
                if (c.bde) {
                    EXPECT_EQ(OpenQueryInSteps(20000, [] {}), 20000);
                } else {
                    EXPECT_EQ(One("select 9"), "9");
                    EXPECT_EQ(Rest(*OpenResult(20000)), 19999);
                }
            }
        }
        db.Close();
        conn.SetAutoCommit(true);
        // Nothing of a text that failed stays: each statement of it went back with it.
        if (autoCommit) {
            EXPECT_EQ(One("select count(*) from " + t), "1");
        }
        TOdbcStatement(conn).ExecDirect("drop table " + t);
        conn.Disconnect();
    }
}

// Whatever a statement beside a result still coming holds (quotes, dollar quotes, comments,
// several statements), it returns what it returns alone, and a typo after it leaves the
// result whole.
TEST_F(PostgreSqlStreamTest, StatementsBesideAResultStillComingReturnWhatTheyReturnAlone)
{
    conn.Connect(Link(), 10, {server->password});
    struct Case {
        const char* sql;
        const char* first;
    } cases[] = {
        {"select 'a;b'", "a;b"},
        {"select $$x;y$$", "x;y"},
        {"select $t$ $$; $t$", " $$; "},
        {"select E'\\';' || ';'", "';;"},
        {"select \"g;\" from (select 4 as \"g;\") q", "4"},
        {"select 5; -- done", "5"},
        {"select 6 /* ; select 7 */", "6"},
        {"select 'j'; select 'k'", "j"},
        {"show client_encoding", "UTF8"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.sql) + ", round " + std::to_string(round));
            auto open = OpenResult(30000);
            EXPECT_EQ(One(c.sql), c.first);
            EXPECT_THROW(One("selec 1"), EOdbcError);
            EXPECT_EQ(Rest(*open), 29999);
        }
    }
}

TEST_F(PostgreSqlStreamTest, AResultThatFailsHalfwayRaisesAndTheSessionGoesOn)
{
    conn.Connect(Link(), 10, {server->password});
    for (int round = 0; round < 2; ++round) {
        TOdbcStatement st(conn);
        EXPECT_THROW(
            {
                st.ExecDirect("select 1 / (g - 25000) from generate_series(1, 30000) g");
                Rest(st);
            },
            EOdbcError);
        EXPECT_EQ(One("select 8"), "8");
    }
}

}  // namespace
