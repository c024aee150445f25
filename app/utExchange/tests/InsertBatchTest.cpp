// Which single-row INSERT statements may be joined into one, and the joined text.
#include "app/utExchange/InsertBatch.h"

#include <gtest/gtest.h>

namespace {

TEST(InsertBatchTest, OnlyRowsThatReadTheSameJoinedAreSplit)
{
    struct Case {
        const char* statement;
        const char* head;  // null: refused
    };
    const Case cases[] = {
        {"insert into t(a,b) values (1,'x')", "insert into t(a,b) values "},
        {"Insert into t\r\n  (a)\r\nvalues\r\n  ('(;--/*\"')\r\n", "Insert into t\r\n  (a)\r\nvalues\r\n  "},
        {"  INSERT INTO t VALUES(1, 'it''s', f(2))", "  INSERT INTO t VALUES"},
        {"insert into values_t(a) values (1)", "insert into values_t(a) values "},
        {"insert into t(a,b) values (1 - -2, 4 / 2, '--', '/*')", "insert into t(a,b) values "},
        {"insert into t(a) values (\xA4\xA4)", "insert into t(a) values "},
        {"insert into t(a) values (`x`)", nullptr},
        {"insert into t(a) values (1 \\ 2)", nullptr},
        {"insert into t(a) values (1),(2)", nullptr},           // two rows already
        {"insert into t(a) values (1) returning a", nullptr},   // text after the row
        {"insert into t(a) values (1); delete from t", nullptr},
        {"insert into t(a) values (1 -- )", nullptr},
        {"insert into t(a) values (1 /* ) */)", nullptr},
        {"insert into t(a) values ('a\\'', 'b')", nullptr},     // an escaped quote elsewhere
        {"insert into t(a) values (\"x)\")", nullptr},
        {"insert into t(a) values ('open)", nullptr},
        {"insert into t(a) values (1", nullptr},
        {"insert into \"t\"(a) values (1)", nullptr},
        {"insert into t(a) select 1", nullptr},
        {"inserted into t(a) values (1)", nullptr},
        {"update t set a = 1", nullptr},
    };
    for (const Case& c : cases) {
        TInsertShape shape;
        bool split = SplitSingleRowInsert(c.statement, shape);
        ASSERT_EQ(split, c.head != nullptr) << c.statement;
        if (!split)
            continue;
        EXPECT_EQ(shape.head, c.head) << c.statement;
        EXPECT_EQ(std::string(shape.head) + std::string(shape.row), c.statement);
    }
}

// The splitter that remembers its last head splits as SplitSingleRowInsert does, whatever
// came before: the same head again, a head that starts another, a refused statement.
TEST(InsertBatchTest, TheSplitterThatKeepsItsHeadSplitsAsEveryStatementAlone)
{
    const char* statements[] = {
        "insert into t(a) values (1)",
        "insert into t(a) values ('x''y')",
        "insert into t(a) values ('a\\'', 'b')",
        "insert into t(a) values (1),(2)",
        "insert into t(a) values (1)   ",
        "insert into t(a) values ",
        "insert into t(a) values (",
        "insert into t(a) values 1",
        "insert into t(a) values (1) returning a",
        "insert into t(a) values_x (1)",
        "insert into t(a) valuesx (1)",
        "insert into t(a) values (2)",
        "update t set a = 1",
        "insert into t(a) values (3)",
        "Insert into t\r\n  (a)\r\nvalues\r\n  ('(;--/*\"')\r\n",
        "Insert into t\r\n  (a)\r\nvalues\r\n  ('x')\r\n",
        "Insert into t\r\n  (a)\r\nvalues\r\n  (')\r\n",
    };
    TInsertSplitter splitter;
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* statement : statements) {
            TInsertShape alone, kept;
            bool split = SplitSingleRowInsert(statement, alone);
            ASSERT_EQ(splitter.Split(statement, kept), split) << statement;
            if (split) {
                EXPECT_EQ(kept.head, alone.head) << statement;
                EXPECT_EQ(kept.row, alone.row) << statement;
            }
        }
    }
}

TEST(InsertBatchTest, JoinsRowsOfOneHeadWithinItsLimitsAndGivesEachRowBack)
{
    const char* statements[] = {"insert into t(a) values (1)", "insert into t(a) values ('2,3')\r\n",
                                "insert into t(a) values (4)", "insert into u(a) values (5)"};
    TInsertShape shapes[4];
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(SplitSingleRowInsert(statements[i], shapes[i]));

    TInsertBatch batch(3, 1000);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(batch.Accepts(shapes[i]));
        batch.Add(shapes[i], 10 + i);
    }
    EXPECT_FALSE(batch.Accepts(shapes[2]));  // rows full
    EXPECT_EQ(batch.Sql(), "insert into t(a) values (1),('2,3')\r\n,(4)");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(batch.Statement(i), statements[i]);
        EXPECT_EQ(batch.Line(i), int64_t(10 + i));
    }
    batch.Clear();
    batch.Add(shapes[0], 1);
    EXPECT_FALSE(batch.Accepts(shapes[3]));  // another table

    TInsertBatch small(100, 30);
    small.Add(shapes[0], 1);
    EXPECT_FALSE(small.Accepts(shapes[1]));  // bytes full
}

}  // namespace

TEST(InsertBatchTest, TheHeadNamesItsTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"insert into T(A) values ", "T"},
        {"Insert into s.T1\r\n  (A,B)\r\nvalues\r\n  ", "s.T1"},
        {"  INSERT   INTO  emp (x) values ", "emp"},
        {"insert T(A) values ", ""},
        {"insertinto T(A) values ", ""},
    };
    for (const auto& [head, table] : cases)
        EXPECT_EQ(InsertTable(head), table) << head;
}
