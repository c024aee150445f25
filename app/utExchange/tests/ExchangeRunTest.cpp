// Table export and import runs through the ADO engine on a SQLite file and the MariaDB and
// PostgreSQL test servers: what the runs report, how they stop, fail and ask.
#include "ExchangeLinks.h"

namespace {

const char* const Emoji = "\xF0\x9F\x98\x80";  // outside code page 950

class ExchangeRunTest : public ExchangeLink {
protected:
    // Ten rows of plain values.
    void InsertTen()
    {
        std::vector<Row> rows;
        for (int64_t id = 1; id <= 10; ++id)
            rows.push_back({id, "row " + std::to_string(id), 0.5, {2008, 3, 26, 14, 5, 9, 0}});
        Insert(rows);
    }
};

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
    InsertTen();
    TRecordedReport report;
    report.stopAtRow = 4;
    AnsiString file = folder.File("out.sql");
    TExportOutcome out = Export(file, ".sql", report);
    EXPECT_TRUE(out.stopped);
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(out.rows, 3);
    // The stop line stays on the log page above the completion line, so the page never
    // reads as a whole export; the status pane keeps the stop and says what the file holds.
    const std::vector<AnsiString> shown = {"", Ansi("強制中止所有匯出匯入!"),
                                           Ansi("強制中止所有匯出匯入! 檔案只含前 3 筆")};
    EXPECT_EQ(report.messages, shown);
    // Between them the log says that the file holds only the first rows, and the last one.
    ASSERT_EQ(report.log.size(), 6u) << ::testing::PrintToString(report.log);
    EXPECT_EQ(report.log[1], Ansi("/* 強制中止所有匯出匯入! */"));
    EXPECT_EQ(report.log[2], Ansi("/* 檔案不完整 : ") + file + Ansi(" 只含前 3 筆, 最後一筆為 : */"));
    EXPECT_TRUE(report.log[3].starts_with("insert into " + copy + "(")) << report.log[3];
    EXPECT_EQ(report.log[4], Ansi("/* 資料匯出完成 */"));
    EXPECT_TRUE(report.log[5].starts_with(Ansi("/* 結束 Export Data : ")));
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
    WriteFileBytes(folder.File("out.txt"), "an older export\r\n");
    TExportRequest request{folder.File("out.txt"), ".txt", "missing", ExportDialect(1, TExportEngine::ADO)};
    TExportOutcome out = RunTableExport(request, [&] { return TableSource(ado, "xr_missing_table"); }, report);
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(report.message, Ansi("資料匯出過程中，發生錯誤!"));
    EXPECT_FALSE(report.Logged("/* 資料匯出完成 */"));
    // Nothing was written to replace it.
    EXPECT_EQ(ReadFileBytes(folder.File("out.txt")), "an older export\r\n");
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
        TRecordedReport report;
        report.answers = {IDIGNORE};
        auto executor = AdoExecutor(ado);
        TImportOutcome in = RunTableImport({file, extension, copy, folder.Path()}, *executor, report);
        ASSERT_EQ(report.boxes.size(), 1u);
        EXPECT_EQ(report.boxes[0].Caption, Ansi("錯誤-2"));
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
        // The count is the rows that took effect, the failed line counted apart.
        EXPECT_EQ(report.memo, (std::vector<AnsiString>{report.memo[0], Ansi("Import : 1 筆"), Ansi("失敗 : 1 筆")}));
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
    TRecordedReport report;
    report.answers = {IDIGNORE};
    auto executor = AdoExecutor(ado);
    TImportOutcome in = RunTableImport({folder.File("dup.csv"), ".csv", copy, folder.Path()}, *executor, report);
    ASSERT_EQ(report.boxes.size(), 1u);
    EXPECT_EQ(report.boxes[0].Caption, Ansi("錯誤-3"));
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

INSTANTIATE_TEST_SUITE_P(Databases, ExchangeRunTest, ::testing::Values(SQLiteFile, MariaDBOdbc, PostgreSQLOdbc),
                         TargetName);

}  // namespace
