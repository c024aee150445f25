// Names spelt for statements: what stays bare and what is quoted under each database's rules,
// a quoted name taken apart again, and every shape of name created, found in the catalog and
// read back through its spelling on SQLite, MariaDB and PostgreSQL.
#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/SqlIdentifiers.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <map>

#include <unistd.h>

namespace {

const TIdentifierRules Postgres{'"', TUnquotedCase::Lower};
const TIdentifierRules MariaDb{'`', TUnquotedCase::Ignored};
const TIdentifierRules Upper{'"', TUnquotedCase::Upper};

TEST(SqlIdentifiers, SpellsEachShapeOfName)
{
    struct Case {
        const char* name;
        const TIdentifierRules& rules;
        const char* spelt;
    };
    const Case cases[] = {
        {"orders", Postgres, "orders"},
        {"Orders", Postgres, "\"Orders\""},
        {"Orders", MariaDb, "Orders"},
        {"orders", Upper, "\"orders\""},
        {"ORDERS", Upper, "ORDERS"},
        {"_x1", Postgres, "_x1"},
        {"1x", Postgres, "\"1x\""},
        {"my col", Postgres, "\"my col\""},
        {"order", Postgres, "\"order\""},
        {"Order", MariaDb, "`Order`"},
        {"key", MariaDb, "`key`"},
        {"a\"b", Postgres, "\"a\"\"b\""},
        {"a\"b", MariaDb, "`a\"b`"},
        {"`my table`", MariaDb, "```my table```"},
        {"`my table`", Postgres, "\"`my table`\""},
        {"z; drop table y; --", Postgres, "\"z; drop table y; --\""},
        {"a.b", Postgres, "\"a.b\""},
        {"", Postgres, "\"\""},
        {"x$", Postgres, "\"x$\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlIdentifier(c.rules, c.name), c.spelt) << c.name;
    // Double-byte names stay bare; a trail byte that is a backquote is no quote of its own.
    EXPECT_EQ(SqlIdentifier(Postgres, Ansi("客戶")), Ansi("客戶"));
    const AnsiString backquoteTrail = "\xA1`";
    ASSERT_EQ(ByteType(backquoteTrail, 1), mbTrailByte);
    EXPECT_EQ(QuoteIdentifier(backquoteTrail + "`", '`'), "`" + backquoteTrail + "```");
    EXPECT_EQ(SqlQualifiedName(Postgres, "MySch", "t"), "\"MySch\".t");
    EXPECT_EQ(SqlQualifiedName(Postgres, "", "Order"), "\"Order\"");
    EXPECT_EQ(QuoteIdentifier("a b", ' '), "a b");
}

// The tree's text of a name: bare names upper-cased where the database ignores their case,
// every other name as a statement spells it, quotes and all; a quoted part is never
// upper-cased, a trail byte never taken for a letter.
TEST(SqlIdentifiers, ShowsNamesThatDifferInCaseApart)
{
    const TIdentifierRules sensitive{'`', TUnquotedCase::Sensitive};
    struct Case {
        const char* schema;
        const char* name;
        const TIdentifierRules& rules;
        const char* shown;
    };
    const Case cases[] = {
        {"", "mixedcase", Postgres, "MIXEDCASE"},
        {"", "MixedCase", Postgres, "\"MixedCase\""},
        {"public", "MixedCase", Postgres, "PUBLIC.\"MixedCase\""},
        {"MySch", "orders", Postgres, "\"MySch\".ORDERS"},
        {"", "my table", Postgres, "\"my table\""},
        {"", "a\"b", Postgres, "\"a\"\"b\""},
        {"", "a\"\"b c", Postgres, "\"a\"\"\"\"b c\""},
        {"", "order", Postgres, "\"order\""},
        {"", "MixedCase", MariaDb, "MIXEDCASE"},
        {"", "my table", MariaDb, "`my table`"},
        {"vesk", "my `x` t", MariaDb, "VESK.`my ``x`` t`"},
        {"", "MyTable", sensitive, "MyTable"},
        {"", "mytable", sensitive, "mytable"},
        {"", "my Table", sensitive, "`my Table`"},
        {"Vesk", "MyTable", sensitive, "Vesk.MyTable"},
        {"", "ORDERS", Upper, "ORDERS"},
        {"", "orders", Upper, "\"orders\""},
        {"", "Orders", Upper, "\"Orders\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownQualifiedName(c.rules, c.schema, c.name), c.shown) << c.schema << "." << c.name;
    EXPECT_EQ(ShownName(Postgres, "MixedCase"), "\"MixedCase\"");
    // A Big5 character whose trail byte is a lower-case letter keeps its bytes.
    const AnsiString letterTrail = "\xA4\x61x";
    ASSERT_EQ(ByteType(letterTrail, 1), mbTrailByte);
    EXPECT_EQ(ShownName(MariaDb, letterTrail), "\xA4\x61X");
    EXPECT_EQ(ShownName(Postgres, Ansi("客戶")), Ansi("客戶"));
}

TEST(SqlIdentifiers, TakesSpeltNamesApartAgain)
{
    const char* names[] = {"orders", "my col", "a\"b", "`x`", "a.b", "z; drop table y; --", "[w]", "Mixed"};
    for (const TIdentifierRules* rules : {&Postgres, &MariaDb})
        for (const char* schema : {"", "MySch", "s.t", "public"})
            for (const char* name : names) {
                const AnsiString spelt = SqlQualifiedName(*rules, schema, Ansi(name));
                const TNameParts parts = SplitQualifiedName(spelt);
                EXPECT_EQ(parts.schema, schema) << spelt;
                EXPECT_EQ(parts.name, name) << spelt;
            }
    const TNameParts bare = SplitQualifiedName(" PUBLIC.ORDERS ");
    EXPECT_EQ(bare.schema, "PUBLIC");
    EXPECT_EQ(bare.name, "ORDERS");
    EXPECT_FALSE(bare.schemaExact || bare.nameExact);
    const TNameParts brackets = SplitQualifiedName("[dbo].[my table]");
    EXPECT_EQ(brackets.schema, "dbo");
    EXPECT_EQ(brackets.name, "my table");
    EXPECT_TRUE(brackets.nameExact);
}

// Every shape of name, created through its spelling, found by the catalog under its exact
// name and read through its spelling; a name that is SQL stays a name. The longest name is
// PostgreSQL's longest column name (63 bytes).
class SqlIdentifiersOnDatabases : public ::testing::TestWithParam<const char*> {
protected:
    TTempFolder folder;
    TOdbcConnection conn;
    void SetUp() override
    {
        const std::string which = GetParam();
        if (which == "SQLite") {
            conn.Connect("Driver={SQLite3};Database=" + testdb::NewDatabaseFile(folder.File("n.db")), 5, {});
            return;
        }
        const bool mariaDb = which.starts_with("MariaDB");
        auto server = which == "MariaDB" ? testdb::MariaDb() : mariaDb ? testdb::MariaDbLc1() : testdb::PostgreSql();
        VESK_REQUIRE_SERVER(server, which)
        conn.Connect(std::string("Driver={") + (mariaDb ? "MariaDB Unicode" : "PostgreSQL Unicode") +
                         "};Server=127.0.0.1;Port=" + server->port + ";Database=" + server->database + ";UID=" +
                         server->user + ";PWD={" + server->password + "}",
                     5, {});
    }
    void Exec(const AnsiString& sql)
    {
        TOdbcStatement st(conn);
        st.ExecDirect(sql);
    }
    int64_t Count(const AnsiString& table)
    {
        TOdbcStatement st(conn);
        st.ExecDirect("select count(*) from " + table);
        st.FetchRow();
        return st.GetInt(1).value_or(-1);
    }
};

TEST_P(SqlIdentifiersOnDatabases, EveryShapeOfNameIsCreatedFoundAndRead)
{
    const TIdentifierRules& rules = conn.IdentifierRules();
    const AnsiString tag = "n" + std::to_string(getpid());
    const AnsiString shapes[] = {tag + " my col", tag + "order", "order", tag + "a\"b", "`" + tag + " table`",
                                 tag + "; drop table " + tag + "y; --", Ansi("客戶") + tag, tag + "Mixed",
                                 AnsiString(62 - tag.size(), 'l') + tag};
    // MariaDB with lower_case_table_names=1 keeps table names in lower case.
    const bool foldsTables = std::string(GetParam()) == "MariaDB_LC1";
    Exec("create table " + tag + "y (i integer)");
    Exec("insert into " + tag + "y values (1)");
    for (const AnsiString& name : shapes) {
        const AnsiString table = SqlIdentifier(rules, name), column = SqlIdentifier(rules, name + "c");
        Exec("drop table if exists " + table);
        Exec("create table " + table + " (" + column + " integer)");
        Exec("insert into " + table + " (" + column + ") values (7)");
        EXPECT_EQ(Count(table), 1) << name;
        const std::optional<TCatalogTable> found = ResolveTable(conn, table);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->name, foldsTables ? LowerCase(name) : name);
        const std::vector<TCatalogColumn> columns = CatalogColumns(conn, *found);
        ASSERT_EQ(columns.size(), 1u) << name;
        EXPECT_EQ(columns[0].name, name + "c");
        Exec("delete from " + SqlQualifiedName(rules, found->schema, found->name));
        EXPECT_EQ(Count(table), 0) << name;
        Exec("drop table " + table);
    }
    EXPECT_EQ(Count(tag + "y"), 1);
    Exec("drop table " + tag + "y");
}

// What each database does with a bare name's letters, as the link reads it: MariaDB tells
// table names apart by case unless lower_case_table_names says otherwise, whatever its
// driver answers for every kind of name at once.
TEST_P(SqlIdentifiersOnDatabases, ReadsWhatBecomesOfABareNamesLetters)
{
    const std::map<std::string, TUnquotedCase> expected = {{"SQLite", TUnquotedCase::Ignored},
                                                           {"MariaDB", TUnquotedCase::Sensitive},
                                                           {"MariaDB_LC1", TUnquotedCase::Ignored},
                                                           {"PostgreSQL", TUnquotedCase::Lower}};
    EXPECT_EQ(conn.IdentifierRules().unquoted, expected.at(GetParam()));
    // Two tables whose names differ only in case are two tables exactly where the rules
    // keep bare names apart.
    const AnsiString tag = "n" + std::to_string(getpid()) + "Cs";
    const TIdentifierRules& rules = conn.IdentifierRules();
    Exec("create table " + SqlIdentifier(rules, tag) + " (i integer)");
    bool twoTables = true;
    try {
        Exec("create table " + SqlIdentifier(rules, LowerCase(tag)) + " (i integer)");
    } catch (const std::exception&) {
        twoTables = false;
    }
    EXPECT_EQ(twoTables, rules.unquoted != TUnquotedCase::Ignored);
    EXPECT_EQ(ShownName(rules, tag) != ShownName(rules, LowerCase(tag)), twoTables);
    Exec("drop table " + SqlIdentifier(rules, tag));
    if (twoTables)
        Exec("drop table " + SqlIdentifier(rules, LowerCase(tag)));
}

INSTANTIATE_TEST_SUITE_P(Databases, SqlIdentifiersOnDatabases,
                         ::testing::Values("SQLite", "MariaDB", "MariaDB_LC1", "PostgreSQL"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
