// The builder over tables of every shape of name a statement must spell with care, on a
// SQLite file, MariaDB (both providers) and PostgreSQL: a name that is SQL, names that would
// make an alias of a quote or a digit, a reserved word, quotes and backquotes, a blank, a dot,
// Chinese, a long name, letters PostgreSQL folds beside the folded name, and a table in a
// schema whose name is SQL. Each table is listed once, placed, linked to the next one,
// grouped, summed and ordered, with and without aliases; every statement runs and answers
// its own tables' rows, and the table that the names would drop stays. Written to a query
// file and read back, each design gives the same statement.
#include "FakeEngine.h"

#include "platform/ado/tests/AdoBackends.h"
#include "platform/odbc/SqlIdentifiers.h"
#include "platform/system/Dialogs.h"
#include "platform/text/Cp950.h"
#include "querybuilder/QBuilderADO.h"
#include "querybuilder/QBuilderFile.h"
#include "querybuilder/QBuilderSQL.h"
#include "querybuilder/QBuilderTexts.h"
#include "querybuilder/tests/DataSetRows.h"

namespace {

// Reads a design back from a query file written of it.
class Reread : public TOQBQueryFileHost {
public:
    explicit Reread(TOQBEngine& engine)
    {
        Design = &design;
        Engine = &engine;
    }
    void ClearModel() override { design.Clear(); }
    void ApplyLayout(const TOQBWindowLayout&) override {}
    void OpenDatabase() override {}

    TOQBDesign design;
};

class QBNameShapesTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        rules_ = conn.Odbc().IdentifierRules();
        const std::string tag = std::to_string(getpid());
        y_ = "qb_y_" + tag;
        Create(y_, "create table " + y_ + " (id integer)");
        names_ = {"z" + tag + "; drop table " + y_ + "; --",
                  "' v,(select count(*) from " + y_ + ") w #" + tag,
                  "2020sales_" + tag,
                  "\"2024_sales_" + tag + "\"",
                  "portion",
                  "a.b" + tag,
                  "`my table " + tag + "`",
                  Ansi("客戶") + tag,
                  "l" + std::string(50, 'o') + "ng" + tag};
        if (Is(AdoBackend::PostgreSql)) {
            names_.push_back("Mixed" + tag);
            names_.push_back("mixed" + tag);
            schema_ = "' v; drop table " + y_ + " --";
            TryExecute("drop schema " + Sql(schema_) + " cascade");
            conn.Execute("create schema " + Sql(schema_));
        }
        for (size_t i = 0; i < names_.size(); ++i)
            CreateShape(Sql(names_[i]), static_cast<int>(i));
        if (!schema_.empty())
            CreateShape(Sql(schema_) + ".t", static_cast<int>(names_.size()));

        engine_.SetConnection(&conn);
        engine_.ReadTableList();
        engine_.GenerateAliases();
        for (const AnsiString& name : names_)
            listed_.push_back(Listed(name));
        if (!schema_.empty()) {
            names_.push_back("t");
            listed_.push_back(schema_ + ".t");
        }
    }
    void TearDown() override
    {
        if (!schema_.empty())
            TryExecute("drop schema " + Sql(schema_) + " cascade");
        AdoTest::TearDown();
    }

    AnsiString Sql(const AnsiString& name) const { return SqlIdentifier(rules_, name); }
    bool TryExecute(const AnsiString& sql)
    {
        try {
            conn.Execute(sql);
            return true;
        } catch (const Exception&) {
            return false;  // not there: nothing to drop
        }
    }
    // Id, a column with a blank, a reserved word and a leading digit; two rows that name
    // their table by Index.
    void CreateShape(const AnsiString& table, int index)
    {
        Create(table, "create table " + table + " (id integer, " + Sql("my col") + " varchar(20), " + Sql("select") +
                          " integer, " + Sql("2nd") + " integer)");
        for (int row = 1; row <= 2; ++row)
            conn.Execute("insert into " + table + " values (" + std::to_string(row) + ", 'r" + std::to_string(row) + "-" +
                         std::to_string(index) + "', " + std::to_string(10 * index + row) + ", " + std::to_string(row) +
                         ")");
    }
    // The one entry of the builder's table list that is Name, in the default schema where
    // the database has schemas.
    AnsiString Listed(const AnsiString& name)
    {
        AnsiString found;
        int count = 0;
        for (int i = 0; i < engine_.TableList.Count(); ++i) {
            const TOQBTableName parts = engine_.TableNameOf(engine_.TableList[i]);
            if (parts.Name == name && (parts.Schema.empty() || parts.Schema == "public")) {
                found = engine_.TableList[i];
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << name;
        return found;
    }
    AnsiString Run(const AnsiString& statement, std::vector<std::string>& rows)
    {
        engine_.CloseResultQuery();
        engine_.SetQuerySQL(statement);
        try {
            engine_.OpenResultQuery();
        } catch (const Exception& e) {
            return e.Message();
        }
        rows = Rows(*engine_.ResultQuery());
        engine_.CloseResultQuery();
        return "";
    }

    TIdentifierRules rules_;
    AnsiString y_, schema_;
    std::vector<AnsiString> names_, listed_;
    TOQBEngineADO engine_;
};

}  // namespace

TEST_P(QBNameShapesTest, EachTableIsListedPlacedAndReadWithItsOwnColumns)
{
    for (size_t i = 0; i < listed_.size(); ++i) {
        SCOPED_TRACE(listed_[i]);
        TOQBDesign design;
        const TOQBDesignTable* table = ActivateDesignTable(design, engine_, listed_[i], 10, 10);
        ASSERT_NE(table, nullptr);
        std::vector<AnsiString> columns;
        for (const TOQBColumnItem& item : table->Columns)
            columns.push_back(item.Name);
        EXPECT_EQ(columns, (std::vector<AnsiString>{"*", "id", "my col", "select", "2nd"}));
        // The alias stands bare on every database and is the table's alone.
        const AnsiString& alias = table->TableAlias;
        EXPECT_TRUE(IsBareIdentifier({'"', TUnquotedCase::Upper}, UpperCase(alias)) &&
                    IsBareIdentifier({'"', TUnquotedCase::Lower}, LowerCase(alias)))
            << alias;
        for (size_t j = 0; j < listed_.size(); ++j) {
            if (j != i) {
                EXPECT_NE(LowerCase(alias), LowerCase(engine_.TableAlias(listed_[j])));
            }
        }
    }
}

// Each table joined to the next (the last to the first) by an inner and by an outer link:
// the first table's "my col" grouped and in order, the second's id summed in descending
// order and its rows counted; then the first's "select" in order beside the second's "*".
TEST_P(QBNameShapesTest, EveryStatementShapeRunsOnItsOwnTables)
{
    TTempFolder files;
    for (const bool aliases : {true, false}) {
        engine_.UseTableAliases = aliases;
        for (size_t i = 0; i < listed_.size(); ++i) {
            const size_t j = (i + 1) % listed_.size();
            for (const int joinType : {int(jtInner), int(jtLeftOuter)}) {
                SCOPED_TRACE(listed_[i] + " / " + listed_[j] + (aliases ? " with aliases" : " without aliases") +
                             (joinType == jtInner ? " inner" : " left outer"));
                TOQBDesign design;
                const TOQBDesignTable& a = PlaceTable(design, engine_, listed_[i]);
                const TOQBDesignTable& b = PlaceTable(design, engine_, listed_[j]);
                LinkColumns(design, a, "id", b, "id", joinType);
                const int name = SelectColumn(design, a, "my col");
                design.SetCell(name, grGroup, GroupText);
                design.SetCell(name, grSort, "Asc");
                const int sum = SelectColumn(design, b, "select");
                design.SetCell(sum, grFunction, "Sum");
                design.SetCell(sum, grSort, "Desc");
                design.SetCell(SelectColumn(design, b, "id"), grFunction, "Count");
                const AnsiString statement = AssembleSQL(design, engine_).value_or("");
                std::vector<std::string> rows;
                ASSERT_EQ(Run(statement, rows), "") << statement;
                const std::string first = std::to_string(i);
                EXPECT_EQ(rows, (std::vector<std::string>{"r1-" + first + "|" + std::to_string(10 * j + 1) + "|1",
                                                          "r2-" + first + "|" + std::to_string(10 * j + 2) + "|1"}))
                    << statement;

                // The plain join: every column of the second table, ordered by the first's.
                TOQBDesign plain;
                const TOQBDesignTable& pa = PlaceTable(plain, engine_, listed_[i]);
                const TOQBDesignTable& pb = PlaceTable(plain, engine_, listed_[j]);
                LinkColumns(plain, pa, "id", pb, "id", joinType);
                plain.SetCell(SelectColumn(plain, pa, "select"), grSort, "Desc");
                SelectColumn(plain, pb, "*");
                const AnsiString star = AssembleSQL(plain, engine_).value_or("");
                ASSERT_EQ(Run(star, rows), "") << star;
                EXPECT_EQ(rows, (std::vector<std::string>{std::to_string(10 * i + 2) + "|2|r2-" + std::to_string(j) +
                                                              "|" + std::to_string(10 * j + 2) + "|2",
                                                          std::to_string(10 * i + 1) + "|1|r1-" + std::to_string(j) +
                                                              "|" + std::to_string(10 * j + 1) + "|1"}))
                    << star;

                // Written to a file and read back, the design says the same.
                TStringList lines;
                WriteQueryFile(lines, design, engine_, {});
                const std::string file = files.File("shape.qb");
                lines.SaveToFile(file);
                TStringList read;
                read.LoadFromFile(file);
                TScriptedDialogs dialogs;
                Reread back(engine_);
                ASSERT_TRUE(ReadQueryFile(read, "shape.qb", back));
                EXPECT_TRUE(dialogs.Boxes.empty()) << dialogs.Boxes[0].Text;
                EXPECT_EQ(AssembleSQL(back.design, engine_).value_or(""), statement);
            }
        }
    }
    // Nothing a name holds ran as SQL.
    std::vector<std::string> rows;
    ASSERT_EQ(Run("select count(*) from " + y_, rows), "");
    EXPECT_EQ(rows, std::vector<std::string>{"0"});
}

INSTANTIATE_TEST_SUITE_P(Databases, QBNameShapesTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// Every word the server itself lists as a keyword, as a table with a column of that name in
// a database of the test's own (so that no other test's table of such a name is touched).
class QBKeywordsTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        const bool pg = Is(AdoBackend::PostgreSql);
        const std::optional<testdb::Server> server = pg ? testdb::PostgreSql() : testdb::MariaDb();
        database_ = "qb_keywords_" + std::to_string(getpid());
        DropDatabase();
        conn.Execute("create database " + database_);
        words_.SetConnection(&conn);
        words_.SQL().SetText(pg ? "select word from pg_get_keywords()" : "select word from information_schema.keywords");
        words_.Open();
        keywords_.SetConnectionString(AnsiString("Provider=MSDASQL.1;Driver={") +
                                      (pg ? "PostgreSQL Unicode" : "MariaDB Unicode") +
                                      "};Server=127.0.0.1;Port=" + server->port + ";Database=" + database_ +
                                      ";Uid=" + server->user + ";Pwd=" + OdbcBraced(server->password));
        keywords_.LoginPrompt = false;
        keywords_.Open();
    }
    void TearDown() override
    {
        keywords_.Close();
        if (!database_.empty())
            DropDatabase();
        AdoTest::TearDown();
    }
    void DropDatabase()
    {
        try {
            conn.Execute("drop database " + database_);
        } catch (const Exception&) {
            // Not there.
        }
    }

    AnsiString database_;
    TADOQuery words_;
    TADOConnection keywords_;
};

}  // namespace

TEST_P(QBKeywordsTest, EveryKeywordOfTheServerIsATableAndColumnTheStatementReaches)
{
    const TIdentifierRules rules = keywords_.Odbc().IdentifierRules();
    TOQBEngineADO engine;
    engine.SetConnection(&keywords_);
    int tried = 0;
    for (words_.First(); !words_.Eof(); words_.Next()) {
        const AnsiString word = LowerCase(words_.Fields()[0]->AsString());
        // Operators ("<=", "&&") are listed too; a name is letters, digits and "_".
        if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != AnsiString::npos)
            continue;
        SCOPED_TRACE(word);
        ++tried;
        const AnsiString spelt = SqlIdentifier(rules, word);
        keywords_.Execute("create table " + spelt + " (" + spelt + " integer)");
        keywords_.Execute("insert into " + spelt + " (" + spelt + ") values (7)");
        engine.TableList.Clear();
        engine.TableList.Add(word);
        engine.TableNames = {{"", word}};
        engine.GenerateAliases();
        for (const bool aliases : {true, false}) {
            engine.UseTableAliases = aliases;
            TOQBDesign design;
            const int column = SelectColumn(design, PlaceTable(design, engine, word), word);
            design.SetCell(column, grGroup, GroupText);
            design.SetCell(column, grSort, "Desc");
            const AnsiString statement = AssembleSQL(design, engine).value_or("");
            engine.SetQuerySQL(statement);
            try {
                engine.OpenResultQuery();
                EXPECT_EQ(Rows(*engine.ResultQuery()), std::vector<std::string>{"7"}) << statement;
            } catch (const Exception& e) {
                ADD_FAILURE() << statement << "\n" << e.Message();
            }
            engine.CloseResultQuery();
        }
        // The bare column of the skeletons: a column first in a select list, named alone.
        TADOQuery plain;
        plain.SetConnection(&keywords_);
        plain.SQL().SetText("select " + spelt + " from " + spelt + " where " + spelt + " = 7 group by " + spelt +
                            " order by " + spelt);
        try {
            plain.Open();
            EXPECT_EQ(Rows(plain), std::vector<std::string>{"7"}) << plain.SQL().Text();
        } catch (const Exception& e) {
            ADD_FAILURE() << plain.SQL().Text() << "\n" << e.Message();
        }
        plain.Close();
        keywords_.Execute("drop table " + spelt);
    }
    EXPECT_GT(tried, 400);
}

namespace {

const AdoBackend KeywordServers[] = {
    {"MariaDbOdbc", AdoBackend::MariaDbOdbc},
    {"PostgreSql", AdoBackend::PostgreSql},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Servers, QBKeywordsTest, ::testing::ValuesIn(KeywordServers),
                         [](const auto& info) { return std::string(info.param.name); });
