// The ODBC layer against a real SQLite file through the SQLite3 ODBC driver.
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/tests/support/TestDatabases.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

struct SqliteFile : ::testing::Test {
    testdb::TempFolder folder;
    TOdbcConnection conn;
    void SetUp() override { conn.Connect("Driver={SQLite3};Database=" + folder.File("t.db"), 5, {}); }
    void Exec(const AnsiString& sql)
    {
        TOdbcStatement st(conn);
        st.ExecDirect(sql);
    }
};

std::u16string U(const char* utf8) { return Utf8ToWide(utf8); }

}  // namespace

TEST_F(SqliteFile, DescribesColumnsAsFieldKinds)
{
    Exec("create table da_k (i integer, s varchar(20), r real, d date, t time, dt datetime, m text, b blob, n numeric(10,2))");
    TOdbcStatement st(conn);
    st.ExecDirect("select * from da_k");
    std::vector<TOdbcColumn> cols = st.DescribeColumns();
    ASSERT_EQ(cols.size(), 9u);
    // The driver reports blob as binary and numeric as double: the kinds follow what it says.
    TFieldType expected[] = {ftInteger, ftString, ftFloat, ftDate, ftTime, ftDateTime, ftMemo, ftBytes, ftFloat};
    for (size_t i = 0; i < cols.size(); ++i)
        EXPECT_EQ(cols[i].fieldType, expected[i]) << cols[i].name << " sql type " << cols[i].shape.sqlType;
    EXPECT_EQ(cols[1].fieldSize, 20);
    EXPECT_EQ(FieldDataSize(cols[1].fieldType, cols[1].fieldSize), 21);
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
                EXPECT_EQ(std::u16string(reader.Text(r, 1)), *want.s) << "row " << want.id;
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
