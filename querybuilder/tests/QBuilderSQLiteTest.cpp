// The assembled statements run on a real SQLite database, through the sqlite3 tool.
#include "FakeEngine.h"

#include "querybuilder/QBuilderSQL.h"
#include "querybuilder/QBuilderTexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/wait.h>

namespace {

AnsiString ShellQuoted(const AnsiString& s)
{
    AnsiString quoted = "'";
    for (char c : s)
        quoted += c == '\'' ? AnsiString("'\\''") : AnsiString(1, c);
    return quoted + "'";
}

struct RunResult {
    int status = -1;
    std::vector<AnsiString> rows;  // or the tool's error lines
};

RunResult RunSQLite(const std::filesystem::path& database, const AnsiString& sql)
{
    const AnsiString command = "sqlite3 -batch -bail " + ShellQuoted(database.string()) + " " + ShellQuoted(sql) + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) {
        AnsiString line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        result.rows.push_back(line);
    }
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class SQLiteRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qb-sqlite-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        database = folder / "qb.db";
        const RunResult made = RunSQLite(database,
            "CREATE TABLE emp(empno INTEGER, ename TEXT, job TEXT, mgr INTEGER, sal INTEGER, deptno INTEGER);"
            "CREATE TABLE employee(id INTEGER, name TEXT);"
            "CREATE TABLE dept(deptno INTEGER, dname TEXT, loc TEXT);"
            "CREATE TABLE earnings(empno INTEGER, amount INTEGER);"
            "CREATE TABLE bonus(empno INTEGER, amount INTEGER);"
            "INSERT INTO emp VALUES (1,'KING','PRESIDENT',NULL,5000,10), (2,'CLARK','MANAGER',1,2450,10),"
            "  (3,'SMITH','CLERK',2,800,20), (4,'ADAMS','CLERK',2,1100,NULL);"
            "INSERT INTO dept VALUES (10,'ACCOUNTING','NEW YORK'), (20,'RESEARCH','DALLAS'), (30,'SALES','CHICAGO');"
            "INSERT INTO bonus VALUES (1,500), (3,100);"
            "INSERT INTO earnings VALUES (10,9000);");
        ASSERT_EQ(made.status, 0) << (made.rows.empty() ? "" : made.rows[0]);
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::filesystem::path database;
};

}  // namespace

TEST_F(SQLiteRunTest, AssembledStatementsReturnTheExpectedRows)
{
    struct Case {
        const char* name;
        std::function<void(TOQBDesign&, TOQBEngine&)> build;
        std::vector<AnsiString> rows;
    };
    auto sortBy = [](TOQBDesign& design, int column, const char* sort) { design.SetCell(column, grSort, sort); };
    const Case cases[] = {
        {"inner link",
         [&](TOQBDesign& design, TOQBEngine& engine) {
             const auto& emp = PlaceTable(design, engine, "EMP");
             const auto& dept = PlaceTable(design, engine, "DEPT");
             sortBy(design, SelectColumn(design, emp, "ENAME"), "Asc");
             SelectColumn(design, dept, "DNAME");
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO");
         },
         {"CLARK|ACCOUNTING", "KING|ACCOUNTING", "SMITH|RESEARCH"}},
        {"left outer link, without aliases",
         [&](TOQBDesign& design, TOQBEngine& engine) {
             engine.UseTableAliases = false;
             const auto& emp = PlaceTable(design, engine, "EMP");
             const auto& dept = PlaceTable(design, engine, "DEPT");
             sortBy(design, SelectColumn(design, emp, "ENAME"), "Asc");
             SelectColumn(design, dept, "DNAME");
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO", jtLeftOuter);
         },
         {"ADAMS|", "CLARK|ACCOUNTING", "KING|ACCOUNTING", "SMITH|RESEARCH"}},
        {"a table in two outer joins",
         [&](TOQBDesign& design, TOQBEngine& engine) {
             const auto& emp = PlaceTable(design, engine, "EMP");
             const auto& dept = PlaceTable(design, engine, "DEPT");
             const auto& bonus = PlaceTable(design, engine, "BONUS");
             sortBy(design, SelectColumn(design, emp, "ENAME"), "Asc");
             SelectColumn(design, dept, "DNAME");
             SelectColumn(design, bonus, "AMOUNT");
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO", jtLeftOuter);
             LinkColumns(design, emp, "EMPNO", bonus, "EMPNO", jtLeftOuter);
         },
         {"ADAMS||", "CLARK|ACCOUNTING|", "KING|ACCOUNTING|500", "SMITH|RESEARCH|100"}},
        {"two outer chains joined by a third link",
         [&](TOQBDesign& design, TOQBEngine& engine) {
             const auto& emp = PlaceTable(design, engine, "EMP");
             const auto& bonus = PlaceTable(design, engine, "BONUS");
             const auto& dept = PlaceTable(design, engine, "DEPT");
             const auto& earnings = PlaceTable(design, engine, "Earnings");
             sortBy(design, SelectColumn(design, emp, "ENAME"), "Asc");
             SelectColumn(design, bonus, "AMOUNT");
             SelectColumn(design, earnings, "AMOUNT");
             LinkColumns(design, emp, "EMPNO", bonus, "EMPNO", jtLeftOuter);
             LinkColumns(design, dept, "DEPTNO", earnings, "EMPNO", jtLeftOuter);
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO", jtLeftOuter);
         },
         {"ADAMS||", "CLARK||9000", "KING|500|9000", "SMITH|100|"}},
        {"one table placed twice, two outer links between its windows",
         [&](TOQBDesign& design, TOQBEngine& engine) {
             const auto& first = PlaceTable(design, engine, "EMP");
             const auto& second = PlaceTable(design, engine, "EMP");
             sortBy(design, SelectColumn(design, first, "ENAME"), "Asc");
             LinkColumns(design, first, "ENAME", second, "ENAME", jtLeftOuter);
             LinkColumns(design, second, "DEPTNO", first, "DEPTNO", jtRightOuter);
         },
         {"CLARK", "KING", "SMITH"}},
        {"EMP and Emp without aliases, two outer links between them",
         [&](TOQBDesign& design, TOQBEngine& engine) {
             engine.UseTableAliases = false;
             const auto& first = PlaceTable(design, engine, "EMP");
             const auto& second = PlaceTable(design, engine, "Emp");
             sortBy(design, SelectColumn(design, second, "ENAME"), "Desc");
             LinkColumns(design, first, "ENAME", second, "ENAME", jtFullOuter);
             LinkColumns(design, first, "DEPTNO", second, "DEPTNO", jtLeftOuter);
         },
         {"SMITH", "KING", "CLARK"}},
        {"group by, a hidden column and an aggregate ordered by its select position",
         [&](TOQBDesign& design, TOQBEngine& engine) {
             const auto& emp = PlaceTable(design, engine, "EMP");
             const auto& dept = PlaceTable(design, engine, "DEPT");
             design.SetCell(SelectColumn(design, dept, "DNAME"), grGroup, GroupText);
             design.SetCell(SelectColumn(design, emp, "JOB"), grShow, "");
             const int count = SelectColumn(design, emp, "EMPNO");
             design.SetCell(count, grFunction, "Count");
             sortBy(design, count, "Desc");
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO");
         },
         {"ACCOUNTING|2", "RESEARCH|1"}},
        {"operator <=",
         [&](TOQBDesign& design, TOQBEngine& engine) {
             const auto& emp = PlaceTable(design, engine, "EMP");
             const auto& dept = PlaceTable(design, engine, "DEPT");
             const int name = SelectColumn(design, emp, "ENAME");
             design.SetCell(name, grGroup, GroupText);
             sortBy(design, name, "Asc");
             design.SetCell(SelectColumn(design, dept, "DEPTNO"), grFunction, "Count");
             LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO", jtInner, 3);
         },
         {"CLARK|3", "KING|3", "SMITH|2"}},
    };
    for (const Case& c : cases) {
        TFakeEngine engine;
        TOQBDesign design;
        c.build(design, engine);
        const auto sql = AssembleSQL(design, engine);
        ASSERT_TRUE(sql) << c.name;
        const RunResult run = RunSQLite(database, *sql);
        EXPECT_EQ(run.status, 0) << c.name << "\n" << *sql;
        EXPECT_EQ(run.rows, c.rows) << c.name << "\n" << *sql;
    }
}
