// Queries walked and counted, values exactly as stored, rows edited, inserted and deleted
// through editable data sets and read back from the database.
#include "AdoBackends.h"

#include "platform/odbc/OdbcStatement.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

class AdoDataTest : public AdoTest {
protected:
    AnsiString t;
    // id key, a text column and a number, filled with the awkward values.
    void MakeTable(bool withKey)
    {
        t = DaName(withKey ? "rows" : "nokey");
        Create(t, "create table " + t + " (id integer" + (withKey ? " primary key" : "") +
                      ", s varchar(40), n integer, dt " + DateTimeType() + ")");
        TADOQuery q;
        q.SetConnection(&conn);
        q.SQL().SetText("select * from " + t);
        q.Open();
        const char* texts[] = {"plain", nullptr, "", "two\r\nlines", "中文", "😀 only wide", "it's \"quoted\""};
        for (int i = 0; i < int(std::size(texts)); ++i) {
            q.Append();
            q.FieldByName("id")->SetAsInteger(i + 1);
            if (texts[i])
                q.FieldByName("s")->SetAsWideString(Utf8ToWide(texts[i]));
            q.FieldByName("n")->SetAsInteger(i * 10);
            q.FieldByName("dt")->SetAsDateTime(EncodeDate(2008, 3, 26) + EncodeTime(14, 5, i, 0));
            q.Post();
        }
    }
    // The rows as the database holds them now, read by a fresh data set.
    std::vector<std::string> ReadBack(const char* column = "s")
    {
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText("select * from " + t + " order by id");
        ds.Open();
        std::vector<std::string> out;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            TField* f = ds.FieldByName(column);
            out.push_back(ds.FieldByName("id")->AsString() + ":" + (f->IsNull() ? "NULL" : WideToUtf8(f->AsWideString())));
        }
        return out;
    }
};

TEST_P(AdoDataTest, ValuesComeBackExactlyAsStored)
{
    MakeTable(true);
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"1:plain", "2:NULL", "3:", "4:two\r\nlines", "5:中文",
                                                    "6:😀 only wide", "7:it's \"quoted\""}));
    TADOQuery q;
    q.SetConnection(&conn);
    q.SQL().SetText("select id, s, dt from " + t + " where id >= 5 order by id");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("s")->AsString(), Ansi("中文"));
    q.Next();
    EXPECT_EQ(q.FieldByName("s")->AsString(), "? only wide");
    EXPECT_EQ(q.FieldByName("dt")->AsString(), "2008/03/26 14:05:05");
}

TEST_P(AdoDataTest, EditsInsertsAndDeletesReachTheTable)
{
    for (bool withKey : {true, false}) {
        MakeTable(withKey);
        TADOTable table;
        table.SetConnection(&conn);
        table.SetTableName(t);
        table.Open();
        ASSERT_TRUE(table.CanModify());
        table.SetRecNo(4);  // the row with a line break
        table.Edit();
        table.FieldByName("s")->SetAsString("edited");
        table.Post();
        table.SetRecNo(2);  // the NULL row: found by IS NULL without a key
        table.Edit();
        table.FieldByName("s")->SetAsString("was null");
        table.Post();
        table.SetRecNo(5);
        table.Delete();
        table.Append();
        table.FieldByName("id")->SetAsInteger(100);
        table.FieldByName("s")->SetAsWideString(Utf8ToWide("新的"));
        table.Post();
        EXPECT_EQ(table.RecordCount(), 7);
        EXPECT_EQ(ReadBack(), (std::vector<std::string>{"1:plain", "2:was null", "3:", "4:edited",
                                                        "6:😀 only wide", "7:it's \"quoted\"", "100:新的"}))
            << (withKey ? "keyed" : "without key");
    }
}

TEST_P(AdoDataTest, QueryResultsAreEditableLikeTheirTable)
{
    MakeTable(true);
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.CursorType = ctStatic;
    ds.LockType = ltOptimistic;
    ds.SetCommandText("select * from " + t + " where n >= 30");
    ds.Open();
    ds.Edit();
    ds.FieldByName("n")->SetAsInteger(-1);
    ds.Post();
    EXPECT_EQ(ReadBack("n")[3], "4:-1");

    TADODataSet readOnly;
    readOnly.SetConnection(&conn);
    readOnly.LockType = ltReadOnly;
    readOnly.SetCommandText("select * from " + t);
    readOnly.Open();
    EXPECT_FALSE(readOnly.CanModify());
    EXPECT_THROW(readOnly.Edit(), EDatabaseError);
}

// Column names whose Big5 trail byte is a quote of the database (亡 is A4 60, "`" on MariaDB)
// are quoted whole when an edit is written back.
TEST_P(AdoDataTest, ColumnsNamedInChineseAreWrittenBack)
{
    t = DaName("names");
    const AnsiString column = Ansi("亡名"), other = Ansi("也");
    Create(t, "create table " + t + " (id integer primary key, " + column + " varchar(10), " + other + " integer)");
    conn.Execute("insert into " + t + " values (1, 'a', 1)");
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("select * from " + t);
    ds.Open();
    ds.Edit();
    ds.FieldByName(column)->SetAsString("b");
    ds.FieldByName(other)->SetAsInteger(2);
    EXPECT_NO_THROW(ds.Post());
    EXPECT_EQ(ReadBack(column.c_str()), std::vector<std::string>{"1:b"});
    EXPECT_EQ(ReadBack(other.c_str()), std::vector<std::string>{"1:2"});
}

TEST_P(AdoDataTest, ARowChangedBehindTheBufferIsNotOverwritten)
{
    MakeTable(false);
    TADOTable table;
    table.SetConnection(&conn);
    table.SetTableName(t);
    table.Open();
    conn.Execute("update " + t + " set s = 'someone else' where id = 1");
    table.Edit();
    table.FieldByName("s")->SetAsString("mine");
    EXPECT_THROW(table.Post(), EADOError);
    EXPECT_EQ(table.State(), dsEdit);  // the user's edit is still there to retry or cancel
    EXPECT_EQ(table.FieldByName("s")->AsString(), "mine");
    EXPECT_EQ(ReadBack()[0], "1:someone else");
}

TEST_P(AdoDataTest, SaveToFileWritesEscapedXmlWithNullsMarked)
{
    MakeTable(true);
    TADOQuery q;
    q.SetConnection(&conn);
    q.SQL().SetText("select id, s from " + t + " where id in (2, 4, 7) order by id");
    q.Open();
    AnsiString file = folder.File("out.xml");
    q.SaveToFile(file);
    AnsiString xml = ReadFileBytes(file);
    EXPECT_NE(xml.find("<row f1=\"2\"/>"), AnsiString::npos) << xml;  // s is NULL: no attribute
    EXPECT_NE(xml.find("f2=\"two&#13;&#10;lines\""), AnsiString::npos) << xml;
    EXPECT_NE(xml.find("f2=\"it&apos;s &quot;quoted&quot;\""), AnsiString::npos) << xml;
}

INSTANTIATE_TEST_SUITE_P(Databases, AdoDataTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite's driver hands reals over in 15 digits; the data set reads them whole, also from a
// query that ends with ";", and a query whose columns share a name still opens.
TEST_P(AdoDataTest, DoublesComeBackWithEveryDigit)
{
    t = DaName("reals");
    Create(t, "create table " + t + " (id integer primary key, r double precision)");
    const double reals[] = {0.1 + 0.2, 1.0 / 3, 1.7976931348623157e308, -1.7976931348623157e308,
                            2.2250738585072014e-308, 123456789.123456789};
    TOdbcStatement insert(conn.Odbc());
    insert.Prepare("insert into " + t + " values (?, ?)");
    for (size_t i = 0; i < std::size(reals); ++i) {
        std::vector<TOdbcParam> params = {TOdbcParam::OfInt(int64_t(i)), TOdbcParam::OfFloat(reals[i], SQL_DOUBLE)};
        insert.BindParams(params);
        insert.Execute();
    }
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("select id, r from " + t + " order by id;");
    ds.Open();
    ASSERT_EQ(ds.RecordCount(), int(std::size(reals)));
    for (size_t i = 0; i < std::size(reals); ++i, ds.Next())
        EXPECT_EQ(ds.FieldByName("r")->AsFloat(), reals[i]) << i;

    TADODataSet same;
    same.SetConnection(&conn);
    same.SetCommandText("select r, r from " + t + " order by id");
    same.Open();
    EXPECT_EQ(same.RecordCount(), int(std::size(reals)));
}

// A decimal column, which the SQLite driver describes as text, is a decimal field on every
// engine: values typed into it are written back and read again, twice over.
TEST_P(AdoDataTest, DecimalsAreWrittenBackAndReadAgain)
{
    t = DaName("decs");
    Create(t, "create table " + t + " (id integer primary key, p decimal(10,2))");
    const char* typed[][2] = {{"12.5", "-0.75"}, {"1234.25", "0"}};
    TADOTable table;
    table.SetConnection(&conn);
    table.SetTableName(t);
    table.Open();
    for (int id : {1, 2}) {
        table.Append();
        table.FieldByName("id")->SetAsInteger(id);
        table.Post();
    }
    for (const auto& values : typed) {
        table.First();
        for (const char* value : values) {
            table.Edit();
            table.FieldByName("p")->SetAsString(value);
            table.Post();
            table.Next();
        }
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText("select p from " + t + " order by id");
        ds.Open();
        EXPECT_TRUE(IsDecimalType(ds.FieldByName("p")->DataType()));
        EXPECT_EQ(ds.FieldByName("p")->Alignment(), taRightJustify);
        for (const char* value : values) {
            EXPECT_EQ(ds.FieldByName("p")->AsFloat(), std::stod(value)) << value;
            ds.Next();
        }
    }
}

// A long text value is read in pieces, each converted straight into the data set: it arrives
// whole with a character astride every piece boundary (double-byte in code page 950, and a
// surrogate pair split between two UTF-16 pieces), and at exactly a piece's length.
TEST_P(AdoDataTest, LongTextArrivesWholeAcrossItsPieces)
{
    t = DaName("long");
    Create(t, "create table " + t + " (id integer primary key, s " + (IsMariaDb() ? "longtext" : "text") + ")");
    const std::u16string pattern = u"中x文";
    std::u16string dense;
    while (dense.size() < OdbcFirstWidePiece + 2 * OdbcLargestWidePiece + 1000)
        dense += pattern;
    // The high half of a pair ends the first piece and the second.
    for (size_t end : {OdbcFirstWidePiece, OdbcFirstWidePiece + OdbcLargestWidePiece})
        dense.replace(end - 1, 2, u"😀");
    const std::vector<std::u16string> values = {dense, std::u16string(OdbcLargestWidePiece, u'中'),
                                                std::u16string(OdbcFirstWidePiece, u'文')};
    TOdbcStatement insert(conn.Odbc());
    insert.Prepare("insert into " + t + " values (?, ?)");
    for (size_t i = 0; i < values.size(); ++i) {
        std::vector<TOdbcParam> params = {TOdbcParam::OfInt(int64_t(i)), TOdbcParam::OfText(values[i])};
        insert.BindParams(params);
        insert.Execute();
    }
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("select s from " + t + " order by id");
    ds.Open();
    ASSERT_EQ(ds.RecordCount(), int(values.size()));
    for (size_t i = 0; i < values.size(); ++i, ds.Next()) {
        const WideString got = ds.FieldByName("s")->AsWideString();
        EXPECT_EQ(got.size(), values[i].size()) << i;
        EXPECT_TRUE(got == values[i]) << i;  // not printed: megabytes
    }
    ds.First();
    ds.Next();
    AnsiString wanted;
    for (size_t i = 0; i < OdbcLargestWidePiece; ++i)
        wanted += Ansi("中");
    EXPECT_TRUE(ds.FieldByName("s")->AsString() == wanted);  // two bytes a character in code page 950
}

// Long text as the database holds it, whichever way its driver hands it over (PostgreSQL's
// and MariaDB's as their UTF-8 bytes in one piece, SQLite's in pieces): characters of one, two, three and
// four UTF-8 bytes astride each piece boundary of every reader, values of the lengths
// around those boundaries, empty text, NULL, and characters that code page 950 lacks. Each
// value read is checked against the server's own view of it, its length in characters and
// its equality with the value read; a shorter column read before the long one comes whole
// too, and all of it again after a refresh.
TEST_P(AdoDataTest, LongTextIsWhatTheServerHolds)
{
    t = DaName("longheld");
    Create(t, "create table " + t + " (id integer primary key, v varchar(300), s " +
                  (IsMariaDb() ? "longtext" : "text") + ")");
    EXPECT_EQ(conn.Odbc().TextBytesAreUtf8("text"), !Is(AdoBackend::SQLite));
    EXPECT_FALSE(conn.Odbc().TextBytesAreUtf8("uuid"));
    // The first byte piece, the first UTF-16 piece, and the first two UTF-16 pieces.
    const size_t bytePiece = 256;
    const std::u16string pattern = u"a中😀é";
    std::vector<std::optional<std::u16string>> values = {std::u16string(), std::nullopt,
                                                         u"한글 😀 ŝ ẞ",  // none of them in code page 950
                                                         std::u16string(300000, u'中')};
    for (size_t piece : {bytePiece - 1, bytePiece, OdbcFirstWidePiece, OdbcFirstWidePiece + OdbcLargestWidePiece}) {
        // Lengths from three short of the piece to three beyond it; then each character of
        // the pattern astride the boundary.
        for (size_t shift = 0; shift < pattern.size(); ++shift) {
            std::u16string value(shift, u'x');
            while (value.size() < piece + 3)
                value += pattern;
            for (size_t length = shift ? piece + 3 : piece - 3; length <= piece + 3; ++length) {
                std::u16string cut = value.substr(0, length);
                if (cut.back() >= 0xD800 && cut.back() <= 0xDBFF)
                    cut.back() = u'z';  // no half of a pair
                values.push_back(cut);
            }
        }
    }
    TOdbcStatement insert(conn.Odbc());
    insert.Prepare("insert into " + t + " values (?, ?, ?)");
    for (size_t i = 0; i < values.size(); ++i) {
        std::vector<TOdbcParam> params = {
            TOdbcParam::OfInt(int64_t(i)), TOdbcParam::OfText(u"短" + std::u16string(i % 7, u'中') + u"😀"),
            values[i] ? TOdbcParam::OfText(*values[i]) : TOdbcParam::OfNull(SQL_WLONGVARCHAR)};
        insert.BindParams(params);
        insert.Execute();
    }
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText("select id, v, s from " + t + " order by id");
    ds.Open();
    TOdbcStatement held(conn.Odbc());
    held.Prepare(AnsiString("select ") + (Is(AdoBackend::SQLite) ? "length(s)" : "char_length(s)") + " from " + t +
                 " where id = ? and s = ?");
    for (int pass = 0; pass < 2; ++pass, ds.Refresh()) {
        ASSERT_EQ(ds.RecordCount(), int(values.size()));
        ds.First();
        for (size_t i = 0; i < values.size(); ++i, ds.Next()) {
            EXPECT_TRUE(ds.FieldByName("v")->AsWideString() == u"短" + std::u16string(i % 7, u'中') + u"😀") << i;
            TField* s = ds.FieldByName("s");
            ASSERT_EQ(s->IsNull(), !values[i]) << i;
            if (!values[i])
                continue;
            const WideString got = s->AsWideString();
            EXPECT_EQ(got.size(), values[i]->size()) << i;
            EXPECT_TRUE(got == *values[i]) << i;  // not printed: megabytes
            EXPECT_TRUE(s->AsString() == WideToAnsi(*values[i])) << i;
            std::vector<TOdbcParam> params = {TOdbcParam::OfInt(int64_t(i)), TOdbcParam::OfText(got)};
            held.BindParams(params);
            held.Execute();
            ASSERT_TRUE(held.FetchRow()) << i << ": the server holds another value";
            size_t characters = 0;
            for (char16_t unit : got)
                characters += unit < 0xDC00 || unit > 0xDFFF;
            EXPECT_EQ(held.GetInt(1), int64_t(characters)) << i;
            held.CloseCursor();
        }
    }
}

// PostgreSQL's types that come as text, read in the same row as a long value (so row by row,
// each by itself): those whose bytes are their text as bytes, the others as the driver
// converts them, each as the server writes it.
TEST_P(AdoDataTest, EveryServerTypeOfTextReadsBesideALongValue)
{
    if (!Is(AdoBackend::PostgreSql))
        GTEST_SKIP() << "the types are PostgreSQL's";
    TADODataSet ds;
    ds.SetConnection(&conn);
    ds.SetCommandText(Ansi("select '中x'::text as a, '中x'::varchar(10) as b, '中x'::char(4) as c, 'a中'::name as d, "
                           "'{\"中\": 1}'::json as e, 'x'::\"char\" as f, '00000000-0000-0000-0000-000000000001'::uuid "
                           "as g, 1.50::numeric as h, ''::text as i, null::text as j, repeat('中x', 300000) as k"));
    ds.Open();
    for (int pass = 0; pass < 2; ++pass, ds.Refresh()) {
        ASSERT_EQ(ds.RecordCount(), 1);
        const char* want[] = {"中x", "中x", "中x  ", "a中", "{\"中\": 1}", "x", "00000000-0000-0000-0000-000000000001",
                              "1.5", ""};
        for (size_t i = 0; i < std::size(want); ++i)
            EXPECT_EQ(WideToUtf8(ds.Fields()[int(i)]->AsWideString()), want[i]) << i;
        EXPECT_TRUE(ds.FieldByName("j")->IsNull());
        std::u16string longText;
        for (int i = 0; i < 300000; ++i)
            longText += u"中x";
        EXPECT_TRUE(ds.FieldByName("k")->AsWideString() == longText);
    }
}

// A statement that changes rows and hands them back (RETURNING) opens a data set once: the
// rows it writes are written once and the rows it hands back are those it changed, for a
// date-time column and a text one alike.
// A query runs once however its values are handed over as the database holds them (SQLite's
// storage classes, PostgreSQL's dates as its text): a function with an effect in it has that
// effect once per row.
TEST_P(AdoDataTest, AQueryWithDatesRunsOnce)
{
    if (!Is(AdoBackend::PostgreSql))
        GTEST_SKIP() << "sequences are PostgreSQL's";
    const AnsiString sequence = DaName("once");
    conn.Execute("drop sequence if exists " + sequence);
    conn.Execute("create sequence " + sequence);
    // Column v of the first row of Sql.
    const auto firstValue = [&](const AnsiString& sql) {
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText(sql);
        ds.Open();
        return ds.FieldByName("v")->AsInteger();
    };
    for (const AnsiString dates : {"timestamp '2008-03-26 14:05:09' as dt, date '2008-03-26' as d", "1 as n"}) {
        SCOPED_TRACE(dates);
        const int before =
            firstValue("select last_value + (case when is_called then 0 else -1 end) as v from " + sequence);
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText("select nextval('" + sequence + "') as v, " + dates + " from generate_series(1, 3)");
        ds.Open();
        ASSERT_EQ(ds.RecordCount(), 3);
        ds.First();
        EXPECT_EQ(ds.FieldByName("v")->AsInteger(), before + 1);
        ds.Last();
        EXPECT_EQ(ds.FieldByName("v")->AsInteger(), before + 3);
        EXPECT_EQ(firstValue("select nextval('" + sequence + "') as v"), before + 4)
            << "the sequence advanced once per row";
    }
    conn.Execute("drop sequence " + sequence);
}

TEST_P(AdoDataTest, StatementsThatChangeRowsAndReturnThemRunOnce)
{
    t = DaName("returning");
    Create(t, "create table " + t + " (id integer, s varchar(20), dt " + DateTimeType() + ")");
    const AnsiString stamp = Is(AdoBackend::PostgreSql) ? "timestamp '2008-03-26 14:05:09'" : "'2008-03-26 14:05:09'";
    const auto count = [&](const AnsiString& where) {
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText("select count(*) as n from " + t + " where " + where);
        ds.Open();
        return ds.FieldByName("n")->AsInteger();
    };
    struct Case {
        AnsiString sql;
        const char* where;  // the rows that must be there afterwards
        int rows;           // and how many
        int returned;
    };
    const std::vector<Case> cases = {
        {"insert into " + t + " (id, s, dt) values (1, 'one', " + stamp + ") returning id, s, dt", "id = 1", 1, 1},
        {"insert into " + t + " (id, s) values (2, 'two') returning id, s", "id = 2", 1, 1},
        {"update " + t + " set id = id + 10 returning id, dt", "id in (11, 12)", 2, 2},
        {"delete from " + t + " where s = 'one' returning id, s, dt", "s = 'one'", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        TADODataSet ds;
        ds.SetConnection(&conn);
        ds.SetCommandText(c.sql);
        try {
            ds.Open();
            EXPECT_EQ(ds.RecordCount(), c.returned);
        } catch (const Exception& e) {
            // MariaDB hands rows back from INSERT and DELETE only; SQLite's driver tells no
            // result set of a statement that is no query, after running it.
            const bool update = c.sql.rfind("update", 0) == 0;
            if (IsMariaDb() && update)
                continue;
            if (!Is(AdoBackend::SQLite))
                FAIL() << e.Message();
        }
        EXPECT_EQ(count(c.where), c.rows);
    }
}
