#include "core/VeskDB2007/DBCommon.h"

#include "core/utCommon/LogWriter.h"
#include "platform/classes/FilePaths.h"
#include "platform/system/Dialogs.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/DateTime.h"
#include "platform/text/WideStrings.h"

namespace {

constexpr const char* TraceFileName = "logger.log";
constexpr const char* TraceWrittenEnglish = "To write in Log File succeed!";

AnsiString ErrorCodeText(int code) { return Ansi("錯誤代號:") + IntToStr(code); }

TErrMsg LogAnswer(bool written, const AnsiString& writtenText)
{
    return {Utf8ToWide(LogSource), written ? 0 : -1, AnsiToWide(written ? writtenText : LogFailedText()), {}};
}

}  // namespace

TDBCommon::TDBCommon() : AppDir(AnsiToWide(IncludeTrailingPathDelimiter(GetCurrentDir()))) {}

void TDBCommon::ShowError(const AnsiString& Caption, const AnsiString& Text)
{
    Dialogs().MessageBox({Text, Caption, MB_OK | MB_ICONERROR});
}

// Each write trims the folder and keeps it trimmed.
AnsiString TDBCommon::LogFolder()
{
    AppDir = WideTrim(AppDir);
    return WideToAnsi(AppDir);
}

TErrMsg TDBCommon::WriteSQLLog(const AnsiString& RoutineName, const AnsiString& SQL)
{
    bool written = AppendLogLine(LogFolder() + TraceFileName, RoutineName + "\t" + SQL, Now());
    TErrMsg answer = LogAnswer(written, EnglishMessages ? AnsiString(TraceWrittenEnglish) : LogWrittenText());
    if (!written)
        Report(answer, nullptr, nullptr);
    return answer;
}

TErrMsg TDBCommon::WriteErrorLog(const AnsiString& Text)
{
    // One reading of the clock, so that a line written at midnight goes to its own day's file.
    TDateTime now = Now();
    bool written = AppendLogLine(LogFolder() + DatedLogFileName(now), Text, now);
    TErrMsg answer = LogAnswer(written, LogWrittenText());
    // The error log's own failure is shown when asked, but never logged again.
    if (!written && ShowErrorBox)
        ShowFailure(answer, nullptr);
    return answer;
}

// A dropped link reads as disconnected from then on; the message tells the user how to
// have it back, which nothing else on the screen would.
void TDBCommon::NoteLostLink(TErrMsg& ErrMsg)
{
    ErrMsg.ConnectionLost = LinkLost();
    if (!ErrMsg.ConnectionLost)
        return;
    ErrMsg.Message += u"\r\n" + Utf8ToWide(LostLinkNote);
    if (OnLinkLost)
        OnLinkLost(ErrMsg);
}

bool TDBCommon::TellLostLink()
{
    if (!LinkLost())
        return false;
    TErrMsg lost;
    lost.ConnectionLost = true;
    lost.Message = Utf8ToWide(LostLinkNote);
    if (OnLinkLost)
        OnLinkLost(lost);
    return true;
}

void TDBCommon::ReportFailure(TErrMsg& ErrMsg, std::u16string_view RoutineName, int Code, const WideString& Message,
                              const WideString& SQL, TStatementEcho Echo)
{
    ErrMsg.RoutineName = WideString(RoutineName);
    ErrMsg.Code = Code;
    ErrMsg.Message = Message;
    NoteLostLink(ErrMsg);
    Report(ErrMsg, Echo == TStatementEcho::None ? nullptr : &SQL, Echo == TStatementEcho::BoxAndLog ? &SQL : nullptr);
}

void TDBCommon::ReportNotConnected(TErrMsg& ErrMsg, std::u16string_view RoutineName, int Code,
                                   const WideString& Message, const WideString& SQL)
{
    ErrMsg.RoutineName = WideString(RoutineName);
    ErrMsg.Code = Code;
    ErrMsg.Message = Message;
    ErrMsg.Statement = SQL;
    NoteLostLink(ErrMsg);
    if (ShowErrorBox)
        ShowFailure(ErrMsg, nullptr);
}

void TDBCommon::Report(const TErrMsg& ErrMsg, const WideString* boxEcho, const WideString* logEcho)
{
    if (ShowErrorBox)
        ShowFailure(ErrMsg, boxEcho);
    if (LogErrors) {
        AnsiString entry = WideToAnsi(ErrMsg.RoutineName) + "," + ErrorCodeText(ErrMsg.Code) + "," +
                           WideToAnsi(ErrMsg.Message);
        if (logEcho)
            entry += "\r\n" + WideToAnsi(*logEcho);
        WriteErrorLog(entry);
    }
}

void TDBCommon::ShowFailure(const TErrMsg& ErrMsg, const WideString* echo)
{
    AnsiString text = ErrorCodeText(ErrMsg.Code) + "\r\n" + WideToAnsi(ErrMsg.Message);
    if (echo)
        text += "\r\n" + WideToAnsi(*echo);
    ShowError(WideToAnsi(ErrMsg.RoutineName), text);
}
