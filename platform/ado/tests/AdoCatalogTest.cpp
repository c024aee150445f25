// Tables, views, columns and indexes of real databases through the ADO classes.
#include "AdoBackends.h"

#include "platform/text/AnsiStrings.h"

TEST_P(AdoTest, ListsTablesAndViewsWithTypeAndSchema)
{
    AnsiString t = DaName("cat"), v = DaName("catv");
    Create(t, "create table " + t + " (id integer)");
    Create(v, "create view " + v + " as select id from " + t);

    TADODataSet schema;
    conn.OpenSchema(siTables, &schema);
    std::map<AnsiString, std::pair<AnsiString, AnsiString>> seen;  // name -> type, schema
    for (schema.First(); !schema.Eof(); schema.Next())
        seen[LowerCase(schema.FieldByName("TABLE_NAME")->AsString())] = {
            schema.FieldByName("TABLE_TYPE")->AsString(), schema.FieldByName("TABLE_SCHEMA")->AsString()};
    ASSERT_TRUE(seen.count(t) && seen.count(v));
    EXPECT_EQ(seen[t].first, "TABLE");
    EXPECT_EQ(seen[v].first, "VIEW");
    EXPECT_EQ(seen[t].second, Is(AdoBackend::PostgreSql) ? "public" : "");

    TStringList names;
    conn.GetTableNames(&names);
    AnsiString qualified = Is(AdoBackend::PostgreSql) ? "public." + t : t;
    EXPECT_GE(names.IndexOf(qualified), 0) << names.Text();
    EXPECT_GE(names.IndexOf(Is(AdoBackend::PostgreSql) ? "public." + v : v), 0);
}

TEST_P(AdoTest, ColumnsHaveFieldKindsAndDataSizes)
{
    AnsiString t = DaName("kinds");
    Create(t, "create table " + t + " (i integer, s varchar(20), n numeric(10,2), d date, dt " + DateTimeType() +
                  ", f " + DoubleType() + ", m text)");
    TStringList names;
    conn.GetFieldNames(UpperCase(t), &names);  // as the object tree asks: upper-cased
    EXPECT_EQ(names.CommaText(), "i,s,n,d,dt,f,m");

    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("select * from " + t);
    ds.Open();
    bool wide = !Is(AdoBackend::SQLite);  // the Unicode drivers describe text as wide
    struct Expect {
        const char* name;
        TFieldType type;
        int dataSize;
    } expected[] = {
        {"i", ftInteger, 4},
        {"s", wide ? ftWideString : ftString, wide ? 42 : 21},
        {"n", Is(AdoBackend::SQLite) ? ftFloat : ftBCD, 8},
        {"d", ftDate, 4},
        {"dt", ftDateTime, 8},
        {"f", ftFloat, 8},
        {"m", wide ? ftWideMemo : ftMemo, 0},
    };
    for (const Expect& e : expected) {
        TField* f = ds.FieldByName(e.name);
        EXPECT_EQ(f->DataType(), e.type) << e.name;
        EXPECT_EQ(f->DataSize(), e.dataSize) << e.name;
    }
    EXPECT_EQ(ds.FieldByName("s")->Size(), 20);
}

TEST_P(AdoTest, IndexDefsMarkPrimaryAndUniqueIndexes)
{
    AnsiString t = DaName("idx");
    Create(t, "create table " + t + " (id integer not null, code varchar(10), name varchar(20), a integer, b integer, " +
                  "primary key (id))");
    conn.Execute("create unique index " + t + "_code on " + t + " (code)");
    conn.Execute("create index " + t + "_ab on " + t + " (a, b)");

    TADOTable table;
    table.SetConnection(&conn);
    table.SetTableName(UpperCase(t));
    TStringList names;
    table.GetIndexNames(&names);
    EXPECT_EQ(names.Count(), 3) << names.Text();
    const TIndexDefs& defs = table.IndexDefs();
    int primary = -1;
    for (int i = 0; i < defs.Count(); ++i)
        if (defs[i].Options & ixPrimary)
            primary = i;
    ASSERT_GE(primary, 0);
    EXPECT_EQ(defs[primary].Options, ixPrimary | ixUnique);
    EXPECT_TRUE(SameText(defs[primary].Fields, "id"));
    int code = defs.IndexOf(t + "_code"), ab = defs.IndexOf(t + "_ab");
    ASSERT_GE(code, 0);
    ASSERT_GE(ab, 0);
    EXPECT_EQ(defs[code].Options, ixUnique);
    EXPECT_EQ(defs[ab].Options, 0u);
    EXPECT_TRUE(SameText(defs[ab].Fields, "a;b"));
}

INSTANTIATE_TEST_SUITE_P(Databases, AdoTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });
