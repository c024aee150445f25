// SQLite's values of every storage class in columns of every kind, read through the wrapping
// statement and the block reader, against SQLite's own typeof() and quote() of each value.
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/tests/HeldCells.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

// The columns, one of each kind a result's column takes: integer, real, text, decimal text,
// bytes, date-time and text of no declared size.
constexpr const char* kColumns[] = {"i", "r", "t", "n", "b", "d", "m"};
constexpr const char* kTable = "create table v (id integer primary key, i integer, r real, t varchar(30), "
                               "n decimal(12,4), b blob, d datetime, m text)";

// A SQL literal of a random value of a random storage class.
std::string RandomLiteral(std::mt19937_64& rng)
{
    static const char* const texts[] = {
        "''",       "'abc'",    "'123'",          "'-7'",    "'1.5'",      "'王小明'", "'it''s'", "'a,b'",
        "'X''41'''", "'2008-03-26 14:05:09'", "'line' || char(10) || 'two'", "'NULL'", "' 12 '",
        "'陳大文的客戶資料，共三十個字元以上的一行文字，超過一個數字的格子'",
        // NULs at the start, inside, at the end, beside Chinese, in a long text.
        "char(0)", "'a' || char(0) || 'b'", "char(0) || 'x'", "'x' || char(0)", "'中' || char(0) || '文'",
        "'2008-03-26' || char(0) || '14:05:09'", "printf('%.300c', 'x') || char(0) || 'y'",
    };
    static const char* const integers[] = {"0", "1", "-1", "9223372036854775807", "-9223372036854775808",
                                           "20200102", "4096"};
    char text[96];
    switch (rng() % 6) {
    case 0: return "null";
    case 1:
        if (rng() % 2)
            return integers[rng() % std::size(integers)];
        std::snprintf(text, sizeof text, "%" PRId64, int64_t(rng()));
        return text;
    case 2: {
        // Any finite double, written with an exponent so that SQLite takes it for a real.
        double v;
        do {
            const uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
        } while (!std::isfinite(v));
        const double usual[] = {0.1 + 0.2, 1.25, -2.5, 1e308, 5e-324, 0.1, 1e15 + 0.3, v, v};
        std::snprintf(text, sizeof text, "%.17e", usual[rng() % std::size(usual)]);
        return text;
    }
    case 3: {
        if (rng() % 5 == 0)
            return "printf('%.300c', 'x')";  // longer than a number's cell of text
        return texts[rng() % std::size(texts)];
    }
    default: {
        // Bytes, with NULs; now and then more than a number's cell of text holds as hex.
        const size_t length = rng() % 4 == 0 ? 200 : rng() % 12;
        std::string blob = "x'";
        for (size_t k = 0; k < length; ++k) {
            std::snprintf(text, sizeof text, "%02x", unsigned(rng() % 4 == 0 ? 0 : rng() & 0xff));
            blob += text;
        }
        return blob + "'";
    }
    }
}

}  // namespace

TEST(SqliteValuesAsHeld, EveryStorageClassInEveryKindOfColumnReadsAsSQLiteHoldsIt)
{
    TTempFolder folder;
    TOdbcConnection conn;
    conn.Connect("Driver={SQLite3};Database=" + folder.File("v.db"), 5, {});
    const auto exec = [&](const std::string& sql) {
        TOdbcStatement st(conn);
        st.ExecDirect(sql);
    };
    exec(kTable);
    std::mt19937_64 rng(20261213);
    const int rows = 400;
    exec("begin");
    for (int row = 1; row <= rows; ++row) {
        std::string values = std::to_string(row);
        for (size_t c = 0; c < std::size(kColumns); ++c)
            values += ", " + RandomLiteral(rng);
        exec("insert into v values (" + values + ")");
    }
    exec("commit");

    // What SQLite holds, as its typeof() and quote() write it; a text as its bytes, which
    // quote() would end at a NUL.
    const THeldTruth truth = ReadHeldTruth(conn, "v", {std::begin(kColumns), std::end(kColumns)});
    ASSERT_EQ(truth.quoted.size(), size_t(rows));

    // With the byte column the result is read row by row; without it, in blocks of 7. Each
    // column also under one label for all, holding a ".": no label tells columns apart.
    for (const bool withBytes : {false, true})
    for (const char* label : {"", " as \"v.same\""}) {
        std::vector<size_t> picked;
        std::vector<std::string> names;
        std::string list;
        for (size_t c = 0; c < std::size(kColumns); ++c) {
            if (!withBytes && std::string(kColumns[c]) == "b")
                continue;
            picked.push_back(c);
            names.push_back(kColumns[c]);
            list += std::string(list.empty() ? "" : ", ") + kColumns[c] + label;
        }
        ExpectReadAsHeld(conn, "select " + list + " from v order by id", truth, picked, names,
                         std::string(withBytes ? ", row by row" : "") + label);
    }
}

TEST(SqliteValuesAsHeld, AResultOfRealColumnsAloneSpellsEachValuesClass)
{
    // No column of the result asks for the row's classes: each value's own text tells them.
    TTempFolder folder;
    TOdbcConnection conn;
    conn.Connect("Driver={SQLite3};Database=" + folder.File("r.db"), 5, {});
    {
        TOdbcStatement st(conn);
        st.ExecDirect("create table r (a real, b double)");
        st.ExecDirect("insert into r values (0.1 + 0.2, null), (null, 7), ('it''s', x'00ff'), ('NULL', 'y' || "
                      "printf('%.300c', 'x')), (-5e-324, ''), ('a' || char(0) || 'b', char(0, 20013) || "
                      "printf('%.300c', 'x'))");
    }
    const AnsiString sql = "select a, b from r order by rowid";
    TOdbcStatement st(conn);
    BeginReadingAsHeld(st, sql);
    const std::vector<TOdbcColumn> cols = st.DescribeColumns();
    ASSERT_TRUE(ReadValuesAsHeld(st, sql, cols));
    TOdbcBlockReader reader(st, cols, 2, true);
    std::vector<std::string> cells;
    while (size_t n = reader.Fetch()) {
        for (size_t r = 0; r < n; ++r) {
            for (size_t c = 0; c < 2; ++c) {
                std::string_view text;
                const THeld held = reader.Held(r, c, text);
                cells.push_back(reader.IsNull(r, c) ? "NULL"
                                : held == THeld::No ? std::to_string(reader.Float(r, c) == 0.1 + 0.2) + ":" +
                                                          std::to_string(reader.Float(r, c))
                                                    : std::string(1, char(held)) + ":" + std::string(text));
            }
        }
    }
    const std::vector<std::string> want = {
        "1:0.300000", "NULL", "NULL", "0:7.000000", "t:it's", "b:00FF", "t:NULL", "t:y" + std::string(300, 'x'),
        "0:-0.000000", "t:", "t:a" + std::string(1, '\0') + "b",
        "t:" + std::string(1, '\0') + "中" + std::string(300, 'x')};
    EXPECT_EQ(cells, want);
}
