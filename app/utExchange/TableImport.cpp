#include "app/utExchange/TableImport.h"

#include "app/utExchange/ByteScan.h"
#include "app/utExchange/ExchangeFormat.h"
#include "app/utExchange/ExchangeNames.h"
#include "app/utExchange/ImportFile.h"
#include "app/utExchange/ImportStatements.h"
#include "app/utExchange/ImportTransaction.h"
#include "app/utExchange/InsertBatch.h"
#include "app/utExchange/LineFile.h"
#include "app/utExchange/TableExport.h"
#include "app/utExchange/WrittenTables.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/LogWriter.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"

#include <algorithm>
#include <span>

namespace {

AnsiString T(const char* utf8) { return Ansi(utf8); }

class TAdoExecutor : public TImportExecutor {
public:
    explicit TAdoExecutor(TVeskADO& engine) : engine_(engine) {}
    bool Execute(const AnsiString& sql, AnsiString& message) override
    {
        TErrMsg r;
        engine_.SQLCommand(sql, r);
        message = WideToAnsi(r.Message);
        return r.Code == 0;
    }
    TOdbcConnection* Connection() override
    {
        return engine_.IsConnected() ? &engine_.Connection->Odbc() : nullptr;
    }
    bool AsksOnFailure() const override { return true; }

private:
    TVeskADO& engine_;
};

class TBdeExecutor : public TImportExecutor {
public:
    explicit TBdeExecutor(TVeskBDE& engine) : engine_(engine)
    {
        query_.SetDatabaseName(engine.Database->DatabaseName());
    }
    bool Execute(const AnsiString& sql, AnsiString& message) override
    {
        try {
            // Handed over as it stands: no copy of a line as long as its file in SQL, and
            // no split at a lone CR or LF of a value as SetText would make.
            query_.ExecSQL(sql);
            return true;
        } catch (const std::exception& e) {
            message = e.what();
            return false;
        }
    }
    TOdbcConnection* Connection() override
    {
        return engine_.IsConnected() ? &engine_.Database->Odbc() : nullptr;
    }
    bool AsksOnFailure() const override { return false; }

private:
    TVeskBDE& engine_;
    TQuery query_;
};

// The bytes a statement has at most once the driver has made it UTF-8: a double-byte
// character takes three, 0x80 (U+0080) two.
int64_t Utf8Bound(std::string_view sql)
{
    int64_t bytes = int64_t(sql.size());
    for (size_t i = 0; i < sql.size(); i += CharLength(sql, i))
        if (static_cast<unsigned char>(sql[i]) >= 0x80)
            ++bytes;
    return bytes;
}

struct TStatementRun {
    TImportExecutor& executor;
    TImportTransaction& transaction;
    AnsiString message;
    bool linkLost = false;  // the last failure was the database's link breaking
    // What became of the rows run before the last statement since the last commit.
    TTransactionEnd end = TTransactionEnd::Open;

    bool Execute(const AnsiString& sql)
    {
        linkLost = false;
        end = TTransactionEnd::Open;
        if (int64_t limit = transaction.PacketLimit(); limit > 0 && Utf8Bound(sql) >= limit) {
            message = T("語句約 ") + IntToStr(Utf8Bound(sql)) + T(" 位元組, 超過伺服器的封包上限 max_allowed_packet = ") +
                      IntToStr(limit) + T(" 位元組, 未匯入");
            return false;
        }
        try {
            transaction.Mark();
            bool ok = executor.Execute(sql, message);
            if (ok)
                end = transaction.Keep(sql);
            else if (!(linkLost = !transaction.LinkAlive()))
                end = transaction.Undo();
            return ok;
        } catch (const EOdbcError& e) {
            // The savepoint's own statements are the first to meet a link that broke
            // between two statements.
            if (transaction.LinkAlive())
                throw;
            message = e.what();
            linkLost = true;
            return false;
        }
    }
};

// A block of rows between two commits lasts at most about this long, however slowly its
// statements run; a fast run commits after CommittedRows rows instead.
constexpr uint32_t CommitMilliseconds = 1000;
// A joined statement holds at most this many bytes.
constexpr size_t BatchBytes = 1 << 20;
// A statement's buffer larger than this is not kept for the next line.
constexpr size_t LongStatementBytes = 4 << 20;

// Lines named on the log page, "第 3, 5-9 筆": consecutive lines as one range, and the
// first MaxRanges ranges only.
class TNamedLines {
public:
    // Lines come in the order the run met them: a line next after the last one joins its range.
    void Add(int64_t line)
    {
        lastKept_ = true;
        if (!ranges_.empty() && ranges_.back().second + 1 == line) {
            ranges_.back().second = line;
        } else if (ranges_.size() < MaxRanges) {
            ranges_.emplace_back(line, line);
        } else {
            lastKept_ = false;
            more_ = true;
        }
    }
    // Takes back the line added last.
    void RemoveLast()
    {
        if (!lastKept_)
            return;
        lastKept_ = false;
        if (ranges_.back().first == ranges_.back().second)
            ranges_.pop_back();
        else
            --ranges_.back().second;
    }
    AnsiString Text() const
    {
        AnsiString list;
        for (const auto& [first, last] : ranges_)
            list += (list.empty() ? AnsiString() : AnsiString(", ")) + IntToStr(first) +
                    (last > first ? "-" + IntToStr(last) : AnsiString());
        return T("第 ") + list + (more_ ? AnsiString(" ...") : AnsiString()) + T(" 筆");
    }

private:
    static constexpr size_t MaxRanges = 100;
    std::vector<std::pair<int64_t, int64_t>> ranges_;
    bool more_ = false, lastKept_ = false;
};

// The statements of one run with the question on failure, and the rows waiting to go
// together.
struct TImportRun {
    const TImportRequest& request;
    TImportExecutor& executor;
    TImportTransaction& transaction;
    TRunReport& report;
    TImportOutcome& outcome;
    TStatementRun statement{executor, transaction, {}};
    // Joined rows stay well below a server's packet limit, whatever the text's width.
    TInsertBatch batch{transaction.JoinedRows(), transaction.PacketLimit() > 0
                                      ? std::min<size_t>(BatchBytes, size_t(transaction.PacketLimit() / 4))
                                      : BatchBytes};
    bool ignoring = false;
    bool lastSucceeded = true;
    std::vector<int64_t> uncommitted{};  // lines run since the transaction's last commit
    uint32_t committedAt = GetTickCount();

    // Rows that ran take effect now (see TImportTransaction::CommitSoFar). False when the
    // run must end: the link broke at the commit (Line is the line the run is at), and took
    // the rows since the last commit with it.
    bool Settle(int64_t line)
    {
        try {
            transaction.CommitSoFar();
        } catch (const EOdbcError& e) {
            if (transaction.LinkAlive())
                throw;
            statement.message = e.what();
            return LinkLost(line);
        }
        uncommitted.clear();
        committedAt = GetTickCount();
        return true;
    }
    // Lines ran. A block ends after CommittedRows rows or CommitMilliseconds, whichever
    // comes first: a killed run loses at most the rows of one block (and of the joined
    // statement running). False when the run must end (see Settle).
    bool Executed(std::span<const int64_t> lines)
    {
        outcome.executed += int64_t(lines.size());
        report.RowCount(outcome.executed);
        // Outside a transaction each statement took effect as it ran.
        if (!transaction.Open())
            return true;
        uncommitted.insert(uncommitted.end(), lines.begin(), lines.end());
        if (uncommitted.size() >= transaction.CommittedRows() || GetTickCount() - committedAt >= CommitMilliseconds)
            return Settle(lines.back());
        return true;
    }
    // Lines of a statement that ran, after what the statement did to the lines before it
    // (see TStatementRun::end). False when the run must end (see Settle).
    bool Ran(std::span<const int64_t> lines, int64_t line)
    {
        if (statement.end == TTransactionEnd::TakenBack)
            RolledBack(T("第 ") + IntToStr(line) + T(" 筆語句復原了整個交易"));
        const bool going = Executed(lines);
        // A statement that ended the transaction took effect whole: no rollback takes it back.
        if (statement.end != TTransactionEnd::Open)
            uncommitted.clear();
        return going;
    }
    // What a failed statement did to the lines run before it since the last commit; answers
    // what the log says of lines lost with it, empty when none.
    AnsiString FailedWith()
    {
        if (statement.end == TTransactionEnd::Committed)
            uncommitted.clear();
        return statement.end == TTransactionEnd::TakenBack ? RolledBack(T("資料庫復原了整個交易")) : AnsiString();
    }
    // The whole transaction went back, for Why: the lines run since the last commit are
    // not in the table after all. They count as failed, and the log says which and why;
    // answers what it says, empty when no line was lost.
    AnsiString RolledBack(const AnsiString& why)
    {
        AnsiString said;
        if (!uncommitted.empty()) {
            TNamedLines lost;
            for (int64_t line : uncommitted) {
                lost.Add(line);
                Failed(line);
            }
            outcome.executed -= int64_t(uncommitted.size());
            report.RowCount(outcome.executed);
            said = why + " : " + lost.Text() + T(" 隨之復原, 未匯入");
            report.Log("/* " + said + " */");
        }
        uncommitted.clear();
        committedAt = GetTickCount();
        return said;
    }

    // Runs the waiting rows together, or one by one when that fails; False when the run
    // must end (Abort, the BDE's failure), with the lines counted up to the failing one.
    bool RunBatch()
    {
        if (batch.Empty())
            return true;
        bool going = true;
        if (batch.Rows() > 1 && statement.Execute(batch.Sql())) {
            lastSucceeded = true;
            going = Ran(batch.Lines(), batch.Line(batch.Rows() - 1));
        } else if (batch.Rows() > 1 && statement.linkLost) {
            going = LinkLost(batch.Line(0));
        } else {
            if (batch.Rows() > 1)
                FailedWith();
            for (size_t i = 0; i < batch.Rows() && going; ++i)
                going = Statement(batch.Statement(i), batch.Line(i));
        }
        batch.Clear();
        return going;
    }

    // One statement of line Line; False when the run must end. A Refusal (a line that
    // must not reach the database) fails the statement without running it.
    bool Statement(const AnsiString& sql, int64_t line, const AnsiString& refusal = {})
    {
        auto execute = [&] {
            if (refusal.empty())
                return statement.Execute(sql);
            statement.message = refusal;
            statement.linkLost = false;
            statement.end = TTransactionEnd::Open;
            return false;
        };
        lastSucceeded = execute();
        if (lastSucceeded)
            return Ran({&line, 1}, line);
        if (statement.linkLost)
            return LinkLost(line);
        // The question names the lines the failure took with it, as the log does.
        const AnsiString rolledBack = FailedWith();
        Failed(line);
        if (!executor.AsksOnFailure()) {
            WriteLog(request.appPath, sql);
            report.Log("/* Import fail : " + LogTime(Now()) + " */");
            report.Log("/* Message : " + statement.message + "*/");
            return Abort(line);
        }
        if (ignoring) {
            // Named all the same: a line left out without a word is a line lost unseen.
            report.Log(T("/* 第 ") + IntToStr(line) + T(" 筆未匯入 (略過) : ") + statement.message + "*/");
            return true;
        }
        report.Log("/* fail Import : " + LogTime(Now()) + ": " + statement.message + "*/");
        report.Log(sql);
        int answer;
        for (;;) {
            if (!Settle(line))
                return false;
            answer = report.Retry(T("錯誤-") + IntToStr(line), statement.message + "\r\n" +
                                                (rolledBack.empty() ? AnsiString() : rolledBack + "\r\n") +
                                                T("您是否繼續?"));
            if (answer != IDRETRY || (lastSucceeded = execute()))
                break;
            if (statement.linkLost)
                return LinkLost(line);
        }
        if (lastSucceeded) {
            --outcome.failed;
            failedLines.RemoveLast();
            return Ran({&line, 1}, line);
        }
        if (answer == IDABORT)
            return Abort(line);
        if (answer == IDIGNORE)
            ignoring = true;
        return true;
    }

    TNamedLines failedLines{};

    void Failed(int64_t line)
    {
        failedLines.Add(line);
        ++outcome.failed;
    }

    // The database is gone: every line after this one would fail the same way, so the
    // user hears it once and the run ends. Rows that ran since the last commit went with
    // the link: the first of them is the first line not imported.
    bool LinkLost(int64_t line)
    {
        const int64_t resume = uncommitted.empty() ? line : std::min(uncommitted.front(), line);
        outcome.executed -= int64_t(uncommitted.size());
        uncommitted.clear();
        report.RowCount(outcome.executed);
        outcome.linkLost = true;
        report.Log("/* fail Import : " + LogTime(Now()) + ": " + statement.message + "*/");
        report.Log(T("/* 與資料庫的連線已中斷, 匯入停止於第 ") + IntToStr(resume) + T(" 筆 */"));
        report.Error(T("錯誤-") + IntToStr(resume), T("與資料庫的連線已中斷, 匯入停止於第 ") + IntToStr(resume) +
                                                     T(" 筆。\r\n") + statement.message);
        return Abort(line);
    }

    bool Abort(int64_t line)
    {
        outcome.aborted = true;
        outcome.lines = line;
        return false;
    }
};

// Where a line holds a byte that code page 950 does not define, said as the log page says
// where an export met a character it could not write; empty when there is none. Row layout
// names the header's column, whose separators (",", or "<,>" holding one) stand outside
// quoted literals; a statement names the byte's place in its line.
AnsiString UndefinedBytePlace(std::string_view line, int64_t lineNumber, const AnsiString* columns)
{
    // ASCII is all defined, and most lines are nothing else.
    size_t bad = IsAscii(line) ? std::string_view::npos : FindUndefinedAnsi(line);
    if (bad == std::string_view::npos)
        return {};
    AnsiString place = T("/* 第 ") + IntToStr(lineNumber) + T(" 筆, ");
    if (columns) {
        size_t field = 0;
        bool quoted = false;
        for (size_t i = 0; i < bad; ++i) {
            if (line[i] == '\'')
                quoted = !quoted;
            else if (line[i] == ',' && !quoted)
                ++field;
        }
        AnsiString name;
        size_t start = 0;
        for (size_t f = 0;; ++f) {
            size_t comma = columns->find(',', start);
            if (f == field) {
                name = Trim(columns->substr(start, comma == AnsiString::npos ? AnsiString::npos : comma - start));
                break;
            }
            if (comma == AnsiString::npos)
                break;
            start = comma + 1;
        }
        place += T("欄位 ") + (name.empty() ? IntToStr(int64_t(field) + 1) : name);
    } else {
        place += T("第 ") + IntToStr(int64_t(bad) + 1) + T(" 個位元組");
    }
    return place + T(" : 含有字碼頁 950 未定義的位元組, 未匯入 */");
}

// A line of a UTF-8 file whose characters code page 950 cannot all hold: stored, it would
// hold "?" in their place.
AnsiString LostCharacters(int64_t lineNumber, int lost)
{
    return T("/* 第 ") + IntToStr(lineNumber) + T(" 筆 : 含有 ") + IntToStr(lost) +
           T(" 個字碼頁 950 沒有的字元 (檔案為 UTF-8 編碼), 未匯入 */");
}

// A ".sql" file runs as written, and its statements may write into other tables than the
// selected one. Before a statement runs, the user hears which, or that a statement's
// writes cannot be read for sure, and lets them run or cancels the run; the log page names
// the tables written. False when cancelled.
bool RunsIntoWrittenTables(const TImportRequest& request, TImportExecutor& executor, const TSqlLexis& lexis,
                           TRunReport& report)
{
    TOdbcConnection* connection = executor.Connection();
    const TTableNaming naming = connection ? TableNamingOf(*connection) : TTableNaming{};
    bool stopped = false;
    const TOtherWrittenTables others = OtherWrittenTables(request.fileName, lexis, naming, request.target, [&] {
        return stopped = report.StopRequested();
    });
    // A stop pressed meanwhile ends the run before its first statement.
    if ((others.tables.empty() && others.unsureStatement == 0) || stopped)
        return true;
    constexpr size_t MaxNamedTables = 10;
    AnsiString list;
    for (size_t i = 0; i < others.tables.size() && i < MaxNamedTables; ++i)
        list += (i ? AnsiString(", ") : AnsiString()) + others.tables[i];
    if (others.tables.size() > MaxNamedTables)
        list += T(" 等 ") + IntToStr(int64_t(others.tables.size())) + T(" 個資料表");
    const AnsiString selected = request.target;
    // What the statements write, as the question and the log page say it.
    AnsiString written = list.empty() ? AnsiString() : T("寫入資料表 ") + list + T(", 不是選取的 ") + selected;
    AnsiString unsure;
    if (others.unsureStatement > 0)
        unsure = T("第 ") + IntToStr(others.unsureStatement) + T(" 筆語句寫入哪些資料表無法確定: ") + others.unsureText;
    const AnsiString what = written + (written.empty() || unsure.empty() ? AnsiString() : T("; ")) + unsure;
    if (!report.Ask(T("匯入 ") + selected,
                  T("檔案的語句") + what + T("。\r\n\r\n") +
                      (list.empty() ? T("是: 照檔案的語句執行") : T("是: 照檔案的語句寫入 ") + list) +
                      T("\r\n否: 取消匯入, 不寫入任何資料"))) {
        report.Log(T("/* 取消匯入 : 檔案的語句") + what + " */");
        report.Message(list.empty() ? T("已取消匯入: 檔案的語句寫入哪些資料表無法確定") : T("已取消匯入: 檔案的語句寫入 ") + list);
        return false;
    }
    if (!list.empty())
        report.Log(T("/* 依檔案的語句寫入資料表 : ") + list + T(" (選取的是 ") + selected + ") */");
    if (!unsure.empty())
        report.Log(T("/* 依檔案的語句執行, ") + unsure + " */");
    return true;
}

// The count is the rows that took effect; failed lines are counted apart.
void ReportEnd(TRunReport& report, uint32_t startTicks, const TImportOutcome& outcome)
{
    report.Running(false);
    report.Log(T("/* 結束 Import Data : ") + LogTime(Now()) + " */");
    report.Memo(T("花費 : ") + ElapsedSeconds(startTicks, GetTickCount()) + T(" 秒"));
    report.Memo("Import : " + IntToStr(outcome.executed) + T(" 筆"));
    if (outcome.failed > 0)
        report.Memo(T("失敗 : ") + IntToStr(outcome.failed) + T(" 筆"));
}

// The file's lines: rows a line each, statements as the file ends them.
class TImportSource {
public:
    TImportSource(bool statements, const TSqlLexis& lexis) : statements_(statements), statementFile_(lexis) {}
    bool Open(const AnsiString& fileName)
    {
        return statements_ ? statementFile_.Open(fileName) : file_.Open(fileName);
    }
    bool Read(std::string_view& line) { return statements_ ? statementFile_.Read(line) : file_.ReadLine(line); }
    // Characters of the line read last that code page 950 lacks.
    int Lost() const { return statements_ ? statementFile_.Lost() : file_.Lost(); }
    bool Utf8() const { return statements_ ? statementFile_.Utf8() : file_.Utf8(); }
    // The lines read so far leave the buffer.
    void Compact()
    {
        file_.Compact();
        statementFile_.Compact();
    }

private:
    bool statements_;
    TImportFile file_;
    TImportStatements statementFile_;
};

// The column line of a file of rows, in the layout of its rows; raises when a column's name
// could not be stored as written.
AnsiString ReadColumnLine(TImportSource& source, TRunReport& report)
{
    std::string_view line;
    if (!source.Read(line))
        return {};
    if (AnsiString place = UndefinedBytePlace(line, 0, nullptr); !place.empty()) {
        report.Log(place);
        throw EConvertError(T("欄位名稱列含有字碼頁 950 未定義的位元組"));
    }
    if (source.Lost() > 0)
        throw EConvertError(T("欄位名稱列含有字碼頁 950 沒有的字元 (檔案為 UTF-8 編碼)"));
    return ReadLineLayout(line);
}

// The lines of the file after the column line, each as its statement: joined with the
// rows before it where it may be, alone otherwise, refused when it must not reach the
// database. Ends at the file's end, a stop, or a failure that ends the run.
void ImportLines(TImportRun& run, TImportSource& source, bool statements, const AnsiString& columns,
                 const AnsiString& rowHead, const TSqlLexis& lexis, bool plainDates)
{
    TImportOutcome& outcome = run.outcome;
    TRunReport& report = run.report;
    std::string_view line;
    // Each statement is built in Sql, whose memory serves the next line.
    AnsiString sql;
    TInsertShape shape;
    TInsertSplitter splitter;
    bool going = true;
    while (going) {
        if (report.StopRequested()) {
            outcome.stopped = true;
            run.RunBatch();
            report.Message(T("強制中止所有匯出匯入!"));
            report.Log(T("/* 強制中止所有匯出匯入! */"));
            return;
        }
        if (!source.Read(line)) {
            run.RunBatch();
            return;
        }
        report.Progress(0);
        ++outcome.lines;
        AnsiString refusal = source.Lost() > 0
                                 ? LostCharacters(outcome.lines, source.Lost())
                                 : UndefinedBytePlace(line, outcome.lines, statements ? nullptr : &columns);
        if (statements) {
            sql.clear();
            AppendStatementLine(sql, line, lexis);
        } else {
            sql.assign(rowHead);
            AppendLineLayout(sql, line);
            sql.append(InsertStatementEnd);
        }
        source.Compact();
        if (plainDates)
            PlainDates(sql);
        if (!refusal.empty()) {
            report.Log(refusal);
            going = run.RunBatch() && run.Statement(sql, outcome.lines, refusal);
        } else if (splitter.Split(sql, shape) && run.batch.Worth(shape) && run.transaction.JoinsRows(shape.head)) {
            if (!run.batch.Accepts(shape))
                going = run.RunBatch();
            if (going)
                run.batch.Add(shape, outcome.lines);
        } else {
            going = run.RunBatch() && run.Statement(sql, outcome.lines);
        }
        report.Progress(100);
        // What a long line made Sql take goes with it, as the file's buffer lets it go.
        if (sql.capacity() > LongStatementBytes)
            AnsiString().swap(sql);
    }
}

// How the run ended, in the status pane and the log: the failed lines named, the lost link,
// or the completion.
void ReportHowItEnded(TRunReport& report, TImportOutcome& outcome, const TNamedLines& failedLines)
{
    if (outcome.failed > 0 && !outcome.stopped) {
        AnsiString failures = T("匯入 ") + IntToStr(outcome.executed) + T(" 筆, 失敗 ") + IntToStr(outcome.failed) +
                              T(" 筆");
        report.Message((outcome.aborted ? T("匯入中止: ") : T("匯入資料結束: ")) + failures);
        report.Log("/* " + failures + " : " + failedLines.Text() + " */");
    } else if (outcome.linkLost) {
        report.Message(T("與資料庫的連線已中斷, 匯入中止"));
    } else if (!outcome.stopped && !outcome.aborted) {
        outcome.completed = true;
        report.Message(T("匯入資料完成!"));
        report.Log(T("/* 匯入資料完成! */"));
    }
}

}  // namespace

std::unique_ptr<TImportExecutor> AdoExecutor(TVeskADO& engine) { return std::make_unique<TAdoExecutor>(engine); }
std::unique_ptr<TImportExecutor> BdeExecutor(TVeskBDE& engine) { return std::make_unique<TBdeExecutor>(engine); }

TImportOutcome RunTableImport(const TImportRequest& request, TImportExecutor& executor, TRunReport& report)
{
    TImportOutcome outcome;
    uint32_t startTicks = GetTickCount();
    report.Log(T("/* 開始 Import Data : ") + LogTime(Now()) + " */");
    report.Progress(0);
    if (!FileExists(request.fileName))
        return outcome;
    report.Running(true);
    report.Message("");
    const bool statements = IsStatementLayout(request.extension);
    const TSqlLexis lexis = executor.Connection() ? executor.Connection()->Traits().lexis : TSqlLexis{};
    TImportSource source(statements, lexis);
    if (!source.Open(request.fileName)) {
        report.Running(false);
        return outcome;
    }
    try {
        if (statements && !RunsIntoWrittenTables(request, executor, lexis, report)) {
            outcome.cancelled = true;
            report.RowCount(0);
            ReportEnd(report, startTicks, outcome);
            return outcome;
        }
        TImportTransaction transaction(executor.Connection());
        const bool plainDates = executor.Connection() && !executor.Connection()->Traits().readsOracleDateCalls;
        TImportRun run{request, executor, transaction, report, outcome};
        if (source.Utf8())
            report.Log(T("/* 檔案為 UTF-8 編碼, 逐行轉為字碼頁 950 */"));
        const AnsiString columns = statements ? AnsiString() : ReadColumnLine(source, report);
        const AnsiString rowHead =
            statements ? AnsiString()
                       : InsertStatementHead(request.target, SpeltColumnList(request.names, request.targetColumns, columns));
        ImportLines(run, source, statements, columns, rowHead, lexis, plainDates);
        if (!outcome.linkLost && run.Settle(outcome.lines))
            transaction.Commit();
        ReportHowItEnded(report, outcome, run.failedLines);
    } catch (const std::exception& e) {
        report.Log("/* Import fail : " + LogTime(Now()) + " */");
        report.Log("/* Message : " + AnsiString(e.what()) + "*/");
    }
    report.RowCount(outcome.executed);
    ReportEnd(report, startTicks, outcome);
    return outcome;
}
