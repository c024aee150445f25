// Where an export can fail, and what is left of the file it replaces: before the first row
// (a missing table, a server down, a folder that takes no file), midway and at the end (a
// server killed, a full disk), stopped by the user, or the program itself killed. The old
// file stays whole until rows are there to replace it; a file cut short says so on the log.
#include "ExchangeTestSupport.h"

#include "app/utExchange/LineFile.h"
#include "app/utExchange/TableExport.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/testing/KillableServer.h"
#include "platform/testing/SmallDisk.h"
#include "platform/text/ReplacingFile.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::string_view OldContents = "older contents, 27 bytes.\r\n";
static_assert(OldContents.size() == 27);

// The files of Folder whose names say they are unfinished.
std::vector<std::string> UnfinishedFiles(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().string().ends_with(TReplacingFile::UnfinishedSuffix))
            found.push_back(entry.path().string());
    return found;
}

std::vector<std::string> LinesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(at) + "<no line end>");
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// A report that also does something of the test's at a given row: a pause, a kill.
class TRowHookReport : public TRecordedReport {
public:
    std::function<void(int row)> atRow;
    bool StopRequested() override
    {
        bool stop = TRecordedReport::StopRequested();
        if (atRow)
            atRow(rowsAsked);
        return stop;
    }
};

using testdb::TSmallDisk;

class ExportFileTest : public ::testing::Test {
protected:
    TTempFolder folder;
    TVeskADO ado;
    std::string keep = folder.File("keep.txt");

    void SetUp() override
    {
        ado.AppDir = AnsiToWide(folder.Path());
        ASSERT_TRUE(ConnectAdo(ado, Backend::SQLite, folder));
        MakeRows(ado, 1000);
        TTempFolder::Write(keep, std::string(OldContents));
    }

    // Table t: id 1..Count and a text that names its row, the tenth one double-byte.
    static void MakeRows(TVeskADO& engine, int count, int width = 0)
    {
        TOdbcStatement stmt(engine.Connection->Odbc());
        stmt.ExecDirect("create table t (id integer, txt text)");
        stmt.ExecDirect("insert into t with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                        std::to_string(count) + ") select i, case when i % 10 = 0 then '" + Ansi("第") +
                        "' || i else 'row ' || i end || substr('" + std::string(size_t(width), 'x') + "', 1, " +
                        std::to_string(width) + ") from n");
    }

    TExportOutcome Export(TVeskADO& engine, const std::string& file, TRecordedReport& report, const char* table = "t")
    {
        TExportRequest request{file, ".txt", table, ExportDialect(1, TExportEngine::ADO)};
        return RunTableExport(request, [&] { return TableSource(engine, table); }, report);
    }
};

// The log's word that a file holds only its first Rows rows, and its last line.
void ExpectPartialFile(const TRecordedReport& report, const std::string& file, int64_t rows)
{
    const std::vector<std::string> lines = LinesOf(TTempFolder::Read(file));
    ASSERT_EQ(int64_t(lines.size()), rows + 1) << "a header and the rows";
    AnsiString said = Ansi("/* 檔案不完整 : ") + file + Ansi(" 只含前 ") + std::to_string(rows) + Ansi(" 筆, 最後一筆為 : */");
    auto at = std::find(report.log.begin(), report.log.end(), said);
    ASSERT_NE(at, report.log.end()) << ::testing::PrintToString(report.log);
    ASSERT_NE(at + 1, report.log.end());
    EXPECT_EQ(*(at + 1), lines.back()) << "the log names the last row in the file";
    EXPECT_EQ(report.memo.back(), "Export : " + std::to_string(rows) + Ansi(" 筆"));
}

TEST_F(ExportFileTest, ARunThatWritesNoRowLeavesTheOldFileAsItWas)
{
    struct Case {
        const char* what;
        const char* table;
        int stopAtRow;
    } cases[] = {
        {"a table that does not exist", "no_such_table", -1},
        {"stopped before the first row", "t", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRecordedReport report;
        report.stopAtRow = c.stopAtRow;
        TExportOutcome out = Export(ado, keep, report, c.table);
        EXPECT_FALSE(out.completed);
        EXPECT_EQ(out.rows, 0);
        EXPECT_EQ(TTempFolder::Read(keep), OldContents);
        EXPECT_TRUE(UnfinishedFiles(folder.Path()).empty());
        EXPECT_TRUE(report.Logged("/* 沒有寫入任何一筆, 原檔案未變更 : " + keep + " */"))
            << ::testing::PrintToString(report.log);
    }
    // Without an old file nothing is made.
    TRecordedReport report;
    Export(ado, folder.File("new.txt"), report, "no_such_table");
    EXPECT_FALSE(FileExists(folder.File("new.txt")));
    EXPECT_TRUE(UnfinishedFiles(folder.Path()).empty());
}

TEST_F(ExportFileTest, AStopAfterSomeRowsPutsThemInPlaceAndSaysTheFileIsPartial)
{
    TRecordedReport report;
    report.stopAtRow = 11;
    TExportOutcome out = Export(ado, keep, report);
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(out.rows, 10);
    ExpectPartialFile(report, keep, 10);
    EXPECT_EQ(LinesOf(TTempFolder::Read(keep)).back(), "10<,>'" + Ansi("第") + "10'");
    EXPECT_TRUE(UnfinishedFiles(folder.Path()).empty());
    // The status pane's last word is the stop, with what the file holds.
    EXPECT_EQ(report.message, Ansi("強制中止所有匯出匯入! 檔案只含前 10 筆"));
}

TEST_F(ExportFileTest, AWholeRunReplacesTheOldFileAndLeavesNothingBeside)
{
    TRecordedReport report;
    TExportOutcome out = Export(ado, keep, report);
    EXPECT_TRUE(out.completed);
    const auto lines = LinesOf(TTempFolder::Read(keep));
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines.back(), "1000<,>'" + Ansi("第") + "1000'");
    EXPECT_TRUE(UnfinishedFiles(folder.Path()).empty());
    EXPECT_EQ(report.LogHolding(Ansi("檔案不完整")), "");
}

// The program killed in the middle of an export (a child process of the test that stops on
// row 201, once rows 1 to 200 have reached the disk): the old file stays whole, and the
// rows so far lie beside it in a file whose name says it is unfinished.
TEST_F(ExportFileTest, AKilledExportLeavesTheOldFileAndAnUnfinishedOneBeside)
{
    for (int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            TVeskADO own;
            TErrMsg r;
            own.SQLConnection(DatabaseKind::Access, folder.File("x.db"), "", "", "", 1, "", 0, 60, r);
            TRowHookReport report;
            report.atRow = [&](int row) {
                if (row == 200)  // row 200 is then written after a pause and goes out with those before
                    std::this_thread::sleep_for(std::chrono::milliseconds(TLineFile::FlushIntervalMs + 20));
                if (row == 201) {
                    (void)!::write(ready[1], "r", 1);
                    for (;;)
                        ::pause();
                }
            };
            Export(own, keep, report);
            ::_exit(1);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child reached row 201";
        ::close(ready[0]);
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);

        EXPECT_EQ(TTempFolder::Read(keep), OldContents);
        auto unfinished = UnfinishedFiles(folder.Path());
        ASSERT_EQ(unfinished.size(), 1u);
        EXPECT_TRUE(unfinished[0].starts_with(keep + ".")) << unfinished[0];
        const auto lines = LinesOf(TTempFolder::Read(unfinished[0]));
        ASSERT_EQ(lines.size(), 201u);
        EXPECT_EQ(lines.back(), "200<,>'" + Ansi("第") + "200'");

        // The next export to the target removes what the killed one left, and says so.
        TRecordedReport next;
        EXPECT_TRUE(Export(ado, keep, next).completed);
        EXPECT_TRUE(next.Logged("/* 已刪除上次中斷的匯出留下的未完成檔案 : " + unfinished[0] + " */"))
            << ::testing::PrintToString(next.log);
        EXPECT_TRUE(UnfinishedFiles(folder.Path()).empty());
        EXPECT_EQ(LinesOf(TTempFolder::Read(keep)).size(), 1001u);
        TTempFolder::Write(keep, std::string(OldContents));
    }
}

// Runs Check in a child process as the unprivileged user nobody (root writes whatever the
// modes say) and answers what it returned: 0 for what the check wanted.
int AsNobody(const std::function<int()>& check)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// What a direct write of the target did, the export through an unfinished file does too:
// a link is followed and stays a link, a read-only target is refused with its reason, a
// folder that takes no new file is written in place, and a name as long as the system
// allows is kept.
TEST_F(ExportFileTest, TheExportWritesWhereADirectWriteWouldAndRefusesWhatItWouldRefuse)
{
    const AnsiString lastRow = "1000<,>'" + Ansi("第") + "1000'";
    // Through a link.
    const std::string link = folder.File("link.txt");
    ASSERT_EQ(::symlink("keep.txt", link.c_str()), 0);
    {
        TRecordedReport report;
        EXPECT_TRUE(Export(ado, link, report).completed);
        struct stat st {};
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(LinesOf(TTempFolder::Read(keep)).back(), lastRow);
    }
    // A name of 79 Chinese characters and ".txt", 241 bytes as the system names files.
    {
        std::string name;
        for (int i = 0; i < 79; ++i)
            name += "\xE4\xB8\xAD";
        TRecordedReport report;
        EXPECT_TRUE(Export(ado, Utf8ToAnsi(folder.File(name + ".txt")), report).completed)
            << ::testing::PrintToString(report.log);
        EXPECT_EQ(LinesOf(TTempFolder::Read(folder.File(name + ".txt"))).back(), lastRow);
    }
    // As the user nobody: a read-only file of its own, and a writable one in a folder of its
    // own that takes no new file.
    ::chmod(folder.Path().c_str(), 0755);
    const std::string mine = folder.File("mine"), locked = folder.File("locked");
    for (const std::string& dir : {mine, locked}) {
        std::filesystem::create_directories(dir);
        TTempFolder::Write(dir + "/out.txt", std::string(OldContents));
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown((dir + "/out.txt").c_str(), 65534, 65534), 0);
        }
    }
    ::chmod((mine + "/out.txt").c_str(), 0444);
    ::chmod((locked + "/out.txt").c_str(), 0644);
    ::chmod(locked.c_str(), 0555);
    EXPECT_EQ(AsNobody([&] {
                  TRecordedReport report;
                  const AnsiString said = "/* Message : " + Ansi("無法建立檔案 ") + mine + "/out.txt : " +
                                          SystemReason(EACCES) + "*/";
                  return !Export(ado, mine + "/out.txt", report).completed && report.message ==
                             Ansi("資料匯出過程中，發生錯誤!") && std::find(report.log.begin(), report.log.end(), said) !=
                             report.log.end() ? 0 : 1;
              }),
              0);
    EXPECT_EQ(TTempFolder::Read(mine + "/out.txt"), OldContents);
    EXPECT_EQ(TTempFolder::Mode(mine + "/out.txt"), 0444u);
    EXPECT_EQ(AsNobody([&] {
                  TRecordedReport report;
                  return Export(ado, locked + "/out.txt", report).completed ? 0 : 1;
              }),
              0);
    EXPECT_EQ(LinesOf(TTempFolder::Read(locked + "/out.txt")).size(), 1001u);
    EXPECT_EQ(LinesOf(TTempFolder::Read(locked + "/out.txt")).back(), lastRow);
    EXPECT_EQ(TTempFolder::Mode(locked + "/out.txt"), 0644u);
    ::chmod(locked.c_str(), 0755);
    for (const std::string& dir : {folder.Path(), mine, locked})
        EXPECT_TRUE(UnfinishedFiles(dir).empty()) << dir;
}

// The folder removed while the export writes: the rows cannot be kept, and the log names
// no file that went with the folder.
TEST_F(ExportFileTest, AFolderRemovedMidwayNamesNoFileThatWentWithIt)
{
    const std::string dir = folder.File("gone");
    std::filesystem::create_directories(dir);
    TRowHookReport report;
    report.atRow = [&](int row) {
        if (row == 500)
            std::filesystem::remove_all(dir);
    };
    TExportOutcome out = Export(ado, dir + "/out.txt", report);
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(report.message, Ansi("資料匯出過程中，發生錯誤!"));
    for (const AnsiString& line : report.log)
        EXPECT_EQ(line.find(TReplacingFile::UnfinishedSuffix), AnsiString::npos) << line;
    EXPECT_NE(report.LogHolding(Ansi(" 筆未能存入 ") + dir + "/out.txt"), "") << ::testing::PrintToString(report.log);
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(ExportFileTest, AFileThatCannotBeMadeSaysWhyAndKeepsTheOldOne)
{
    const std::string disk = folder.File("ro");
    std::unique_ptr<TSmallDisk> mounted;
    int expected = EACCES;
    if (::geteuid() == 0) {
        // Root writes into any folder whatever its mode: only a read-only file system stops it.
        mounted = std::make_unique<TSmallDisk>(disk, "1m");
        ASSERT_TRUE(mounted->Mounted());
        TTempFolder::Write(disk + "/keep.txt", std::string(OldContents));
        ASSERT_TRUE(mounted->MakeReadOnly());
        expected = EROFS;
    } else {
        // A folder that takes no new file has its files written in place: the file must
        // refuse as well.
        std::filesystem::create_directories(disk);
        TTempFolder::Write(disk + "/keep.txt", std::string(OldContents));
        ::chmod((disk + "/keep.txt").c_str(), 0444);
        ::chmod(disk.c_str(), 0555);
    }
    std::filesystem::create_directories(folder.File("adir"));
    struct Case {
        std::string file;
        int error;
    } cases[] = {{disk + "/keep.txt", expected}, {folder.File("adir"), EISDIR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordedReport report;
        TExportOutcome out = Export(ado, c.file, report);
        EXPECT_FALSE(out.completed);
        EXPECT_EQ(report.message, Ansi("資料匯出過程中，發生錯誤!"));
        const AnsiString said = "/* Message : " + Ansi("無法建立檔案 ") + c.file + " : " + SystemReason(c.error) + "*/";
        EXPECT_NE(std::find(report.log.begin(), report.log.end(), said), report.log.end())
            << ::testing::PrintToString(report.log);
    }
    EXPECT_EQ(TTempFolder::Read(disk + "/keep.txt"), OldContents);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("adir")));
    if (!mounted)
        ::chmod(disk.c_str(), 0755);
}

// A full disk, midway (a table much larger than the disk) and at the last write (a table
// that the buffer holds whole until the end): the file keeps the whole lines that fit, the
// count is theirs, and the log names the last of them, not the row that failed.
TEST_F(ExportFileTest, AFullDiskLeavesWholeLinesAndNamesTheLastRowWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a full disk needs a small file system, which only root can mount";
    struct Case {
        const char* what;
        int rows, width;
        const char* size;
    } cases[] = {{"midway", 40000, 40, "256k"}, {"at the end", 3000, 40, "64k"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTempFolder own;
        TVeskADO engine;
        engine.AppDir = AnsiToWide(own.Path());
        ASSERT_TRUE(ConnectAdo(engine, Backend::SQLite, own));
        MakeRows(engine, c.rows, c.width);
        TSmallDisk disk(own.File("disk"), c.size);
        ASSERT_TRUE(disk.Mounted());
        const std::string file = own.File("disk/out.txt");
        TRecordedReport report;
        TExportOutcome out = Export(engine, file, report);
        EXPECT_FALSE(out.completed);
        ASSERT_GT(out.rows, 0);
        ASSERT_LT(out.rows, c.rows);
        EXPECT_TRUE(report.LogHolding(SystemReason(ENOSPC)) != "") << ::testing::PrintToString(report.log);
        ExpectPartialFile(report, file, out.rows);
        EXPECT_TRUE(UnfinishedFiles(own.File("disk")).empty());
    }
}

// A private PostgreSQL that the test kills: before the export, midway, and after the last
// row, when the driver goes back to the server only to learn that there are no more. The
// driver fetches 1024 rows at a time, as the export's reader asks for them.
class ExportServerKillTest : public ExportFileTest {
protected:
    static inline testdb::TKillableServer* server = nullptr;
    TVeskADO remote;

    static void SetUpTestSuite() { server = new testdb::TKillableServer(testdb::TKillableServer::Engine::PostgreSQL); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ExportFileTest::SetUp();
        if (!server->Running() && !server->Start()) {
            if (testdb::ServersRequired())
                FAIL() << "a private PostgreSQL is required: " << server->Error();
            GTEST_SKIP() << "no private PostgreSQL: " << server->Error();
        }
        TErrMsg r;
        remote.AppDir = AnsiToWide(folder.Path());
        remote.SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 60,
                             "Provider=MSDASQL.1;" + server->OdbcLink() + ";Fetch=1024", r);
        ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
        TOdbcStatement stmt(remote.Connection->Odbc());
        stmt.ExecDirect("drop table if exists t");
        stmt.ExecDirect("create table t as select i as id, 'row ' || i as txt from generate_series(1, 4096) i");
    }
};

TEST_F(ExportServerKillTest, AServerDownBeforeTheExportLeavesTheOldFile)
{
    server->Kill();
    TRecordedReport report;
    TExportOutcome out = Export(remote, keep, report);
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(TTempFolder::Read(keep), OldContents);
    EXPECT_TRUE(UnfinishedFiles(folder.Path()).empty());
}

TEST_F(ExportServerKillTest, AServerKilledMidwayOrAfterTheLastRowLeavesTheRowsItGave)
{
    struct Case {
        const char* what;
        int killAtRow, rowsInFile;
        const char* keepOnly;  // rows of t the table keeps for the case
    } cases[] = {{"midway", 1500, 2048, "4096"}, {"after the last row", 2048, 2048, "2048"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!server->Running()) {
            ASSERT_TRUE(server->Start()) << server->Error();
        }
        TErrMsg r;
        remote.SQLConnection(DatabaseKind::ODBC, "", "", "", "", 1, "", 0, 60,
                             "Provider=MSDASQL.1;" + server->OdbcLink() + ";Fetch=1024", r);
        ASSERT_EQ(r.Code, 0) << WideToUtf8(r.Message);
        TOdbcStatement(remote.Connection->Odbc()).ExecDirect(std::string("delete from t where id > ") + c.keepOnly);
        TTempFolder::Write(keep, std::string(OldContents));
        TRowHookReport report;
        report.atRow = [&](int row) {
            if (row == c.killAtRow)
                server->Kill();
        };
        TExportOutcome out = Export(remote, keep, report);
        EXPECT_FALSE(out.completed);
        EXPECT_EQ(out.rows, c.rowsInFile);
        ExpectPartialFile(report, keep, c.rowsInFile);
        // Not right after the failure's message as well, where it would read as the row that failed.
        const AnsiString last = LinesOf(TTempFolder::Read(keep)).back();
        EXPECT_EQ(std::count(report.log.begin(), report.log.end(), last), 1) << ::testing::PrintToString(report.log);
        EXPECT_TRUE(UnfinishedFiles(folder.Path()).empty());
    }
}

}  // namespace
