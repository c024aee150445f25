// The two engines on real databases: a SQLite file, MariaDB and PostgreSQL through ADO, a
// folder of file tables through the BDE. Queries are built as the windows build them, run
// through the engine's result query, and saved results are read back from their files.
#include "FakeEngine.h"

#include "platform/ado/tests/AdoBackends.h"
#include "platform/bde/DBTables.h"
#include "platform/system/Dialogs.h"
#include "platform/odbc/SqlIdentifiers.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"
#include "querybuilder/QBuilderADO.h"
#include "querybuilder/QBuilderBDE.h"
#include "querybuilder/QBuilderSQL.h"
#include "querybuilder/QBuilderTexts.h"
#include "querybuilder/tests/DataSetRows.h"

#include <filesystem>

namespace {

// The entry of the engine's table list that names Table, with or without a schema.
AnsiString Listed(const TOQBEngine& engine, const AnsiString& table)
{
    for (int i = 0; i < engine.TableList.Count(); ++i) {
        const AnsiString& name = engine.TableList[i];
        if (name == table || (name.size() > table.size() && name.ends_with("." + table)))
            return name;
    }
    return "";
}

// emp joined to dept on deptno: every employee's name (EmpColumn) with the department's
// DeptColumns, by name.
AnsiString BuildJoin(TOQBEngine& engine, const AnsiString& emp, const AnsiString& dept, const char* empColumn = "ename",
                     std::initializer_list<const char*> deptColumns = {"dname"})
{
    TOQBDesign design;
    const TOQBDesignTable& e = PlaceTable(design, engine, emp);
    const TOQBDesignTable& d = PlaceTable(design, engine, dept);
    LinkColumns(design, e, "deptno", d, "deptno");
    design.SetCell(SelectColumn(design, e, empColumn), grSort, "Asc");
    for (const char* column : deptColumns)
        SelectColumn(design, d, column);
    return AssembleSQL(design, engine).value_or("");
}

const char* const JoinedRows[] = {"Ann|Sales", "Bob|Sales", "Cy|Research"};

}  // namespace

class QBEngineADOTest : public AdoTest {};

TEST_P(QBEngineADOTest, ListsRunsAJoinAndSavesItsRowsAsXml)
{
    const AnsiString emp = DaName("qbemp"), dept = DaName("qbdept");
    Create(emp, "create table " + emp + " (empno integer, ename varchar(20), deptno integer)");
    Create(dept, "create table " + dept + " (deptno integer, dname varchar(20))");
    conn.Execute("insert into " + emp + " values (1, 'Cy', 20), (2, 'Ann', 10), (3, 'Bob', 10)");
    conn.Execute("insert into " + dept + " values (10, 'Sales'), (20, 'Research')");

    TOQBEngineADO engine;
    engine.SetConnection(&conn);
    TScriptedDialogs dialogs;
    EXPECT_TRUE(engine.SelectDatabase());
    EXPECT_TRUE(dialogs.Boxes.empty() && dialogs.FileRequests.empty());
    engine.ReadTableList();
    engine.GenerateAliases();
    const AnsiString empName = Listed(engine, emp), deptName = Listed(engine, dept);
    ASSERT_FALSE(empName.empty()) << engine.TableList.Text();
    ASSERT_FALSE(deptName.empty());
    EXPECT_TRUE(engine.DatabaseName().empty());

    engine.ReadFieldList(empName);
    EXPECT_EQ(engine.FieldList.Text(), "*\r\nempno\r\nename\r\ndeptno\r\n");

    engine.SaveResultQueryData();  // nothing run yet
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Text, SDataNotSelected);
    EXPECT_TRUE(dialogs.FileRequests.empty());

    engine.SetQuerySQL(BuildJoin(engine, empName, deptName));
    engine.OpenResultQuery();
    ASSERT_TRUE(engine.ResultQuery()->Active());
    EXPECT_EQ(Rows(*engine.ResultQuery()), std::vector<std::string>(std::begin(JoinedRows), std::end(JoinedRows)));

    const std::string file = folder.File("result.xml");
    dialogs.AnswerFile({true, file, 1});
    engine.SaveResultQueryData();
    ASSERT_EQ(dialogs.FileRequests.size(), 1u);
    EXPECT_EQ(dialogs.FileRequests[0].Filter, "XML files (*.xml)|*.xml");
    EXPECT_TRUE(dialogs.FileRequests[0].OverwritePrompt);
    const AnsiString xml = ReadFileBytes(file);
    for (const char* value : {"Ann", "Bob", "Cy", "Sales", "Research"})
        EXPECT_NE(xml.find(AnsiString("\"") + value + "\""), AnsiString::npos) << value << "\n" << xml;
    EXPECT_NE(xml.find("name=\"dname\""), AnsiString::npos) << xml;

    engine.ClearQuerySQL();
    EXPECT_EQ(engine.Query->SQL().Count(), 0);
    engine.CloseResultQuery();
    EXPECT_FALSE(engine.ResultQuery()->Active());
}

// Tables and columns whose names a statement must quote (a blank, Chinese, a reserved word,
// and where the database tells cases apart, PostgreSQL and MariaDB as Linux installs it, a
// name in mixed case beside the same name in lower case): with and without aliases, the
// builder's statement reaches each table and column it names.
TEST_P(QBEngineADOTest, NamesThatNeedQuotesReachTheirOwnTables)
{
    const TIdentifierRules rules = conn.Odbc().IdentifierRules();
    const auto sql = [&](const AnsiString& name) { return SqlIdentifier(rules, name); };
    const AnsiString emp = DaName("qb emp"), dept = DaName("qb") + Ansi("部門");
    const AnsiString columns = " (deptno integer, " + sql("my col") + " varchar(20), " + sql("order") + " integer)";
    Create(sql(emp), "create table " + sql(emp) + columns);
    Create(sql(dept), "create table " + sql(dept) + columns);
    conn.Execute("insert into " + sql(emp) + " values (10, 'Ann', 1), (20, 'Cy', 2)");
    conn.Execute("insert into " + sql(dept) + " values (10, 'Sales', 7), (20, " + Ansi("'研發'") + ", 8)");
    std::vector<std::pair<AnsiString, AnsiString>> single;  // a table and the value of its one row
    if (Is(AdoBackend::PostgreSql) || Is(AdoBackend::MariaDbOdbc) || Is(AdoBackend::MariaDbProv)) {
        const AnsiString mixed = "Da_Mixed_" + std::to_string(getpid()), folded = LowerCase(mixed);
        for (const AnsiString& name : {mixed, folded}) {
            Create(sql(name), "create table " + sql(name) + columns);
            conn.Execute("insert into " + sql(name) + " values (1, '" + name + "', 0)");
            single.emplace_back(name, name);
        }
    }

    TOQBEngineADO engine;
    engine.SetConnection(&conn);
    engine.ReadTableList();
    engine.GenerateAliases();
    const AnsiString empName = Listed(engine, emp), deptName = Listed(engine, dept);
    ASSERT_FALSE(empName.empty()) << engine.TableList.Text();
    ASSERT_FALSE(deptName.empty()) << engine.TableList.Text();
    for (const bool aliases : {true, false}) {
        SCOPED_TRACE(aliases ? "with aliases" : "without aliases");
        engine.UseTableAliases = aliases;
        const AnsiString statement = BuildJoin(engine, empName, deptName, "my col", {"my col", "order"});
        engine.SetQuerySQL(statement);
        engine.OpenResultQuery();
        ASSERT_TRUE(engine.ResultQuery()->Active()) << statement;
        EXPECT_EQ(Rows(*engine.ResultQuery()), (std::vector<std::string>{"Ann|Sales|7", "Cy|" + Ansi("研發") + "|8"}))
            << statement;
        engine.CloseResultQuery();
        for (const auto& [table, value] : single) {
            TOQBDesign one;
            SelectColumn(one, PlaceTable(one, engine, Listed(engine, table)), "my col");
            const AnsiString text = AssembleSQL(one, engine).value_or("");
            engine.SetQuerySQL(text);
            engine.OpenResultQuery();
            EXPECT_EQ(Rows(*engine.ResultQuery()), std::vector<std::string>{value}) << text;
            engine.CloseResultQuery();
        }
    }
}

TEST(QBEngineADO, AFreedConnectionIsForgotten)
{
    TOQBEngineADO engine;
    {
        TADOConnection other;
        engine.SetConnection(&other);
        EXPECT_EQ(engine.Connection(), &other);
    }
    EXPECT_EQ(engine.Connection(), nullptr);
    EXPECT_EQ(engine.Query->Connection(), nullptr);
    engine.ReadTableList();
    EXPECT_EQ(engine.TableList.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Databases, QBEngineADOTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(NamesIgnoringCase, QBEngineADOTest,
                         ::testing::Values(AdoBackend{"MariaDbLc1", AdoBackend::MariaDbLc1}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

class QBEngineBDETest : public ::testing::Test {
protected:
    TTempFolder folder;
    TScriptedDialogs dialogs;
    void SetUp() override
    {
        Session().SetConfigFile(folder.File("aliases.ini"));
        Exec("create table emp (empno integer, ename varchar(20), deptno integer)");
        Exec("create table dept (deptno integer, dname varchar(20))");
        Exec("insert into emp values (1, 'Cy', 20), (2, 'Ann', 10), (3, 'Bob', 10)");
        Exec("insert into dept values (10, 'Sales'), (20, 'Research')");
    }
    void Exec(const AnsiString& sql)
    {
        TQuery q;
        q.SetDatabaseName(folder.Path());
        q.SQL().Add(sql);
        q.ExecSQL();
    }
};

}  // namespace

TEST_F(QBEngineBDETest, WithoutAliasesOnlyAFolderCanBeChosenAndAFolderWinsOverAnAlias)
{
    TOQBEngineBDE engine;
    EXPECT_FALSE(engine.SelectDatabase());  // no dialog installed

    TOQBDatabaseChoice shown;
    engine.DatabaseDialog = [&](TOQBDatabaseChoice& choice) {
        shown.AliasesEnabled = choice.AliasesEnabled;
        shown.AliasIndex = choice.AliasIndex;
        choice.Directory = folder.Path();
        choice.SystemTables = true;
        return true;
    };
    EXPECT_TRUE(engine.SelectDatabase());
    EXPECT_FALSE(shown.AliasesEnabled);
    EXPECT_EQ(shown.AliasIndex, -1);
    EXPECT_EQ(engine.DatabaseName(), folder.Path());
    EXPECT_FALSE(engine.ShowSystemTables);  // its box was disabled

    TStringList params;
    params.Add("PATH=" + folder.Path());
    Session().AddAlias("QB_A", "STANDARD", params);
    Session().AddAlias("QB_B", "STANDARD", params);
    EXPECT_TRUE(engine.SelectDatabase());
    EXPECT_TRUE(shown.AliasesEnabled);
    EXPECT_EQ(shown.AliasIndex, 0);
    EXPECT_EQ(engine.DatabaseName(), folder.Path());

    engine.DatabaseDialog = [](TOQBDatabaseChoice& choice) {
        choice.AliasIndex = 1;
        return true;
    };
    EXPECT_TRUE(engine.SelectDatabase());
    EXPECT_EQ(engine.DatabaseName(), "QB_B");

    engine.DatabaseDialog = [](TOQBDatabaseChoice& choice) {
        choice.Directory = "/elsewhere/";
        return false;
    };
    EXPECT_FALSE(engine.SelectDatabase());
    EXPECT_EQ(engine.DatabaseName(), "QB_B");
}

TEST_F(QBEngineBDETest, ListsFileTablesRunsAJoinAndSavesParadoxDBaseAndAscii)
{
    TOQBEngineBDE engine;
    engine.SetDatabaseName(folder.Path());
    engine.ReadTableList();
    engine.GenerateAliases();
    EXPECT_EQ(engine.TableList.Text(), "emp\r\ndept\r\n");
    EXPECT_EQ(engine.AliasList.Text(), "e\r\nd\r\n");

    engine.ReadFieldList("no_such");
    EXPECT_EQ(engine.FieldList.Count(), 0);
    ASSERT_EQ(dialogs.Boxes.size(), 1u);  // the error is the engine's own, shown and swallowed
    engine.ReadFieldList("emp");
    EXPECT_EQ(engine.FieldList.Text(), "*\r\nempno\r\nename\r\ndeptno\r\n");

    engine.SetQuerySQL(BuildJoin(engine, "emp", "dept"));
    engine.OpenResultQuery();
    EXPECT_EQ(Rows(*engine.ResultQuery()), std::vector<std::string>(std::begin(JoinedRows), std::end(JoinedRows)));

    struct Case {
        int filter;
        const char* file;
    } cases[] = {{1, "paradox.db"}, {2, "dbase.dbf"}, {3, "ascii.txt"}};
    for (const Case& c : cases)
        dialogs.AnswerFile({true, folder.File(c.file), c.filter});
    for (size_t i = 0; i < std::size(cases); ++i)
        engine.SaveResultQueryData();
    ASSERT_EQ(dialogs.FileRequests.size(), 3u);
    EXPECT_EQ(dialogs.FileRequests[0].Title, SSaveResultsTitle);

    // One copy of the rows in each, however the table was made.
    EXPECT_EQ(ReadFileBytes(folder.File("ascii.txt")), "\"Ann\",\"Sales\"\r\n\"Bob\",\"Sales\"\r\n\"Cy\",\"Research\"\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder.File("ascii.sch")));
    const AnsiString dbf = ReadFileBytes(folder.File("dbase.dbf"));
    ASSERT_GT(dbf.size(), 8u);
    EXPECT_EQ(dbf[4], 3);
    EXPECT_NE(dbf.find("Research"), AnsiString::npos);
    TQuery paradox;
    paradox.SetDatabaseName(folder.Path());
    paradox.SQL().Add("select * from paradox");
    paradox.Open();
    EXPECT_EQ(Rows(paradox), std::vector<std::string>(std::begin(JoinedRows), std::end(JoinedRows)));
}
