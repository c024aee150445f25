// Edits and deletes of rows in tables without a key: each changes exactly the row edited,
// however closely its neighbour resembles it, or is refused with the record kept in edit
// state; what the database holds afterwards is read from a second connection.
#include "AdoBackends.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

// Two rows that differ only in column v (or not at all); Where tells them apart in SQL.
struct TwinCase {
    const char* name;
    const char* sqliteType;
    const char* mariaType;
    const char* pgType;
    const char* first;   // SQL literals of v
    const char* second;
};

const TwinCase kTwins[] = {
    {"microseconds", "timestamp", "datetime(6)", "timestamp(6)", "'2020-01-02 03:04:05.123456'",
     "'2020-01-02 03:04:05.123'"},
    {"microsecond apart", "timestamp", "datetime(6)", "timestamp(6)", "'2020-01-02 03:04:05.000001'",
     "'2020-01-02 03:04:05'"},
    {"far date", "timestamp", "datetime(6)", "timestamp(6)", "'2999-12-31 23:59:59.999999'",
     "'2999-12-31 23:59:59.999998'"},
    {"double", "real", "double", "double precision", "0.30000000000000004", "0.3"},
    {"single", "real", "float", "real", "1.5", "1.25"},
    // SQLite keeps a real in an integer column as a real: read back whole from after the row's
    // storage classes, it still names its own row.
    {"real among integers", "integer", "double", "double precision", "0.30000000000000004", "0.3"},
    {"real and integer", "integer", "double", "double precision", "1.5", "1"},
    {"null or empty", "varchar(20)", "varchar(20)", "varchar(20)", "NULL", "''"},
    {"trailing blank", "varchar(20)", "varchar(20)", "varchar(20)", "'ab '", "'ab'"},
    {"letter case", "varchar(20)", "varchar(20)", "varchar(20)", "'a'", "'A'"},
    {"double-byte", "varchar(20)", "varchar(20)", "varchar(20)", "'中文 '", "'中文'"},
    {"decimal", "decimal(12,4)", "decimal(12,4)", "numeric(12,4)", "1.0001", "1"},
    {"duplicates", "varchar(20)", "varchar(20)", "varchar(20)", "'same'", "'same'"},
    {"duplicate stamps", "timestamp", "datetime(6)", "timestamp(6)", "'2020-01-02 03:04:05.123456'",
     "'2020-01-02 03:04:05.123456'"},
};

class AdoRowEditTest : public AdoTest {
protected:
    AnsiString t;

    const char* TypeOf(const TwinCase& c) const
    {
        return Is(AdoBackend::SQLite) ? c.sqliteType : IsMariaDb() ? c.mariaType : c.pgType;
    }
    // v equal to Literal, byte for byte and in its own type.
    AnsiString Exactly(const TwinCase& c, const char* literal) const
    {
        if (std::string(literal) == "NULL")
            return "v is null";
        std::string type = TypeOf(c);
        AnsiString lit = Ansi(literal);
        if (IsMariaDb() && type.starts_with("varchar"))
            return "binary v = " + lit;
        if (Is(AdoBackend::PostgreSql) && type == "real")
            return "v = " + lit + "::real";
        return "v = " + lit;
    }

    // The number of rows where Condition holds, read by a connection of its own.
    int CountElsewhere(const AnsiString& condition)
    {
        TADOConnection other;
        other.SetConnectionString(conn.ConnectionString());
        other.LoginPrompt = false;
        other.Open();
        TADOQuery q;
        q.SetConnection(&other);
        q.SQL().SetText("select count(*) as n from " + t + " where " + condition);
        q.Open();
        return q.Fields()[0]->AsInteger();
    }

    void Fill(const TwinCase& c)
    {
        t = DaName("twins");
        Create(t, "create table " + t + " (v " + TypeOf(c) + ", s varchar(20))");
        conn.Execute("insert into " + t + " (v, s) values (" + Ansi(c.first) + ", 'x')");
        conn.Execute("insert into " + t + " (v, s) values (" + Ansi(c.second) + ", 'x')");
    }

    bool Twins(const TwinCase& c) const { return std::string(c.first) == c.second; }
};

}  // namespace

TEST_P(AdoRowEditTest, AnEditChangesOnlyTheRowEditedOrNothing)
{
    for (const TwinCase& c : kTwins) {
        SCOPED_TRACE(c.name);
        Fill(c);
        TADOQuery q;
        q.SetConnection(&conn);
        q.SQL().SetText("select v, s from " + t);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 2);
        for (const char* text : {"changed", "again", "中文 改"}) {
            q.First();
            q.Edit();
            q.FieldByName("s")->SetAsString(Ansi(text));
            if (Twins(c)) {
                EXPECT_THROW(q.Post(), EADOError);
                EXPECT_EQ(q.State(), dsEdit);  // the edit is kept to cancel or retry
                q.Cancel();
                EXPECT_EQ(CountElsewhere("s = 'x'"), 2);
                continue;
            }
            ASSERT_NO_THROW(q.Post());
            EXPECT_EQ(CountElsewhere(Exactly(c, c.first) + " and s = '" + Ansi(text) + "'"), 1);
            EXPECT_EQ(CountElsewhere(Exactly(c, c.second) + " and s = 'x'"), 1);
            EXPECT_EQ(CountElsewhere("s = 'x'"), 1);
        }
        q.First();
        if (Twins(c)) {
            EXPECT_THROW(q.Delete(), EADOError);
            EXPECT_EQ(CountElsewhere("s = 'x'"), 2);
            continue;
        }
        q.Delete();
        EXPECT_EQ(CountElsewhere("1 = 1"), 1);
        EXPECT_EQ(CountElsewhere(Exactly(c, c.second) + " and s = 'x'"), 1);
    }
}

// A changed value of the row's own stamp is written as typed, to the microsecond, and the
// row is found again by it for the next edit.
TEST_P(AdoRowEditTest, TypedMicrosecondsAreKept)
{
    t = DaName("stamps");
    const char* type = Is(AdoBackend::SQLite) ? "timestamp" : IsMariaDb() ? "datetime(6)" : "timestamp(6)";
    Create(t, "create table " + t + " (v " + AnsiString(type) + ", s varchar(20))");
    conn.Execute("insert into " + t + " (v, s) values ('2020-01-02 03:04:05', 'x')");
    conn.Execute("insert into " + t + " (v, s) values ('2020-01-02 03:04:05.123', 'x')");
    TADOTable table;
    table.SetConnection(&conn);
    table.SetTableName(t);
    table.Open();
    const char* typed[] = {"2021/05/06 07:08:09.654321", "2021/05/06 07:08:09.654322", "2021/05/06 07:08:09.000001"};
    for (const char* value : typed) {
        table.First();
        table.Edit();
        table.FieldByName("v")->SetAsString(value);
        ASSERT_NO_THROW(table.Post()) << value;
        AnsiString literal = "'" + AnsiString(value) + "'";
        for (char& ch : literal)
            ch = ch == '/' ? '-' : ch;
        TwinCase c{"", "timestamp", "datetime(6)", "timestamp(6)", "", ""};
        EXPECT_EQ(CountElsewhere(Exactly(c, literal.c_str())), 1) << value;
        EXPECT_EQ(CountElsewhere("v = '2020-01-02 03:04:05.123'"), 1) << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, AdoRowEditTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });
