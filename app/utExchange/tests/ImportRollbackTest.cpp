// Another session on MariaDB meets the import's transaction: a deadlock that InnoDB ends by
// rolling the import's transaction back whole, and a lock wait that times out. Whatever the
// server took back, the count is the rows changed and the log names every line not kept.
#include "app/utExchange/TableImport.h"

#include "ExchangeTestSupport.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/testing/FixedClock.h"
#include "platform/text/AnsiStrings.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <unistd.h>

namespace {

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

// Lines as the log names them, "第 3, 5-9 筆".
AnsiString Ranges(const std::vector<int64_t>& lines)
{
    AnsiString list;
    for (size_t i = 0; i < lines.size();) {
        size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1)
            ++j;
        list += (list.empty() ? AnsiString() : AnsiString(", ")) + IntToStr(lines[i]) +
                (j > i ? "-" + IntToStr(lines[j]) : AnsiString());
        i = j + 1;
    }
    return Ansi("第 ") + list + Ansi(" 筆");
}

constexpr int Lines = 2000;
constexpr int MetAt = 1500;       // the line that meets the other session's lock
constexpr int64_t Held = 900002;  // the row the other session holds from the start
constexpr int64_t Taken = 900001; // the row the other session asks for when the import waits

struct TLockCase {
    const char* name;
    bool deadlock;  // else the import's own lock wait times out
};
std::ostream& operator<<(std::ostream& os, const TLockCase& c) { return os << c.name; }

class ImportRollbackTest : public ::testing::TestWithParam<TLockCase> {
protected:
    TTempFolder folder;
    TVeskADO ado, other, watch;
    AnsiString table = "xl_" + std::to_string(getpid()), side = "xl_side_" + std::to_string(getpid());

    void SetUp() override
    {
        VESK_REQUIRE_SERVER(ServerOf(Backend::MariaDB), "MariaDB")
        ado.AppDir = AnsiToWide(folder.Path());
        for (TVeskADO* engine : {&ado, &other, &watch})
            ASSERT_TRUE(ConnectAdo(*engine, Backend::MariaDB, folder));
        Drop();
        Command(other, "set session max_recursive_iterations = 100000");
        Command(other, "create table " + table + " (id integer primary key, v integer) engine=InnoDB");
        Command(other, "create table " + side + " (id integer primary key, v integer) engine=InnoDB");
        Command(other, "insert into " + table + " with recursive n(i) as (select 1 union all select i + 1 from n "
                                                 "where i < " + IntToStr(Lines) + ") select i, 0 from n");
        Command(other, "insert into " + table + " values (" + IntToStr(Taken) + ", 0), (" + IntToStr(Held) + ", 0)");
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
        for (const AnsiString& name : {table, side}) {
            try {
                Command(other, "drop table " + name);
            } catch (const std::exception&) {
                // the table of an earlier run may be gone already
            }
        }
    }
    // The lines whose rows the import did not change, in order.
    std::vector<int64_t> Unchanged()
    {
        TOdbcStatement stmt(watch.Connection->Odbc());
        stmt.ExecDirect("select id from " + table + " where v = 0 and id <= " + IntToStr(Lines) + " order by id");
        std::vector<int64_t> ids;
        while (stmt.FetchRow())
            ids.push_back(StrToInt64(stmt.GetText(1).value_or("0")));
        return ids;
    }
};

// Line MetAt locks Taken, then waits for Held, which the other session locked after changing
// many rows. For the deadlock, the other session then asks for Taken: InnoDB rolls back the
// lighter transaction, the import's, with the lines run since its last commit (the clock
// stands still, so blocks are 1,000 rows: lines 1,001-1,499). Answered Ignore.
TEST_P(ImportRollbackTest, TheCountIsTheRowsChangedAndEveryLineNotKeptIsNamed)
{
    TSteppingTicks still(0);
    AnsiString sql;
    for (int line = 1; line <= Lines; ++line)
        sql += "update " + table + " set v = v + 1 where id " +
               (line == MetAt ? "in (" + IntToStr(Taken) + ", " + IntToStr(Held) + ")" : "= " + IntToStr(line)) +
               ";\r\n";
    WriteFileBytes(folder.File("in.sql"), sql);
    if (!GetParam().deadlock)
        Command(ado, "set session innodb_lock_wait_timeout = 1");
    const bool wholeOnTimeout = Number(watch, "select @@innodb_rollback_on_timeout") == 1;

    Command(other, "start transaction");
    Command(other, "update " + side + " set v = v + 1");
    Command(other, "update " + table + " set v = v + 100 where id = " + IntToStr(Held));
    // Whether a statement of the import holds Taken, asked without waiting: line MetAt
    // does once it waits for Held, and until its transaction ends.
    auto takenHeld = [&] {
        try {
            Command(watch, "select id from " + table + " where id = " + IntToStr(Taken) + " lock in share mode nowait");
            return false;
        } catch (const EOdbcError& e) {
            if (e.NativeError() != 1205)
                throw;
            return true;
        }
    };
    // The other session, once the import waits for its lock; what it met.
    std::future<std::string> session = std::async(std::launch::async, [&]() -> std::string {
        try {
            const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(2);  // hang guard only
            while (!takenHeld())
                if (std::chrono::steady_clock::now() > guard)
                    return "the import never waited for the lock";
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (GetParam().deadlock)
                Command(other, "update " + table + " set v = v + 100 where id = " + IntToStr(Taken));
            else
                while (takenHeld())
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            Command(other, "rollback");
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    });
    TRecordedReport report;
    report.answers = {IDIGNORE};
    std::unique_ptr<TImportExecutor> executor = AdoExecutor(ado);
    TImportOutcome in = RunTableImport({folder.File("in.sql"), ".sql", table, folder.Path()}, *executor, report);
    ASSERT_EQ(session.get(), "") << "the other session is not the one rolled back\n"
                                 << ::testing::PrintToString(report.log);

    ASSERT_EQ(report.boxes.size(), 1u) << ::testing::PrintToString(report.log);
    EXPECT_NE(report.boxes[0].Text.find(GetParam().deadlock ? "Deadlock" : "Lock wait timeout"), AnsiString::npos)
        << report.boxes[0].Text;
    const std::vector<int64_t> unchanged = Unchanged();
    const bool whole = GetParam().deadlock || wholeOnTimeout;
    std::vector<int64_t> expected{MetAt};
    if (whole)
        for (int line = 1001; line < MetAt; ++line)
            expected.push_back(line);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unchanged, expected) << "the rows the server took back";
    // The truth, told in every place.
    EXPECT_EQ(in.executed, Lines - int64_t(unchanged.size()));
    EXPECT_EQ(in.failed, int64_t(unchanged.size()));
    EXPECT_EQ(report.memo[1], "Import : " + IntToStr(Lines - int64_t(unchanged.size())) + Ansi(" 筆"));
    const AnsiString failures = Ansi("匯入 ") + IntToStr(in.executed) + Ansi(" 筆, 失敗 ") +
                                IntToStr(int64_t(unchanged.size())) + Ansi(" 筆");
    EXPECT_EQ(report.message, Ansi("匯入資料結束: ") + failures);
    auto logged = [&](const AnsiString& line) {
        return std::find(report.log.begin(), report.log.end(), line) != report.log.end();
    };
    EXPECT_TRUE(logged("/* " + failures + " : " + Ranges(unchanged) + " */")) << ::testing::PrintToString(report.log);
    if (whole) {
        const AnsiString lost = Ansi("/* 資料庫復原了整個交易 : 第 1001-1499 筆 隨之復原, 未匯入 */");
        EXPECT_TRUE(logged(lost)) << ::testing::PrintToString(report.log);
        EXPECT_NE(report.boxes[0].Text.find(Ansi("第 1001-1499 筆")), AnsiString::npos) << report.boxes[0].Text;
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ImportRollbackTest,
                         ::testing::Values(TLockCase{"Deadlock", true}, TLockCase{"LockWaitTimeout", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
