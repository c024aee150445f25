// The dated log: one file a day, "SYS" + yyyymmdd + ".LOG", one line per entry with the
// date and time in front. The utility log writer and the database layer's error log share
// the file name and the line layout.
#pragma once

#include "platform/text/DateTime.h"

#include <string_view>

// Parts of today's date, from the (injectable) clock.
int YearOfNow();
int MonthOfNow();
int DayOfNow();

// "SYS20080326.LOG" for 26 March 2008.
AnsiString DatedLogFileName(TDateTime day);

// Appends the date and time At, three blanks, Text and CR LF, creating the file when
// missing. Answers False when the file cannot be opened or the line cannot be written:
// a log that fails must never turn a reported result into an exception.
bool AppendLogLine(std::string_view fileName, std::string_view text, TDateTime At);

// The answers of the log writers, shared with the database layer's logs.
inline constexpr const char* LogSource = "EventLogger";
AnsiString LogWrittenText();  // "Log檔寫入成功!"
AnsiString LogFailedText();   // "Log檔寫入中，發生錯誤！"

struct TLogErrMsg {
    AnsiString Source;
    int Code = 0;
    AnsiString Message;
};

// Appends Text to the dated log in Folder.
TLogErrMsg WriteLog(std::string_view Folder, std::string_view Text);
