#include "app/common/FailureLog.h"

#include "app/common/MainState.h"
#include "core/utCommon/LogWriter.h"

void LogFailure(const AnsiString& Where, const std::exception& Failure) { LogFailure(Where, AnsiString(Failure.what())); }

void LogFailure(const AnsiString& Where, const AnsiString& What)
{
    if (AppPath.empty())
        return;
    // The log's own failure has nowhere left to go: the line is lost, the program goes on.
    WriteLog(AppPath, Where + ": " + What);
}
