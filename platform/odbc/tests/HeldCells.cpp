#include "platform/odbc/tests/HeldCells.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

std::string Quoted(std::string_view text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

static std::string HexText(std::string_view digits)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += char(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
    return bytes;
}

static std::string HexQuoted(std::string_view bytes)
{
    std::string out = "X'";
    char digits[3];
    for (char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", unsigned(uint8_t(c)));
        out += digits;
    }
    return out + "'";
}

// The cell as quote() writes the value: NULL, digits, a real's digits, 'text', X'bytes'. A
// value of its column's kind is written back from that kind; Float is compared apart.
static std::string AsQuoted(const TOdbcBlockReader& reader, size_t r, size_t c)
{
    if (reader.IsNull(r, c))
        return "NULL";
    std::string_view text;
    switch (reader.Held(r, c, text)) {
    case THeld::Integer:
    case THeld::Real: return std::string(text);
    case THeld::Text: return Quoted(text);
    case THeld::Blob: return "X'" + std::string(text) + "'";
    case THeld::Spelled: return "spelled:" + std::string(text);
    case THeld::No: break;
    }
    switch (reader.Kind(c)) {
    case TFetchKind::Int: return std::to_string(reader.Int(r, c));
    case TFetchKind::Binary: return HexQuoted(reader.Bytes(r, c));
    case TFetchKind::Text: return Quoted(reader.Text(r, c));
    default: return "kind " + std::to_string(int(reader.Kind(c)));
    }
}

THeldTruth ReadHeldTruth(TOdbcConnection& conn, const std::string& table, const std::vector<std::string>& columns)
{
    std::string list;
    for (const std::string& c : columns)
        list += std::string(list.empty() ? "" : ", ") + "typeof(" + c + "), case typeof(" + c +
                ") when 'text' then hex(" + c + ") else quote(" + c + ") end";
    THeldTruth truth;
    TOdbcStatement st(conn);
    st.ExecDirect("select " + list + " from " + table + " order by rowid");
    while (st.FetchRow()) {
        std::vector<std::string>& classes = truth.classes.emplace_back();
        std::vector<std::string>& quoted = truth.quoted.emplace_back();
        for (size_t c = 0; c < columns.size(); ++c) {
            std::string text;
            OdbcGetNarrow(st, int(2 * c + 1), text);
            classes.push_back(text);
            OdbcGetNarrow(st, int(2 * c + 2), text);
            quoted.push_back(classes.back() == "text" ? Quoted(HexText(text)) : text);
        }
    }
    return truth;
}

void ExpectHeld(const TOdbcBlockReader& reader, size_t r, size_t k, bool decimal, const std::string& storageClass,
                const std::string& want)
{
    if (reader.Kind(k) == TFetchKind::Float && !reader.IsNull(r, k)) {
        std::string_view held;
        if (reader.Held(r, k, held) == THeld::No) {
            // A real or an integer in a real column: the same double.
            EXPECT_EQ(reader.Float(r, k), std::strtod(want.c_str(), nullptr));
            return;
        }
    }
    if (reader.Kind(k) == TFetchKind::Text && decimal && (storageClass == "integer" || storageClass == "real")) {
        // A decimal column's number is its digits as SQLite writes them.
        EXPECT_EQ(std::string(reader.Text(r, k)), want);
        return;
    }
    EXPECT_EQ(AsQuoted(reader, r, k), want);
}

void ExpectReadAsHeld(TOdbcConnection& conn, const AnsiString& sql, const THeldTruth& truth,
                      const std::vector<size_t>& columns, const std::vector<std::string>& names,
                      const std::string& trace)
{
    TOdbcStatement st(conn);
    BeginReadingAsHeld(st, sql);
    const std::vector<TOdbcColumn> cols = st.DescribeColumns();
    ASSERT_TRUE(ReadValuesAsHeld(st, sql, cols));
    TOdbcBlockReader reader(st, cols, 7, true);
    size_t row = 0;
    while (size_t n = reader.Fetch()) {
        for (size_t r = 0; r < n; ++r, ++row) {
            ASSERT_LT(row, truth.quoted.size());
            for (size_t k = 0; k < columns.size(); ++k) {
                const std::string& storageClass = truth.classes[row][columns[k]];
                const std::string& want = truth.quoted[row][columns[k]];
                SCOPED_TRACE("row " + std::to_string(row + 1) + ", column " + names[k] + " (" + storageClass + " " +
                             want + ")" + trace);
                ExpectHeld(reader, r, k, IsDecimalType(cols[k].fieldType), storageClass, want);
            }
        }
    }
    EXPECT_EQ(row, truth.quoted.size());
}
