// Export and import through the tree's commands on the MariaDB and PostgreSQL test servers,
// through the ADO link and a BDE alias: every layout exported and imported again, compared
// value by value.
#include "ExchangeWindowFixture.h"
#include "ServerPageFixture.h"
#include "app/utExchange/ExchangeFormat.h"
#include "app/utExchange/TableImport.h"
#include "core/VeskDB2007/VeskBDE.h"

#include <algorithm>

namespace {

class ExchangeServers : public ServerPage {
protected:
    void SetUp() override
    {
        ServerPage::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        Execute(odbc_, {"create table " + copy_ + " (id integer primary key, name varchar(20))",
                        "insert into " + table_ + " values (2, null)",
                        "insert into " + table_ + " values (3, 'O''Neil')",
                        "insert into " + table_ + " values (4, 'a<,>b,c;')",
                        "insert into " + table_ + " values (5, concat('x', " + Char(13) + ", " + Char(10) + ", 'y'))"});
    }
    void TearDown() override
    {
        if (!server_.port.empty()) {
            try {
                Execute(odbc_, {"drop table " + copy_});
            } catch (const std::exception&) {
            }
        }
        ServerPage::TearDown();
    }
    AnsiString Char(int code) const
    {
        return (GetParam().postgres ? "chr(" : "char(") + IntToStr(code) + ")";
    }
    // The log page's name as the run makes it from the selected node.
    static AnsiString PageName(const char* prefix, TTreeNode* node, bool schema)
    {
        AnsiString name = node->Text();
        if (schema && !SameText(node->Parent()->Text(), NoSchemaName))
            name = node->Parent()->Text() + "_" + name;
        return prefix + name + "_Result";
    }

    AnsiString copy_ = BrName("spc");
};

TEST_P(ExchangeServers, EveryLayoutComesBackValueByValue)
{
    // The first row's Big5 text and a backslash; MySQL reads backslashes in quoted text as
    // escapes, which the MySQL export target doubles.
    Execute(odbc_, {"insert into " + table_ + " values (6, concat('back', " + Char(92) + ", 'slash'))"});
    Current().DBLink.ExportDBType = GetParam().postgres ? 1 : 2;
    const TRows expected = ReadRows(odbc_, table_);
    ASSERT_EQ(expected.size(), 6u);
    ASSERT_EQ(expected[5].second, AnsiString("back\\slash"));
    ASSERT_EQ(expected[4].second, AnsiString("x\r\ny"));

    for (int filter : {1, 2, 3}) {
        SCOPED_TRACE(filter);
        TTreeNode* source = SelectTable(table_);
        ASSERT_NE(source, nullptr);
        std::optional<TLogPage> out =
            RunFromWindow(main_, dialogs, [&] { main_->ObjectList->tbExport->Click(); }, Folder() + "out", filter,
                          PageName("Exp_", source, false), "Export : ");
        ASSERT_TRUE(out);
        ASSERT_EQ(main_->spMessage()->Text(), Ansi("資料匯出完成!"));
        ASSERT_EQ(out->memo.back(), Ansi("Export : 6 筆"));

        // Rows of a line-layout file go into the table selected at import; the statements of
        // a ".sql" file into the table they name, emptied first.
        const bool statements = filter == 3;
        const AnsiString filled = statements ? table_ : copy_;
        Execute(odbc_, {"delete from " + filled});
        TTreeNode* target = SelectTable(copy_);
        ASSERT_NE(target, nullptr);
        const AnsiString file = Folder() + (filter == 1 ? "out.txt" : filter == 2 ? "out.csv" : "out.sql");
        dialogs.Boxes.clear();
        if (statements)
            dialogs.Answer(IDYES);
        std::optional<TLogPage> in =
            RunFromWindow(main_, dialogs, [&] { main_->ObjectList->tbImport->Click(); }, file, filter,
                          PageName("Imp_", target, true), "Import : ");
        ASSERT_TRUE(in);
        EXPECT_EQ(main_->spMessage()->Text(), Ansi("匯入資料完成!")) << (in->log.size() > 1 ? in->log[1] : "");
        EXPECT_EQ(in->memo.back(), Ansi("Import : 6 筆"));
        // The user was asked before the statements wrote into the table they name.
        EXPECT_EQ(dialogs.Boxes.size(), statements ? 1u : 0u);
        EXPECT_EQ(in->HoldsStart(Ansi("/* 依檔案的語句寫入資料表 : ").c_str()), statements);
        EXPECT_EQ(ReadRows(odbc_, filled), expected);
    }
}

// A ".sql" file's statements that name the selected table in a spelling the database reads
// as that table run unasked; another table or schema asks first, and the answer decides
// whether any line runs.
TEST_P(ExchangeServers, StatementsNamingAnotherTableAskFirst)
{
    const bool postgres = GetParam().postgres;
    const char quote = postgres ? '"' : '`';
    auto quoted = [quote](const AnsiString& name) { return AnsiString(1, quote) + name + AnsiString(1, quote); };
    const AnsiString chinese = Ansi("客戶_") + IntToStr(int64_t(getpid()));
    Execute(odbc_, {"drop table if exists " + chinese, "create table " + chinese + " (id integer primary key, name varchar(20))"});
    // The schema the test's tables are made in.
    const AnsiString schema = postgres ? AnsiString("public") : server_.database;
    struct Case {
        AnsiString selected, named, landed;
        bool asks;
        int answer = IDYES;
    };
    const Case cases[] = {
        {copy_, copy_, copy_, false},
        // PostgreSQL folds a bare name; MariaDB as Linux installs it tells cases apart.
        {copy_, UpperCase(copy_), postgres ? copy_ : AnsiString(), !postgres, IDNO},
        {copy_, quoted(schema) + "." + quoted(copy_), copy_, false},
        {copy_, UpperCase(schema) + "." + copy_, postgres ? copy_ : AnsiString(), !postgres, IDNO},
        {copy_, quoted(UpperCase(copy_)), AnsiString(), true, IDNO},
        {copy_, "vesk_elsewhere." + copy_, AnsiString(), true, IDNO},
        {copy_, table_, table_, true},
        {copy_, table_, AnsiString(), true, IDNO},
        {copy_, quoted(chinese), chinese, true},
        {copy_, quoted(schema) + "." + chinese, chinese, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named + " / " + c.selected);
        for (const AnsiString& t : {copy_, table_, chinese})
            Execute(odbc_, {"delete from " + t + " where id >= 70"});
        WriteFileBytes(Folder() + "named.sql", "insert into " + c.named + "(id,name) values (70,'x');\r\n");
        // Answers of this run alone; a failing statement would end it rather than be retried.
        TScriptedDialogs answers;
        if (c.asks)
            answers.Answer(c.answer);
        answers.Answer(IDABORT);
        TTreeNode* target = SelectTable(c.selected);
        ASSERT_NE(target, nullptr);
        const AnsiString folder = target->Parent()->Text();
        const AnsiString page =
            LogPageName("Imp_", SameText(folder, NoSchemaName) ? target->Text() : folder + "." + target->Text());
        std::optional<TLogPage> in = RunFromWindow(
            main_, answers, [&] { main_->ObjectList->tbImport->Click(); }, Folder() + "named.sql", 3, page, "Import : ");
        ASSERT_TRUE(in);
        ASSERT_EQ(answers.Boxes.size(), c.asks ? 1u : 0u) << (answers.Boxes.empty() ? "" : answers.Boxes[0].Text);
        for (const AnsiString& t : {copy_, table_, chinese}) {
            const TRows rows = ReadRows(odbc_, t);
            EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.first == 70; }),
                      t == c.landed ? 1 : 0)
                << t;
        }
        EXPECT_EQ(main_->spMessage()->Text() == Ansi("匯入資料完成!"), !c.landed.empty());
        // The selected table is named as the statements spell it, which depends on the link.
        EXPECT_EQ(in->HoldsStart((Ansi("/* 依檔案的語句寫入資料表 : ") + c.named + Ansi(" (選取的是 ")).c_str()),
                  c.asks && c.answer == IDYES);
    }
    Execute(odbc_, {"drop table " + chinese});
}

// A ".sql" file that opens a transaction of its own and rolls it back, and then meets a
// failing line: the status bar, the row pane, the log page and the one box (ADO; the BDE
// ends at the failure without one) tell the same numbers, and they are the rows kept.
TEST_P(ExchangeServers, AFileThatRollsBackIsToldAlikeEverywhere)
{
    const bool ado = std::string(GetParam().name).ends_with("ADO");
    AnsiString sql;
    for (const char* line : {"insert 1", "insert 2", "begin", "insert 4", "rollback", "insert 2", "insert 7"})
        sql += (AnsiString(line).starts_with("insert ")
                    ? "insert into " + copy_ + " (id, name) values (" + AnsiString(line + 7) + Ansi(", '列')")
                    : AnsiString(line)) +
               ";\r\n";
    WriteFileBytes(Folder() + "words.sql", sql);
    dialogs.Boxes.clear();
    dialogs.Answer(IDIGNORE);
    TTreeNode* target = SelectTable(copy_);
    ASSERT_NE(target, nullptr);
    std::optional<TLogPage> in = RunFromWindow(main_, dialogs, [&] { main_->ObjectList->tbImport->Click(); },
                                               Folder() + "words.sql", 3, PageName("Imp_", target, true), "Import : ");
    ASSERT_TRUE(in);

    // Lines 1, 2 and 7 are kept (the BDE stops at line 6); the word lines ran; line 4 went
    // back with the file's rollback and line 6 failed.
    const TRows rows = ReadRows(odbc_, copy_);
    const TRows kept = ado ? TRows{{1, Ansi("列")}, {2, Ansi("列")}, {7, Ansi("列")}} : TRows{{1, Ansi("列")}, {2, Ansi("列")}};
    EXPECT_EQ(rows, kept);
    const int64_t executed = int64_t(kept.size()) + 2;
    const AnsiString failures = Ansi("匯入 ") + IntToStr(executed) + Ansi(" 筆, 失敗 2 筆");
    EXPECT_EQ(main_->spMessage()->Text(), (ado ? Ansi("匯入資料結束: ") : Ansi("匯入中止: ")) + failures);
    EXPECT_EQ(main_->spDBRow()->Text(), IntToStr(executed));
    EXPECT_EQ(in->memo[1], "Import : " + IntToStr(executed) + Ansi(" 筆"));
    EXPECT_TRUE(in->Holds(("/* " + WideToUtf8(AnsiToWide(failures)) + " : 第 4, 6 筆 */").c_str()))
        << ::testing::PrintToString(in->log);
    EXPECT_TRUE(in->Holds("/* 第 5 筆語句復原了整個交易 : 第 4 筆 隨之復原, 未匯入 */")) << ::testing::PrintToString(in->log);
    ASSERT_EQ(dialogs.Boxes.size(), ado ? 1u : 0u);
    if (ado) {
        EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("錯誤-6"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExchangeServers,
                         ::testing::Values(Target{"MariaDB_ADO", false, "ADO"}, Target{"MariaDB_BDE", false, "BDE"},
                                           Target{"PostgreSQL_ADO", true, "ADO"}, Target{"PostgreSQL_BDE", true, "BDE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
