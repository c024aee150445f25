#include "FakeEngine.h"

#include "querybuilder/QBuilderSQL.h"
#include "querybuilder/QBuilderTexts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class AssembleSQLTest : public ::testing::Test {
protected:
    TFakeEngine engine;
    TOQBDesign design;
    const TOQBDesignTable& emp = PlaceTable(design, engine, "EMP");
    const TOQBDesignTable& dept = PlaceTable(design, engine, "DEPT");

    AnsiString Assemble()
    {
        auto sql = AssembleSQL(design, engine);
        return sql ? *sql : "(" + AnsiString(SColumnsNotSelected) + ")";
    }
};

}  // namespace

TEST_F(AssembleSQLTest, InnerLinksGoToWhereAndOuterLinksToFrom)
{
    struct Case {
        int joinType;
        bool useAliases;
        const char* sql;
    };
    const Case cases[] = {
        {jtInner, true, "SELECT  e.ename, d.dname\r\nFROM  emp e, dept d\r\nWHERE  e.deptno=d.deptno"},
        {jtInner, false, "SELECT  emp.ename, dept.dname\r\nFROM  emp, dept\r\nWHERE  emp.deptno=dept.deptno"},
        {jtLeftOuter, true, "SELECT  e.ename, d.dname\r\nFROM  emp e LEFT OUTER JOIN dept d ON e.deptno=d.deptno"},
        {jtLeftOuter, false, "SELECT  emp.ename, dept.dname\r\nFROM  emp LEFT OUTER JOIN dept ON emp.deptno=dept.deptno"},
        {jtRightOuter, true, "SELECT  e.ename, d.dname\r\nFROM  emp e RIGHT OUTER JOIN dept d ON e.deptno=d.deptno"},
        {jtFullOuter, false, "SELECT  emp.ename, dept.dname\r\nFROM  emp FULL OUTER JOIN dept ON emp.deptno=dept.deptno"},
    };
    SelectColumn(design, emp, "ENAME");
    SelectColumn(design, dept, "DNAME");
    const TOQBDesignLink& link = LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO");
    for (const Case& c : cases) {
        design.SetLinkOptions(link, 0, c.joinType);
        engine.UseTableAliases = c.useAliases;
        EXPECT_EQ(Assemble(), c.sql);
    }
}

TEST_F(AssembleSQLTest, LinkOperatorsAreWrittenAsSQLWritesThem)
{
    const char* expected[] = {"e.sal=d.deptno", "e.sal<d.deptno", "e.sal>d.deptno",
                              "e.sal<=d.deptno", "e.sal>=d.deptno", "e.sal<>d.deptno"};
    SelectColumn(design, emp, "ENAME");
    const TOQBDesignLink& link = LinkColumns(design, emp, "SAL", dept, "DEPTNO");
    for (int op = 0; op < 6; ++op) {
        design.SetLinkOptions(link, op, jtInner);
        ASSERT_TRUE(AssembleSQL(design, engine));
        ASSERT_EQ(engine.SQLWhere.Count(), 1);
        EXPECT_EQ(engine.SQLWhere[0], expected[op]);
    }
}

TEST_F(AssembleSQLTest, GroupByTakesHiddenColumnsToo)
{
    SelectColumn(design, emp, "DEPTNO");
    design.SetCell(0, grGroup, GroupText);
    const int job = SelectColumn(design, emp, "JOB");
    design.SetCell(job, grShow, "");
    design.SetCell(job, grGroup, GroupText);
    const int sal = SelectColumn(design, emp, "SAL");
    design.SetCell(sal, grFunction, "Sum");
    EXPECT_EQ(Assemble(), "SELECT  e.deptno, SUM(e.sal)\r\nFROM  emp e, dept d\r\nGROUP BY  e.deptno, e.job");
    EXPECT_EQ(engine.SQLColumnsFunc[0], "");
    EXPECT_EQ(engine.SQLColumnsTable[1], "e");
}

TEST_F(AssembleSQLTest, OrderByNamesPlainColumnsAndNumbersAggregatesByTheirSelectPosition)
{
    struct Column {
        const char* field;
        bool shown;
        const char* sort;
        const char* function;
    };
    struct Case {
        const char* name;
        std::vector<Column> columns;
        const char* select;
        const char* orderBy;
    };
    const Case cases[] = {
        {"plain columns, hidden ones too",
         {{"ENAME", true, "Asc", ""}, {"SAL", true, "Desc", ""}, {"JOB", false, "Asc", ""}},
         "SELECT  e.ename, e.sal", "ORDER BY  e.ename, e.sal DESC, e.job"},
        {"an aggregate after a hidden column counts shown columns only",
         {{"DEPTNO", true, "", ""}, {"JOB", false, "", ""}, {"EMPNO", true, "Desc", "Count"}},
         "SELECT  e.deptno, COUNT(e.empno)", "ORDER BY  2 DESC"},
        {"an aggregate that is not shown is ordered by its expression",
         {{"DEPTNO", true, "Asc", ""}, {"SAL", false, "Desc", "Max"}},
         "SELECT  e.deptno", "ORDER BY  e.deptno, MAX(e.sal) DESC"},
    };
    for (const Case& c : cases) {
        design.Clear();
        const TOQBDesignTable& table = PlaceTable(design, engine, "EMP");
        for (const Column& column : c.columns) {
            const int index = SelectColumn(design, table, column.field);
            design.SetCell(index, grShow, column.shown ? ShowText : "");
            design.SetCell(index, grSort, column.sort);
            design.SetCell(index, grFunction, column.function);
        }
        EXPECT_EQ(Assemble(), AnsiString(c.select) + "\r\nFROM  emp e\r\n" + c.orderBy) << c.name;
    }
}

TEST_F(AssembleSQLTest, NoShownColumnIsRefused)
{
    LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO");
    engine.SQLFrom.Add("kept");
    EXPECT_EQ(AssembleSQL(design, engine), std::nullopt) << "empty grid";
    EXPECT_EQ(engine.SQLFrom.Count(), 1) << "an empty grid leaves the part lists alone";

    SelectColumn(design, emp, "ENAME");
    design.SetCell(0, grShow, "");
    EXPECT_EQ(AssembleSQL(design, engine), std::nullopt) << "no shown column";
    EXPECT_EQ(engine.SQLFrom.Count(), 0);
}

TEST_F(AssembleSQLTest, WindowsNamedAlikeAreOneTableAndTheirOuterLinksConditions)
{
    // The same table placed twice gets the same alias; "EMP" and "Emp" are one name
    // without aliases. Two outer links between the windows once wrote before the start
    // of the join list.
    struct Case {
        bool aliases;
        const char* secondName;
        const char* sql;
    } cases[] = {
        {true, "EMP", "SELECT  e.ename\r\nFROM  emp e, dept d\r\nWHERE  e.mgr=e.empno AND e.deptno=e.deptno"},
        {false, "EMP", "SELECT  emp.ename\r\nFROM  emp, dept\r\nWHERE  emp.mgr=emp.empno AND emp.deptno=emp.deptno"},
        {false, "Emp", "SELECT  emp.ename\r\nFROM  emp, dept\r\nWHERE  emp.mgr=emp.empno AND emp.deptno=emp.deptno"},
    };
    for (const Case& c : cases) {
        TFakeEngine engine;
        engine.UseTableAliases = c.aliases;
        TOQBDesign design;
        const TOQBDesignTable& first = PlaceTable(design, engine, "EMP");
        PlaceTable(design, engine, "DEPT");
        const TOQBDesignTable& second = PlaceTable(design, engine, c.secondName);
        SelectColumn(design, first, "ENAME");
        LinkColumns(design, first, "MGR", second, "EMPNO", jtLeftOuter);
        LinkColumns(design, second, "DEPTNO", first, "DEPTNO", jtFullOuter);
        EXPECT_EQ(AssembleSQL(design, engine), c.sql) << c.aliases << c.secondName;
    }
}

TEST_F(AssembleSQLTest, EveryTableStandsOnceInFromWhateverItsOuterJoins)
{
    const TOQBDesignTable& bonus = PlaceTable(design, engine, "BONUS");
    const TOQBDesignTable& earnings = PlaceTable(design, engine, "Earnings");
    SelectColumn(design, emp, "ENAME");
    struct Case {
        const char* name;
        std::function<void()> link;
        const char* from;
    };
    const Case cases[] = {
        {"two outer joins of one table extend one chain",
         [&] {
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO", jtLeftOuter);
             LinkColumns(design, emp, "EMPNO", bonus, "EMPNO", jtLeftOuter);
         },
         "FROM  emp e LEFT OUTER JOIN dept d ON e.deptno=d.deptno "
         "LEFT OUTER JOIN bonus b ON e.empno=b.empno, \r\n  earnings e3"},
        {"a table joining the chain from the right mirrors its join",
         [&] {
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO", jtLeftOuter);
             LinkColumns(design, bonus, "EMPNO", emp, "EMPNO", jtLeftOuter);
         },
         "FROM  emp e LEFT OUTER JOIN dept d ON e.deptno=d.deptno "
         "RIGHT OUTER JOIN bonus b ON b.empno=e.empno, \r\n  earnings e3"},
        {"two links between the same tables make one join with both conditions",
         [&] {
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO", jtLeftOuter);
             LinkColumns(design, emp, "JOB", dept, "DNAME", jtLeftOuter);
         },
         "FROM  emp e LEFT OUTER JOIN dept d ON e.deptno=d.deptno AND e.job=d.dname, \r\n"
         "  bonus b, earnings e3"},
        {"two chains joined by a third link nest",
         [&] {
             LinkColumns(design, emp, "EMPNO", bonus, "EMPNO", jtLeftOuter);
             LinkColumns(design, dept, "DEPTNO", earnings, "EMPNO", jtFullOuter);
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO", jtLeftOuter);
         },
         "FROM  emp e LEFT OUTER JOIN bonus b ON e.empno=b.empno "
         "LEFT OUTER JOIN (dept d FULL OUTER JOIN earnings e3 ON d.deptno=e3.empno) ON e.deptno=d.deptno"},
        {"an outer self-join compares columns of one row",
         [&] { LinkColumns(design, emp, "MGR", emp, "EMPNO", jtLeftOuter); },
         "FROM  emp e, dept d, bonus b, earnings e3\r\nWHERE  e.mgr=e.empno"},
    };
    for (const Case& c : cases) {
        while (design.LinkCount() > 0)
            design.RemoveLink(design.Link(0));
        c.link();
        EXPECT_EQ(Assemble(), "SELECT  e.ename\r\n" + AnsiString(c.from)) << c.name;
    }
}

// The statement names each table by its listed parts and by an alias that stands bare on
// every database, whatever the table's name holds: a quote, a comma and a comment, a leading
// digit, a dot of its own.
TEST(AssembleSQL, AliasesStandBareAndNamesAreSpeltByTheirParts)
{
    struct Case {
        TIdentifierRules rules;
        TOQBTableName name;
        const char* withAliases;
        const char* withoutAliases;
    };
    const Case cases[] = {
        {{'"', TUnquotedCase::Lower}, {"' v; drop table y --", "t"},
         "SELECT  t.\"Sum\"\r\nFROM  \"' v; drop table y --\".t t",
         "SELECT  \"' v; drop table y --\".t.\"Sum\"\r\nFROM  \"' v; drop table y --\".t"},
        {{'`', TUnquotedCase::Ignored}, {"", "' v,(select count(*) from big) w #"},
         "SELECT  v.sum\r\nFROM  `' v,(select count(*) from big) w #` v",
         "SELECT  `' v,(select count(*) from big) w #`.sum\r\nFROM  `' v,(select count(*) from big) w #`"},
        {{'"', TUnquotedCase::Ignored}, {"", "2020sales"}, "SELECT  s.sum\r\nFROM  \"2020sales\" s",
         "SELECT  \"2020sales\".sum\r\nFROM  \"2020sales\""},
        {{'"', TUnquotedCase::Ignored}, {"", "\"2024_sales\""},
         "SELECT  s.sum\r\nFROM  \"\"\"2024_sales\"\"\" s",
         "SELECT  \"\"\"2024_sales\"\"\".sum\r\nFROM  \"\"\"2024_sales\"\"\""},
        {{'`', TUnquotedCase::Ignored}, {"", "a.b"}, "SELECT  a.sum\r\nFROM  `a.b` a",
         "SELECT  `a.b`.sum\r\nFROM  `a.b`"},
        {{'`', TUnquotedCase::Ignored}, {"", "portion"}, "SELECT  p.sum\r\nFROM  `portion` p",
         "SELECT  `portion`.sum\r\nFROM  `portion`"},
    };
    for (const Case& c : cases) {
        const AnsiString listed = c.name.Schema.empty() ? c.name.Name : c.name.Schema + "." + c.name.Name;
        SCOPED_TRACE(listed);
        TFakeEngine engine;
        engine.Rules = c.rules;
        engine.TableList.Clear();
        engine.TableList.Add(listed);
        engine.TableNames = {c.name};
        engine.GenerateAliases();
        TOQBDesign design;
        TStringList fields;
        fields.Add("*");
        fields.Add("Sum");
        design.InsertColumn(-1, "Sum", design.AddTable(listed, engine.TableAlias(listed), fields, 0, 0).TableName);
        EXPECT_EQ(AssembleSQL(design, engine).value_or(""), c.withAliases);
        engine.UseTableAliases = false;
        EXPECT_EQ(AssembleSQL(design, engine).value_or(""), c.withoutAliases);
    }
}
