#include "app/utExchange/TableExport.h"

#include "app/utExchange/ExchangeNames.h"
#include "app/utExchange/LineFile.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"

#include <algorithm>
#include <cmath>

namespace {

AnsiString T(const char* utf8) { return Ansi(utf8); }

AnsiString FailureMessage(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "?";  // a failure of no known kind has no text of its own
    }
}

void ReportFailure(TRunReport& report, const AnsiString& message, const AnsiString& partialLine)
{
    report.Log("/* Export fail : " + LogTime(Now()) + "*/");
    report.Log("/* Message : " + message + "*/");
    if (!partialLine.empty())
        report.Log(partialLine);
    report.Message(T("資料匯出過程中，發生錯誤!"));
}

void KeepOldFile(TLineFile& file, const AnsiString& fileName, TRunReport& report)
{
    file.Discard();
    if (FileExists(fileName))
        report.Log(T("/* 沒有寫入任何一筆, 原檔案未變更 : ") + fileName + " */");
}

// A file cut short says so, with how many rows it holds and which is the last of them.
void ReportPartialFile(const TLineFile& file, const AnsiString& fileName, int64_t rows, TRunReport& report)
{
    report.Log(T("/* 檔案不完整 : ") + fileName + T(" 只含前 ") + IntToStr(rows) + T(" 筆, 最後一筆為 : */"));
    report.Log(file.LastLine());
}

// After a failure the rows written so far replace the old file; with none written, the
// old file stays. When the file cannot be moved into place, the log says where its rows are.
void SettleFailedFile(TLineFile& file, const AnsiString& fileName, int64_t rows, TRunReport& report)
{
    if (file.IsOpen() && rows == 0) {
        KeepOldFile(file, fileName, report);
        return;
    }
    if (file.IsOpen()) {
        try {
            file.Commit();
        } catch (const std::exception& e) {
            report.Log("/* Message : " + AnsiString(e.what()) + "*/");
        }
    }
    if (file.Committed())
        ReportPartialFile(file, fileName, rows, report);
    else if (!file.UnfinishedName().empty())
        report.Log(T("/* 已寫入的 ") + IntToStr(rows) + T(" 筆留在 ") + file.UnfinishedName() + T(", 原檔案未變更 */"));
    else if (rows > 0)
        report.Log(T("/* 已寫入的 ") + IntToStr(rows) + T(" 筆未能存入 ") + fileName + " */");
}

// Files that runs which died left beside the target are gone now; the user hears of them.
void ReportLeftovers(const TLineFile& file, TRunReport& report)
{
    for (const AnsiString& name : file.RemovedLeftovers())
        report.Log(T("/* 已刪除上次中斷的匯出留下的未完成檔案 : ") + name + " */");
}

// The status after a stop: why, when the run was not stopped by the user's Stop, and how
// many rows the file holds.
AnsiString StoppedStatus(const TRunReport& report, int64_t rows)
{
    const AnsiString why = report.StopReason();
    return T("強制中止所有匯出匯入! ") + (why.empty() ? AnsiString() : why + T(", ")) +
           (rows > 0 ? T("檔案只含前 ") + IntToStr(rows) + T(" 筆") : T("沒有寫入任何一筆"));
}

// The first name that holds a line break as written: the table (statements only) or a column.
AnsiString LineBreakName(const TExportRequest& request, const std::vector<AnsiString>& names, bool statements)
{
    if (statements && HoldsLineBreak(request.target))
        return request.target;
    for (const AnsiString& name : names)
        if (HoldsLineBreak(statements ? SqlIdentifier(request.names, name) : name))
            return name;
    return {};
}

// A double that is no number, by the name SQL databases give it.
AnsiString NonNumberName(double value) { return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity"; }

// The file's first line for a file of rows, the column names, written; for a file of
// statements, the head every row's statement starts with, answered. Nothing for no rows.
// Raises when a name would break its line.
AnsiString WriteHead(TExportSource& rows, const TExportRequest& request, bool statements, const AnsiString& separator,
                     TLineFile& file)
{
    if (rows.AtEnd())
        return {};
    AnsiString columns, head;
    std::vector<AnsiString> names;
    for (int i = 0; i < rows.FieldCount(); ++i) {
        columns += (i ? separator : AnsiString()) + rows.FieldName(i);
        names.push_back(rows.FieldName(i));
    }
    if (statements)
        head = StatementHead(request.target, SpeltNames(request.names, names, separator)) + AnsiString(StatementValues);
    // A line break in a name would split every row over two lines, and its second half
    // would be read as a statement or a row of its own.
    if (HoldsLineBreak(statements ? head : columns))
        throw EConvertError(T("名稱含有換行字元, 無法寫在檔案的一行內, 未匯出 : ") +
                            LineBreakName(request, names, statements));
    if (!statements)
        file.WriteLine(columns);
    return head;
}

// The row's values appended to Line in the file's layout; a value that could not be
// written as it is is named in the log.
void AppendRow(std::string& line, TExportSource& rows, const AnsiString& separator, const TExportDialect& dialect,
               TExportValue& value, TExportOutcome& outcome, TRunReport& report)
{
    for (int i = 0; i < rows.FieldCount(); ++i) {
        if (i)
            line += separator;
        rows.Value(i, value);
        TValueLoss loss = AppendValueText(line, value, dialect);
        if (loss == TValueLoss::None)
            continue;
        ++outcome.lossyValues;
        report.Log(T("/* 第 ") + IntToStr(outcome.rows + 1) + T(" 筆, 欄位 ") + rows.FieldName(i) +
                   (loss == TValueLoss::CodePage   ? T(" : 含有字碼頁 950 無法表示的字元, 已寫為 ? */")
                    : loss == TValueLoss::Fraction ? T(" : To_Date 無法表示秒以下的部分, 已略去 */")
                    : loss == TValueLoss::Nul      ? T(" : 文字含有 NUL 字元, 匯入無法讀回, 已寫為 ") + dialect.nullKeyword + " */"
                                                   : T(" : 數值 ") + NonNumberName(value.real) +
                                                         T(" 無法寫成 SQL 數值, 已寫為 ") + dialect.nullKeyword + " */"));
    }
}

void ReportStop(TRunReport& report)
{
    report.Message(T("強制中止所有匯出匯入!"));
    report.Log(T("/* 強制中止所有匯出匯入! */"));
    if (const AnsiString why = report.StopReason(); !why.empty())
        report.Log("/* " + why + " */");
}

}  // namespace

void NameExportFile(TExportRequest& request, const AnsiString& typed, int filterIndex)
{
    request.extension = FileKind(typed, filterIndex);
    request.fileName = CompleteFileName(typed, request.extension);
}

AnsiString LogTime(TDateTime at) { return FormatDateTime("yyyy/mm/dd hh:nn:ss", at); }

AnsiString ElapsedSeconds(uint32_t startTicks, uint32_t endTicks)
{
    return RealText(double(endTicks - startTicks) / 1000.0);
}

TExportOutcome RunTableExport(const TExportRequest& request, const TOpenRows& openRows, TRunReport& report)
{
    TExportOutcome outcome;
    uint32_t startTicks = GetTickCount();
    // The bar is at 0 before it shows, as for the import: set while shown, it would paint the
    // whole window at once (the new log page too), and the first pump would paint it again.
    report.Progress(0);
    report.Running(true);
    report.Message("");
    report.Log(T("/* 開始 Export Data : ") + LogTime(Now()) + " */");

    const bool statements = IsStatementLayout(request.extension);
    const AnsiString separator = WriterSeparator(request.extension, request.fileName);
    // The rows go into an unfinished file beside the target, which keeps its old contents
    // until the run settles the file: a run that writes no row leaves it as it was.
    TLineFile file;
    std::string line;
    bool header = false;
    try {
        const bool created = file.Create(request.fileName);
        ReportLeftovers(file, report);
        if (!created)
            throw EInOutError(T("無法建立檔案 ") + request.fileName + " : " + file.CreateError());
        std::unique_ptr<TExportSource> rows = openRows();
        TExportDialect dialect = request.dialect;
        dialect.reals = rows->Database().reals;
        dialect.bytes = rows->Database().bytes;
        int64_t total = rows->TotalRows();
        const AnsiString head = WriteHead(*rows, request, statements, separator, file);
        header = !statements && !rows->AtEnd();
        TExportValue value;
        while (!rows->AtEnd()) {
            if (report.StopRequested()) {
                outcome.stopped = true;
                ReportStop(report);
                break;
            }
            line.assign(head);
            AppendRow(line, *rows, separator, dialect, value, outcome, report);
            if (statements)
                line += StatementEnd;
            file.WriteLine(line);
            line.clear();  // written: a failure from here on has no partial line to show
            ++outcome.rows;
            report.RowCount(outcome.rows);
            if (total > 0)
                report.Progress(int(outcome.rows * 100 / total));
            rows->Next();
        }
        if (outcome.stopped && outcome.rows == 0)
            KeepOldFile(file, request.fileName, report);
        else
            file.Commit();
        if (outcome.stopped && outcome.rows > 0)
            ReportPartialFile(file, request.fileName, outcome.rows, report);
        outcome.completed = !outcome.stopped;
        // The log page ends as after a whole run, the stop line above it; the status pane,
        // which shows one line only, keeps the stop and says what the file holds.
        report.Message(outcome.stopped ? StoppedStatus(report, outcome.rows) : T("資料匯出完成!"));
        report.Log(T("/* 資料匯出完成 */"));
    } catch (...) {
        std::exception_ptr failure = std::current_exception();
        // The rows built before the failure still go to the file; a write that fails keeps
        // the whole lines that reached it, which are what is counted.
        AnsiString writeFailure;
        if (file.IsOpen()) {
            try {
                file.Flush();
            } catch (const std::exception& e) {
                writeFailure = e.what();
            }
        }
        outcome.rows = std::max<int64_t>(0, file.LinesWritten() - int64_t(header));
        ReportFailure(report, FailureMessage(failure), line);
        if (!writeFailure.empty())
            report.Log("/* Message : " + writeFailure + "*/");
        SettleFailedFile(file, request.fileName, outcome.rows, report);
    }
    report.Running(false);
    report.Log(T("/* 結束 Export Data : ") + LogTime(Now()) + " */");
    report.Memo(T("花費 : ") + ElapsedSeconds(startTicks, GetTickCount()) + T(" 秒"));
    report.Memo("Export : " + IntToStr(outcome.rows) + T(" 筆"));
    return outcome;
}
