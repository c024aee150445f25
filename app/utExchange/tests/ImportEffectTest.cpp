// What an import has done is in the database while it runs, on a SQLite file and the
// MariaDB and PostgreSQL servers: another connection sees the rows and may change the table
// while a question waits; a killed run keeps what it had imported; every failed line is
// named and counted apart from the rows imported.
#include "app/utExchange/TableImport.h"

#include "ExchangeTestSupport.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/system/Dialogs.h"
#include "platform/testing/FixedClock.h"
#include "platform/text/AnsiStrings.h"

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ImportEffectTest : public ::testing::TestWithParam<Backend> {
protected:
    TTempFolder folder;
    TVeskADO ado;    // runs the import
    TVeskADO other;  // another tool on the same database
    AnsiString table = "xe_" + std::to_string(getpid());

    void SetUp() override
    {
        if (GetParam() != Backend::SQLite) {
            VESK_REQUIRE_SERVER(ServerOf(GetParam()), "database")
        }
        ado.AppDir = AnsiToWide(folder.Path());
        ASSERT_TRUE(ConnectAdo(ado, GetParam(), folder));
        ASSERT_TRUE(ConnectAdo(other, GetParam(), folder));
        Drop();
        Command(other, "create table " + table + " (id integer primary key, txt varchar(20))");
    }
    void TearDown() override
    {
        if (other.IsConnected())
            Drop();
    }
    static void Command(TVeskADO& engine, const AnsiString& sql)
    {
        TOdbcStatement stmt(engine.Connection->Odbc());
        stmt.ExecDirect(sql);
    }
    void Drop()
    {
        try {
            Command(other, "drop table " + table);
        } catch (const std::exception&) {
            // the table of an earlier run may be gone already
        }
    }
    // The rows as "id|txt" in id order, read through the other connection.
    std::vector<AnsiString> Rows()
    {
        TOdbcStatement stmt(other.Connection->Odbc());
        stmt.ExecDirect("select id, txt from " + table + " order by id");
        std::vector<AnsiString> rows;
        while (stmt.FetchRow())
            rows.push_back(stmt.GetText(1).value_or("null") + "|" + stmt.GetText(2).value_or("null"));
        return rows;
    }
    TImportOutcome Import(const AnsiString& name, const AnsiString& bytes, TRecordedReport& report)
    {
        WriteFileBytes(folder.File(name), bytes);
        std::unique_ptr<TImportExecutor> executor = AdoExecutor(ado);
        return RunTableImport({folder.File(name), name.substr(name.rfind('.')), table, folder.Path()}, *executor,
                              report);
    }
};

// Line 3 fails on a row that another tool holds; the user deletes it there, while the box
// waits, and answers Retry. The rows before it are already visible to that tool.
TEST_P(ImportEffectTest, RetryWorksAfterTheCauseWasRemovedFromAnotherConnection)
{
    AnsiString insert = "insert into " + table + "(id, txt) values (";
    const std::vector<std::pair<AnsiString, AnsiString>> files = {
        {"in.csv", "id,txt\r\n1,'a'\r\n2,'b'\r\n3,'c'\r\n4,'d'\r\n"},
        {"in.sql", insert + "1, 'a');\r\n" + insert + "2, 'b');\r\n" + insert + "3, 'c');\r\n" + insert + "4, 'd');\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        Command(other, "delete from " + table);
        Command(other, "insert into " + table + " values (3, 'old')");
        std::vector<AnsiString> seenWhileAsked;
        AnsiString repairFailure;
        TRecordedReport report;
        // A user who fixes the cause in another tool while the box waits.
        report.answering = [&](const TRunBox&) {
            seenWhileAsked = Rows();
            try {
                Command(other, "delete from " + table + " where id = 3");
            } catch (const std::exception& e) {
                repairFailure = e.what();
                return IDABORT;
            }
            return IDRETRY;
        };
        TImportOutcome in = Import(name, bytes, report);
        EXPECT_EQ(repairFailure, "");
        EXPECT_EQ(seenWhileAsked, (std::vector<AnsiString>{"1|a", "2|b", "3|old"}));
        ASSERT_EQ(report.boxes.size(), 1u);
        EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a", "2|b", "3|c", "4|d"}));
        EXPECT_TRUE(in.completed);
        EXPECT_EQ(in.executed, 4);
        EXPECT_EQ(in.failed, 0);
        EXPECT_EQ(report.memo.back(), Ansi("Import : 4 筆"));
    }
}

// Two bad lines, Ignore answered at the first: both are named, the count of failures is
// shown, and the run does not end in the plain completion message.
TEST_P(ImportEffectTest, EveryFailedLineIsNamedAndCounted)
{
    TRecordedReport report;
    report.answers = {IDIGNORE};
    TImportOutcome in = Import("in.csv", "ID,TXT\r\n1,'a'\r\n2,'b\r\n3,'c'\r\n4,x y\r\n5,'e'\r\n", report);
    EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a", "3|c", "5|e"}));
    EXPECT_EQ(report.boxes.size(), 1u);
    EXPECT_FALSE(in.completed);
    EXPECT_EQ(in.failed, 2);
    EXPECT_EQ(in.executed, 3);
    EXPECT_FALSE(report.LogHolding(Ansi("/* 第 4 筆未匯入 (略過) : ")).empty()) << testing::PrintToString(report.log);
    EXPECT_TRUE(report.Logged("/* 匯入 3 筆, 失敗 2 筆 : 第 2, 4 筆 */")) << testing::PrintToString(report.log);
    EXPECT_FALSE(report.Logged("/* 匯入資料完成! */"));
    EXPECT_EQ(report.message, Ansi("匯入資料結束: 匯入 3 筆, 失敗 2 筆"));
    EXPECT_EQ(report.rowCount, 3);
    EXPECT_EQ(report.memo, (std::vector<AnsiString>{report.memo[0], Ansi("Import : 3 筆"), Ansi("失敗 : 2 筆")}));
}

// A failing line among thousands, in the middle of a joined statement and of a block of
// rows not yet committed: the rows before it are in the table while the question waits, the
// line is named and counted, and Abort keeps them while Ignore goes on past the line.
TEST_P(ImportEffectTest, AFailingLineAmidBlocksIsNamedAndTheRowsBeforeItStay)
{
    const int lines = 5000, bad = 3210;
    // Double-byte text in odd rows, empty text in even ones.
    auto text = [](int i) { return i % 2 ? AnsiString("\xA4\xA4\xA4\xE5") : AnsiString(); };
    AnsiString csv = "id,txt\r\n";
    for (int i = 1; i <= lines; ++i)
        csv += IntToStr(i == bad ? 10 : i) + ",'" + text(i) + "'\r\n";
    for (int answer : {IDABORT, IDIGNORE}) {
        SCOPED_TRACE(answer == IDABORT ? "Abort" : "Ignore");
        Command(other, "delete from " + table);
        size_t seenWhileAsked = 0;
        TRecordedReport report;
        report.answering = [&](const TRunBox&) {
            seenWhileAsked = Rows().size();
            return answer;
        };
        TImportOutcome in = Import("in.csv", csv, report);
        const int kept = answer == IDABORT ? bad - 1 : lines - 1;
        EXPECT_EQ(report.boxes.size(), 1u);
        EXPECT_EQ(seenWhileAsked, size_t(bad - 1));
        std::vector<AnsiString> expected;
        for (int i = 1; i <= (answer == IDABORT ? bad - 1 : lines); ++i)
            if (i != bad)
                expected.push_back(IntToStr(i) + "|" + text(i));
        const std::vector<AnsiString> rows = Rows();
        EXPECT_TRUE(rows == expected) << rows.size() << " rows, the first difference at row "
                                      << std::mismatch(rows.begin(), rows.end(), expected.begin(), expected.end()).first -
                                             rows.begin() + 1;
        EXPECT_EQ(in.executed, kept);
        EXPECT_EQ(in.failed, 1);
        EXPECT_TRUE(report.Logged("/* 匯入 " + std::to_string(kept) + " 筆, 失敗 1 筆 : 第 3210 筆 */"))
            << testing::PrintToString(report.log);
        EXPECT_EQ(report.rowCount, kept);
    }
}

// Rows that run slowly are committed as time passes, not only after a count of them: with
// a minute going by at every reading of the clock, each joined statement's rows are visible
// to another connection by the time the next statement has run.
TEST_P(ImportEffectTest, SlowRowsAreCommittedAsTimePasses)
{
    AnsiString csv = "id,txt\r\n";
    for (int i = 1; i <= 5000; ++i)
        csv += IntToStr(i) + ",'row'\r\n";
    struct TWatchingReport : TRecordedReport {
        std::function<void(int64_t)> watch;
        void RowCount(int64_t count) override
        {
            TRecordedReport::RowCount(count);
            watch(count);
        }
    } report;
    int64_t before = 0;  // the count reported before this one
    std::vector<std::pair<int64_t, size_t>> lagging;  // (the earlier count, the rows seen)
    report.watch = [&](int64_t count) {
        if (size_t seen = Rows().size(); seen < size_t(before))
            lagging.emplace_back(before, seen);
        before = count;
    };
    TSteppingTicks minutes(60000);
    TImportOutcome in = Import("in.csv", csv, report);
    EXPECT_TRUE(in.completed);
    EXPECT_EQ(Rows().size(), 5000u);
    EXPECT_TRUE(lagging.empty()) << testing::PrintToString(lagging);
}

// Files as users have them: UTF-8 with and without a byte-order mark, code page 950 (whose
// trail bytes include "\", "|" and "t"), blank lines at the start, in the middle and at the
// end, CR LF and LF.
TEST_P(ImportEffectTest, FilesOfEveryEncodingAndShapeArriveAsTheyRead)
{
    const AnsiString big5 = "\xA4\xA4\xA5\x5C\xA6\x7C\xB1\x74";  // 中功尼望
    const std::string utf8Chinese = "\xE4\xB8\xAD\xE5\x8A\x9F";   // 中功
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<AnsiString> rows;
    };
    const std::vector<Case> cases = {
        {"Big5", "id,txt\r\n1,'" + big5 + "'\r\n", {"1|" + big5}},
        {"UTF-8", "id,txt\r\n1,'" + utf8Chinese + "'\r\n2,'plain'\r\n", {"1|\xA4\xA4\xA5\x5C", "2|plain"}},
        {"UTF-8 with a mark", "\xEF\xBB\xBFid,txt\r\n1,'x'\r\n", {"1|x"}},
        {"UTF-8 with a mark, LF", "\xEF\xBB\xBFid,txt\n1,'" + utf8Chinese + "'\n", {"1|\xA4\xA4\xA5\x5C"}},
        {"blank lines", "\r\nid,txt\r\n\r\n1,'a'\r\n  \r\n2,'b'\r\n\r\n\r\n", {"1|a", "2|b"}},
        {"blank lines, LF", "id,txt\n\n1,'a'\n\n", {"1|a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Command(other, "delete from " + table);
        TRecordedReport report;
        TImportOutcome in = Import("in.csv", c.bytes, report);
        EXPECT_TRUE(in.completed) << testing::PrintToString(report.log);
        EXPECT_EQ(report.boxes.size(), 0u);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(in.executed, int64_t(c.rows.size()));
    }

    // A character that code page 950 lacks is not stored changed: its line is refused and
    // named, with the file's encoding.
    Command(other, "delete from " + table);
    TRecordedReport report;
    report.answers = {IDIGNORE};
    TImportOutcome in = Import("in.csv", "ID,TXT\r\n1,'caf\xC3\xA9'\r\n2,'na\xC3\xAFve'\r\n3,'ok'\r\n", report);
    std::vector<AnsiString> rows = Rows();
    for (const AnsiString& row : rows)
        EXPECT_EQ(row.find('?'), AnsiString::npos) << row;
    EXPECT_TRUE(report.Logged("/* 檔案為 UTF-8 編碼, 逐行轉為字碼頁 950 */"));
    if (in.failed > 0) {
        EXPECT_FALSE(in.completed);
        EXPECT_FALSE(report.LogHolding(Ansi("個字碼頁 950 沒有的字元 (檔案為 UTF-8 編碼), 未匯入")).empty());
    }
    EXPECT_EQ(rows.back(), "3|ok");
    EXPECT_EQ(in.executed + in.failed, 3);
}

// A run killed midway, as a crash or the task manager would end it: the rows it had
// imported are in the table, in order and without a gap, but for the last block that had
// not been committed. The run is killed after more than one block.
TEST_P(ImportEffectTest, AKilledRunKeepsWhatItHadImported)
{
    const int64_t block = int64_t(ado.Connection->Odbc().Traits().committedRows);
    const int64_t killAt = block + 5000;
    const int64_t lines = std::max<int64_t>(200000, 2 * killAt);
    AnsiString csv = "id,txt\r\n";
    for (int64_t i = 1; i <= lines; ++i)
        csv += IntToStr(i) + ",'row'\r\n";
    WriteFileBytes(folder.File("big.csv"), csv);
    int toParent[2];
    ASSERT_EQ(pipe(toParent), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's own connection: the parent's must not be shared across the fork.
        close(toParent[0]);
        struct TPipeReport : TRecordedReport {
            int fd;
            void RowCount(int64_t count) override
            {
                if (write(fd, &count, sizeof count) != sizeof count)
                    _exit(2);
            }
        } report;
        report.fd = toParent[1];
        TVeskADO engine;
        if (!ConnectAdo(engine, GetParam(), folder))
            _exit(1);
        std::unique_ptr<TImportExecutor> executor = AdoExecutor(engine);
        RunTableImport({folder.File("big.csv"), ".csv", table, folder.Path()}, *executor, report);
        _exit(0);
    }
    close(toParent[1]);
    int64_t reported = 0;
    while (reported < killAt && read(toParent[0], &reported, sizeof reported) == sizeof reported) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(toParent[0]);
    ASSERT_GE(reported, killAt) << "the child ended before it had imported " << killAt << " rows";
    EXPECT_TRUE(WIFSIGNALED(status));

    TOdbcStatement stmt(other.Connection->Odbc());
    stmt.ExecDirect("select count(*), min(id), max(id) from " + table);
    ASSERT_TRUE(stmt.FetchRow());
    const int64_t count = StrToInt64(stmt.GetText(1).value_or("0"));
    EXPECT_GE(count, reported - block) << "at most one block of rows is lost";
    EXPECT_LT(count, lines);
    EXPECT_EQ(stmt.GetText(2).value_or(""), "1");
    EXPECT_EQ(StrToInt64(stmt.GetText(3).value_or("0")), count);
}

INSTANTIATE_TEST_SUITE_P(Databases, ImportEffectTest,
                         ::testing::Values(Backend::SQLite, Backend::MariaDB, Backend::PostgreSQL), BackendName);

}  // namespace
