// The ODBC layer against a real SQLite file through the SQLite3 ODBC driver.
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/OdbcError.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

struct SqliteFile : ::testing::Test {
    TTempFolder folder;
    TOdbcConnection conn;
    void SetUp() override { conn.Connect("Driver={SQLite3};Database=" + folder.File("t.db"), 5, {}); }
    void Exec(const AnsiString& sql)
    {
        TOdbcStatement st(conn);
        st.ExecDirect(sql);
    }
    // SQLite's own digits of a real, which differ between its versions past the 17th.
    std::string Quoted(const char* real)
    {
        TOdbcStatement st(conn);
        st.ExecDirect(AnsiString("select quote(") + real + ")");
        std::string text;
        if (SQLFetch(st.Handle()) == SQL_SUCCESS)
            OdbcGetNarrow(st, 1, text);
        return text;
    }
};

std::u16string U(const char* utf8) { return Utf8ToWide(utf8); }

}  // namespace

TEST_F(SqliteFile, DescribesColumnsAsFieldKinds)
{
    Exec("create table da_k (i integer, s varchar(20), r real, d date, t time, dt datetime, m text, b blob, "
         "n numeric(10,2), p decimal(10,2), q DECIMAL)");
    // The driver reports blob as binary and numeric as double, but decimal as text named
    // "decimal": that column still holds numbers.
    TFieldType expected[] = {ftInteger, ftString, ftFloat, ftDate, ftTime, ftDateTime, ftMemo, ftBytes,
                             ftFloat,   ftBCD,    ftFMTBcd};
    TOdbcStatement st(conn);
    st.ExecDirect("select * from da_k");
    std::vector<TOdbcColumn> cols = st.DescribeColumns();
    ASSERT_EQ(cols.size(), std::size(expected));
    for (size_t i = 0; i < cols.size(); ++i)
        EXPECT_EQ(cols[i].fieldType, expected[i]) << cols[i].name << " sql type " << cols[i].shape.sqlType;
    EXPECT_EQ(cols[1].fieldSize, 20);
    EXPECT_EQ(FieldDataSize(cols[1].fieldType, cols[1].fieldSize), 21);
    // The catalog gives a bare DECIMAL no precision where the query gives 255: a decimal all
    // the same.
    expected[10] = ftBCD;
    std::vector<TCatalogColumn> catalog = CatalogColumns(conn, {"", "da_k", "TABLE"});
    ASSERT_EQ(catalog.size(), std::size(expected));
    for (size_t i = 0; i < catalog.size(); ++i)
        EXPECT_EQ(catalog[i].type, expected[i]) << catalog[i].name;
}

TEST(OdbcFieldTypes, TextNamedDecimalOrNumericIsADecimal)
{
    struct Case {
        int sqlType;
        const char* typeName;
        uint64_t size;
        TFieldType expected;
    } cases[] = {
        {SQL_VARCHAR, "decimal", 10, ftBCD},
        {SQL_WVARCHAR, "NUMERIC", 30, ftFMTBcd},
        {SQL_CHAR, "Decimal(8,3)", 8, ftBCD},
        {SQL_VARCHAR, "varchar", 10, ftString},
        {SQL_VARCHAR, "", 10, ftString},
        {SQL_LONGVARCHAR, "decimal", 10, ftMemo},  // a long text stays text
        {SQL_DOUBLE, "numeric", 12, ftFloat},       // what the driver reads as a double stays one
    };
    for (const Case& c : cases) {
        TColumnShape shape;
        shape.sqlType = c.sqlType;
        shape.typeName = c.typeName;
        shape.columnSize = c.size;
        EXPECT_EQ(FieldTypeOfColumn(shape), c.expected) << c.typeName << " " << c.sqlType;
    }
}

TEST_F(SqliteFile, BlockReaderReturnsEveryValueWhole)
{
    Exec("create table da_v (id integer primary key, s varchar(5), r real, dt datetime)");
    TOdbcStatement ins(conn);
    ins.Prepare("insert into da_v values (?, ?, ?, ?)");
    struct Row {
        int64_t id;
        std::optional<std::u16string> s;
    } rows[] = {
        {1, U("abc")},
        {2, std::nullopt},
        {3, U("")},
        {4, U("line1\r\nline2")},
        {5, U("中文測試，比宣告長得多的一段文字")},  // longer than varchar(5)
        {6, U("😀 emoji")},
    };
    SQL_TIMESTAMP_STRUCT ts{2024, 2, 29, 13, 45, 7, 0};
    for (const Row& r : rows) {
        std::vector<TOdbcParam> p{TOdbcParam::OfInt(r.id),
                                  r.s ? TOdbcParam::OfText(*r.s) : TOdbcParam::OfNull(SQL_WVARCHAR),
                                  TOdbcParam::OfFloat(r.id + 0.5), TOdbcParam::OfStamp(ts, SQL_TYPE_TIMESTAMP)};
        ins.BindParams(p);
        ins.Execute();
        EXPECT_EQ(ins.RowCount(), 1);
    }

    TOdbcStatement st(conn);
    st.ExecDirect("select * from da_v order by id");
    std::vector<TOdbcColumn> cols = st.DescribeColumns();
    TOdbcBlockReader reader(st, cols, 4);  // two blocks, the second one partial
    size_t seen = 0;
    while (size_t n = reader.Fetch()) {
        for (size_t r = 0; r < n; ++r, ++seen) {
            const Row& want = rows[seen];
            EXPECT_EQ(reader.Int(r, 0), want.id);
            EXPECT_EQ(reader.IsNull(r, 1), !want.s);
            if (want.s) {
                EXPECT_EQ(Utf8ToWide(reader.Text(r, 1)), *want.s) << "row " << want.id;
            }
            EXPECT_DOUBLE_EQ(reader.Float(r, 2), want.id + 0.5);
            SQL_TIMESTAMP_STRUCT got = reader.Stamp(r, 3);
            EXPECT_EQ(got.year, 2024);
            EXPECT_EQ(got.day, 29);
            EXPECT_EQ(got.second, 7);
        }
    }
    EXPECT_EQ(seen, std::size(rows));
}

TEST_F(SqliteFile, LongValuesAreReadWholeAcrossPieces)
{
    // Text and bytes come in pieces; lengths around the first piece's size and far beyond it,
    // with characters of two to four bytes straddling the piece borders.
    Exec("create table da_long (id integer primary key, s text, b blob)");
    std::string wideChars;
    while (wideChars.size() < 30000)
        wideChars += "中é😀";
    std::string bytes;
    for (int i = 0; i < 70000; ++i)
        bytes += char(i * 7);  // NULs included
    std::vector<std::pair<std::optional<std::string>, std::string>> rows = {
        {std::string(255, 'a'), ""},         {std::string(256, 'b'), bytes.substr(0, 256)},
        {std::string(254, 'c') + "中", "x"}, {wideChars, bytes},
        {std::nullopt, bytes.substr(1, 255)}, {"", bytes.substr(0, 257)},
    };
    TOdbcStatement ins(conn);
    ins.Prepare("insert into da_long values (?, ?, ?)");
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& [text, blob] = rows[i];
        std::vector<TOdbcParam> p{TOdbcParam::OfInt(int64_t(i)),
                                  text ? TOdbcParam::OfText(Utf8ToWide(*text)) : TOdbcParam::OfNull(SQL_WLONGVARCHAR),
                                  TOdbcParam::OfBinary(blob, SQL_LONGVARBINARY)};
        ins.BindParams(p);
        ins.Execute();
    }
    TOdbcStatement st(conn);
    st.ExecDirect("select s, b from da_long order by id");
    TOdbcBlockReader reader(st, st.DescribeColumns(), 16);
    size_t seen = 0;
    while (size_t n = reader.Fetch()) {
        for (size_t r = 0; r < n; ++r, ++seen) {
            const auto& [text, blob] = rows[seen];
            EXPECT_EQ(reader.IsNull(r, 0), !text) << "row " << seen;
            if (text) {
                EXPECT_EQ(std::string(reader.Text(r, 0)), *text) << "row " << seen;
            }
            EXPECT_EQ(std::string(reader.Bytes(r, 1)), blob) << "row " << seen;
        }
    }
    EXPECT_EQ(seen, rows.size());
}

TEST_F(SqliteFile, TextOfNoDeclaredSizeComesInBlocksAndWhole)
{
    // A "text" column (a memo to ODBC) is read in blocks like any SQLite text: values around
    // its buffer's size and far beyond it, double-byte, empty and NULL, on both sides of the
    // blocks' edges, direct and prepared.
    Exec("create table da_memo (id integer primary key, m text, n integer)");
    std::string big5;
    while (big5.size() < 100000)
        big5 += "中文字";
    auto textOf = [&](int id) -> std::optional<std::string> {
        switch (id % 9) {
        case 0: return std::nullopt;
        case 1: return std::string();
        case 2: return std::string(1020, 'a');
        case 3: return std::string(1021, 'b');
        case 4: return std::string(1022, 'c');
        case 5: return id == 23 ? big5 : "中" + std::to_string(id);
        default: return "m" + std::to_string(id);
        }
    };
    TOdbcStatement ins(conn);
    ins.Prepare("insert into da_memo values (?, ?, ?)");
    for (int id = 0; id < 40; ++id) {
        const auto text = textOf(id);
        std::vector<TOdbcParam> p{TOdbcParam::OfInt(id),
                                  text ? TOdbcParam::OfText(Utf8ToWide(*text)) : TOdbcParam::OfNull(SQL_WLONGVARCHAR),
                                  TOdbcParam::OfInt(id * 3)};
        ins.BindParams(p);
        ins.Execute();
    }
    for (bool prepared : {false, true}) {
        TOdbcStatement st(conn);
        if (prepared) {
            st.Prepare("select m, n from da_memo order by id");
            st.Execute();
        } else {
            st.ExecDirect("select m, n from da_memo order by id");
        }
        const auto columns = st.DescribeColumns();
        ASSERT_TRUE(IsMemoType(columns[0].fieldType));
        TOdbcBlockReader reader(st, columns, 8);
        int id = 0;
        size_t blocks = 0;
        while (size_t n = reader.Fetch()) {
            ++blocks;
            for (size_t r = 0; r < n; ++r, ++id) {
                const auto text = textOf(id);
                ASSERT_EQ(reader.IsNull(r, 0), !text) << "row " << id;
                if (text) {
                    EXPECT_EQ(std::string(reader.Text(r, 0)), *text) << "row " << id << " prepared " << prepared;
                }
                EXPECT_EQ(reader.Int(r, 1), id * 3);
            }
        }
        EXPECT_EQ(id, 40);
        EXPECT_EQ(blocks, prepared ? 40u : 5u);  // a prepared statement cannot be run again
    }
}

TEST_F(SqliteFile, ValuesThatOutgrowTheirBlockBufferAreReadAgainWhole)
{
    // SQLite keeps text of any length in a varchar(4), and its driver cannot go back to a row
    // of a block: long texts and numbers the reader leaves to the driver, in several rows of
    // one block and in later blocks, must still come out whole and on their own rows, whether
    // the statement ran directly or prepared.
    Exec("create table da_again (id integer primary key, s varchar(4), i integer)");
    std::string longText;
    while (longText.size() < 6000)
        longText += "中x😀";
    auto textOf = [&](int id) {
        return (id == 3 || id == 17 || id == 18 || id == 40 ? longText : "t") + std::to_string(id);
    };
    TOdbcStatement ins(conn);
    ins.Prepare("insert into da_again values (?, ?, ?)");
    for (int id = 0; id < 50; ++id) {
        bool leaveToDriver = id == 17 || id == 25;  // "0012": the driver's conversion reads 12
        std::vector<TOdbcParam> p{TOdbcParam::OfInt(id), TOdbcParam::OfText(Utf8ToWide(textOf(id))),
                                  leaveToDriver ? TOdbcParam::OfText(U("0012")) : TOdbcParam::OfInt(id * 1000)};
        ins.BindParams(p);
        ins.Execute();
    }
    for (bool prepared : {false, true}) {
        TOdbcStatement st(conn);
        if (prepared) {
            st.Prepare("select * from da_again order by id");
            st.Execute();
        } else {
            st.ExecDirect("select * from da_again order by id");
        }
        TOdbcBlockReader reader(st, st.DescribeColumns(), 8);
        int id = 0;
        while (size_t n = reader.Fetch()) {
            for (size_t r = 0; r < n; ++r, ++id) {
                EXPECT_EQ(reader.Int(r, 0), id);
                EXPECT_EQ(std::string(reader.Text(r, 1)), textOf(id)) << "row " << id << " prepared " << prepared;
                EXPECT_EQ(reader.Int(r, 2), id == 17 || id == 25 ? 12 : id * 1000) << "row " << id;
            }
        }
        EXPECT_EQ(id, 50);
    }
}

namespace {

std::string Show(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string Show(const SQL_TIMESTAMP_STRUCT& t)
{
    char text[80];
    std::snprintf(text, sizeof text, "%d-%u-%u %u:%u:%u.%u", t.year, t.month, t.day, t.hour, t.minute, t.second,
                  unsigned(t.fraction));
    return text;
}

}  // namespace

// What a cell reads as through ReadValuesAsHeld: "" for NULL, "=" and the value where it is
// its column's kind, else the storage class's letter and the database's text of the value.
static std::string HeldCell(const TOdbcBlockReader& reader, size_t r, size_t c)
{
    if (reader.IsNull(r, c))
        return "";
    std::string_view text;
    if (THeld held = reader.Held(r, c, text); held != THeld::No)
        return std::string(1, char(held)) + ":" + std::string(text);
    switch (reader.Kind(c)) {
    case TFetchKind::Int: return "=" + std::to_string(reader.Int(r, c));
    case TFetchKind::Float: {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.17g", reader.Float(r, c));
        return "=" + std::string(digits);
    }
    case TFetchKind::Binary: return "=" + std::to_string(reader.Bytes(r, c).size()) + " bytes";
    default: return "=" + std::string(reader.Text(r, c));
    }
}

TEST_F(SqliteFile, StorageClassesReadAlikeOnUsualAndUnusualRows)
{
    // Rows whose values all have their column's usual class carry no class letters; the rows
    // with one value of another class do. Blocks of 3: the odd values fall on a block's first,
    // middle and last rows and on the result's last.
    Exec("create table sc (id integer, i integer, r real, t varchar(20), n decimal(10,2), b blob, d datetime)");
    struct Case {
        const char* values;
        std::vector<std::string> cells;  // i, r, t, n, b, d
    } cases[] = {
        {"1, 2, 2.5, 'abc', 1.25, x'00ff', '2020-01-02 03:04:05'",
         {"=2", "=2.5", "=abc", "=1.25", "=2 bytes", "t:2020-01-02 03:04:05"}},
        {"2, null, null, null, null, null, null", {"", "", "", "", "", ""}},
        {"3, 'abc', 3, '', 7, x'', 'not a date'", {"t:abc", "=3", "=", "=7", "=0 bytes", "t:not a date"}},
        {"4, -9223372036854775808, x'41', '王小明', 0.1, null, null",
         {"=-9223372036854775808", "b:41", "=王小明", "=0.1", "", ""}},
        {"5, 5, 0.1, x'4142', 'x1', 'text', 20200102", {"=5", "=0.10000000000000001", "b:4142", "t:x1", "t:text", "i:20200102"}},
        {"6, 1.5, 1e308, 'last', 2, x'01', '2008-03-26'", {"r:1.5", "=1e+308", "=last", "=2", "=1 bytes", "t:2008-03-26"}},
        {"7, 7, 7.5, 'end', 3, x'02', 1.5", {"=7", "=7.5", "=end", "=3", "=1 bytes", "r:1.5"}},
        // Reals whose 15 digits read back to another double, and the largest and smallest, in
        // columns of every other kind (a text column keeps no real: it makes it text).
        {"8, 0.1 + 0.2, 0.1 + 0.2, 0.1 + 0.2, 0.1 + 0.2, 0.1 + 0.2, 0.1 + 0.2",
         {"r:" + Quoted("0.1 + 0.2"), "=0.30000000000000004", "=0.3", "=" + Quoted("0.1 + 0.2"),
          "r:" + Quoted("0.1 + 0.2"), "r:" + Quoted("0.1 + 0.2")}},
        {"9, 1.7976931348623157e308, -5e-324, -1e-300, 1, -5e-324, -1.7976931348623157e308",
         {"r:" + Quoted("1.7976931348623157e308"), "=-4.9406564584124654e-324", "=-1.0e-300", "=1",
          "r:" + Quoted("-5e-324"), "r:" + Quoted("-1.7976931348623157e308")}},
        // Bytes in columns of every other kind, on a block's first row.
        {"10, x'0102', x'03', x'e78e8b', x'04', x'', x'0a0b'", {"b:0102", "b:03", "b:E78E8B", "b:04", "=0 bytes", "b:0A0B"}},
    };
    for (const Case& c : cases)
        Exec(Ansi(AnsiString("insert into sc values (") + c.values + ")"));
    // With the byte column the result is read row by row; without it, in blocks.
    for (const bool withBytes : {true, false}) {
        // Run first as it is, then only prepared: either way the reader sees the same values.
        for (int run = 0; run < 2; ++run) {
            TOdbcStatement st(conn);
            const AnsiString sql =
                withBytes ? "select i, r, t, n, b, d from sc order by id" : "select i, r, t, n, d from sc order by id";
            if (run == 0)
                st.ExecDirect(sql);
            else
                BeginReadingAsHeld(st, sql);
            EXPECT_EQ(st.Ran(), run == 0);
            std::vector<TOdbcColumn> cols = st.DescribeColumns();
            ASSERT_TRUE(ReadValuesAsHeld(st, sql, cols));
            TOdbcBlockReader reader(st, cols, 3, true);
            size_t seen = 0;
            while (size_t n = reader.Fetch()) {
                for (size_t r = 0; r < n; ++r, ++seen) {
                    ASSERT_LT(seen, std::size(cases));
                    for (size_t c = 0; c < cols.size(); ++c) {
                        const size_t want = withBytes || c < 4 ? c : c + 1;
                        EXPECT_EQ(HeldCell(reader, r, c), cases[seen].cells[want])
                            << "row " << seen + 1 << ", column " << want << (withBytes ? ", row by row" : "");
                    }
                }
            }
            EXPECT_EQ(seen, std::size(cases)) << "run " << run;
        }
    }
}

TEST_F(SqliteFile, StorageClassesOfAWideResultAreEachColumnsOwn)
{
    // More columns than one SQLite function takes arguments.
    const size_t columns = 300;
    AnsiString list, values;
    for (size_t c = 0; c < columns; ++c) {
        list += (c ? ", c" : "c") + std::to_string(c) + " integer";
        // Text at 150 and reals in 21 columns, more than the bound room takes on one row.
        const bool real = c % 14 == 5 || c == 299;
        values += (c ? ", " : "") + (c == 150 ? AnsiString("'x'") : real ? std::to_string(c) + ".5" : std::to_string(c));
    }
    Exec("create table wide (" + list + ")");
    Exec("insert into wide values (" + values + ")");
    Exec("insert into wide (c0) values (1)");
    TOdbcStatement st(conn);
    BeginReadingAsHeld(st, "select * from wide order by c0");
    std::vector<TOdbcColumn> cols = st.DescribeColumns();
    ASSERT_TRUE(ReadValuesAsHeld(st, "select * from wide order by c0", cols));
    TOdbcBlockReader reader(st, cols, 8, true);
    ASSERT_EQ(reader.Fetch(), 2u);
    for (size_t c = 0; c < columns; ++c) {
        const std::string want = c == 150                 ? "t:x"
                                 : c % 14 == 5 || c == 299 ? "r:" + std::to_string(c) + ".5"
                                                           : "=" + std::to_string(c);
        EXPECT_EQ(HeldCell(reader, 0, c), want) << "column " << c;
        EXPECT_EQ(HeldCell(reader, 1, c), c == 0 ? "=1" : "") << "column " << c;
    }
}

TEST_F(SqliteFile, NumbersAndDatesConvertAsTheDriverConvertsThem)
{
    // The reader converts the forms SQLite writes itself and leaves every other to the
    // driver: either way each cell must come out as the driver's own conversion makes it.
    Exec("create table da_conv (id integer primary key, i integer, r real, d datetime)");
    const std::string rows[][3] = {
        {"0", "0.0", "'2008-03-26 14:05:09'"},
        {"-5", "-0.0", "'2008-03-26'"},
        {"9223372036854775807", "1.7976931348623157e308", "'2024-02-29 23:59:59'"},
        {"-9223372036854775808", "5e-324", "'2008-03-26T14:05:09'"},
        {"1.5", "0.1", "'2008-03-26 14:05:09.250'"},
        {"1e20", "123456789.123456789", "2454551.5"},
        {"'0x10'", "5", "'2023-02-29 00:00:00'"},
        {"'12abc'", "'abc'", "'2008-13-01 00:00:00'"},
        {"'abc'", "''", "'2008-03-26 24:00:00'"},
        {"''", "'1e400'", "' 2008-03-26 14:05:09'"},
        {"NULL", "NULL", "NULL"},
        {"'" + std::string(60, '7') + "'", "1e-300", "'abc'"},
        {"'0012'", "-2.5e-7", "''"},
    };
    for (size_t k = 0; k < std::size(rows); ++k)
        Exec("insert into da_conv values (" + std::to_string(k) + ", " + rows[k][0] + ", " + rows[k][1] + ", " + rows[k][2] +
             ")");

    auto readerCell = [&](const std::string& sql) -> std::string {
        try {
            TOdbcStatement st(conn);
            st.ExecDirect(sql);
            TOdbcBlockReader reader(st, st.DescribeColumns(), 8);
            if (!reader.Fetch())
                return "no row";
            if (reader.IsNull(0, 0))
                return "null";
            switch (reader.Kind(0)) {
            case TFetchKind::Int: return std::to_string(reader.Int(0, 0));
            case TFetchKind::Float: return Show(reader.Float(0, 0));
            default: return Show(reader.Stamp(0, 0));
            }
        } catch (const EOdbcError&) {
            return "error";
        }
    };
    auto driverCell = [&](const std::string& sql, SQLSMALLINT cType) -> std::string {
        try {
            TOdbcStatement st(conn);
            st.ExecDirect(sql);
            if (!st.FetchRow())
                return "no row";
            SQLBIGINT i = 0;
            double r = 0;
            SQL_TIMESTAMP_STRUCT d{};
            void* target = cType == SQL_C_SBIGINT ? static_cast<void*>(&i) : cType == SQL_C_DOUBLE ? static_cast<void*>(&r) : &d;
            SQLLEN indicator = 0;
            st.Check(SQLGetData(st.Handle(), 1, cType, target, sizeof d, &indicator), "read");
            if (indicator == SQL_NULL_DATA)
                return "null";
            return cType == SQL_C_SBIGINT ? std::to_string(i) : cType == SQL_C_DOUBLE ? Show(r) : Show(d);
        } catch (const EOdbcError&) {
            return "error";
        }
    };
    const std::pair<const char*, SQLSMALLINT> columns[] = {{"i", SQL_C_SBIGINT}, {"r", SQL_C_DOUBLE}, {"d", SQL_C_TYPE_TIMESTAMP}};
    for (size_t k = 0; k < std::size(rows); ++k)
        for (size_t c = 0; c < 3; ++c) {
            std::string sql = std::string("select ") + columns[c].first + " from da_conv where id = " + std::to_string(k);
            EXPECT_EQ(readerCell(sql), driverCell(sql, columns[c].second)) << rows[k][c];
        }
}

// The library runs in multi-thread mode: connections work side by side on threads of their
// own, and a connection goes on in another thread than the one that opened it.
TEST_F(SqliteFile, ConnectionsWorkOnThreadsOfTheirOwnAndAcrossThreads)
{
    Exec("create table da_threads (id integer)");
    Exec("insert into da_threads with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000) select i from n");
    const auto sum = [](TOdbcConnection& connection) {
        TOdbcStatement st(connection);
        st.ExecDirect("select id from da_threads");
        TOdbcBlockReader reader(st, st.DescribeColumns(), 64);
        int64_t total = 0;
        while (size_t n = reader.Fetch())
            for (size_t r = 0; r < n; ++r)
                total += reader.Int(r, 0);
        return total;
    };
    const int64_t expected = int64_t(5000) * 5001 / 2;
    std::vector<std::thread> threads;
    std::vector<int64_t> sums(4, 0);
    for (size_t t = 0; t < sums.size(); ++t)
        threads.emplace_back([&, t] {
            TOdbcConnection own;
            own.Connect("Driver={SQLite3};Database=" + folder.File("t.db"), 5, {});
            for (int round = 0; round < 3; ++round)
                sums[t] += sum(own);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int64_t s : sums)
        EXPECT_EQ(s, 3 * expected);
    int64_t there = 0;
    std::thread([&] { there = sum(conn); }).join();
    EXPECT_EQ(there, expected);
    EXPECT_EQ(sum(conn), expected);
}

TEST_F(SqliteFile, DriverMessagesBecomeExceptionTexts)
{
    TOdbcStatement st(conn);
    try {
        st.ExecDirect("select * from da_missing_table");
        FAIL() << "no exception";
    } catch (const EOdbcError& e) {
        EXPECT_NE(std::string(e.what()).find("da_missing_table"), std::string::npos) << e.what();
    }
}
