#include "core/VeskDB2007/DBCommon.h"
#include "core/VeskDB2007/VeskBDE.h"

#include "platform/testing/FixedClock.h"
#include "platform/testing/TempFolder.h"
#include "platform/classes/FilePaths.h"
#include "platform/system/Dialogs.h"
#include "platform/text/Cp950.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class DBCommonTest : public ::testing::Test {
protected:
    TTempFolder folder;
    TScriptedDialogs dialogs;
    TFixedClock clock{TFixedClock::At(2008, 3, 26, 14, 5, 9)};
    // The base's own work, on an engine that never connects.
    TVeskBDE engine;

    void SetUp() override { engine.AppDir = AnsiToWide(folder.Path()); }
    std::string ErrorLog() const { return TTempFolder::Read(folder.File("SYS20080326.LOG")); }
    std::string Trace() const { return TTempFolder::Read(folder.File("logger.log")); }
    bool ErrorLogExists() const { return std::filesystem::exists(folder.File("SYS20080326.LOG")); }
};

WideString W(const char* utf8) { return Utf8ToWide(utf8); }

}  // namespace

TEST(TDBCommon, StartsWithSwitchesOffInTheCurrentFolder)
{
    TTempFolder folder;
    AnsiString previous = GetCurrentDir();
    ASSERT_TRUE(SetCurrentDir(folder.Path()));
    TVeskBDE engine;
    SetCurrentDir(previous);
    EXPECT_EQ(WideToAnsi(engine.AppDir), folder.Path());
    EXPECT_FALSE(engine.TraceSQL || engine.EnglishMessages || engine.ShowErrorBox || engine.LogErrors);
}

TEST_F(DBCommonTest, WithOnlyLogErrorsACommandFailureIsLoggedWithItsStatement)
{
    engine.LogErrors = true;
    TErrMsg result;
    engine.ReportFailure(result, u"TVeskADO.SQLCommand()", -1, W("找不到資料表 'x'"), u"delete from x",
                         TStatementEcho::BoxAndLog);
    engine.ReportFailure(result, u"TVeskADO.SQLDataSet()", -2, W("語法錯誤"));

    EXPECT_EQ(result.RoutineName, u"TVeskADO.SQLDataSet()");
    EXPECT_EQ(result.Code, -2);
    EXPECT_EQ(result.Message, W("語法錯誤"));
    EXPECT_TRUE(dialogs.Boxes.empty());
    EXPECT_EQ(ErrorLog(), "2008/03/26 14:05:09   TVeskADO.SQLCommand()," + Ansi("錯誤代號:") + "-1," +
                              Ansi("找不到資料表 'x'") + "\r\ndelete from x\r\n" +
                              "2008/03/26 14:05:09   TVeskADO.SQLDataSet()," + Ansi("錯誤代號:") + "-2," +
                              Ansi("語法錯誤") + "\r\n");
}

TEST_F(DBCommonTest, TheErrorBoxShowsCodeMessageAndTheEchoedStatement)
{
    engine.ShowErrorBox = true;
    TErrMsg result;
    engine.ReportFailure(result, u"TVeskBDE.SQLQuery()", -2, W("執行SQL語法失敗 !"), u"", TStatementEcho::Box);
    engine.ReportFailure(result, u"TVeskADO.SQLConnection()", -1, W("連接後端 [db]資料庫失敗!\r\nno driver"));
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, "TVeskBDE.SQLQuery()");
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("錯誤代號:-2\r\n執行SQL語法失敗 !\r\n"));
    EXPECT_EQ(dialogs.Boxes[0].Flags, 0x10u);
    EXPECT_EQ(dialogs.Boxes[1].Text, Ansi("錯誤代號:-1\r\n連接後端 [db]資料庫失敗!\r\nno driver"));
    EXPECT_FALSE(ErrorLogExists());
}

TEST_F(DBCommonTest, NotConnectedAnswersAreShownButNeverLogged)
{
    engine.ShowErrorBox = engine.LogErrors = true;
    TErrMsg result;
    engine.ReportNotConnected(result, u"TVeskBDE.SQLCommand()", -3, W("尚未建立 Connection！"), u"use sales");
    EXPECT_EQ(result.Code, -3);
    EXPECT_EQ(result.Statement, u"use sales");
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("錯誤代號:-3\r\n尚未建立 Connection！"));
    EXPECT_FALSE(ErrorLogExists());
}

TEST_F(DBCommonTest, TraceLinesCarryRoutineTabStatement)
{
    engine.AppDir = u"  " + engine.AppDir + u" \t";
    TErrMsg answer = engine.WriteSQLLog("TVeskADO.SQLDataSet", Ansi("select 名稱 from t"));
    engine.EnglishMessages = true;
    TErrMsg english = engine.WriteSQLLog("TVeskBDE.SQLCommand", "use sales");

    EXPECT_EQ(engine.AppDir, AnsiToWide(folder.Path()));  // trimmed and kept trimmed
    EXPECT_EQ(Trace(), "2008/03/26 14:05:09   TVeskADO.SQLDataSet\t" + Ansi("select 名稱 from t") + "\r\n"
                       "2008/03/26 14:05:09   TVeskBDE.SQLCommand\tuse sales\r\n");
    EXPECT_EQ(answer.RoutineName, u"EventLogger");
    EXPECT_EQ(answer.Code, 0);
    EXPECT_EQ(answer.Message, W("Log檔寫入成功!"));
    EXPECT_EQ(english.Message, u"To write in Log File succeed!");
}

TEST_F(DBCommonTest, AFailedTraceIsReportedToTheErrorLog)
{
    std::filesystem::create_directory(folder.File("logger.log"));  // cannot be opened as a file
    engine.LogErrors = engine.ShowErrorBox = true;
    TErrMsg answer;
    EXPECT_NO_THROW(answer = engine.WriteSQLLog("TVeskADO.SQLDataSet", "select 1"));
    EXPECT_EQ(answer.Code, -1);
    EXPECT_EQ(answer.Message, W("Log檔寫入中，發生錯誤！"));
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, "EventLogger");
    EXPECT_EQ(ErrorLog(), "2008/03/26 14:05:09   EventLogger," + Ansi("錯誤代號:-1,Log檔寫入中，發生錯誤！") + "\r\n");
}

// The engines' operations never raise, so a log that cannot be opened answers -1 instead
// of an exception, and the operation keeps its own record.
TEST_F(DBCommonTest, AnErrorLogThatCannotBeOpenedNeverRaisesNorLogsAgain)
{
    engine.AppDir = AnsiToWide(folder.File("missing/"));
    engine.LogErrors = true;
    TErrMsg answer;
    EXPECT_NO_THROW(answer = engine.WriteErrorLog("text"));
    EXPECT_EQ(answer.Code, -1);
    EXPECT_EQ(answer.Message, W("Log檔寫入中，發生錯誤！"));

    TErrMsg result;
    engine.ShowErrorBox = true;
    EXPECT_NO_THROW(engine.ReportFailure(result, u"TVeskADO.SQLCommand()", -1, u"failed", u"x",
                                         TStatementEcho::BoxAndLog));
    EXPECT_EQ(result.RoutineName, u"TVeskADO.SQLCommand()");
    EXPECT_EQ(result.Code, -1);
    // The operation's own box, then the error log's failure once.
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("錯誤代號:-1\r\nfailed\r\nx"));
    EXPECT_EQ(dialogs.Boxes[1].Caption, "EventLogger");
    EXPECT_EQ(dialogs.Boxes[1].Text, Ansi("錯誤代號:-1\r\nLog檔寫入中，發生錯誤！"));
}
