// Scripts on the MariaDB and PostgreSQL test servers through both engines: Chinese rows
// shown, an action, a statement without rows outside the action keywords, a rejected one.
#include "ServerPageFixture.h"

namespace {

using ScriptServers = ServerPage;

TEST_P(ScriptServers, RunsQueriesActionsAndRejectedStatements)
{
    TfrmScriptEditor* page = NewPage();
    ASSERT_TRUE(Run(page, "/* the rows */\r\nselect id, name from " + table_));
    ASSERT_NE(Shown(page), nullptr);
    EXPECT_EQ(WideToAnsi(Shown(page)->Fields()[1]->AsWideString()), Ansi("王小明"));
    EXPECT_EQ(Outcome(page).back(), Ansi("共 1 筆"));

    ASSERT_TRUE(Run(page, Ansi("insert into ") + table_ + Ansi(" values (2, '陳大文')")));
    EXPECT_EQ(Outcome(page).back(), Ansi("共 0 筆"));
    ASSERT_TRUE(Run(page, "select * from " + table_));
    EXPECT_EQ(Outcome(page).back(), Ansi("共 2 筆"));

    // Outside the action keywords and without rows: a success, not a failure.
    ASSERT_TRUE(Run(page, GetParam().postgres ? "set search_path to public" : "set @a = 1"));
    ASSERT_EQ(Outcome(page).size(), 2u);
    EXPECT_EQ(Outcome(page)[1], Ansi("共 0 筆"));
    EXPECT_EQ(Outcome(page)[0].find("result set"), AnsiString::npos) << Outcome(page)[0];

    // Too long for its column: the server's message, nothing written.
    ASSERT_TRUE(Run(page, "insert into " + table_ + " values (3, '" + AnsiString(40, 'x') + "')"));
    EXPECT_EQ(Outcome(page).back(), Ansi("執行失敗, 沒有查詢結果"));
    ASSERT_TRUE(Run(page, "select * from " + table_));
    EXPECT_EQ(Outcome(page).back(), Ansi("共 2 筆"));
}

// The leading comment F5 drops ends where the server ends it: PostgreSQL nests block
// comments, MariaDB closes one at its first "*/"; the statement after it runs.
TEST_P(ScriptServers, TheLeadingCommentEndsWhereTheServerEndsIt)
{
    TfrmScriptEditor* page = NewPage();
    const AnsiString script = GetParam().postgres ? "/* a /* b */\r\n c */\r\nselect id, name from " + table_
                                                  : "/* a /* b */\r\nselect id, name from " + table_;
    ASSERT_TRUE(Run(page, script));
    ASSERT_NE(Shown(page), nullptr) << ::testing::PrintToString(Outcome(page));
    EXPECT_EQ(Outcome(page).back(), Ansi("共 1 筆"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptServers,
                         ::testing::Values(Target{"MariaDB_ADO", false, "ADO"}, Target{"MariaDB_BDE", false, "BDE"},
                                           Target{"PostgreSQL_ADO", true, "ADO"}, Target{"PostgreSQL_BDE", true, "BDE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
