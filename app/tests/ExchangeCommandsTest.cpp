// The tree's Export and Import commands and a page's result export on a real SQLite file,
// through the main window as the user meets them: the file dialog, the log page, the status
// panes, the progress bar and Stop, and the per-statement question of the import.
#include "ExchangeWindowFixture.h"
#include "ScriptPageFixture.h"

#include "app/utExchange/ExchangeFormat.h"
#include "platform/controls/Threads.h"

namespace {

// Presses and releases the mouse over a windowless button, as the user clicks it.
void ClickButton(TControl* button)
{
    const auto at = MakeLParam(button->Width() / 2, button->Height() / 2);
    button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    button->Perform(WM_LBUTTONUP, 0, at);
}

class ExchangeCommands : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        ConnectSQLite({"create table people (id integer primary key, name varchar(40))",
                       "create table copy (id integer primary key, name varchar(40))",
                       "insert into people values (1, 'O''Neil')", "insert into people values (2, null)",
                       "insert into people values (3, 'two' || char(13, 10) || 'lines')",
                       "insert into people values (4, 'a<,>b')", Ansi("insert into people values (5, '中文')")});
        odbc_ = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + Folder() + "demo.db";
        // The tree as a fill leaves it: the root, the folder of objects without schema, the tables.
        TTreeNodes* nodes = Tree()->tvDB->Items();
        TTreeNode* folder = nodes->AddChild(nodes->Add(nullptr, "ADO:(3)"), NoSchemaName);
        for (const char* table : {"PEOPLE", "COPY", "MISSING"})
            nodes->AddChild(folder, table);
    }
    TfraObjectList* Tree() const { return main_->ObjectList; }
    void Select(const char* table)
    {
        TTreeNodes* nodes = Tree()->tvDB->Items();
        for (int i = 0; i < nodes->Count(); ++i)
            if (nodes->Item(i)->Text() == table)
                Tree()->tvDB->SetSelected(nodes->Item(i));
        main_->ObjectListtvDBClick(nullptr);
    }
    std::optional<TLogPage> Export(const char* table, const AnsiString& file, int filter)
    {
        Select(table);
        return RunFromWindow(main_, dialogs, [this] { Tree()->tbExport->Click(); }, file, filter,
                             AnsiString("Exp_") + table + "_Result", "Export : ");
    }
    std::optional<TLogPage> Import(const char* table, const AnsiString& file, int filter)
    {
        Select(table);
        return RunFromWindow(main_, dialogs, [this] { Tree()->tbImport->Click(); }, file, filter,
                             AnsiString("Imp_") + table + "_Result", "Import : ");
    }
    // A table node beside the fixture's own, as the fill makes it.
    void AddTable(const AnsiString& table)
    {
        TTreeNodes* nodes = Tree()->tvDB->Items();
        for (int i = 0; i < nodes->Count(); ++i)
            if (nodes->Item(i)->Text() == NoSchemaName) {
                nodes->AddChild(nodes->Item(i), table);
                return;
            }
    }
    void SelectNode(const AnsiString& table)
    {
        TTreeNodes* nodes = Tree()->tvDB->Items();
        for (int i = 0; i < nodes->Count(); ++i)
            if (nodes->Item(i)->Text() == table)
                Tree()->tvDB->SetSelected(nodes->Item(i));
        main_->ObjectListtvDBClick(nullptr);
    }
    std::optional<TLogPage> ImportInto(const AnsiString& table, const AnsiString& file, int filter)
    {
        SelectNode(table);
        return RunFromWindow(main_, dialogs, [this] { Tree()->tbImport->Click(); }, file, filter,
                             LogPageName("Imp_", table), "Import : ");
    }
    // The ids of Table's rows from Low on.
    std::vector<int> IdsFrom(const AnsiString& table, int low)
    {
        std::vector<int> ids;
        for (const auto& row : ReadRows(odbc_, table))
            if (row.first >= low)
                ids.push_back(row.first);
        return ids;
    }
    AnsiString Status() const { return main_->spMessage()->Text(); }
    AnsiString Count() const { return main_->spDBRow()->Text(); }
    // The run has put the tree's controls back at rest.
    bool AtRest() const { return !Tree()->ProgressBar->Visible() && !Tree()->tbStop->Enabled(); }

    AnsiString odbc_;
};

TEST_F(ExchangeCommands, ExportAndImportCarryEveryValueIntoAnEmptyCopy)
{
    const TRows people = ReadRows(odbc_, "people");
    ASSERT_EQ(people.size(), 5u);
    for (int filter : {1, 2}) {
        SCOPED_TRACE(filter);
        std::optional<TLogPage> out = Export("PEOPLE", Folder() + "people", filter);
        ASSERT_TRUE(out);
        EXPECT_EQ(Status(), Ansi("資料匯出完成!"));
        EXPECT_EQ(Count(), "5");
        EXPECT_TRUE(AtRest());
        EXPECT_TRUE(out->HoldsStart(Ansi("/* 開始 Export Data : ").c_str()));
        EXPECT_EQ(out->memo.back(), Ansi("Export : 5 筆"));

        Execute(odbc_, {"delete from copy"});
        const AnsiString file = Folder() + (filter == 1 ? "people.txt" : "people.csv");
        std::optional<TLogPage> in = Import("COPY", file, filter);
        ASSERT_TRUE(in);
        EXPECT_EQ(Status(), Ansi("匯入資料完成!"));
        EXPECT_EQ(Count(), "5");
        EXPECT_TRUE(AtRest());
        EXPECT_TRUE(in->Holds("/* 匯入資料完成! */"));
        EXPECT_EQ(in->memo.back(), Ansi("Import : 5 筆"));
        EXPECT_EQ(ReadRows(odbc_, "copy"), people);
    }
    // Each run's page stays open and is reused, cleared, by the next run of its table.
    EXPECT_EQ(main_->pcPages->PageCount(), 2);
    EXPECT_EQ(ReadFileBytes(Folder() + "people.txt"),
              "id<,>name\r\n1<,>'O''Neil'\r\n2<,>NULL\r\n3<,>'two<<CRLF>>lines'\r\n4<,>'a<,>b'\r\n5<,>" +
                  Ansi("'中文'") + "\r\n");
}

TEST_F(ExchangeCommands, AFailedExportSaysSoAndNeverThatItIsDone)
{
    std::optional<TLogPage> out = Export("MISSING", Folder() + "missing", 2);
    ASSERT_TRUE(out);
    EXPECT_EQ(Status(), Ansi("資料匯出過程中，發生錯誤!"));
    EXPECT_TRUE(out->HoldsStart("/* Export fail : "));
    EXPECT_FALSE(out->Holds("/* 資料匯出完成 */"));
    EXPECT_EQ(out->memo.back(), Ansi("Export : 0 筆"));
    EXPECT_TRUE(AtRest());
}

TEST_F(ExchangeCommands, StopEndsTheExportOnAWholeLineWithItsCount)
{
    Execute(odbc_, {"with recursive n(i) as (select 10 union all select i + 1 from n where i < 3000) "
                    "insert into people select i, 'row ' || i from n"});
    // Stop is pressed while the run handles its messages.
    std::function<void()> pressStop = [&] {
        if (Tree()->tbStop->Enabled())
            Tree()->tbStop->Click();
        else
            QueueOnMainThread(pressStop);
    };
    QueueOnMainThread(pressStop);
    std::optional<TLogPage> out = Export("PEOPLE", Folder() + "people", 2);
    ASSERT_TRUE(out);
    // The stop line stays above the completion line; the status keeps the stop and says
    // what the file holds.
    EXPECT_TRUE(Status().starts_with(Ansi("強制中止所有匯出匯入! "))) << Status();
    const auto stop = std::find(out->log.begin(), out->log.end(), Ansi("/* 強制中止所有匯出匯入! */"));
    ASSERT_NE(stop, out->log.end());
    ASSERT_NE(stop + 1, out->log.end());
    EXPECT_TRUE(AtRest());
    // A stop before the first row leaves no file where there was none.
    if (!FileExists(Folder() + "people.csv")) {
        EXPECT_EQ(stop[1], Ansi("/* 資料匯出完成 */"));
        EXPECT_EQ(out->memo.back(), Ansi("Export : 0 筆"));
        return;
    }
    // Between them the log says that the file holds only its first rows.
    EXPECT_TRUE(stop[1].starts_with(Ansi("/* 檔案不完整 : "))) << stop[1];
    EXPECT_TRUE(out->Holds("/* 資料匯出完成 */"));
    const AnsiString file = ReadFileBytes(Folder() + "people.csv");
    const int64_t lines = std::count(file.begin(), file.end(), '\n');
    ASSERT_TRUE(file.empty() || file.ends_with("\r\n"));
    ASSERT_GE(lines, 1);  // the header
    EXPECT_LT(lines - 1, 2996);
    EXPECT_EQ(out->memo.back(), Ansi("Export : ") + IntToStr(lines - 1) + Ansi(" 筆"));
    EXPECT_EQ(Status(), Ansi("強制中止所有匯出匯入! 檔案只含前 ") + IntToStr(lines - 1) + Ansi(" 筆"));
}

TEST_F(ExchangeCommands, AFailingStatementIsLoggedAndAskedAbout)
{
    WriteFileBytes(Folder() + "load.sql", "insert into copy values (10, 'a');\r\n"
                                          "insert into copy values (1);\r\n"
                                          "insert into copy values (11, 'b');\r\n");
    struct Case {
        int answer;
        std::vector<int> kept;
        const char* status;
    };
    for (const Case& c : {Case{IDIGNORE, {10, 11}, "匯入資料結束: 匯入 2 筆, 失敗 1 筆"},
                          Case{IDABORT, {10}, "匯入中止: 匯入 1 筆, 失敗 1 筆"}}) {
        SCOPED_TRACE(c.answer);
        Execute(odbc_, {"delete from copy"});
        dialogs.Boxes.clear();
        dialogs.Answer(c.answer);
        std::optional<TLogPage> in = Import("COPY", Folder() + "load.sql", 3);
        ASSERT_TRUE(in);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("錯誤-2"));
        EXPECT_EQ(dialogs.Boxes[0].Flags & MB_TYPEMASK, unsigned(MB_ABORTRETRYIGNORE));
        EXPECT_TRUE(in->HoldsStart("/* fail Import : "));
        EXPECT_TRUE(in->Holds("insert into copy values (1)"));
        std::vector<int> kept;
        for (const auto& row : ReadRows(odbc_, "copy"))
            kept.push_back(row.first);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(Status(), Ansi(c.status));
        EXPECT_FALSE(in->Holds("/* 匯入資料完成! */"));
        EXPECT_TRUE(AtRest());
    }
}

TEST_F(ExchangeCommands, AResultExportsThroughThePagesButtonIntoItsBaseName)
{
    TfrmScriptEditor* page = NewPage();
    ASSERT_TRUE(Run(page, "select id, name from people where id < 4 order by id"));
    ASSERT_TRUE(page->ScriptEditor->tbExport->Enabled());
    std::optional<TLogPage> out =
        RunFromWindow(main_, dialogs, [&] { ClickButton(page->ScriptEditor->tbExport); }, Folder() + "emp.2008.sql", 3,
                      "Exp_emp_2008_Result", "Export : ");
    ASSERT_TRUE(out);
    EXPECT_EQ(ReadFileBytes(Folder() + "emp.2008.sql"),
              "insert into emp.2008(id,name) values (1,'O''Neil');\r\n"
              "insert into emp.2008(id,name) values (2,NULL);\r\n"
              "insert into emp.2008(id,name) values (3,'two<<CRLF>>lines');\r\n");
    EXPECT_EQ(Status(), Ansi("資料匯出完成!"));
    EXPECT_EQ(out->memo.back(), Ansi("Export : 3 筆"));
    EXPECT_TRUE(page->ScriptEditor->tbExport->Enabled());
    EXPECT_FALSE(page->ScriptEditor->tbBreak->Enabled());
    EXPECT_FALSE(Tree()->ProgressBar->Visible());

    // A cancelled dialog leaves the buttons as they were.
    ClickButton(page->ScriptEditor->tbExport);
    EXPECT_TRUE(page->ScriptEditor->tbExport->Enabled());
    EXPECT_FALSE(page->ScriptEditor->tbBreak->Enabled());
}

// Closing the page whose result is being exported, answering Yes to its question, ends
// the export: the log page and the status say that it stopped and why.
TEST_F(ExchangeCommands, ClosingTheResultsPageSaysTheExportStoppedAndWhy)
{
    Execute(odbc_, {"with recursive n(i) as (select 10 union all select i + 1 from n where i < 20000) "
                    "insert into people select i, 'row ' || i from n"});
    TfrmScriptEditor* page = NewPage();
    ASSERT_TRUE(Run(page, "select id, name from people order by id"));
    TRzTabSheet* sheet = main_->pcPages->ActivePage();
    const AnsiString caption = sheet->Caption();  // the sheet goes with the page
    dialogs.Answer(IDYES);
    // Closed at the export's first pump.
    std::function<void()> close = [&] {
        if (!Tree()->ProgressBar->Visible()) {
            QueueOnMainThread(close);
            return;
        }
        main_->pcPages->SetActivePage(sheet);
        main_->pcPages->CloseActiveTab();
    };
    QueueOnMainThread(close);
    std::optional<TLogPage> out = RunFromWindow(main_, dialogs, [&] { ClickButton(page->ScriptEditor->tbExport); },
                                                Folder() + "people.csv", 2, "Exp_people_Result", "Export : ");
    ASSERT_TRUE(out);
    EXPECT_EQ(main_->FindPageByCaption(caption), -1) << "the page is closed";
    EXPECT_TRUE(out->Holds("/* 強制中止所有匯出匯入! */"));
    EXPECT_TRUE(out->Holds("/* 結果所在的頁已關閉 */")) << ::testing::PrintToString(out->log);
    EXPECT_TRUE(Status().starts_with(Ansi("強制中止所有匯出匯入! 結果所在的頁已關閉, "))) << Status();
    EXPECT_TRUE(AtRest());
}

TEST_F(ExchangeCommands, ATableWithAChineseNameReportsOnItsOwnPage)
{
    // Two names whose pages' editors would bear the same component name.
    const AnsiString customers = Ansi("客戶"), orders = Ansi("訂單");
    Execute(odbc_, {"create table " + customers + " (id integer primary key, name varchar(40))",
                    "create table " + orders + " (id integer primary key, name varchar(40))",
                    "insert into " + customers + Ansi(" values (1, '王')"), "insert into " + customers + " values (2, null)"});
    TTreeNodes* nodes = Tree()->tvDB->Items();
    for (const AnsiString& table : {customers, orders})
        nodes->AddChild(nodes->Item(1), table);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::optional<TLogPage> out = Export(customers.c_str(), Folder() + "customers", 2);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->memo.back(), Ansi("Export : 2 筆"));
        Execute(odbc_, {"delete from " + orders});
        std::optional<TLogPage> in = Import(orders.c_str(), Folder() + "customers.csv", 2);
        ASSERT_TRUE(in);
        EXPECT_TRUE(in->Holds("/* 匯入資料完成! */"));
        EXPECT_EQ(in->memo.back(), Ansi("Import : 2 筆"));
        EXPECT_EQ(ReadRows(odbc_, orders), ReadRows(odbc_, customers));
        EXPECT_TRUE(dialogs.Boxes.empty());
    }
    // Each run's page is there under its caption as given, reused by the second round.
    EXPECT_EQ(main_->pcPages->PageCount(), 2);
    EXPECT_GE(main_->FindPageByCaption("Exp_" + customers + "_Result"), 0);
    EXPECT_GE(main_->FindPageByCaption("Imp_" + orders + "_Result"), 0);
}

// A ".sql" file runs as written; before a line runs, the user hears of statements that
// write into another table than the selected one, and lets them or cancels the run.
TEST_F(ExchangeCommands, AStatementFileNamingAnotherTableAsksBeforeAnyLineRuns)
{
    // The first line names the selected table: a cancelled run must not have run it.
    WriteFileBytes(Folder() + "people.sql", "insert into COPY(id,name) values (20,'c');\r\n"
                                            "insert into people(id,name) values (20,'a');\r\n"
                                            "insert into people(id,name) values (21,'b');\r\n");
    struct Case {
        int answer;
        bool written;
    };
    for (const Case& c : {Case{IDYES, true}, Case{IDNO, false}, Case{IDYES, true}}) {
        SCOPED_TRACE(c.answer);
        Execute(odbc_, {"delete from people where id >= 20", "delete from copy"});
        dialogs.Boxes.clear();
        dialogs.Answer(c.answer);
        std::optional<TLogPage> in = Import("COPY", Folder() + "people.sql", 3);
        ASSERT_TRUE(in);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_EQ(dialogs.Boxes[0].Flags & MB_TYPEMASK, unsigned(MB_YESNO));
        EXPECT_NE(dialogs.Boxes[0].Text.find(Ansi("檔案的語句寫入資料表 people, 不是選取的 COPY")), AnsiString::npos);
        EXPECT_EQ(IdsFrom("people", 20), (c.written ? std::vector<int>{20, 21} : std::vector<int>{}));
        EXPECT_EQ(IdsFrom("copy", 20), (c.written ? std::vector<int>{20} : std::vector<int>{}));
        EXPECT_EQ(Status() == Ansi("匯入資料完成!"), c.written);
        EXPECT_EQ(in->Holds("/* 匯入資料完成! */"), c.written);
        EXPECT_EQ(in->Holds("/* 依檔案的語句寫入資料表 : people (選取的是 COPY) */"), c.written);
        EXPECT_EQ(in->Holds("/* 取消匯入 : 檔案的語句寫入資料表 people, 不是選取的 COPY */"), !c.written);
        EXPECT_EQ(in->memo.back(), Ansi("Import : ") + (c.written ? "3" : "0") + Ansi(" 筆"));
        EXPECT_TRUE(AtRest());
    }
}

// Every spelling of a name: the selected table however written runs without a question,
// another one asks and, let run, gets the row.
TEST_F(ExchangeCommands, StatementsNamingTheSelectedTableInAnySpellingRunUnasked)
{
    Execute(odbc_, {"create table \"a b\" (id integer primary key, name varchar(40))",
                    Ansi("create table 客戶 (id integer primary key, name varchar(40))"),
                    "create table \"q\"\"t\" (id integer primary key, name varchar(40))"});
    for (const char* table : {"a b", "q\"t"})
        AddTable(table);
    AddTable(Ansi("客戶"));
    struct Case {
        const char* selected;
        const char* named;   // as the statement spells it
        const char* landed;  // the table that gets the row, spelt for a query
        bool asks;
        bool utf8 = false;  // the file is UTF-8
    };
    const Case cases[] = {
        {"COPY", "COPY", "copy", false},
        {"COPY", "\"copy\"", "copy", false},
        {"COPY", "main.[Copy]", "copy", false},
        {"COPY", "`COPY`", "copy", false},
        {"a b", "\"a b\"", "\"a b\"", false},
        {"a b", "[A B]", "\"a b\"", false},
        {"a b", "\"main\".\"a b\"", "\"a b\"", false},
        {"a b", "客戶", "客戶", true, true},
        {"COPY", "\"q\"\"t\"", "\"q\"\"t\"", true},
        {"COPY", "\"客戶\"", "客戶", true, true},
        {"q\"t", "`q\"t`", "\"q\"\"t\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        for (const char* t : {"copy", "\"a b\"", "\"q\"\"t\"", "客戶"})
            Execute(odbc_, {Ansi("delete from ") + Ansi(t)});
        const std::string line = std::string("insert into ") + c.named + "(id,name) values (40,'x');\r\n";
        WriteFileBytes(Folder() + "named.sql", c.utf8 ? AnsiString(line) : Ansi(line.c_str()));
        dialogs.Boxes.clear();
        if (c.asks)
            dialogs.Answer(IDYES);
        std::optional<TLogPage> in = ImportInto(Ansi(c.selected), Folder() + "named.sql", 3);
        ASSERT_TRUE(in);
        EXPECT_EQ(dialogs.Boxes.size(), c.asks ? 1u : 0u);
        // The selected table follows as the statements spell it ("a b" in quotes).
        const std::string written = std::string("/* 依檔案的語句寫入資料表 : ") + c.named + " (選取的是 ";
        EXPECT_EQ(in->HoldsStart(Ansi(written.c_str()).c_str()), c.asks);
        EXPECT_EQ(Status(), Ansi("匯入資料完成!"));
        EXPECT_EQ(IdsFrom(Ansi(c.landed), 40), std::vector<int>{40});
    }
}

// A file that writes into two tables besides the selected one asks once, naming both; a
// cancel leaves all three as they were.
TEST_F(ExchangeCommands, AFileNamingSeveralTablesAsksOnceForAll)
{
    Execute(odbc_, {Ansi("create table 客戶 (id integer primary key, name varchar(40))")});
    AddTable(Ansi("客戶"));
    WriteFileBytes(Folder() + "mixed.sql", Ansi("insert into copy(id,name) values (50,'c');\r\n"
                                                "insert into people(id,name) values (50,'p');\r\n"
                                                "insert into 客戶(id,name) values (50,'k');\r\n"
                                                "insert into people(id,name) values (51,'p');\r\n"
                                                "insert into COPY(id,name) values (51,'c');\r\n"));
    main_->tbNew->Click();
    TRzTabSheet* inFront = main_->pcPages->ActivePage();
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        const bool written = answer == IDYES;
        dialogs.Boxes.clear();
        dialogs.Answer(answer);
        std::optional<TLogPage> in = Import("COPY", Folder() + "mixed.sql", 3);
        ASSERT_TRUE(in);
        ASSERT_EQ(dialogs.Boxes.size(), 1u);
        EXPECT_NE(dialogs.Boxes[0].Text.find(Ansi("寫入資料表 people, 客戶, 不是選取的 COPY")), AnsiString::npos);
        EXPECT_EQ(IdsFrom("copy", 50), (written ? std::vector<int>{50, 51} : std::vector<int>{}));
        EXPECT_EQ(IdsFrom("people", 50), (written ? std::vector<int>{50, 51} : std::vector<int>{}));
        EXPECT_EQ(IdsFrom(Ansi("客戶"), 50), (written ? std::vector<int>{50} : std::vector<int>{}));
        EXPECT_EQ(in->Holds("/* 依檔案的語句寫入資料表 : people, 客戶 (選取的是 COPY) */"), written);
        EXPECT_EQ(Status() == Ansi("匯入資料完成!"), written);
        // No runs nothing: the page that was in front stays there.
        if (!written) {
            EXPECT_EQ(main_->pcPages->ActivePage(), inFront);
        }
    }
}

// The typed name's extension decides the layout; the filter only when the name has none of
// the three. Each file is read back through a filter that disagrees with it.
TEST_F(ExchangeCommands, TheTypedExtensionDecidesTheLayoutWhateverTheFilter)
{
    const TRows people = ReadRows(odbc_, "people");
    struct Case {
        int exportFilter;
        const char* typed;
        const char* written;  // the file's name
        const char* header;   // its first line's start
        int importFilter;
        const char* importTyped;
    };
    const Case cases[] = {
        {1, "p1.csv", "p1.csv", "id,name\r\n", 3, "p1.csv"},
        {2, "p2.txt", "p2.txt", "id<,>name\r\n", 4, "p2.txt"},
        {1, "p3.sql", "p3.sql", "insert into PEOPLE(id,name) values (1,", 4, "p3.sql"},
        {4, "p4.SQL", "p4.SQL", "insert into PEOPLE(id,name) values (1,", 1, "p4.SQL"},
        {3, "p5.Csv", "p5.Csv", "id,name\r\n", 3, "p5.Csv"},
        {3, "p6", "p6.sql", "insert into PEOPLE(id,name) values (1,", 3, "p6"},
        {2, "p7", "p7.csv", "id,name\r\n", 1, "p7.csv"},
        {1, "p8.dat", "p8.dat", "id<,>name\r\n", 2, "p8.dat"},
        {4, "p9.dat", "p9.dat", "id,name\r\n", 4, "p9.dat"},
        {2, "p10.TXT", "p10.TXT", "id<,>name\r\n", 3, "p10.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::optional<TLogPage> out = Export("PEOPLE", Folder() + c.typed, c.exportFilter);
        ASSERT_TRUE(out);
        ASSERT_EQ(Status(), Ansi("資料匯出完成!"));
        const AnsiString bytes = ReadFileBytes(Folder() + c.written);
        EXPECT_TRUE(bytes.starts_with(c.header)) << bytes.substr(0, 60);
        const bool statements = std::string_view(c.header).starts_with("insert");
        const char* table = statements ? "PEOPLE" : "COPY";
        Execute(odbc_, {statements ? "delete from people" : "delete from copy"});
        dialogs.Boxes.clear();
        std::optional<TLogPage> in = Import(table, Folder() + c.importTyped, c.importFilter);
        ASSERT_TRUE(in);
        EXPECT_EQ(Status(), Ansi("匯入資料完成!")) << (in->log.size() > 1 ? in->log[1] : "");
        EXPECT_TRUE(dialogs.Boxes.empty());
        EXPECT_EQ(ReadRows(odbc_, statements ? "people" : "copy"), people);
    }
}

TEST(ExchangeFileKinds, TheTypedExtensionWinsOverTheFilter)
{
    struct Case {
        const char* name;
        int filter;
        const char* kind;
    };
    const Case cases[] = {
        {"emp.csv", 1, ".csv"}, {"emp.TXT", 2, ".txt"}, {"emp.Sql", 4, ".sql"}, {"emp.sql", 1, ".sql"},
        {"emp", 3, ".sql"},     {"emp", 4, ""},        {"emp.dat", 2, ".csv"}, {"out.sql\\emp", 1, ".txt"},
        {"emp.txt.bak", 3, ".sql"}, {"emp.", 2, ".csv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileKind(c.name, c.filter), c.kind) << c.name << " " << c.filter;
}

}  // namespace
