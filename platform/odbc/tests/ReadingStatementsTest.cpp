#include "platform/odbc/ReadingStatements.h"

#include "platform/odbc/DatabaseTraits.h"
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
        {"select 'insert into t', \"update\", `delete` from t", true},
        {"select * from t -- delete from t", true},
        {"select * from t for update", true},
        {"select ';', '--', '/*' from t;", true},
        {"select 1; drop table t", false},
        {"select 1; ; ", false},
        {"select 1 -- ;\n", true},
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
    for (const char* database : {"SQLite", "MariaDB", "PostgreSQL", "Microsoft SQL Server"})
        for (const Case& c : cases)
            EXPECT_EQ(OnlyReads(Utf8ToAnsi(c.sql), DatabaseTraitsOf(database).lexis), c.reads)
                << database << ": " << c.sql;
}

// Where a database reads quotes and comments its own way, a scanner by other rules takes
// a second statement that writes for a string or a comment.
TEST(OnlyReads, QuotesAndCommentsAreReadByTheDatabasesRules)
{
    struct Case {
        const char* sql;
        bool sqlite, mariadb, postgresql;
    };
    const Case cases[] = {
        // A backslash escapes a quote on MariaDB only.
        {"select '\\'', 1; delete from t -- '", true, false, true},
        {"select 'a\\', 1; delete from t -- '", false, true, false},
        {"select \"a\\\"\", 1; delete from t -- \"", true, false, true},
        // E'…' takes them on PostgreSQL.
        {"select E'\\'', 1; delete from t -- '", true, false, false},
        // Dollar quotes are PostgreSQL's.
        {"select $a$, 1; delete from t; select $a$", false, false, true},
        {"select $$it's$$ as a; delete from t -- '", true, true, false},
        {"select $$delete from t$$, $tag$update t$tag$ from t", false, false, true},
        {"do $$ begin delete from t; end $$", false, false, false},
        // PostgreSQL nests block comments: its comment holds the whole second statement.
        {"select 1 /* a /* b */ ; delete from t */", false, false, true},
        {"select 1 /* a /* b */ c */ ; update t set a = 1", false, false, false},
        // MariaDB's "--" needs a blank after it; its "#" opens a comment.
        {"select 2 --1; delete from t", true, false, true},
        {"select 1 # ; delete from t", false, true, false},
        // A comment whose text MariaDB runs may hide anything.
        {"select 1 /*! , 2 */", true, false, true},
        {"select 1 /*M!100000 , 2 */ from t", true, false, true},
        // SQLite quotes names in brackets.
        {"select [a;delete] from t", true, false, false},
        {"select 1 from t where [merge] = 1", true, false, false},
        {"select 1 as 中文, '許功蓋;' -- delete\nfrom t", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnlyReads(Utf8ToAnsi(c.sql), DatabaseTraitsOf("SQLite").lexis), c.sqlite) << "SQLite: " << c.sql;
        EXPECT_EQ(OnlyReads(Utf8ToAnsi(c.sql), DatabaseTraitsOf("MariaDB").lexis), c.mariadb) << "MariaDB: " << c.sql;
        EXPECT_EQ(OnlyReads(Utf8ToAnsi(c.sql), DatabaseTraitsOf("PostgreSQL").lexis), c.postgresql)
            << "PostgreSQL: " << c.sql;
    }
}
