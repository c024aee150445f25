#include "core/utCommon/LogWriter.h"

#include "platform/testing/FixedClock.h"
#include "platform/testing/TempFolder.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

TDateTime At(int y, int mo, int d, int h, int mi, int s) { return TFixedClock::At(y, mo, d, h, mi, s); }

}  // namespace

TEST(LogWriter, DatePartsAndFileNameFollowTheClock)
{
    TFixedClock clock(At(2008, 3, 6, 23, 59, 59));
    EXPECT_EQ(YearOfNow(), 2008);
    EXPECT_EQ(MonthOfNow(), 3);
    EXPECT_EQ(DayOfNow(), 6);
    EXPECT_EQ(DatedLogFileName(Now()), "SYS20080306.LOG");
    EXPECT_EQ(DatedLogFileName(At(2008, 11, 26, 0, 0, 1)), "SYS20081126.LOG");
}

TEST(WriteLog, AppendsLinesToTheDayFileAndStartsANewOneAfterMidnight)
{
    TTempFolder folder;
    TFixedClock clock(At(2008, 3, 26, 23, 59, 58));
    AnsiString withoutDelimiter = folder.Path().substr(0, folder.Path().size() - 1);

    TLogErrMsg first = WriteLog(withoutDelimiter, Ansi("匯入失敗"));
    clock.Set(At(2008, 3, 26, 23, 59, 59));
    WriteLog(folder.Path(), "insert into t values (1)");
    clock.Set(At(2008, 3, 27, 0, 0, 5));
    WriteLog(folder.Path(), "next day");

    EXPECT_EQ(first.Source, "EventLogger");
    EXPECT_EQ(first.Code, 0);
    EXPECT_EQ(first.Message, Ansi("Log檔寫入成功!"));
    EXPECT_EQ(TTempFolder::Read(folder.File("SYS20080326.LOG")),
              "2008/03/26 23:59:58   " + Ansi("匯入失敗") + "\r\n"
              "2008/03/26 23:59:59   insert into t values (1)\r\n");
    EXPECT_EQ(TTempFolder::Read(folder.File("SYS20080327.LOG")), "2008/03/27 00:00:05   next day\r\n");
}

TEST(WriteLog, AnswersTheFailureRecordWhenTheFileCannotBeOpened)
{
    TTempFolder folder;
    TLogErrMsg answer;
    EXPECT_NO_THROW(answer = WriteLog(folder.File("missing/folder"), "text"));
    EXPECT_EQ(answer.Source, "EventLogger");
    EXPECT_EQ(answer.Code, -1);
    EXPECT_EQ(answer.Message, Ansi("Log檔寫入中，發生錯誤！"));
}
