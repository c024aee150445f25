// Every column type the database's catalog offers goes out through every layout and comes
// back into a copy of the table holding what the database held: compared value by value in
// the database's own text of each value (PostgreSQL's "::text", MariaDB's cast, SQLite's
// typeof() and quote()), so that neither side of the comparison passes through the reader
// under test. More rows than one in each table, so that every row of a block is checked,
// not only its first.
#include "ExchangeLinks.h"

#include "platform/data/Fields.h"
#include "platform/text/AnsiStrings.h"

#include <array>

namespace {

// A column of the test's table: its type as the database declares it, the literals its rows
// hold in turn (a row past the end of the list starts again at its start), and how the
// database writes a value as text for the comparison ("%s" for the column).
struct ColumnCase {
    const char* type;
    std::vector<const char*> values;
    const char* show = nullptr;  // null: the backend's own
};

// A bytea literal of every byte value, 00 to FF, or the same backwards.
const char* AllBytes(bool backwards)
{
    static const std::array<std::string, 2> literals = [] {
        std::string up, down;
        const char* digits = "0123456789abcdef";
        for (int b = 0; b < 256; ++b) {
            up += {digits[b >> 4], digits[b & 15]};
            down += {digits[(255 - b) >> 4], digits[(255 - b) & 15]};
        }
        return std::array<std::string, 2>{"decode('" + up + "','hex')", "decode('" + down + "','hex')"};
    }();
    return literals[backwards].c_str();
}

// pg_type's common base types, with each one's edges: infinities, BC dates, microseconds,
// NaN, times of 24:00, bytes that are no text.
std::vector<ColumnCase> PostgreSqlColumns()
{
    return {
        {"smallint", {"-32768", "32767", "0"}},
        {"integer", {"-2147483648", "2147483647", "7"}},
        {"bigint", {"-9223372036854775808", "9223372036854775807", "0"}},
        {"real", {"1.5", "'NaN'", "'-Infinity'", "3.4028235e38", "'-0'"}},
        {"double precision", {"0.1", "'NaN'", "'Infinity'", "-1e-300", "'-Infinity'", "'-0'"}},
        // Cents past a double's digits.
        {"money", {"'92233720368547758.07'", "'90071992547409.93'", "'-92233720368547758.08'", "'0.01'"}},
        {"numeric", {"12345678901234567890.123456789", "'NaN'", "-0.5", "0"}},
        {"numeric(10,2)", {"1.50", "-99999999.99"}},
        {"boolean", {"true", "false"}},
        {"char(5)", {"'ab'", "'功么'"}},
        {"varchar(20)", {"'O''Neil'", "''", "'a\\b'"}},
        {"text", {"'功么育'", "'x'"}},
        {"bytea",
         {"'\\x00ff'::bytea", "'\\x'::bytea", "decode('5c270d0a','hex')", AllBytes(false), AllBytes(true)},
         "encode(%s, 'hex')"},
        {"date", {"'2020-01-02'", "'infinity'", "'-infinity'", "'0044-03-15 BC'", "'4713-01-01 BC'", "'0001-01-01'"}},
        {"time", {"'01:02:03'", "'04:05:06'", "'07:08:09'", "'12:34:56.789012'", "'24:00:00'"}},
        {"time(6)", {"'12:34:56.789012'", "'00:00:00.000001'", "'23:59:59.999999'"}},
        {"time(0)", {"'01:02:03'", "'23:59:59'"}},
        {"timetz", {"'01:02:03.5+05'", "'04:05:06-08'"}},
        {"timestamp", {"'2020-01-02 03:04:05.123456'", "'infinity'", "'-infinity'", "'0044-03-15 01:02:03 BC'"}},
        {"timestamp(6)", {"'1999-12-31 23:59:59.999999'", "'2000-01-01 00:00:00.000001'"}},
        {"timestamptz",
         {"'2020-01-02 03:04:05.123456+00'", "'-infinity'", "'infinity'", "'2020-06-30 23:00:00+05'",
          "'0044-03-15 01:02:03.5+02 BC'"}},
        {"interval", {"'1 day 02:03:04.5'", "'-3 years'"}},
        {"uuid", {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'00000000-0000-0000-0000-000000000000'"}},
        {"json", {"'{\"a\": [1, \"x\"]}'"}},
        {"jsonb", {"'{\"b\": null}'"}},
        {"inet", {"'192.168.0.1/24'", "'::1'"}},
        {"cidr", {"'10.0.0.0/8'"}},
        {"macaddr", {"'08:00:2b:01:02:03'"}},
        {"bit(4)", {"B'1010'", "B'0001'"}},
        {"bit varying(8)", {"B'101'"}},
        {"point", {"'(1.5,-2)'"}},
        {"integer[]", {"'{1,2,NULL}'"}},
        {"text[]", {"'{\"a,b\",c}'"}},
        {"xml", {"'<a x=\"1\"/>'"}},
        {"oid", {"4294967295", "0"}},
    };
}

// Every column type MariaDB has, with its edges: unsigned integers past the signed range,
// zero dates, microseconds, times beyond a day.
std::vector<ColumnCase> MariaDbColumns()
{
    return {
        {"tinyint", {"-128", "127"}},
        {"tinyint unsigned", {"255", "0"}},
        {"smallint", {"-32768", "32767"}},
        {"smallint unsigned", {"65535"}},
        {"mediumint", {"-8388608", "8388607"}},
        {"mediumint unsigned", {"16777215"}},
        {"int", {"-2147483648", "2147483647"}},
        {"int unsigned", {"4294967295"}},
        {"bigint", {"-9223372036854775808", "9223372036854775807"}},
        {"bigint unsigned", {"18446744073709551615", "9223372036854775808", "0"}},
        {"decimal(38,10)", {"1234567890123456789012345678.0123456789", "-0.5"}},
        {"float", {"1.5", "-0.25"}},
        {"double", {"0.1", "-1e308"}},
        {"bit(8)", {"b'10100101'", "b'0'"}, "bin(%s)"},
        {"bit(1)", {"b'1'", "b'0'"}, "bin(%s)"},
        {"boolean", {"1", "0", "2"}},
        {"date", {"'2020-01-02'", "'0000-00-00'", "'9999-12-31'", "'1000-01-01'"}},
        {"datetime", {"'2020-01-02 03:04:05'", "'0000-00-00 00:00:00'"}},
        {"datetime(6)", {"'2020-01-02 03:04:05.123456'", "'1999-12-31 23:59:59.999999'"}},
        {"timestamp(6) null", {"'2020-01-02 03:04:05.123456'", "'2038-01-19 03:14:07.999999'"}},
        {"time", {"'01:02:03'", "'04:05:06'", "'07:08:09'", "'-838:59:59'", "'838:59:59'"}},
        {"time(6)", {"'12:34:56.789012'", "'00:00:00.000001'", "'-01:00:00.5'", "'100:00:00.25'"}},
        {"year", {"2020", "1901"}},
        {"char(5)", {"'ab'"}},
        {"varchar(20)", {"'O''Neil'", "'a\\\\b'"}},
        {"tinytext", {"'t'"}},
        {"text", {"'功么育'"}},
        {"mediumtext", {"''"}},
        {"longtext", {"'x'"}},
        {"binary(4)", {"x'00ff0a0d'"}, "hex(%s)"},
        {"varbinary(10)", {"x'5c27'", "x''"}, "hex(%s)"},
        {"tinyblob", {"x'00'"}, "hex(%s)"},
        {"blob", {"x'ff00'"}, "hex(%s)"},
        {"mediumblob", {"x'0d0a'"}, "hex(%s)"},
        {"longblob", {"x'27'"}, "hex(%s)"},
        {"enum('a','b c')", {"'b c'", "'a'"}},
        {"set('a','b')", {"'a,b'", "''"}},
        {"json", {"'{\"a\": 1}'"}},
        {"uuid", {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'"}},
        {"inet6", {"'::1'", "'::ffff:192.168.0.1'"}},
    };
}

// Every storage class in every declared affinity: SQLite keeps what it is given where the
// column's affinity cannot convert it.
std::vector<ColumnCase> SqliteColumns()
{
    const std::vector<const char*> classes = {
        "1", "1.5", "'abc'", "'12abc'", "X'00FF'", "'2020-01-02'", "20200102", "'2020-01-02 03:04:05.123'",
        "2", "-9223372036854775808", "0.1", "''", "X''", "'not a date'", "1e308",
    };
    std::vector<ColumnCase> columns;
    for (const char* type : {"integer", "int", "real", "double", "text", "varchar(10)", "blob", "numeric",
                             "decimal(10,2)", "date", "datetime", "time", "boolean", "", "bigint"})
        columns.push_back({type, classes, "typeof(%s) || ':' || quote(%s)"});
    return columns;
}

class ExchangeValues : public ExchangeLink {
protected:
    std::vector<ColumnCase> columns;
    size_t rows = 0;

    void SetUp() override
    {
        ExchangeLink::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        columns = Is(Backend::SQLite) ? SqliteColumns() : Is(Backend::MariaDB) ? MariaDbColumns() : PostgreSqlColumns();
        DropTables();
        for (const ColumnCase& c : columns)
            rows = std::max(rows, c.values.size());
        ++rows;  // a row of nulls
        AnsiString list = "id integer";
        for (size_t i = 0; i < columns.size(); ++i)
            list += ", c" + std::to_string(i) + " " + columns[i].type;
        for (const AnsiString& t : {source, copy})
            Command("create table " + t + " (" + list + ")" + (Is(Backend::MariaDB) ? " character set utf8mb4" : ""));
        for (size_t r = 0; r < rows; ++r) {
            AnsiString values = std::to_string(r + 1);
            for (const ColumnCase& c : columns)
                values += AnsiString(", ") + (r + 1 == rows ? "NULL" : c.values[r % c.values.size()]);
            Command(Ansi("insert into ") + source + " values (" + Ansi(values) + ")");
        }
    }

    AnsiString Shown(size_t i) const
    {
        const AnsiString name = "c" + std::to_string(i);
        const char* show = columns[i].show ? columns[i].show : Is(Backend::MariaDB) ? "cast(%s as char)" : "%s::text";
        AnsiString out;
        for (const char* p = show; *p; ++p) {
            if (p[0] == '%' && p[1] == 's')
                out += name, ++p;
            else
                out += *p;
        }
        return out;
    }
    // The database's own text of every value of Table, row by row.
    std::vector<std::vector<std::optional<AnsiString>>> Held(const AnsiString& table)
    {
        AnsiString list = "id";
        for (size_t i = 0; i < columns.size(); ++i)
            list += ", " + Shown(i);
        TOdbcStatement stmt(Odbc());
        stmt.ExecDirect("select " + list + " from " + table + " order by id");
        std::vector<std::vector<std::optional<AnsiString>>> held;
        while (stmt.FetchRow()) {
            held.emplace_back();
            for (size_t i = 0; i <= columns.size(); ++i)
                held.back().push_back(stmt.GetText(int(i + 1)));
        }
        return held;
    }
    void ExpectSameValues(const std::string& context)
    {
        auto want = Held(source), got = Held(copy);
        ASSERT_EQ(got.size(), want.size()) << context;
        for (size_t r = 0; r < want.size(); ++r)
            for (size_t i = 1; i < want[r].size(); ++i)
                EXPECT_EQ(got[r][i], want[r][i]) << context << ": row " << r + 1 << ", " << columns[i - 1].type;
    }
    void RoundTrip(const std::function<std::unique_ptr<TExportSource>()>& open, TExportEngine engine,
                   const std::string& how)
    {
        for (const char* extension : {".txt", ".csv", ".sql"}) {
            const std::string context = how + " " + extension;
            Command("delete from " + copy);
            AnsiString file = CompleteFileName(folder.File(copy), extension);
            TRecordedReport exported, imported;
            TExportRequest request{file, extension, copy, ExportDialect(ExportDBType(), engine)};
            TExportOutcome out = RunTableExport(request, open, exported);
            EXPECT_TRUE(out.completed) << context << ": " << ::testing::PrintToString(exported.log);
            EXPECT_EQ(out.rows, int64_t(rows)) << context;
            EXPECT_EQ(out.lossyValues, 0) << context << ": " << ::testing::PrintToString(exported.log);
            TImportOutcome in = Import(file, extension, imported);
            EXPECT_TRUE(in.completed) << context << ": " << imported.FirstNews() << "\n" << ReadFileBytes(file);
            ExpectSameValues(context);
            if (HasFailure())
                return;
        }
    }
};

TEST_P(ExchangeValues, TheTableExportWritesEveryValueAsTheDatabaseHoldsIt)
{
    RoundTrip([&] { return IsBde() ? TableSource(bde, source) : TableSource(ado, source); },
              IsBde() ? TExportEngine::BDE : TExportEngine::ADO, "table export");
}

// The grid's rows written by the result export: each value as the data set holds it, which
// is the database's value, a value its column's kind cannot carry kept as its text.
TEST_P(ExchangeValues, TheResultExportWritesEveryValueAsTheDatabaseHoldsIt)
{
    TDataSet* rows = OpenRows("select * from " + source + " order by id");
    ASSERT_NE(rows, nullptr);
    TDataSet& data = *rows;
    RoundTrip([&] { return DataSetSource(data); }, TExportEngine::Result, "result export");
}

INSTANTIATE_TEST_SUITE_P(Links, ExchangeValues, EveryLink(), TargetName);

// Times, dates and date-times in blocks of several rows, as the grid shows them and the
// result export writes them: each row its own value, not its neighbour's bytes.
class BlockValues : public ExchangeLink {};

TEST_P(BlockValues, EveryRowOfABlockKeepsItsOwnDateAndTime)
{
    DropTables();
    const bool pg = Is(Backend::PostgreSQL);
    const AnsiString types = pg ? "(id integer, t time, d date, s timestamp, g uuid, n numeric(12,3), b boolean)"
                                : "(id integer, t time, d date, s datetime, g char(36), n decimal(12,3), b bit(1))";
    Command("create table " + source + " " + types);
    Command("create table " + copy + " " + types);
    const char* times[] = {"01:02:03", "04:05:06", "07:08:09", "12:34:56", "23:59:59"};
    const char* dates[] = {"2020-01-02", "1999-12-31", "2008-03-26", "1970-01-01", "2038-01-19"};
    for (int r = 0; r < 5; ++r)
        Command("insert into " + source + " values (" + std::to_string(r + 1) + ", '" + times[r] + "', '" + dates[r] +
                "', '" + dates[r] + " " + times[r] + "', '0000000" + std::to_string(r) +
                "-0000-0000-0000-000000000000', " + std::to_string(r) + ".125, " +
                (pg ? (r % 2 ? "true" : "false") : (r % 2 ? "b'1'" : "b'0'")) + ")");

    TDataSet* rows = OpenRows("select * from " + source + " order by id");
    ASSERT_NE(rows, nullptr);
    TDataSet& data = *rows;
    data.First();
    for (int r = 0; r < 5; ++r, data.Next()) {
        ASSERT_FALSE(data.Eof());
        int h, mi, s, ms, y, mo, d;
        DecodeTime(data.Fields()[1]->AsDateTime(), h, mi, s, ms);
        EXPECT_EQ(Format("%02d:%02d:%02d", h, mi, s), times[r]) << "grid row " << r + 1;
        DecodeDate(data.Fields()[2]->AsDateTime(), y, mo, d);
        EXPECT_EQ(Format("%04d-%02d-%02d", y, mo, d), dates[r]) << "grid row " << r + 1;
        DecodeTime(data.Fields()[3]->AsDateTime(), h, mi, s, ms);
        EXPECT_EQ(Format("%02d:%02d:%02d", h, mi, s), times[r]) << "grid row " << r + 1;
        EXPECT_EQ(data.Fields()[5]->AsString(), std::to_string(r) + ".125") << "grid row " << r + 1;
        EXPECT_EQ(data.Fields()[6]->AsBoolean(), r % 2 == 1) << "grid row " << r + 1;
    }

    // The result export writes the same rows, which come back whole.
    for (const char* extension : {".txt", ".sql"}) {
        Command("delete from " + copy);
        const AnsiString file = CompleteFileName(folder.File(copy), extension);
        TRecordedReport exported, imported;
        TExportRequest request{file, extension, copy, ExportDialect(ExportDBType(), TExportEngine::Result)};
        ASSERT_TRUE(RunTableExport(request, [&] { return DataSetSource(data); }, exported).completed)
            << exported.FirstNews();
        ASSERT_TRUE(Import(file, extension, imported).completed) << imported.FirstNews();
        for (int r = 0; r < 5; ++r)
            EXPECT_NE(ReadFileBytes(file).find(times[r]), AnsiString::npos) << extension << " row " << r + 1;
        TOdbcStatement stmt(Odbc());
        stmt.ExecDirect("select count(*) from " + source + " a join " + copy +
                        " b on a.id = b.id and a.t = b.t and a.d = b.d and a.s = b.s and a.g = b.g and a.n = b.n"
                        " and a.b = b.b");
        ASSERT_TRUE(stmt.FetchRow());
        EXPECT_EQ(stmt.GetInt(1), 5) << extension;
    }
}

INSTANTIATE_TEST_SUITE_P(Links, BlockValues,
                         ::testing::Values(MariaDBProvider, MariaDBOdbc, MariaDBAlias, PostgreSQLOdbc, PostgreSQLAlias),
                         TargetName);

}  // namespace

namespace {

// Values that their column's kind cannot carry, as the grid shows them: the text the
// database holds, never another value of the column's kind.
class HeldValues : public ExchangeLink {};

struct HeldCase {
    const char* type;
    const char* literal;
    const char* shown;
};

TEST_P(HeldValues, TheGridShowsTheValueTheDatabaseHolds)
{
    DropTables();
    const std::vector<HeldCase> cases =
        Is(Backend::SQLite)
            ? std::vector<HeldCase>{{"integer", "'abc'", "abc"},       {"integer", "X'00FF'", "00FF"},
                                    {"integer", "1.5", "1.5"},         {"integer", "'12abc'", "12abc"},
                                    {"real", "'xyz'", "xyz"},          {"date", "'not a date'", "not a date"},
                                    {"date", "'2020-01-02'", "2020/01/02"}, {"datetime", "20200102", "20200102"},
                                    {"boolean", "'yes'", "yes"},       {"varchar(10)", "12", "12"}}
            : std::vector<HeldCase>{{"date", "'infinity'", "infinity"},
                                    {"date", "'-infinity'", "-infinity"},
                                    {"date", "'0044-03-15 BC'", "0044-03-15 BC"},
                                    {"timestamp", "'infinity'", "infinity"},
                                    {"timestamp", "'0044-03-15 01:02:03 BC'", "0044-03-15 01:02:03 BC"},
                                    {"timestamptz", "'-infinity'", "-infinity"}};
    AnsiString list = "id integer", values = "1";
    for (size_t i = 0; i < cases.size(); ++i) {
        list += ", c" + std::to_string(i) + " " + cases[i].type;
        values += AnsiString(", ") + cases[i].literal;
    }
    Command("create table " + source + " (" + list + ")");
    Command("insert into " + source + " values (" + values + ")");
    Command("insert into " + source + " values (" + values + ")");  // a second row of the block
    TDataSet* rows = OpenRows("select * from " + source);
    ASSERT_NE(rows, nullptr);
    TDataSet& data = *rows;
    for (data.First(); !data.Eof(); data.Next())
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(data.Fields()[int(i + 1)]->DisplayText(), cases[i].shown)
                << cases[i].type << " " << cases[i].literal;
}

INSTANTIATE_TEST_SUITE_P(Links, HeldValues, ::testing::Values(SQLiteFile, PostgreSQLOdbc, PostgreSQLAlias),
                         TargetName);

}  // namespace

namespace {

// A query whose values are handed over as the database holds them (PostgreSQL's dates as its
// text) runs once, whether the grid opens it or the export reads it: a sequence's nextval()
// in it advances once per row.
class QueriesRunOnce : public ExchangeLink {};

TEST_P(QueriesRunOnce, ASequenceInAQueryWithDatesAdvancesOncePerRow)
{
    const AnsiString sequence = "xr_seq_" + std::to_string(getpid());
    try {
        Command("drop sequence " + sequence);
    } catch (const std::exception&) {
        // None was left by an earlier run.
    }
    Command("create sequence " + sequence);
    const AnsiString next = Is(Backend::PostgreSQL) ? "nextval('" + sequence + "')" : "nextval(" + sequence + ")";
    const SQL_TIMESTAMP_STRUCT stamp{2008, 3, 26, 14, 5, 9, 0};
    Insert({{1, "a", 1.5, stamp}, {2, "b", 2.5, stamp}, {3, "c", 3.5, stamp}});
    const auto nextValue = [&] {
        TOdbcStatement st(Odbc());
        st.ExecDirect("select " + next);
        EXPECT_TRUE(st.FetchRow());
        return st.GetInt(1).value_or(-1);
    };
    const AnsiString query = "select " + next + " as v, d from " + source + " order by id";
    int64_t last = nextValue();
    // The grid's result.
    TDataSet* rows = OpenRows(query);
    ASSERT_NE(rows, nullptr);
    int64_t expected = last;
    for (rows->First(); !rows->Eof(); rows->Next())
        EXPECT_EQ(rows->Fields()[0]->AsLargeInt(), ++expected) << "grid";
    last = nextValue();
    EXPECT_EQ(last, expected + 1) << "the grid's query ran once";
    // The export's rows.
    auto exported = OdbcSource(Odbc(), query);
    expected = last;
    for (; !exported->AtEnd(); exported->Next()) {
        TExportValue value;
        exported->Value(0, value);
        EXPECT_EQ(value.integer, ++expected) << "export";
    }
    EXPECT_EQ(nextValue(), expected + 1) << "the export's query ran once";
    Command("drop sequence " + sequence);
}

INSTANTIATE_TEST_SUITE_P(Links, QueriesRunOnce,
                         ::testing::Values(MariaDBProvider, MariaDBOdbc, MariaDBAlias, PostgreSQLOdbc, PostgreSQLAlias),
                         TargetName);

}  // namespace
