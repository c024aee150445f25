#include "core/utCommon/LogWriter.h"

#include "platform/classes/FilePaths.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"

namespace {

int TodayPart(int which)
{
    int parts[3];
    DecodeDate(Now(), parts[0], parts[1], parts[2]);
    return parts[which];
}

// An empty folder stays empty: the log then goes to the current folder.
AnsiString WithPathDelimiter(std::string_view folder)
{
    return folder.empty() ? AnsiString() : IncludeTrailingPathDelimiter(folder);
}

}  // namespace

AnsiString LogWrittenText() { return Ansi("Log檔寫入成功!"); }
AnsiString LogFailedText() { return Ansi("Log檔寫入中，發生錯誤！"); }

int YearOfNow() { return TodayPart(0); }
int MonthOfNow() { return TodayPart(1); }
int DayOfNow() { return TodayPart(2); }

AnsiString DatedLogFileName(TDateTime day)
{
    int year, month, dayOfMonth;
    DecodeDate(day, year, month, dayOfMonth);
    return Format("SYS%04d%02d%02d.LOG", year, month, dayOfMonth);
}

bool AppendLogLine(std::string_view fileName, std::string_view text, TDateTime At)
{
    AnsiString line = DateTimeToStr(At) + "   " + AnsiString(text) + "\r\n";
    try {
        return AppendFileBytes(fileName, line);
    } catch (const Exception&) {
        return false;  // a log that cannot be written has nowhere else to say so: the caller's False
    }
}

TLogErrMsg WriteLog(std::string_view Folder, std::string_view Text)
{
    // One reading of the clock, so that a line written at midnight goes to its own day's file.
    TDateTime now = Now();
    if (AppendLogLine(WithPathDelimiter(Folder) + DatedLogFileName(now), Text, now))
        return {LogSource, 0, LogWrittenText()};
    return {LogSource, -1, LogFailedText()};
}
