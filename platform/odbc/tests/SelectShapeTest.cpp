// Where a SELECT's rows and columns come from, read from its text: one table or a refusal,
// and for each select-list item the table column it reads as it is.
#include "platform/odbc/SelectShape.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* sql;
    const char* table;    // empty: refused
    const char* columns;  // items joined by ",": "*" a star, "-" an expression
};

const Case kCases[] = {
    {"select id, b, v from t", "t", "id,b,v"},
    {"SELECT * FROM t WHERE id > 1 ORDER BY 1", "t", "*"},
    {"select t.*, b from t", "t", "*,b"},
    {"select x.id, x.b from t x", "t", "id,b"},
    {"select id, b as v, v as b from t", "t", "id,b,v"},
    {"select id, b v from t as x", "t", "id,b"},
    {"select id, upper(b) as v from t", "t", "id,-"},
    {"select id, id*1.5, id * 1.5 from t", "t", "id,-,-"},
    {"select id, b as \"a.b\", \"q\"\"t\" from \"my table\"", "\"my table\"", "id,b,q\"t"},
    {"select `a.b`, [c d] from main.t", "main.t", "a.b,c d"},
    {"select \"S\".\"T\".\"C\" from \"S\".\"T\"", "\"S\".\"T\"", "C"},
    {"select null, true, current_timestamp, 'x', 1, \"null\" from t", "t", "-,-,-,-,-,null"},
    {"select 中文, 欄 as 別名 from 表", "表", "中文,欄"},
    {"select id, (select max(id) from u) from t where id in (select id from u join w on 1 = 1)", "t", "id,-"},
    {"select all id from t -- from u join w\n", "t", "id"},
    {"select id /* , b from u join */ from t limit 3", "t", "id"},
    {"select a.id from t a join t b on a.id = b.id", "", ""},
    {"select a.id from t a, t b", "", ""},
    {"select id from t union select id from u", "", ""},
    {"select id from t except select id from u", "", ""},
    {"select b, count(*) from t group by b", "", ""},
    {"select distinct b from t", "", ""},
    {"with c as (select id from t) select * from c", "", ""},
    {"select * from (select id from t) s", "", ""},
    {"insert into t values (1)", "", ""},
    {"", "", ""},
};

std::string Columns(const TSelectShape& shape)
{
    std::string out;
    for (const TSelectItem& item : shape.items)
        out += (out.empty() ? "" : ",") + (item.star ? std::string("*") : item.column.empty() ? "-" : item.column);
    return out;
}

}  // namespace

TEST(SelectShape, OneTableAndTheColumnsItsItemsRead)
{
    for (const Case& c : kCases) {
        const AnsiString sql = Ansi(c.sql);
        SCOPED_TRACE(c.sql);
        const TSelectShape shape = ShapeOfSelect(sql);
        EXPECT_EQ(shape.table, Ansi(c.table));
        EXPECT_EQ(shape.refusal.empty(), *c.table != 0) << shape.refusal;
        EXPECT_EQ(SingleTableOfSelect(sql), Ansi(c.table));
        if (*c.table) {
            EXPECT_EQ(Columns(shape), Ansi(c.columns));
        }
    }
}

// A very long select list and a statement cut off inside a quote or comment end cleanly.
TEST(SelectShape, LongAndUnfinishedStatements)
{
    std::string list;
    for (int i = 0; i < 5000; ++i)
        list += (i ? ", c" : "c") + std::to_string(i);
    const TSelectShape shape = ShapeOfSelect("select " + list + " from t");
    ASSERT_EQ(shape.items.size(), 5000u);
    EXPECT_EQ(shape.items.back().column, "c4999");
    for (const char* cut : {"select 'abc from t", "select \"abc from t", "select a /* from t", "select a from"})
        EXPECT_EQ(SingleTableOfSelect(cut), "") << cut;
}
