// Query files: written line by line as the format fixes them, read back into the same
// design, and damaged lines skipped with a message while the rest is read.
#include "FakeEngine.h"

#include "platform/testing/TempFolder.h"
#include "platform/system/Dialogs.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"
#include "querybuilder/QBuilderFile.h"
#include "querybuilder/QBuilderTexts.h"

#include <gtest/gtest.h>

namespace {

// The fake catalog and the tables a test names, each with the fields it names.
class TNamedTablesEngine : public TFakeEngine {
public:
    void ReadTableList() override
    {
        TFakeEngine::ReadTableList();
        for (const auto& [name, fields] : Extra)
            TableList.Add(name);
    }
    void ReadFieldList(const AnsiString& tableName) override
    {
        for (const auto& [name, fields] : Extra)
            if (name == tableName) {
                FieldList.Clear();
                FieldList.Add("*");
                for (const AnsiString& field : fields)
                    FieldList.Add(field);
                return;
            }
        TFakeEngine::ReadFieldList(tableName);
    }

    std::vector<std::pair<AnsiString, std::vector<AnsiString>>> Extra;
};

class Host : public TOQBQueryFileHost {
public:
    Host()
    {
        Design = &design;
        Engine = &engine;
    }
    void ClearModel() override
    {
        ++clears;
        design.Clear();
    }
    void ApplyLayout(const TOQBWindowLayout& l) override { layout = l; }
    void OpenDatabase() override
    {
        ++opens;
        engine.ReadTableList();
        engine.GenerateAliases();
    }

    TNamedTablesEngine engine;
    TOQBDesign design;
    TOQBWindowLayout layout;
    int clears = 0, opens = 0;
};

// EMP at top 12, left 40 joined to DEPT; three grid columns.
void BuildSample(Host& host)
{
    TOQBDesign& design = host.design;
    const TOQBDesignTable& emp = PlaceTable(design, host.engine, "EMP");
    design.MoveTable(emp, 40, 12);
    const TOQBDesignTable& dept = PlaceTable(design, host.engine, "DEPT");
    LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO", jtLeftOuter, 3);
    SelectColumn(design, dept, "DNAME");
    const int count = SelectColumn(design, emp, "EMPNO");
    design.SetCell(count, grFunction, "Count");
    design.SetCell(count, grSort, "Desc");
    design.SetCell(SelectColumn(design, dept, "DEPTNO"), grGroup, GroupText);
    host.engine.SetDatabaseName("DEMO");
}

std::vector<AnsiString> Lines(const TStrings& list)
{
    std::vector<AnsiString> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

TStringList Written(const Host& host, const TOQBWindowLayout& layout = {})
{
    TStringList lines;
    WriteQueryFile(lines, host.design, host.engine, layout);
    return lines;
}

}  // namespace

TEST(QBuilderFile, WritesEveryLineAsTheFormatFixesIt)
{
    Host host;
    BuildSample(host);
    TOQBWindowLayout layout;
    layout.Top = 5, layout.Left = 6, layout.Height = 474, layout.Width = 679;
    layout.PagesShown = false;
    EXPECT_EQ(Lines(Written(host, layout)), (std::vector<AnsiString>{
        "# QBuilder", "# Don't change this file !", "[Options]", "5,6,474,679;", "1,231,0,155;",
        "[Database]", "DEMO,0;", "[Tables]", "EMP,12,40,0,1,0,0,0,0,0;", "DEPT,10,170,0,1,1,0;",
        "[Links]", "EMP,6,DEPT,1,3,1;", "[Columns]", "1,DNAME,DEPT,Show,,,;", "2,EMPNO,EMP,Show,Desc,Count,;",
        "3,DEPTNO,DEPT,Show,,,Group;", "[End]"}));

    Host empty;
    layout.Maximized = true;
    const std::vector<AnsiString> lines = Lines(Written(empty, layout));
    EXPECT_EQ(lines[3], "+");
    EXPECT_EQ(lines[6], ",0;");
    const std::vector<AnsiString> sections{"[Tables]", "[Links]", "[Columns]", "[End]"};
    EXPECT_EQ(std::vector<AnsiString>(lines.begin() + 7, lines.end()), sections);
}

TEST(QBuilderFile, SavedThroughTheDialogAndOpenedBackIntoTheSameDesign)
{
    TTempFolder folder;
    TScriptedDialogs dialogs;
    Host saved;
    BuildSample(saved);
    TOQBWindowLayout layout;
    layout.Maximized = true;
    layout.TablesWidth = 200;
    const std::string file = folder.File("join.qb");
    dialogs.AnswerFile({true, file, 1});
    ASSERT_TRUE(SaveQueryFile(saved.design, saved.engine, layout));
    EXPECT_EQ(dialogs.FileRequests[0].DefaultExt, "qb");
    EXPECT_EQ(dialogs.FileRequests[0].Filter, "QBuilder file (*.qb)|*.qb|All files (*.*)|*.*");
    EXPECT_TRUE(dialogs.FileRequests[0].OverwritePrompt);
    EXPECT_EQ(ReadFileBytes(file).substr(0, 12), "# QBuilder\r\n");

    Host opened;
    PlaceTable(opened.design, opened.engine, "BONUS");  // the model it replaces
    dialogs.AnswerFile({true, file, 1});
    ASSERT_TRUE(OpenQueryFile(opened));
    EXPECT_EQ(dialogs.FileRequests[1].Title, "Open Query");
    EXPECT_TRUE(dialogs.Boxes.empty());
    EXPECT_EQ(opened.clears, 1);
    EXPECT_EQ(opened.opens, 1);
    EXPECT_TRUE(opened.layout.Maximized);
    EXPECT_EQ(opened.layout.TablesWidth, 200);
    EXPECT_EQ(opened.engine.DatabaseName(), "DEMO");
    EXPECT_EQ(Lines(Written(opened, layout)), Lines(Written(saved, layout)));
    EXPECT_EQ(opened.design.Table(0).TableAlias, "E");
}

TEST(QBuilderFile, AFileOfAnotherKindIsRefusedAndChangesNothing)
{
    TScriptedDialogs dialogs;
    Host host;
    PlaceTable(host.design, host.engine, "EMP");
    TStringList lines;
    lines.SetText("# QBuilder2\r\n");
    EXPECT_FALSE(ReadQueryFile(lines, "/tmp/x.qb", host));
    ASSERT_EQ(dialogs.Boxes.size(), 1u);
    EXPECT_EQ(dialogs.Boxes[0].Text, "File /tmp/x.qb is not QBuilder's query file.");
    EXPECT_EQ(host.clears, 0);
    EXPECT_EQ(host.design.TableCount(), 1);
}

TEST(QBuilderFile, ADamagedLineIsSkippedWithAMessageAndTheRestIsRead)
{
    Host sample;
    BuildSample(sample);
    const TStringList good = Written(sample);
    struct Case {
        int line;  // 0-based in the sample's text
        const char* text;
        const char* message;  // empty: the standard one for that line
        int tables, links, columns;
    } cases[] = {
        {3, "5,x,474,679;", "", 2, 1, 3},
        {4, "1,231;", "", 2, 1, 3},
        {6, "DEMO;", "", 2, 1, 3},
        {8, "EMP,12,4O,0,1;", "", 1, 0, 2},
        {8, "EMP,12,,0,1;", "", 1, 0, 2},
        {8, "EMP,12,40,0,7;", "", 1, 0, 2},
        {8, "NOSUCH,12,40,0,1;", "Table does not exist: NOSUCH", 1, 0, 2},
        {9, "EMP,10,170,0,1;", "This table is already inserted.", 1, 0, 1},
        {11, "EMP,6,BONUS,1,3,1;", "", 2, 0, 3},
        {11, "EMP,99,DEPT,1,3,1;", "", 2, 0, 3},
        {11, "EMP,0,DEPT,1,3,1;", "", 2, 0, 3},
        {11, "EMP,6,DEPT,1,6,1;", "", 2, 0, 3},
        {11, "EMP,6,DEPT,1,3,4;", "", 2, 0, 3},
        {11, "EMP,6,EMP,6,0,0;", "", 2, 0, 3},
        {13, "1,DNAME,BONUS,Show,,,;", "", 2, 1, 2},
        {13, "0,DNAME,DEPT,Show,,,;", "", 2, 1, 2},
        {13, "1,DNAME,DEPT,Show,Up,,;", "", 2, 1, 2},
        {13, "1,DNAME,DEPT,Show,,Median,;", "", 2, 1, 2},
        {13, "1,DNAME,DEPT,Show,,;", "", 2, 1, 2},
    };
    for (const Case& c : cases) {
        TStringList lines;
        lines.Assign(good);
        lines.Put(c.line, c.text);
        TScriptedDialogs dialogs;
        Host host;
        EXPECT_TRUE(ReadQueryFile(lines, "q.qb", host)) << c.text;
        ASSERT_GE(dialogs.Boxes.size(), 1u) << c.text;
        const AnsiString expected = *c.message ? AnsiString(c.message)
                                               : Format("Line %d of the query file q.qb is not valid and was skipped.", c.line + 1);
        EXPECT_EQ(dialogs.Boxes[0].Text, expected) << c.text;
        EXPECT_EQ(host.design.TableCount(), c.tables) << c.text;
        EXPECT_EQ(host.design.LinkCount(), c.links) << c.text;
        EXPECT_EQ(host.design.GridColumns().size(), size_t(c.columns)) << c.text;
    }
}

// The design area scrolls and its windows can be dragged past its origin: a window stored
// at a negative (or a far) place is read with its links and grid columns and placed where
// the area shows it; written again, the file reads back the same.
TEST(QBuilderFile, AWindowStoredAtAnyPositionIsReadAndPlacedInSight)
{
    struct Case {
        const char* top;
        const char* left;
        int placedTop, placedLeft;
    } cases[] = {
        {"-12", "-40", 0, 0},
        {"-1", "40", 0, 40},
        {"12", "-32768", 12, 0},
        {"-2147483648", "2147483647", 0, 32767},
        {"99999", "12", 32767, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.top) + "," + c.left);
        Host sample;
        BuildSample(sample);
        TStringList lines;
        lines.Assign(Written(sample));
        ASSERT_EQ(lines[8].substr(0, 10), "EMP,12,40,");
        lines.Put(8, AnsiString("EMP,") + c.top + "," + c.left + "," + lines[8].substr(10));
        TScriptedDialogs dialogs;
        Host host;
        ASSERT_TRUE(ReadQueryFile(lines, "q.qb", host));
        EXPECT_TRUE(dialogs.Boxes.empty()) << dialogs.Boxes[0].Text;
        ASSERT_EQ(host.design.TableCount(), 2);
        EXPECT_EQ(host.design.Table(0).TableName, "EMP");
        EXPECT_EQ(host.design.Table(0).Top, c.placedTop);
        EXPECT_EQ(host.design.Table(0).Left, c.placedLeft);
        EXPECT_EQ(host.design.LinkCount(), 1);
        EXPECT_EQ(host.design.GridColumns().size(), 3u);

        TTempFolder folder;
        Written(host).SaveToFile(folder.File("again.qb"));
        TStringList again;
        again.LoadFromFile(folder.File("again.qb"));
        Host reread;
        ASSERT_TRUE(ReadQueryFile(again, "again.qb", reread));
        EXPECT_TRUE(dialogs.Boxes.empty());
        EXPECT_EQ(Lines(Written(reread)), Lines(Written(host)));
    }
}

TEST(QBuilderFile, StoredMarksFillTheListAsFarAsBothReach)
{
    Host host;
    TStringList lines;
    lines.SetText("# QBuilder\r\n#\r\n[Options]\r\n+\r\n1,231,1,155;\r\n[Database]\r\n,1;\r\n[Tables]\r\n"
                  "DEPT,0,0,0,1,,1,1,1;\r\nEMPLOYEE,0,200,0;\r\n[Links]\r\n[Columns]\r\n[End]\r\n");
    TScriptedDialogs dialogs;
    ASSERT_TRUE(ReadQueryFile(lines, "q.qb", host));
    EXPECT_TRUE(dialogs.Boxes.empty());
    EXPECT_TRUE(host.engine.ShowSystemTables);
    const TOQBDesignTable& dept = host.design.Table(0);
    EXPECT_TRUE(dept.Columns[1].Checked);
    EXPECT_FALSE(dept.Columns[2].Checked);  // an empty field leaves the mark
    EXPECT_TRUE(dept.Columns[3].Checked);   // the fourth stored mark has no item
    EXPECT_FALSE(host.design.Table(1).Columns[1].Checked);
    EXPECT_TRUE(host.design.GridColumns().empty());  // marks read from a file add no columns
}

TEST(QBuilderFile, FieldsAreCutAtTheFirstCommaOrElseTheFirstSemicolon)
{
    struct Case {
        const char* line;
        const char* field;
        const char* rest;
    } cases[] = {
        {"EMP,12,40;", "EMP", "12,40;"}, {"40;", "40", ""}, {",1;", "", "1;"},
        {"a;b,c", "a;b", "c"},           {"abc", "", "abc"}, {"", "", ""},
    };
    for (const Case& c : cases) {
        AnsiString line = c.line, field = "old";
        CutNextField(line, field);
        EXPECT_EQ(field, c.field) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

TEST(QBuilderFile, NamesWithSeparatorsQuotesBlanksAndBig5ReadBackWhole)
{
    // "許功蓋" end in the trail byte "\\", "弋悴四" in "|"; "ab\xA4" ends in a lone lead byte.
    const std::vector<AnsiString> names = {
        "a,b", "x;y", "+", " blank at both ends ", "say \"hi\"", "\"quoted\"", "\"", ",", ";,\"",
        Ansi("許功蓋"), Ansi("弋悴,四|"), Ansi("資料;表") + "\\", "ab\xA4", "ab\xA4,\xA4;"};
    Host saved;
    for (const AnsiString& name : names)
        saved.engine.Extra.push_back({name, {name, "id", name + "2"}});
    saved.engine.ReadTableList();
    saved.engine.GenerateAliases();
    const TOQBDesignTable* previous = nullptr;
    for (const AnsiString& name : names) {
        const TOQBDesignTable& table = PlaceTable(saved.design, saved.engine, name);
        SelectColumn(saved.design, table, name);
        SelectColumn(saved.design, table, name + "2");
        if (previous)
            LinkColumns(saved.design, *previous, "id", table, name);
        previous = &table;
    }
    saved.engine.SetDatabaseName("/home/user/data,2024");

    for (const AnsiString& database : {AnsiString("/home/user/data,2024"), Ansi("\"資料\";庫")}) {
        saved.engine.SetDatabaseName(database);
        const TStringList written = Written(saved);
        TScriptedDialogs dialogs;
        Host opened;
        opened.engine.Extra = saved.engine.Extra;
        ASSERT_TRUE(ReadQueryFile(written, "names.qb", opened));
        EXPECT_TRUE(dialogs.Boxes.empty()) << dialogs.Boxes[0].Text;
        EXPECT_EQ(opened.engine.DatabaseName(), database);
        ASSERT_EQ(opened.design.TableCount(), static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(opened.design.Table(static_cast<int>(i)).TableName, names[i]);
        EXPECT_EQ(opened.design.LinkCount(), static_cast<int>(names.size()) - 1);
        ASSERT_EQ(opened.design.GridColumns().size(), 2 * names.size());
        EXPECT_EQ(opened.design.GridColumns()[2].Field, names[1]);
        EXPECT_EQ(opened.design.GridColumns()[2].Table, names[1]);
        EXPECT_EQ(Lines(Written(opened)), Lines(written));
    }
}

TEST(QBuilderFile, PlainNamesAreWrittenBareAsOlderFilesHaveThem)
{
    Host host;
    host.engine.Extra.push_back({Ansi("許功蓋"), {"a\"b"}});
    host.engine.ReadTableList();
    host.engine.GenerateAliases();
    SelectColumn(host.design, PlaceTable(host.design, host.engine, Ansi("許功蓋")), "a\"b");
    host.engine.SetDatabaseName("/data/shop.db");
    const std::vector<AnsiString> lines = Lines(Written(host));
    EXPECT_EQ(lines[6], "/data/shop.db,0;");
    EXPECT_EQ(lines[8], Ansi("許功蓋") + ",10,20,0,1;");
    EXPECT_EQ(lines[11], "1,a\"b," + Ansi("許功蓋") + ",Show,,,;");
}
