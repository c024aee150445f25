// Another session on MariaDB meets the import's transaction: a deadlock that InnoDB ends by
// rolling the import's transaction back whole, and a lock wait that times out, on the shared
// server (innodb_rollback_on_timeout off: the statement alone goes back) and on a private one
// started with it on (the whole transaction goes back). Files of statements, also ones that
// end the transaction themselves before the lock is met, and files of rows, joined into
// statements and run one by one. Whatever the server took back, the count is the rows kept,
// and the log, the status bar and the one box name every line not kept.
#include "app/utExchange/TableImport.h"

#include "ExchangeTestSupport.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/KillableServer.h"
#include "platform/text/AnsiStrings.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

using testdb::TKillableServer;

void Command(TVeskADO& engine, const AnsiString& sql)
{
    TOdbcStatement stmt(engine.Connection->Odbc());
    stmt.ExecDirect(sql);
}

int64_t Number(TVeskADO& engine, const AnsiString& sql)
{
    TOdbcStatement stmt(engine.Connection->Odbc());
    stmt.ExecDirect(sql);
    return stmt.FetchRow() ? StrToInt64(stmt.GetText(1).value_or("-1")) : -1;
}

using TRanges = std::vector<std::pair<int64_t, int64_t>>;

std::vector<int64_t> Lines(const TRanges& ranges)
{
    std::vector<int64_t> lines;
    for (const auto& [first, last] : ranges)
        for (int64_t line = first; line <= last; ++line)
            lines.push_back(line);
    return lines;
}

// Lines as the log names them, "第 3, 5-9 筆".
AnsiString Named(const TRanges& ranges)
{
    AnsiString list;
    for (const auto& [first, last] : ranges)
        list += (list.empty() ? AnsiString() : AnsiString(", ")) + IntToStr(first) +
                (last > first ? "-" + IntToStr(last) : AnsiString());
    return Ansi("第 ") + list + Ansi(" 筆");
}

constexpr int LineCount = 2000;
constexpr int MetAt = 1500;       // the line that meets the other session's lock
constexpr int64_t Held = 900002;  // the row the other session holds from the start (statements)
constexpr int64_t Taken = 900001; // the row the other session asks for when the import waits (statements)
constexpr int64_t Asked = 1400;   // the row of the import's the other session asks for (rows)

enum class Layout { Statements, JoinedRows, RowsAlone };
enum class Lock { Deadlock, Timeout };

struct TLockCase {
    const char* name;
    Layout layout;
    Lock lock;
    bool rollbackOnTimeout;  // the private server with innodb_rollback_on_timeout on
    // Lines of the file in place of its own (a statement's UPDATE, a row's "id<,>1"); "{pid}"
    // stands for the test's process.
    std::vector<std::pair<int, const char*>> lines;
    TRanges notKept;          // the lines whose rows are not in the table
    const char* boxHolds;     // what the one box says; null for no box
    TRanges takenBack{};      // the lines the server's rollback of the whole transaction took
    const char* said = nullptr;  // a line the log holds besides (UTF-8)
};
std::ostream& operator<<(std::ostream& os, const TLockCase& c) { return os << c.name; }

// The clock stands still, so blocks are 1,000 rows: the last commit before line 1,500 was
// after line 1,000. "Ender" lines end the transaction at line 1,200.
const TLockCase Cases[] = {
    {"Deadlock", Layout::Statements, Lock::Deadlock, false, {}, {{1001, 1500}}, "Deadlock", {{1001, 1499}}},
    {"LockWaitTimeout", Layout::Statements, Lock::Timeout, false, {}, {{1500, 1500}}, "Lock wait timeout"},
    {"LockWaitTimeoutRollingBackWhole", Layout::Statements, Lock::Timeout, true, {}, {{1001, 1500}},
     "Lock wait timeout", {{1001, 1499}}},
    // A statement of the file that ends the transaction keeps the lines before it, or takes
    // them back: the server's rollback later takes only the lines after it.
    {"CommitThenDeadlock", Layout::Statements, Lock::Deadlock, false, {{1200, "commit"}}, {{1201, 1500}}, "Deadlock",
     {{1201, 1499}}},
    {"BeginThenDeadlock", Layout::Statements, Lock::Deadlock, false, {{1200, "begin"}}, {{1201, 1500}}, "Deadlock",
     {{1201, 1499}}},
    {"CreateTableThenDeadlock", Layout::Statements, Lock::Deadlock, false, {{1200, "create table xl_made_{pid} (a int)"}},
     {{1201, 1500}}, "Deadlock", {{1201, 1499}}},
    {"AutocommitThenDeadlock", Layout::Statements, Lock::Deadlock, false, {{1200, "set autocommit = 1"}},
     {{1201, 1500}}, "Deadlock", {{1201, 1499}}},
    {"RollbackThenDeadlock", Layout::Statements, Lock::Deadlock, false, {{1200, "rollback"}},
     {{1001, 1199}, {1201, 1500}}, "Deadlock", {{1201, 1499}},
     "/* 第 1200 筆語句復原了整個交易 : 第 1001-1199 筆 隨之復原, 未匯入 */"},
    {"CommitThenTimeoutRollingBackWhole", Layout::Statements, Lock::Timeout, true, {{1200, "commit"}},
     {{1201, 1500}}, "Lock wait timeout", {{1201, 1499}}},
    // Failures ignored from line 10 on: no question, and no commit before one, follows the
    // CREATE TABLE that fails after it committed.
    {"FailedCreateTableThenDeadlock", Layout::Statements, Lock::Deadlock, false,
     {{10, "update xl_none set v = 1"}, {1200, "create table xl_{pid} (a int)"}}, {{10, 10}, {1200, 1500}},
     "xl_none", {{1201, 1499}}},
    // Rows joined into one statement that fails are run again one by one.
    {"DeadlockOfJoinedRows", Layout::JoinedRows, Lock::Deadlock, false, {}, {}, nullptr},
    {"LockWaitTimeoutOfJoinedRows", Layout::JoinedRows, Lock::Timeout, false, {}, {{1500, 1500}}, "Lock wait timeout"},
    {"LockWaitTimeoutOfJoinedRowsRollingBackWhole", Layout::JoinedRows, Lock::Timeout, true, {}, {{1001, 1500}},
     "Lock wait timeout", {{1001, 1499}}},
    // A row that is not joined (a comment in it) runs alone between two joined statements:
    // the server's rollback of the second takes the first and the row alone back with it.
    {"DeadlockOfJoinedRowsAfterARowAlone", Layout::JoinedRows, Lock::Deadlock, false, {{1200, "1200<,>/* alone */ 1"}},
     {{1001, 1200}}, nullptr, {{1001, 1200}}},
    {"LockWaitTimeoutOfJoinedRowsAfterARowAloneRollingBackWhole", Layout::JoinedRows, Lock::Timeout, true,
     {{1200, "1200<,>/* alone */ 1"}}, {{1001, 1500}}, "Lock wait timeout", {{1201, 1499}},
     "/* 資料庫復原了整個交易 : 第 1001-1200 筆 隨之復原, 未匯入 */"},
    {"DeadlockOfRowsAlone", Layout::RowsAlone, Lock::Deadlock, false, {}, {{1001, 1500}}, "Deadlock", {{1001, 1499}}},
    {"LockWaitTimeoutOfRowsAlone", Layout::RowsAlone, Lock::Timeout, false, {}, {{1500, 1500}}, "Lock wait timeout"},
    {"LockWaitTimeoutOfRowsAloneRollingBackWhole", Layout::RowsAlone, Lock::Timeout, true, {}, {{1001, 1500}},
     "Lock wait timeout", {{1001, 1499}}},
};

class ImportRollbackTest : public ::testing::TestWithParam<TLockCase> {
protected:
    // Started by the first case that needs it, for all of them.
    static inline std::unique_ptr<TKillableServer> rollingBack;
    TTempFolder folder;
    TVeskADO ado, other, watch;
    AnsiString table = "xl_" + std::to_string(getpid()), side = "xl_side";

    static void TearDownTestSuite() { rollingBack.reset(); }

    void SetUp() override
    {
        ado.AppDir = AnsiToWide(folder.Path());
        if (GetParam().rollbackOnTimeout) {
            if (!rollingBack) {
                rollingBack = std::make_unique<TKillableServer>(TKillableServer::Engine::MariaDB,
                                                                std::vector<std::string>{"--innodb-rollback-on-timeout=1"});
                ASSERT_TRUE(rollingBack->Start()) << rollingBack->Error();
            }
            for (TVeskADO* engine : {&ado, &other, &watch}) {
                TErrMsg r;
                engine->SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 60,
                                      "Provider=MSDASQL.1;" + rollingBack->OdbcLink(), r);
                ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
            }
        } else {
            VESK_REQUIRE_SERVER(ServerOf(Backend::MariaDB), "MariaDB")
            for (TVeskADO* engine : {&ado, &other, &watch})
                ASSERT_TRUE(ConnectAdo(*engine, Backend::MariaDB, folder));
        }
        side += "_" + std::to_string(getpid());
        Drop();
        Command(other, "set session max_recursive_iterations = 100000");
        Command(other, "create table " + table + " (id integer primary key, v integer) engine=InnoDB");
        Command(other, "create table " + side + " (id integer primary key, v integer) engine=InnoDB");
        if (GetParam().layout == Layout::Statements) {
            Command(other, "insert into " + table + " with recursive n(i) as (select 1 union all select i + 1 from n "
                                                     "where i < " + IntToStr(LineCount) + ") select i, 0 from n");
            Command(other, "insert into " + table + " values (" + IntToStr(Taken) + ", 0), (" + IntToStr(Held) + ", 0)");
        }
        Command(other, "insert into " + side + " with recursive n(i) as (select 1 union all select i + 1 from n "
                                                "where i < 20000) select i, 0 from n");
    }
    void TearDown() override
    {
        if (other.IsConnected())
            Drop();
    }
    void Drop()
    {
        for (const AnsiString& name : {table, side, "xl_made_" + std::to_string(getpid())}) {
            try {
                Command(other, "drop table " + name);
            } catch (const std::exception&) {
                // the table of an earlier run may be gone already
            }
        }
    }
    // The lines whose rows the import did not leave in the table, in order.
    std::vector<int64_t> NotKept()
    {
        TOdbcStatement stmt(watch.Connection->Odbc());
        stmt.ExecDirect("select id from " + table + " where v = 1 and id <= " + IntToStr(LineCount));
        std::set<int64_t> kept;
        while (stmt.FetchRow())
            kept.insert(StrToInt64(stmt.GetText(1).value_or("0")));
        std::vector<int64_t> lines;
        for (int64_t line = 1; line <= LineCount; ++line)
            if (!kept.contains(line))
                lines.push_back(line);
        return lines;
    }
    // The file: a statement per line, changing the row of its line, or the rows, one a line.
    AnsiString WriteFile()
    {
        const TLockCase& c = GetParam();
        auto own = [&](int line) {
            auto found = std::find_if(c.lines.begin(), c.lines.end(), [&](const auto& l) { return l.first == line; });
            return found == c.lines.end()
                       ? std::optional<AnsiString>()
                       : StringReplace(found->second, "{pid}", std::to_string(getpid()), rfReplaceAll);
        };
        if (c.layout != Layout::Statements) {
            AnsiString rows = "id<,>v\r\n";
            for (int line = 1; line <= LineCount; ++line)
                rows += own(line).value_or(IntToStr(line) + "<,>1") + "\r\n";
            WriteFileBytes(folder.File("in.txt"), rows);
            return ".txt";
        }
        AnsiString sql;
        for (int line = 1; line <= LineCount; ++line) {
            sql += own(line).value_or("update " + table + " set v = v + 1 where id " +
                                      (line == MetAt ? "in (" + IntToStr(Taken) + ", " + IntToStr(Held) + ")"
                                                     : "= " + IntToStr(line))) +
                   ";\r\n";
        }
        WriteFileBytes(folder.File("in.sql"), sql);
        return ".sql";
    }
};

// The other session changes many rows first, so that InnoDB picks the import's transaction,
// the lighter one, to roll back in a deadlock. It holds the row of line MetAt (the one its
// statement waits for last) from the start. For a deadlock it then asks for a row the import
// holds, once it does; a lock wait times out after a second. Failures are answered Ignore.
TEST_P(ImportRollbackTest, TheCountIsTheRowsKeptAndEveryLineNotKeptIsNamed)
{
    const TLockCase& c = GetParam();
    TSteppingTicks still(0);
    const AnsiString extension = WriteFile();
    if (c.lock == Lock::Timeout)
        Command(ado, "set session innodb_lock_wait_timeout = 1");
    if (c.layout == Layout::RowsAlone)
        Command(ado, "set session sql_mode = 'NO_ENGINE_SUBSTITUTION'");  // rows are joined in strict mode only
    ASSERT_EQ(Number(watch, "select @@innodb_rollback_on_timeout"), c.rollbackOnTimeout ? 1 : 0);

    Command(other, "start transaction");
    Command(other, "update " + side + " set v = v + 1");
    if (c.layout == Layout::Statements)
        Command(other, "update " + table + " set v = v + 100 where id = " + IntToStr(Held));
    else
        Command(other, "insert into " + table + " values (" + IntToStr(MetAt) + ", 100)");
    // The row of the import's the other session asks for: line MetAt's statement locks
    // Taken before it waits; line Asked comes before MetAt. Whether the import holds it,
    // asked without waiting.
    const int64_t asked = c.layout == Layout::Statements ? Taken : Asked;
    auto askedHeld = [&] {
        try {
            Command(watch, "select id from " + table + " where id = " + IntToStr(asked) + " lock in share mode nowait");
            return false;
        } catch (const EOdbcError& e) {
            if (e.NativeError() != 1205)
                throw;
            return true;
        }
    };
    // The other session's deadlock, once the import waits for its lock; what it met.
    std::future<std::string> session = std::async(std::launch::async, [&]() -> std::string {
        if (c.lock != Lock::Deadlock)
            return "";
        try {
            const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(2);  // hang guard only
            while (!askedHeld())
                if (std::chrono::steady_clock::now() > guard)
                    return "the import never waited for the lock";
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (c.layout == Layout::Statements)
                Command(other, "update " + table + " set v = v + 100 where id = " + IntToStr(asked));
            else
                Command(other, "insert into " + table + " values (" + IntToStr(asked) + ", 100)");
            Command(other, "rollback");
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    });
    TRecordedReport report;
    // Statements of the file that write elsewhere than the table are let run.
    report.answering = [](const TRunBox& box) { return box.Caption.starts_with(Ansi("錯誤-")) ? IDIGNORE : IDYES; };
    std::unique_ptr<TImportExecutor> executor = AdoExecutor(ado);
    TImportOutcome in =
        RunTableImport({folder.File("in" + extension), extension, table, folder.Path()}, *executor, report);
    ASSERT_EQ(session.get(), "") << "the other session is not the one rolled back\n"
                                 << ::testing::PrintToString(report.log);
    if (c.lock == Lock::Timeout)
        Command(other, "rollback");

    // The rows the server took back: the case is what it claims to be.
    std::vector<int64_t> expected = Lines(c.notKept);
    if (c.layout == Layout::Statements)
        for (const auto& [line, statement] : c.lines)
            expected.push_back(line);  // no row of its own
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    ASSERT_EQ(NotKept(), expected) << ::testing::PrintToString(report.log);

    // The truth, told in every place: the outcome, the status bar, the memo, the log, the box.
    const int64_t notKept = int64_t(Lines(c.notKept).size()), kept = LineCount - notKept;
    EXPECT_EQ(in.executed, kept);
    EXPECT_EQ(in.failed, notKept);
    EXPECT_EQ(report.rowCount, kept);
    EXPECT_EQ(report.memo[1], "Import : " + IntToStr(kept) + Ansi(" 筆"));
    auto logged = [&](const AnsiString& line) {
        return std::find(report.log.begin(), report.log.end(), line) != report.log.end();
    };
    if (notKept == 0) {
        EXPECT_EQ(report.message, Ansi("匯入資料完成!"));
        EXPECT_EQ(report.memo.size(), 2u);
    } else {
        const AnsiString failures = Ansi("匯入 ") + IntToStr(kept) + Ansi(" 筆, 失敗 ") + IntToStr(notKept) + Ansi(" 筆");
        EXPECT_EQ(report.message, Ansi("匯入資料結束: ") + failures);
        EXPECT_EQ(report.memo[2], Ansi("失敗 : ") + IntToStr(notKept) + Ansi(" 筆"));
        EXPECT_TRUE(logged("/* " + failures + " : " + Named(c.notKept) + " */"))
            << ::testing::PrintToString(report.log);
    }
    std::vector<TRunBox> failures;
    std::copy_if(report.boxes.begin(), report.boxes.end(), std::back_inserter(failures),
                 [](const TRunBox& box) { return box.Caption.starts_with(Ansi("錯誤-")); });
    if (!c.takenBack.empty()) {
        const AnsiString lost = Ansi("資料庫復原了整個交易 : ") + Named(c.takenBack) + Ansi(" 隨之復原, 未匯入");
        EXPECT_TRUE(logged("/* " + lost + " */")) << ::testing::PrintToString(report.log);
        // The question about the line that met the lock names them too.
        if (failures.size() == 1 && failures[0].Caption == Ansi("錯誤-") + IntToStr(MetAt)) {
            EXPECT_NE(failures[0].Text.find(lost), AnsiString::npos) << failures[0].Text;
        }
    }
    if (c.said) {
        EXPECT_TRUE(logged(Ansi(c.said))) << ::testing::PrintToString(report.log);
    }
    ASSERT_EQ(failures.size(), c.boxHolds ? 1u : 0u) << ::testing::PrintToString(report.log);
    if (c.boxHolds) {
        EXPECT_NE(failures[0].Text.find(c.boxHolds), AnsiString::npos) << failures[0].Text;
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ImportRollbackTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
