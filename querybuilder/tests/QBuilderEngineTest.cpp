#include "FakeEngine.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

std::vector<AnsiString> Lines(const TStrings& list)
{
    std::vector<AnsiString> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

void Fill(TStrings& list, const std::vector<AnsiString>& items)
{
    list.Clear();
    for (const AnsiString& item : items)
        list.Add(item);
}

// A column reference of exactly N bytes.
AnsiString Item(size_t n) { return "t." + AnsiString(n - 2, 'c'); }

}  // namespace

// An alias goes into the statement bare on every database: an ASCII letter, then digits.
TEST(TOQBEngine, AliasesAreALetterOfTheNameNumberedFromTwoWithoutRegardToCase)
{
    struct Case {
        std::vector<AnsiString> tables;
        std::vector<AnsiString> aliases;
    };
    const Case cases[] = {
        {{"EMP", "EMPLOYEE", "DEPT", "Earnings"}, {"E", "E2", "D", "E3"}},
        {{"A", "a", "A2", "ab"}, {"A", "a2", "A3", "a4"}},
        // No letter first: the name's first letter; none at all: T.
        {{"2020sales", "\"2024_sales\"", "' v,(select count(*) from big) w #", "_x", "1", ""},
         {"s", "s2", "v", "x", "T", "T2"}},
        {{Ansi("員工"), Ansi("員額"), Ansi("客戶a"), "T"}, {"T", "T2", "a", "T3"}},
        {{"z; drop table y; --", "`x`", "my table", "order"}, {"z", "x", "m", "o"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        TFakeEngine engine;
        Fill(engine.TableList, c.tables);
        engine.GenerateAliases();
        engine.GenerateAliases();  // a second run starts afresh
        EXPECT_EQ(Lines(engine.AliasList), c.aliases) << (c.tables.empty() ? "" : c.tables[0]);
    }
}

// Where the engine lists a table's schema apart from its name, the alias is the name's, and
// a name holding a dot is one name.
TEST(TOQBEngine, AliasesAndLookUpsGoByTheListedParts)
{
    TFakeEngine engine;
    Fill(engine.TableList, {"public.emp", "public.Emp", "public.dept", "a.b", "' v; drop table y --.t"});
    engine.TableNames = {{"public", "emp"}, {"public", "Emp"}, {"public", "dept"}, {"", "a.b"},
                         {"' v; drop table y --", "t"}};
    engine.GenerateAliases();
    EXPECT_EQ(Lines(engine.AliasList), (std::vector<AnsiString>{"e", "E2", "d", "a", "t"}));
    // Two tables that differ only in case are two entries; any case reaches one otherwise.
    EXPECT_EQ(engine.TableIndex("public.Emp"), 1);
    EXPECT_EQ(engine.TableAlias("public.emp"), "e");
    EXPECT_EQ(engine.TableAlias("PUBLIC.DEPT"), "d");
    EXPECT_EQ(engine.TableAlias("nosuch"), "");
    EXPECT_EQ(engine.TableNameOf("a.b").Schema, "");
    EXPECT_EQ(engine.TableNameOf("a.b").Name, "a.b");
    EXPECT_EQ(engine.TableNameOf("nosuch.t").Name, "nosuch.t");
}

TEST(TOQBEngine, GenerateSQLWrapsPastSeventyCharactersAndKeepsTheSeparators)
{
    struct Case {
        const char* name;
        std::vector<AnsiString> columns, functions, from, where, groupBy, orderBy;
        std::vector<AnsiString> lines;
    };
    const Case cases[] = {
        {"a line of exactly 70 goes on; the item that passes it ends the line",
         {Item(60), Item(5), Item(6)}, {}, {}, {}, {}, {},
         {"SELECT  " + Item(60) + ", " + Item(5) + ", ", "  " + Item(6)}},
        {"71 characters break",
         {Item(61), Item(3)}, {}, {}, {}, {}, {},
         {"SELECT  " + Item(61) + ", ", "  " + Item(3)}},
        {"WHERE keeps its AND at the end of the broken line",
         {}, {}, {}, {Item(60), "b.x=c.y"}, {}, {},
         {"WHERE  " + Item(60) + " AND ", "  b.x=c.y"}},
        {"a long last item is written once",
         {}, {}, {Item(80)}, {}, {}, {},
         {"FROM  " + Item(80)}},
        {"clauses in order, functions around their item, empty clauses left out",
         {"e.deptno", "e.sal"}, {"", "SUM"}, {"emp e"}, {}, {"e.deptno"}, {"2 DESC", "e.deptno"},
         {"SELECT  e.deptno, SUM(e.sal)", "FROM  emp e", "GROUP BY  e.deptno", "ORDER BY  2 DESC, e.deptno"}},
        {"nothing to write", {}, {}, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        TFakeEngine engine;
        Fill(engine.SQLColumns, c.columns);
        Fill(engine.SQLColumnsFunc, c.functions);
        Fill(engine.SQLFrom, c.from);
        Fill(engine.SQLWhere, c.where);
        Fill(engine.SQLGroupBy, c.groupBy);
        Fill(engine.SQLOrderBy, c.orderBy);
        engine.SQL.Add("left from an earlier run");
        const AnsiString text = engine.GenerateSQL();
        EXPECT_EQ(Lines(engine.SQL), c.lines) << c.name;
        AnsiString joined;
        for (size_t i = 0; i < c.lines.size(); ++i)
            joined += (i ? "\r\n" : "") + c.lines[i];
        EXPECT_EQ(text, joined) << c.name << ": lines joined by CR LF, no final line break";
    }
}

TEST(TOQBEngine, ANewDatabaseForgetsTheTablesAndClosesTheResult)
{
    TFakeEngine engine;
    engine.OpenResultQuery();
    ASSERT_GT(engine.TableList.Count(), 0);
    engine.SetDatabaseName("OTHER");
    EXPECT_EQ(engine.DatabaseName(), "OTHER");
    EXPECT_EQ(engine.TableList.Count(), 0);
    EXPECT_FALSE(engine.QueryOpen);
}
