#include "platform/odbc/ReadingStatements.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

TEST(OnlyReads, QueriesAreToldFromStatementsThatWrite)
{
    struct Case {
        const char* sql;  // UTF-8, read in the code page
        bool reads;
    };
    const Case cases[] = {
        {"select * from t", true},
        {"  -- a note\n/* and another */ (SELECT a FROM t) union (select b from u);", true},
        {"values (1, 'x')", true},
        {"table t", true},
        {"with x as (select 1 as a) select a from x", true},
        {"select 'insert into t', \"update\", `delete`, [merge] from t", true},
        {"select $$delete from t$$, $tag$update t$tag$ from t", true},
        {"select * from t -- delete from t", true},
        {"select * from t for update", true},
        {"select * from t for no key update", true},
        {"select '許功蓋' as 中文 from t", true},
        {"select updated_at, insertion, deleted from t", true},
        {"insert into t values (1) returning id", false},
        {"INSERT INTO t SELECT * FROM u RETURNING *", false},
        {"update t set a = 1 returning a", false},
        {"delete from t where id = 1 returning *", false},
        {"replace into t values (1) returning id", false},
        {"merge into t using u on t.id = u.id when matched then delete", false},
        {"with x as (insert into t values (1) returning id) select * from x", false},
        {"with x as (select 1) delete from t returning id", false},
        {"select 1; delete from t", false},
        {"call p()", false},
        {"exec p", false},
        {"show tables", false},
        {"pragma table_info(t)", false},
        {"", false},
        {"-- select only a comment", false},
        {"'select'", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnlyReads(Utf8ToAnsi(c.sql)), c.reads) << c.sql;
}
