// Table export and import runs on real databases through the ADO engine: a SQLite file, and
// the MariaDB and PostgreSQL test servers. A table of adversarial values goes out through
// every layout and comes back into an empty copy, compared value by value.
#include "app/utExchange/TableExport.h"
#include "app/utExchange/TableImport.h"

#include "ExchangeTestSupport.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/system/Dialogs.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct Target {
    const char* name;
    Backend backend;
};
std::ostream& operator<<(std::ostream& os, const Target& t) { return os << t.name; }

// One adversarial row: id, text, real, date-time.
struct Row {
    int64_t id;
    std::optional<std::string> text;  // UTF-8
    double real;
    SQL_TIMESTAMP_STRUCT stamp;
};

std::vector<Row> AdversarialRows()
{
    const SQL_TIMESTAMP_STRUCT midnight{2008, 3, 26, 0, 0, 0, 0}, late{1999, 12, 31, 23, 59, 59, 0};
    std::vector<std::optional<std::string>> texts = {
        std::nullopt, "", "O'Neil", "''", "back\\slash\\", "a<,>b", "a,b;c", "cr\rx", "lf\nx", "crlf\r\nx",
        "<<CRLF>>", "x<<LT>>y", "功么育", "中文,<,>'\r\n", std::string(100 * 1024, 'L') + "end",
    };
    std::vector<Row> rows;
    int64_t id = 0;
    for (auto& t : texts)
        rows.push_back({++id, t, 0.1, midnight});
    rows.push_back({INT64_MIN, "min", 1e-300, late});
    rows.push_back({INT64_MAX, "max", -2.5, late});
    return rows;
}
const char* const Emoji = "\xF0\x9F\x98\x80";  // outside code page 950

class ExchangeRunTest : public ::testing::TestWithParam<Target> {
protected:
    TTempFolder folder;
    TVeskADO engine;
    TScriptedDialogs dialogs;
    AnsiString source = "xr_src_" + std::to_string(getpid()), copy = "xr_dst_" + std::to_string(getpid());

    void SetUp() override
    {
        if (!Is(Backend::SQLite)) {
            VESK_REQUIRE_SERVER(ServerOf(GetParam().backend), GetParam().name)
        }
        engine.AppDir = AnsiToWide(folder.Path());
        ASSERT_TRUE(ConnectAdo(engine, GetParam().backend, folder));
        DropTables();
        CreateTable(source);
        CreateTable(copy);
    }
    void TearDown() override
    {
        if (engine.IsConnected())
            DropTables();
    }

    bool Is(Backend b) const { return GetParam().backend == b; }
    int ExportDBType() const { return Is(Backend::MariaDB) ? 2 : 1; }
    void Command(const AnsiString& sql)
    {
        TOdbcStatement stmt(engine.Connection->Odbc());
        stmt.ExecDirect(sql);
    }
    void DropTables()
    {
        for (const AnsiString& t : {source, copy}) {
            try {
                Command("drop table " + t);
            } catch (const std::exception&) {
            }
        }
    }
    void CreateTable(const AnsiString& name)
    {
        const char* types = Is(Backend::SQLite)    ? "(id integer, txt text, r real, d datetime)"
                            : Is(Backend::MariaDB) ? "(id bigint, txt longtext, r double, d datetime) "
                                                     "character set utf8mb4"
                                                   : "(id bigint, txt text, r double precision, d timestamp)";
        Command("create table " + name + " " + types);
    }
    void Insert(const std::vector<Row>& rows)
    {
        TOdbcStatement stmt(engine.Connection->Odbc());
        stmt.Prepare("insert into " + source + " (id, txt, r, d) values (?, ?, ?, ?)");
        for (const Row& row : rows) {
            std::vector<TOdbcParam> params = {
                TOdbcParam::OfInt(row.id, SQL_BIGINT),
                row.text ? TOdbcParam::OfText(Utf8ToWide(*row.text), SQL_WLONGVARCHAR)
                         : TOdbcParam::OfNull(SQL_WLONGVARCHAR),
                TOdbcParam::OfFloat(row.real, SQL_DOUBLE),
                TOdbcParam::OfStamp(row.stamp, SQL_TYPE_TIMESTAMP),
            };
            stmt.BindParams(params);
            stmt.Execute();
            stmt.CloseCursor();
        }
    }
    // Every value of a table, ordered by id, as the export reads it.
    std::vector<std::vector<TExportValue>> Read(const AnsiString& table)
    {
        auto rows = OdbcSource(engine.Connection->Odbc(), "select id, txt, r, d from " + table + " order by id");
        std::vector<std::vector<TExportValue>> values;
        for (; !rows->AtEnd(); rows->Next()) {
            values.emplace_back(4);
            for (int i = 0; i < 4; ++i)
                rows->Value(i, values.back()[size_t(i)]);
        }
        return values;
    }
    TExportOutcome Export(const AnsiString& file, const AnsiString& extension, TRecordedReport& report)
    {
        TExportRequest request{file, extension, copy, ExportDialect(ExportDBType(), TExportEngine::ADO)};
        return RunTableExport(request, [&] { return TableSource(engine, source); }, report);
    }
    TImportOutcome Import(const AnsiString& file, const AnsiString& extension, TRecordedReport& report)
    {
        auto executor = AdoExecutor(engine);
        dialogs.Answer(IDABORT);  // a failure must not leave the box answering Retry for ever
        return RunTableImport({file, extension, copy, folder.Path()}, *executor, report);
    }
};

void ExpectSameValues(const std::vector<std::vector<TExportValue>>& expected,
                      const std::vector<std::vector<TExportValue>>& actual, const std::string& context)
{
    ASSERT_EQ(actual.size(), expected.size()) << context;
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t c = 0; c < 4; ++c) {
            const TExportValue &e = expected[r][c], &a = actual[r][c];
            std::string where = context + " row " + std::to_string(r + 1) + " column " + std::to_string(c + 1);
            ASSERT_EQ(a.kind, e.kind) << where;
            EXPECT_EQ(a.text, e.text) << where;
            EXPECT_EQ(a.integer, e.integer) << where;
            EXPECT_EQ(a.real, e.real) << where;
            EXPECT_EQ(std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second),
                      std::tie(e.year, e.month, e.day, e.hour, e.minute, e.second))
                << where;
        }
}

TEST_P(ExchangeRunTest, AdversarialValuesComeBackIdenticalThroughEveryLayout)
{
    Insert(AdversarialRows());
    const auto expected = Read(source);
    // Every kind, and the names that change its separator (".sql" keeps ",").
    const std::pair<const char*, const char*> files[] = {
        {".txt", "out"}, {".csv", "out"}, {".sql", "out"}, {"", "out"},
        {".csv", "out.txt"}, {".sql", "out.txt"}, {"", "out.txt"},
    };
    for (auto [extension, name] : files) {
        {
            std::string context = std::string("kind '") + extension + "' file " + name;
            Command("delete from " + copy);
            AnsiString file = CompleteFileName(folder.File(name), extension);
            TRecordedReport exported, imported;
            TExportOutcome out = Export(file, extension, exported);
            ASSERT_TRUE(out.completed) << context;
            EXPECT_EQ(out.rows, int64_t(expected.size())) << context;
            EXPECT_EQ(exported.message, Ansi("資料匯出完成!"));
            TImportOutcome in = Import(file, extension, imported);
            ASSERT_TRUE(in.completed) << context << ": " << (imported.log.size() > 1 ? imported.log[1] : "");
            EXPECT_EQ(in.lines, int64_t(expected.size())) << context;
            EXPECT_EQ(imported.memo.back(), "Import : " + std::to_string(expected.size()) + Ansi(" 筆"));
            ExpectSameValues(expected, Read(copy), context);
        }
    }
}

TEST_P(ExchangeRunTest, ACharacterOutsideCodePage950IsReportedWithItsRowAndColumn)
{
    Insert({{1, "ok", 1, {2008, 3, 26, 1, 2, 3, 0}}, {2, std::string("a") + Emoji, 2, {2008, 3, 26, 1, 2, 3, 0}}});
    TRecordedReport report;
    TExportOutcome out = Export(folder.File("out.csv"), ".csv", report);
    EXPECT_TRUE(out.completed);
    EXPECT_EQ(out.lossyValues, 1);
    EXPECT_TRUE(report.Logged("/* 第 2 筆, 欄位 txt : 含有字碼頁 950 無法表示的字元, 已寫為 ? */"))
        << ::testing::PrintToString(report.log);
}

TEST_P(ExchangeRunTest, AStopLeavesWholeLinesAndTheirHonestCount)
{
    Insert(AdversarialRows());
    TRecordedReport report;
    report.stopAtRow = 4;
    AnsiString file = folder.File("out.sql");
    TExportOutcome out = Export(file, ".sql", report);
    EXPECT_TRUE(out.stopped);
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(out.rows, 3);
    EXPECT_EQ(report.message, Ansi("強制中止所有匯出匯入!"));
    EXPECT_FALSE(report.Logged("/* 資料匯出完成 */"));
    EXPECT_EQ(report.memo.back(), "Export : 3" + Ansi(" 筆"));
    AnsiString bytes = ReadFileBytes(file);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);
    EXPECT_TRUE(bytes.ends_with(");\r\n"));

    TRecordedReport imported;
    imported.stopAtRow = 3;  // before the third line
    TImportOutcome in = Import(file, ".sql", imported);
    EXPECT_TRUE(in.stopped);
    EXPECT_EQ(in.lines, 2);
    EXPECT_EQ(Read(copy).size(), 2u);  // what was imported before the stop is committed
}

TEST_P(ExchangeRunTest, AFailedExportIsNotReportedAsDone)
{
    TRecordedReport report;
    TExportRequest request{folder.File("out.txt"), ".txt", "missing", ExportDialect(1, TExportEngine::ADO)};
    TExportOutcome out = RunTableExport(request, [&] { return TableSource(engine, "xr_missing_table"); }, report);
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(report.message, Ansi("資料匯出過程中，發生錯誤!"));
    EXPECT_FALSE(report.Logged("/* 資料匯出完成 */"));
    EXPECT_TRUE(FileExists(folder.File("out.txt")));
    EXPECT_EQ(ReadFileBytes(folder.File("out.txt")), "");
}

// Lines 2 and 4 fail: statements naming a column that does not exist, and rows of one
// shape where the failing rows hold one value too many, so that they fail inside a block of
// rows that goes to the database as one statement.
std::vector<std::pair<AnsiString, AnsiString>> FailingFiles(TTempFolder& folder, const AnsiString& table)
{
    AnsiString good = "insert into " + table + "(id) values (";
    AnsiString bad = "insert into " + table + "(nope) values (";
    WriteFileBytes(folder.File("in.sql"), good + "1);\r\n" + bad + "2);\r\n" + good + "3);\r\n" + bad + "4);\r\n");
    WriteFileBytes(folder.File("in.csv"), "id\r\n1\r\n2,2\r\n3\r\n4,4\r\n");
    return {{folder.File("in.sql"), ".sql"}, {folder.File("in.csv"), ".csv"}};
}

TEST_P(ExchangeRunTest, IgnoreRollsBackTheFailingStatementAndAsksOnlyOnce)
{
    for (const auto& [file, extension] : FailingFiles(folder, copy)) {
        SCOPED_TRACE(extension);
        Command("delete from " + copy);
        dialogs.Boxes.clear();
        dialogs.Answer(IDIGNORE);
        TRecordedReport report;
        auto executor = AdoExecutor(engine);
        TImportOutcome in = RunTableImport({file, extension, copy, folder.Path()}, *executor, report);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("錯誤-2"));
        EXPECT_EQ(std::count_if(report.log.begin(), report.log.end(),
                                [](const AnsiString& l) { return l.starts_with("/* fail Import : "); }),
                  1);
        EXPECT_FALSE(in.completed);  // the last line failed
        EXPECT_EQ(in.lines, 4);
        EXPECT_EQ(in.executed, 2);
        EXPECT_EQ(in.failed, 2);
        auto rows = Read(copy);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1][0].integer, 3);
    }
}

TEST_P(ExchangeRunTest, AbortKeepsWhatWasImportedBeforeIt)
{
    for (const auto& [file, extension] : FailingFiles(folder, copy)) {
        SCOPED_TRACE(extension);
        Command("delete from " + copy);
        TRecordedReport report;
        TImportOutcome in = Import(file, extension, report);
        EXPECT_TRUE(in.aborted);
        EXPECT_EQ(in.lines, 2);
        EXPECT_EQ(report.memo.back(), "Import : 2" + Ansi(" 筆"));
        auto rows = Read(copy);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0].integer, 1);
        EXPECT_NE(report.message, Ansi("匯入資料完成!"));
    }
}

TEST_P(ExchangeRunTest, ATableThatCannotRollBackGetsItsRowsOneByOne)
{
    // A MariaDB table without transactions keeps the rows of a multi-row INSERT before the
    // one that fails: its rows must go one by one, so the duplicate fails alone.
    if (!Is(Backend::MariaDB))
        return;
    Command("drop table " + copy);
    Command("create table " + copy + " (id bigint primary key, txt longtext, r double, d datetime) engine=MyISAM");
    WriteFileBytes(folder.File("dup.csv"), "id\r\n1\r\n2\r\n1\r\n3\r\n");
    dialogs.Answer(IDIGNORE);
    TRecordedReport report;
    auto executor = AdoExecutor(engine);
    TImportOutcome in = RunTableImport({folder.File("dup.csv"), ".csv", copy, folder.Path()}, *executor, report);
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("錯誤-3"));
    EXPECT_EQ(in.executed, 3);
    EXPECT_EQ(Read(copy).size(), 3u);
}

TEST_P(ExchangeRunTest, AMissingImportFileOnlyWritesTheStartLine)
{
    TRecordedReport report;
    TImportOutcome in = Import(folder.File("none.txt"), ".txt", report);
    EXPECT_EQ(in.lines, 0);
    ASSERT_EQ(report.log.size(), 1u);
    EXPECT_TRUE(report.log[0].starts_with(Ansi("/* 開始 Import Data : ")));
    EXPECT_TRUE(report.memo.empty());
}

INSTANTIATE_TEST_SUITE_P(Databases, ExchangeRunTest,
                         ::testing::Values(Target{"SQLite", Backend::SQLite}, Target{"MariaDB", Backend::MariaDB},
                                           Target{"PostgreSQL", Backend::PostgreSQL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
