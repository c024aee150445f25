// A statement file that begins, commits and rolls back transactions of its own, run on each
// database as the user runs it: whatever the database made of those words, the count is the
// lines that took effect, every line whose row is not in the table is named as not imported,
// and the log, the status bar and the box say the same.
#include "app/utExchange/TableImport.h"

#include "ExchangeTestSupport.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/text/AnsiStrings.h"

#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

class ImportTransactionWordsTest : public ::testing::TestWithParam<Backend> {
protected:
    TTempFolder folder;
    TVeskADO ado, watch;
    AnsiString table = "xw_" + std::to_string(getpid());

    void SetUp() override
    {
        if (GetParam() != Backend::SQLite) {
            VESK_REQUIRE_SERVER(ServerOf(GetParam()), GetParam() == Backend::MariaDB ? "MariaDB" : "PostgreSQL")
        }
        ado.AppDir = AnsiToWide(folder.Path());
        ASSERT_TRUE(ConnectAdo(ado, GetParam(), folder));
        ASSERT_TRUE(ConnectAdo(watch, GetParam(), folder));
        Command("drop table if exists " + table);
        Command("create table " + table + " (id integer primary key, v integer)" +
                (GetParam() == Backend::MariaDB ? " engine=InnoDB" : ""));
    }
    void TearDown() override
    {
        if (watch.IsConnected())
            Command("drop table if exists " + table);
    }
    void Command(const AnsiString& sql)
    {
        TOdbcStatement stmt(watch.Connection->Odbc());
        stmt.ExecDirect(sql);
    }
    std::set<int64_t> Rows()
    {
        TOdbcStatement stmt(watch.Connection->Odbc());
        stmt.ExecDirect("select id from " + table);
        std::set<int64_t> ids;
        while (stmt.FetchRow())
            ids.insert(StrToInt64(stmt.GetText(1).value_or("0")));
        return ids;
    }
};

// The lines a summary of failures names, "第 4-5, 9 筆".
std::set<int64_t> NamedLines(const AnsiString& summary)
{
    std::set<int64_t> lines;
    const size_t from = summary.rfind(Ansi("第 ")), to = summary.rfind(Ansi(" 筆"));
    if (from == AnsiString::npos || to == AnsiString::npos || to < from)
        return lines;
    std::istringstream ranges(summary.substr(from + Ansi("第 ").size(), to - from - Ansi("第 ").size()));
    std::string range;
    while (std::getline(ranges, range, ',')) {
        const int64_t first = std::stoll(range);
        const size_t dash = range.find('-');
        for (int64_t line = first, last = dash == std::string::npos ? first : std::stoll(range.substr(dash + 1));
             line <= last; ++line)
            lines.insert(line);
    }
    return lines;
}

// Each line inserts the row of its number but for the transaction's words; line 9 fails
// inside a transaction the file opened (its row is line 8's), answered Ignore; the file
// ends with a transaction of its own open.
TEST_P(ImportTransactionWordsTest, TheCountIsTheLinesThatTookEffect)
{
    const std::map<int64_t, const char*> words = {
        {3, "Begin"}, {6, "rollback"}, {7, "start transaction"}, {11, "/* done */ Commit"}, {13, "BEGIN"}};
    constexpr int64_t LineCount = 14;
    AnsiString sql;
    for (int64_t line = 1; line <= LineCount; ++line) {
        auto word = words.find(line);
        sql += word != words.end() ? AnsiString(word->second)
                                   : "insert into " + table + " (id, v) values (" + IntToStr(line == 9 ? 8 : line) + ", 1)";
        sql += ";\r\n";
    }
    WriteFileBytes(folder.File("in.sql"), sql);
    TRecordedReport report;
    report.answers = {IDIGNORE};
    std::unique_ptr<TImportExecutor> executor = AdoExecutor(ado);
    TImportOutcome in = RunTableImport({folder.File("in.sql"), ".sql", table, folder.Path()}, *executor, report);
    ado.Disconnect();  // what the run left open goes with the link

    const std::set<int64_t> rows = Rows();
    EXPECT_TRUE(rows.contains(1) && rows.contains(14)) << ::testing::PrintToString(report.log);
    EXPECT_EQ(report.LogHolding("Import fail"), "") << ::testing::PrintToString(report.log);
    EXPECT_EQ(in.lines, LineCount);
    EXPECT_EQ(in.executed + in.failed, LineCount) << ::testing::PrintToString(report.log);
    EXPECT_EQ(report.rowCount, in.executed);
    EXPECT_EQ(report.memo[1], "Import : " + IntToStr(in.executed) + Ansi(" 筆"));
    const AnsiString failures = Ansi("匯入 ") + IntToStr(in.executed) + Ansi(" 筆, 失敗 ") + IntToStr(in.failed) +
                                Ansi(" 筆");
    EXPECT_EQ(report.message, Ansi("匯入資料結束: ") + failures);
    const std::set<int64_t> named = NamedLines(report.LogHolding("/* " + failures + " : "));
    EXPECT_EQ(int64_t(named.size()), in.failed) << ::testing::PrintToString(report.log);
    // A line of a row is named exactly when its row is not there; a line of words is named
    // when it failed.
    for (int64_t line = 1; line <= LineCount; ++line) {
        if (!words.contains(line)) {
            EXPECT_NE(rows.contains(line), named.contains(line)) << "line " << line << "\n"
                                                                 << ::testing::PrintToString(report.log);
        }
    }
    ASSERT_EQ(report.boxes.size(), 1u) << ::testing::PrintToString(report.log);
}

INSTANTIATE_TEST_SUITE_P(Databases, ImportTransactionWordsTest,
                         ::testing::Values(Backend::SQLite, Backend::MariaDB, Backend::PostgreSQL), BackendName);

}  // namespace
