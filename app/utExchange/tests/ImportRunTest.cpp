// Damaged and unusual import files on real databases, through the ADO engine and a BDE
// alias: a failing line keeps what came before it (and with Ignore every good line), line
// breaks and bytes arrive unchanged or are refused with their place named, and no run that
// imported nothing reports completion.
#include "app/utExchange/TableImport.h"

#include "ExchangeTestSupport.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/system/Dialogs.h"
#include "platform/text/AnsiStrings.h"

#include <unistd.h>

#include <algorithm>

namespace {

struct Target {
    const char* name;
    Backend backend;
    bool bde;
};
std::ostream& operator<<(std::ostream& os, const Target& t) { return os << t.name; }

class ImportRunTest : public ::testing::TestWithParam<Target> {
protected:
    TTempFolder folder;
    TVeskADO ado;  // makes and reads the table
    TVeskBDE bde;
    AnsiString table = "xi_" + std::to_string(getpid());

    void SetUp() override
    {
        if (GetParam().backend != Backend::SQLite) {
            VESK_REQUIRE_SERVER(ServerOf(GetParam().backend), GetParam().name)
        }
        ado.AppDir = AnsiToWide(folder.Path());
        ASSERT_TRUE(ConnectAdo(ado, GetParam().backend, folder));
        if (GetParam().bde) {
            ASSERT_TRUE(ConnectBde(bde, GetParam().backend, folder));
        }
        Drop();
        const char* text = Is(Backend::MariaDB) ? "longtext character set utf8mb4" : "text";
        Command("create table " + table + " (id bigint, txt " + text + ")");
    }
    void TearDown() override
    {
        if (ado.IsConnected())
            Drop();
        if (GetParam().bde)
            Session().SetConfigFile("");
    }
    bool Is(Backend b) const { return GetParam().backend == b; }
    void Command(const AnsiString& sql)
    {
        TOdbcStatement stmt(ado.Connection->Odbc());
        stmt.ExecDirect(sql);
    }
    void Drop()
    {
        try {
            Command("drop table " + table);
        } catch (const std::exception&) {
        }
    }
    // The table's rows as "id|text", ordered by id.
    std::vector<AnsiString> Rows()
    {
        TOdbcStatement stmt(ado.Connection->Odbc());
        stmt.ExecDirect("select id, txt from " + table + " order by id");
        std::vector<AnsiString> rows;
        while (stmt.FetchRow())
            rows.push_back(stmt.GetText(1).value_or("null") + "|" + stmt.GetText(2).value_or("null"));
        return rows;
    }
    // Imports File (written with Bytes) of the kind Extension, answering every question with
    // Answer.
    TImportOutcome Import(const AnsiString& name, const AnsiString& bytes, TRecordedReport& report,
                          int answer = IDABORT)
    {
        WriteFileBytes(folder.File(name), bytes);
        // Anew for every run: answers left over must not carry on.
        report.answers = {answer};
        std::unique_ptr<TImportExecutor> executor = GetParam().bde ? BdeExecutor(bde) : AdoExecutor(ado);
        size_t dot = name.rfind('.');
        AnsiString extension = dot == AnsiString::npos ? AnsiString() : name.substr(dot);
        return RunTableImport({folder.File(name), extension, table, folder.Path()}, *executor, report);
    }
    // What the user sees at the end of a run that stopped at line Line without completing.
    void ExpectStoppedAt(const TImportOutcome& in, const TRecordedReport& report, int64_t line)
    {
        EXPECT_FALSE(in.completed);
        EXPECT_EQ(in.lines, line);
        EXPECT_EQ(report.rowCount, in.executed) << "the status bar counts the rows the memo counts";
        ASSERT_GE(report.memo.size(), 2u);
        EXPECT_EQ(report.memo[1], "Import : " + IntToStr(in.executed) + Ansi(" 筆"));
        if (in.failed > 0) {
            EXPECT_EQ(report.memo.back(), Ansi("失敗 : ") + IntToStr(in.failed) + Ansi(" 筆"));
        }
        EXPECT_NE(report.message, Ansi("匯入資料完成!"));
    }
};

// Line 3 fails: a statement the server cannot parse; a row whose quote never closes; and a
// row of one value too many, which joins the rows around it into one statement, so that
// the rows after it are read before it fails.
std::vector<std::pair<AnsiString, AnsiString>> FilesFailingAtLine3(const AnsiString& table)
{
    AnsiString insert = "insert into " + table + "(id, txt) values (";
    return {
        {"in.sql", insert + "1, 'a');\r\n" + insert + "2, 'b');\r\ninsrt into " + table + "(id) values (3);\r\n" +
                       insert + "4, 'd');\r\n" + insert + "5, 'e');\r\n"},
        {"in.csv", "id,txt\r\n1,'a'\r\n2,'b'\r\n3,'open\r\n4,'d'\r\n5,'e'\r\n"},
        {"joined.csv", "id,txt\r\n1,'a'\r\n2,'b'\r\n3,'c',0\r\n4,'d'\r\n5,'e'\r\n"},
    };
}

TEST_P(ImportRunTest, AbortKeepsTheLinesBeforeTheFailingOne)
{
    for (const auto& [name, bytes] : FilesFailingAtLine3(table)) {
        SCOPED_TRACE(name);
        Command("delete from " + table);
        TRecordedReport report;
        TImportOutcome in = Import(name, bytes, report, IDABORT);
        EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a", "2|b"}));
        EXPECT_EQ(in.executed, 2);
        ExpectStoppedAt(in, report, 3);
        EXPECT_EQ(report.boxes.size(), GetParam().bde ? 0u : 1u);
        if (GetParam().bde) {
            EXPECT_FALSE(report.LogHolding("/* Import fail : ").empty());
        }
    }
}

TEST_P(ImportRunTest, IgnoreKeepsEveryGoodLine)
{
    if (GetParam().bde)
        return;  // the BDE engine's first failure ends the run: the test above
    for (const auto& [name, bytes] : FilesFailingAtLine3(table)) {
        SCOPED_TRACE(name);
        Command("delete from " + table);
        TRecordedReport report;
        TImportOutcome in = Import(name, bytes, report, IDIGNORE);
        EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a", "2|b", "4|d", "5|e"}));
        EXPECT_EQ(in.executed, 4);
        EXPECT_EQ(in.failed, 1);
        EXPECT_EQ(in.lines, 5);
        EXPECT_EQ(report.rowCount, 4);
        EXPECT_EQ(report.boxes.size(), 1u);
        EXPECT_EQ(report.boxes[0].Caption, Ansi("錯誤-3"));
    }
}

TEST_P(ImportRunTest, LineBreaksInsideValuesArriveAsTheyWere)
{
    const AnsiString values[] = {"'cr<<CR>>x'", "'lf<<LF>>x'", "'crlf<<CRLF>>x'", "'<<CR>><<LF>><<LF>><<CR>>'"};
    AnsiString csv = "id,txt\r\n", sql;
    for (int i = 0; i < 4; ++i) {
        csv += IntToStr(i + 1) + "," + values[i] + "\r\n";
        sql += "insert into " + table + "(id, txt) values (" + IntToStr(i + 1) + ", " + values[i] + ");\r\n";
    }
    const std::vector<AnsiString> expected = {"1|cr\rx", "2|lf\nx", "3|crlf\r\nx", "4|\r\n\n\r"};
    for (const auto& [name, bytes] : {std::pair{"in.csv", csv}, {"in.sql", sql}}) {
        SCOPED_TRACE(name);
        Command("delete from " + table);
        TRecordedReport report;
        EXPECT_TRUE(Import(name, bytes, report).completed);
        EXPECT_EQ(Rows(), expected);
    }
}

TEST_P(ImportRunTest, EveryKindOfLineEndIsALineEnd)
{
    // CR alone (as old Mac files end lines), LF alone, CR LF, and a file mixing them with no
    // end after its last line.
    for (const char* end : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        for (const char* name : {"in.txt", "in.csv"}) {
            Command("delete from " + table);
            AnsiString sep = AnsiString(name) == "in.txt" ? "<,>" : ",";
            AnsiString bytes = "id" + sep + "txt" + end + "1" + sep + "'a'" + end + "2" + sep + "'b'" + end;
            TRecordedReport report;
            TImportOutcome in = Import(name, bytes, report);
            EXPECT_TRUE(in.completed) << name;
            EXPECT_EQ(report.memo.back(), Ansi("Import : 2 筆"));
            EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a", "2|b"})) << name;
        }
    }
    Command("delete from " + table);
    AnsiString insert = "insert into " + table + "(id, txt) values (";
    TRecordedReport report;
    TImportOutcome in = Import("in.sql", insert + "1, 'a');\r" + insert + "2, 'b');\n" + insert + "3, 'c');\r\n\r" +
                                             insert + "4, 'd')",
                               report, IDIGNORE);
    // The empty line between CR LF and CR is no statement.
    EXPECT_EQ(in.lines, 4) << testing::PrintToString(report.log);
    EXPECT_EQ(in.failed, 0);
    EXPECT_TRUE(in.completed);
    EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a", "2|b", "3|c", "4|d"}));
}

TEST_P(ImportRunTest, BytesThatCodePage950DoesNotDefineAreRefusedWithTheirPlace)
{
    // 0xFF starts no character; a lead byte before a blank or a quote makes no character
    // either, and would take the quote with it; a pair in the trail range that the code page
    // leaves empty (0xA3 0xC0).
    const AnsiString bad[] = {"'x\xFFy'", "'\xA4 x'", "'x\xA4'", "'\xA3\xC0'"};
    const char* const goodText = "\xA4\xA4\xA4\xE5?";  // 中文 and a question mark
    AnsiString csv = "id,txt\r\n1,'" + AnsiString(goodText) + "'\r\n";
    for (int i = 0; i < 4; ++i)
        csv += IntToStr(i + 2) + "," + bad[i] + "\r\n";
    csv += "6,'z'\r\n";
    TRecordedReport report;
    TImportOutcome in = Import("in.csv", csv, report, IDIGNORE);
    EXPECT_FALSE(in.completed && in.failed == 0);
    if (GetParam().bde) {
        EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|" + AnsiString(goodText)}));
        ExpectStoppedAt(in, report, 2);
    } else {
        EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|" + AnsiString(goodText), "6|z"}));
        EXPECT_EQ(in.failed, 4);
        EXPECT_EQ(in.executed, 2);
    }
    // Where the first refused byte stands: the row and the column of the header.
    EXPECT_TRUE(report.Logged("/* 第 2 筆, 欄位 txt : 含有字碼頁 950 未定義的位元組, 未匯入 */"))
        << testing::PrintToString(report.log);

    // The statement layout names the byte's place in the line.
    Command("delete from " + table);
    TRecordedReport sqlReport;
    AnsiString line = "insert into " + table + "(id, txt) values (1, 'x\xFF');";
    Import("in.sql", line + "\r\n", sqlReport, IDIGNORE);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(sqlReport.Logged("/* 第 1 筆, 第 " + std::to_string(line.find('\xFF') + 1) +
                                 " 個位元組 : 含有字碼頁 950 未定義的位元組, 未匯入 */"))
        << testing::PrintToString(sqlReport.log);
}

TEST_P(ImportRunTest, ALineBeyondTheServersPacketLimitIsRefusedAndTheRunGoesOn)
{
    if (!Is(Backend::MariaDB))
        return;
    TOdbcStatement ask(ado.Connection->Odbc());
    ask.ExecDirect("select @@max_allowed_packet");
    ASSERT_TRUE(ask.FetchRow());
    const AnsiString limit = ask.GetText(1).value_or("");
    ask.CloseCursor();
    AnsiString insert = "insert into " + table + "(id, txt) values (";
    AnsiString huge = insert + "2, '" + AnsiString(size_t(StrToInt64(limit)), 'h') + "');\r\n";
    AnsiString bytes = insert + "1, 'a');\r\n" + huge + insert + "3, 'c');\r\n";
    for (int answer : {IDABORT, IDIGNORE}) {
        SCOPED_TRACE(answer);
        Command("delete from " + table);
        TRecordedReport report;
        TImportOutcome in = Import("big.sql", bytes, report, answer);
        if (answer == IDIGNORE && !GetParam().bde)
            EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a", "3|c"}));
        else
            EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a"}));
        EXPECT_EQ(in.failed, 1);
        // The message names the limit and its size.
        EXPECT_FALSE(report.LogHolding("max_allowed_packet = " + limit).empty()) << testing::PrintToString(report.log);
        EXPECT_TRUE(ado.IsConnected());
    }
}

// A line of a few megabytes arrives byte for byte, from a statement file and from a row,
// with double-byte text at its start, in its middle and at its end.
TEST_P(ImportRunTest, ALongLineArrivesByteForByte)
{
    const AnsiString chinese = "\xA4\xA4\xA4\xE5";  // 中文
    const size_t size = 3 << 20;
    const AnsiString plain(size, 'x');
    const AnsiString values[] = {
        plain,
        chinese + plain,
        plain.substr(0, size / 2) + chinese + plain.substr(size / 2),
        plain + chinese,
    };
    for (const AnsiString& value : values) {
        for (const char* name : {"long.sql", "long.csv"}) {
            SCOPED_TRACE(name + (" with Chinese at " + std::to_string(value.find(chinese))));
            Command("delete from " + table);
            AnsiString bytes = AnsiString(name) == "long.csv"
                                   ? "id,txt\r\n1,'" + value + "'\r\n"
                                   : "insert into " + table + "(id, txt) values (1, '" + value + "');\r\n";
            TRecordedReport report;
            EXPECT_TRUE(Import(name, bytes, report).completed) << testing::PrintToString(report.log);
            std::vector<AnsiString> rows = Rows();
            ASSERT_EQ(rows.size(), 1u);
            const AnsiString expected = "1|" + value;
            // Compared by hand: a failing comparison would print megabytes.
            EXPECT_EQ(rows[0].size(), expected.size());
            auto differ = std::mismatch(rows[0].begin(), rows[0].end(), expected.begin(), expected.end());
            EXPECT_TRUE(differ.first == rows[0].end() && differ.second == expected.end())
                << "first difference at byte " << (differ.first - rows[0].begin());
        }
    }
}

// Statements reach the database as written: comments, terminators inside texts and
// comments, double-byte text whose trail bytes are "\\", "|" and "t".
TEST_P(ImportRunTest, StatementsArriveWithTheirCommentsAndTexts)
{
    AnsiString insert = "insert into " + table + "(id, txt) values (";
    std::vector<std::pair<AnsiString, AnsiString>> lines = {
        {insert + "1, 'a') /* c */;", "1|a"},
        {insert + "2, 'x;') ;", "2|x;"},
        {insert + "3, '/* no */');", "3|/* no */"},
        {insert + "4, '\xA5\x5C\xA6\x7C');", "4|\xA5\x5C\xA6\x7C"},
        {insert + "5, 'b') /* \xB1to_Date('2008/03/26','YYYY/MM/DD') */;", "5|b"},
        {insert + "6, 'c/')/", "6|c/"},
    };
    // Each database's own quotes and comments: their ";" and "/" neither end nor lose a
    // statement.
    if (Is(Backend::PostgreSQL))
        lines.insert(lines.end(), {{insert + "8, $$it's;$$) /* x /* y; */ z */;", "8|it's;"},
                                   {insert + "9, E'\\'') /* ' */;", "9|'"}});
    if (Is(Backend::MariaDB))
        lines.insert(lines.end(), {{insert + "8, 'it\\'s;') /* ' */;", "8|it's;"},
                                   {insert + "9, 'e') # it's\r\n/* ' */;", "9|e"}});
    if (Is(Backend::SQLite))
        lines.push_back({"insert into " + table + " ([id], [txt]) values (8, 'c') /* ] */;", "8|c"});
    lines.push_back({insert + "7, 'd') -- end;", "7|d"});  // the last: a ";" in its comment ends nothing
    AnsiString sql;
    std::vector<AnsiString> expected;
    for (const auto& [line, row] : lines) {
        sql += line + "\r\n";
        expected.push_back(row);
    }
    std::sort(expected.begin(), expected.end());  // by id, which is one digit
    TRecordedReport report;
    TImportOutcome in = Import("in.sql", sql, report);
    EXPECT_TRUE(in.completed) << testing::PrintToString(report.log);
    EXPECT_EQ(in.lines, int64_t(lines.size()));
    EXPECT_EQ(Rows(), expected);
}

// Where a file's statements end with ";", a statement goes on over lines until one ends it:
// "delete from t" above "where id = 2;" deletes one row, never every row; a text may hold
// line breaks (of any kind) and blank lines. A failing statement fails whole.
TEST_P(ImportRunTest, AStatementOverSeveralLinesRunsWhole)
{
    const AnsiString t = table;
    auto fill = [&] {
        Command("delete from " + t);
        Command("insert into " + t + " (id, txt) values (1, 'a'), (2, 'b'), (3, 'c')");
    };
    fill();
    const AnsiString file = "delete from " + t + "\r\nwhere id = 2;\r\n" +
                            "update " + t + " set txt = 'x'\r\n  where id = 3;\r\n\r\n" +
                            "insert into " + t + " (id, txt)\r\nvalues (4, 'l1\r\n\r\nl3');\r\n" +
                            "insert into " + t + " (id, txt)\nvalues (5, 'p\nq\rr') -- it's\n;\n" +
                            "insert into " + t + " (id, txt) values (6, '\xA5\x5C;')\r\n/\r\n";
    TRecordedReport report;
    TImportOutcome in = Import("in.sql", file, report);
    EXPECT_TRUE(in.completed) << testing::PrintToString(report.log);
    EXPECT_EQ(in.lines, 5);
    EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a", "3|x", "4|l1\r\n\r\nl3", "5|p\nq\rr", "6|\xA5\x5C;"}));

    // The WHERE clause that fails takes its DELETE and UPDATE with it.
    const AnsiString failing = "delete from " + t + "\r\nwhere idd = 2;\r\nupdate " + t +
                               " set txt = 'x'\r\nwhere idd = 3;\r\n";
    for (int answer : {IDIGNORE, IDABORT}) {
        if (GetParam().bde && answer == IDIGNORE)
            continue;  // the BDE engine's first failure ends the run
        fill();
        TRecordedReport again;
        TImportOutcome out = Import("fail.sql", failing, again, answer);
        EXPECT_EQ(out.executed, 0);
        EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a", "2|b", "3|c"}));
        if (!GetParam().bde) {
            ASSERT_FALSE(again.boxes.empty());
            EXPECT_EQ(again.boxes[0].Caption, Ansi("錯誤-1"));
        }
    }
}

// A file without any ";" runs line by line, as an export writes it.
TEST_P(ImportRunTest, AFileWithoutSemicolonsRunsLineByLine)
{
    const AnsiString insert = "insert into " + table + " (id, txt) values (";
    TRecordedReport plain;
    TImportOutcome each = Import("plain.sql", insert + "7, 'g')\r\n" + insert + "8, 'h')/\r\n", plain);
    EXPECT_TRUE(each.completed) << testing::PrintToString(plain.log);
    EXPECT_EQ(Rows(), (std::vector<AnsiString>{"7|g", "8|h"}));
}

// Statements that write into another table than the selected one, in every form the
// database takes, or whose writes cannot be read for sure, are asked about before any runs;
// answered No, nothing is written.
TEST_P(ImportRunTest, EveryFormThatWritesElsewhereIsAskedAbout)
{
    const AnsiString other = table + "_o";
    try {
        Command("drop table " + other);
    } catch (const std::exception&) {
    }
    Command("create table " + other + " (id bigint primary key, txt varchar(10))");
    const AnsiString ins = " into " + other + " (id, txt) values (1, 'o')";
    std::vector<AnsiString> files = {
        "/* c */ insert" + ins + ";",
        "insert into " + table + " (id) values (1); insert" + ins + ";",
        "update " + table + ", " + other + " set txt = 'u';",
        "drop table " + other + ";",
    };
    if (Is(Backend::SQLite))
        files.insert(files.end(), {"insert or replace" + ins + ";", "update or ignore " + other + " set txt = 'u';",
                                   "with x as (select 1) insert" + ins + ";"});
    if (Is(Backend::MariaDB))
        files.insert(files.end(), {"insert ignore" + ins + ";", "insert low_priority" + ins + ";",
                                   "delete low_priority from " + other + ";", "update ignore " + other + " set txt = 'u';",
                                   "delete " + other + " from " + other + " join " + table + " on 1 = 1;",
                                   "/*!40000 insert" + ins + " */;"});
    if (Is(Backend::PostgreSQL))
        files.insert(files.end(), {"with x as (select 1) insert" + ins + ";",
                                   "with x as (delete from " + other + " returning *) select * from x;"});
    for (const AnsiString& file : files) {
        SCOPED_TRACE(file);
        Command("delete from " + table);
        Command("delete from " + other);
        Command("insert into " + other + " (id, txt) values (9, 'keep')");
        TRecordedReport report;
        TImportOutcome in = Import("in.sql", file + "\r\n", report, IDNO);
        EXPECT_TRUE(in.cancelled);
        ASSERT_EQ(report.boxes.size(), 1u);
        EXPECT_EQ(in.executed, 0);
        TOdbcStatement stmt(ado.Connection->Odbc());
        stmt.ExecDirect("select id, txt from " + other);
        ASSERT_TRUE(stmt.FetchRow());
        EXPECT_EQ(stmt.GetText(2).value_or(""), "keep");
        EXPECT_FALSE(stmt.FetchRow());
    }
    Command("drop table " + other);
}

// Only a mark at the file's first byte says UTF-8. The same bytes at the start of a later
// line of a file that begins in ASCII are code page 950 text (here 頁 and 中 after a line
// break inside a quoted text), and arrive as they are, as does the line of 中功尼望 after it.
TEST_P(ImportRunTest, AByteOrderMarkOnALaterLineIsThatLinesOwnText)
{
    const AnsiString big5 = "\xA4\xA4\xA5\x5C\xA6\x7C\xB1\x74";
    const AnsiString marked = "\xEF\xBB\xBF\xA4\xA4\xA4";
    const AnsiString insert = "insert into " + table + " (id, txt) values (";
    TRecordedReport report;
    TImportOutcome in = Import("in.sql", insert + "1, 'a\r\n" + marked + "');\r\n" + insert + "2, '" + big5 + "');\r\n",
                               report);
    EXPECT_TRUE(in.completed) << testing::PrintToString(report.log);
    EXPECT_FALSE(report.Logged("/* 檔案為 UTF-8 編碼, 逐行轉為字碼頁 950 */"));
    EXPECT_EQ(Rows(), (std::vector<AnsiString>{"1|a\r\n" + marked, "2|" + big5}));
}

INSTANTIATE_TEST_SUITE_P(Databases, ImportRunTest,
                         ::testing::Values(Target{"SQLite_ADO", Backend::SQLite, false},
                                           Target{"SQLite_BDE", Backend::SQLite, true},
                                           Target{"MariaDB_ADO", Backend::MariaDB, false},
                                           Target{"MariaDB_BDE", Backend::MariaDB, true},
                                           Target{"PostgreSQL_ADO", Backend::PostgreSQL, false},
                                           Target{"PostgreSQL_BDE", Backend::PostgreSQL, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
