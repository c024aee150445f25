// What an edited cell takes and what it writes: never a "?" in place of a character the code
// page cannot show, every typed time, and a typed date in the layout of the text a database
// keeps its dates as. Read back with the database's own shell.
#include "AdoShell.h"

#include "platform/text/Cp950.h"

namespace {

class AdoEditedCellsTest : public AdoTest {
protected:
    AnsiString t;

    std::string Shell(const std::string& sql) { return ::Shell(GetParam(), folder.File("a.db"), sql); }

    // A table of an integer key and column c of Type, with the rows Values (SQL literals).
    void Make(const std::string& type, std::initializer_list<const char*> values)
    {
        t = DaName("cells");
        Create(t, "create table " + t + " (id integer primary key, c " + type + ")" +
                      (IsMariaDb() ? " character set utf8mb4" : ""));
        int id = 0;
        for (const char* value : values) {
            const std::string row = "insert into " + t + " values (" + std::to_string(++id) + ", " + value + ")";
            EXPECT_EQ(Shell(row), "") << row;  // through the shell: the link's text is code page 950
        }
    }

    // Sets c of the row of Id to Text, answering the failure's text (empty when posted).
    AnsiString Type(TADOQuery& q, int id, const AnsiString& text)
    {
        q.First();
        while (q.FieldByName("id")->AsInteger() != id)
            q.Next();
        try {
            q.Edit();
            q.FieldByName("c")->SetAsString(text);
            q.Post();
            return {};
        } catch (const Exception& e) {
            q.Cancel();
            return e.Message();
        }
    }

    void Open(TADOQuery& q)
    {
        q.SetConnection(&conn);
        q.SQL().SetText("select id, c from " + t + " order by id");
        q.Open();
    }
};

}  // namespace

// A text with a character outside code page 950 shows it as "?"; what is typed over it is
// refused with a message, the same text again changes nothing, and the whole text given as
// Unicode is written whole.
TEST_P(AdoEditedCellsTest, ACellThatCannotBeShownWholeIsNeverWrittenWithItsQuestionMarks)
{
    Make("varchar(400)", {"'a😀b'", "'中文'", "''"});
    TADOQuery q;
    Open(q);
    const std::string rows = "select id, c from " + t + " order by id";
    const std::string start = "1|a😀b\n2|中文\n3|\n";
    ASSERT_EQ(Shell(rows), start);
    q.First();
    EXPECT_EQ(q.FieldByName("c")->AsString(), "a?b");
    for (int round = 0; round < 3; ++round) {
        const AnsiString failure = Type(q, 1, "a?bc");
        EXPECT_NE(failure.find("cannot be edited"), AnsiString::npos) << failure;
        EXPECT_EQ(Type(q, 1, ""), failure) << "emptied, it would be lost as well";
        EXPECT_EQ(Type(q, 1, "a?b"), "");  // unchanged: nothing to write
        EXPECT_EQ(Shell(rows), start);
    }
    // The code page's own characters, empty and a long line go as typed, and back.
    for (const std::string& typed : {std::string("中文 改"), std::string(), std::string(300, 'y'), std::string("中文")}) {
        EXPECT_EQ(Type(q, 2, Ansi(typed)), "");
        EXPECT_EQ(Shell("select coalesce(c, '~') from " + t + " where id = 2"), typed + "\n");
    }
    // Given whole, as Unicode, it is written whole.
    q.First();
    q.Edit();
    q.FieldByName("c")->SetAsWideString(u"a😀bc");
    q.Post();
    EXPECT_EQ(Shell("select c from " + t + " where id = 1"), "a😀bc\n");
}

// A TIME cell takes a typed time, on every link, and it is written as typed.
TEST_P(AdoEditedCellsTest, ATimeCellTakesATypedTime)
{
    Make("time", {"'10:00:00'"});
    TADOQuery q;
    Open(q);
    for (const char* typed : {"11:12:13", "23:59:59", "00:00:01", "10:00:00"}) {
        EXPECT_EQ(Type(q, 1, typed), "") << typed;
        EXPECT_EQ(Shell("select c from " + t), std::string(typed) + "\n");
    }
    EXPECT_NE(Type(q, 1, "25:00:00"), "");
    EXPECT_NE(Type(q, 1, "noon"), "");
    EXPECT_EQ(Shell("select c from " + t), "10:00:00\n");
}

// A typed date is found by the text of the date afterwards: where the database keeps dates
// as text, it is written in the layout of the cell's text, or as typed into an empty cell.
TEST_P(AdoEditedCellsTest, ATypedDateIsFoundByItsText)
{
    const char* dateTime = Is(AdoBackend::PostgreSql) ? "timestamp" : "datetime";
    struct Case {
        const char* type;
        const char* held;  // SQL literal
        const char* typed;
        const char* found;  // what `where c = ...` finds it by
    };
    const Case cases[] = {
        {"date", "'2020-01-02'", "2020-01-03", "2020-01-03"},
        {"date", "'2020-01-02'", "2020/1/4", "2020-01-04"},
        {"date", "null", "2020-01-05", "2020-01-05"},
        {dateTime, "'2020-01-02 03:04:05'", "2020/01/03 03:04:06", "2020-01-03 03:04:06"},
        {dateTime, "null", "2020-01-03 03:04:06", "2020-01-03 03:04:06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.held + " " + c.typed);
        Make(c.type, {c.held, c.held});
        TADOQuery q;
        Open(q);
        EXPECT_EQ(Type(q, 1, c.typed), "");
        EXPECT_EQ(Shell("select id from " + t + " where c = '" + c.found + "'"), "1\n");
        EXPECT_EQ(Type(q, 2, c.typed), "");
        EXPECT_EQ(Shell("select id from " + t + " where c = '" + c.found + "' order by id"), "1\n2\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, AdoEditedCellsTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });
