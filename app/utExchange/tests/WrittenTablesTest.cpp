// The table a statement of a ".sql" file writes into, read from the statement's start in
// every spelling, and matched against the selected table under each database's case rules.
#include "app/utExchange/WrittenTables.h"

#include "platform/odbc/DatabaseTraits.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

// Every statement form a database takes for writing names its tables as spelt; any form
// not read for sure says so, so that the import asks rather than writes unseen.
TEST(WrittenTables, EveryWritingFormNamesItsTablesOrIsNotSure)
{
    struct Case {
        const char* database;
        const char* statement;
        std::vector<const char*> tables;
        bool sure;
    };
    const Case cases[] = {
        {"SQLite", "insert into EMP(ID,NAME) values (1,'a');", {"EMP"}, true},
        {"SQLite", "  INSERT   INTO emp (id) values (1)", {"emp"}, true},
        {"SQLite", "insert into \"sch\".\"tbl\"(a) values (1)", {"\"sch\".\"tbl\""}, true},
        {"SQLite", "insert into \"a \"\"b\"\" c\"(a) values (1)", {"\"a \"\"b\"\" c\""}, true},
        {"SQLite", "insert into `a ``b`` c`(a) values (1)", {"`a ``b`` c`"}, true},
        {"SQLite", "insert into [my table](a) values (1)", {"[my table]"}, true},
        {"SQLite", "insert into 客戶(編號) values (1)", {"客戶"}, true},
        {"SQLite", "insert into \"客戶 資料\".[訂 單](a) values (1)", {"\"客戶 資料\".[訂 單]"}, true},
        {"SQLite", "insert into emp\tvalues (1)", {"emp"}, true},
        {"SQLite", "insert\r\ninto\r\nemp values (1)", {"emp"}, true},
        {"SQLite", "insert or replace into t1 values (1)", {"t1"}, true},
        {"SQLite", "INSERT OR IGNORE INTO t1 values (1)", {"t1"}, true},
        {"SQLite", "replace into t1 values (1)", {"t1"}, true},
        {"SQLite", "update or ignore t1 set a = 1", {"t1"}, true},
        {"SQLite", "/* c */ insert into t1 values (1)", {"t1"}, true},
        {"SQLite", "-- c\r\ninsert into t1 values (1)", {"t1"}, true},
        {"SQLite", "with x as (select 1) insert into t1 select * from x", {"t1"}, true},
        {"SQLite", "with recursive x(n) as (select 1 union all select n + 1 from x where n < 3) "
                   "update t1 set a = 1 where a in (select n from x)", {"t1"}, true},
        {"SQLite", "insert into t1 values (1); insert into t2 values (2)", {"t1", "t2"}, true},
        {"SQLite", "insert into t1 values ('a;b'); delete from t2", {"t1", "t2"}, true},
        {"SQLite", "delete from s.emp where a = 1", {"s.emp"}, true},
        {"SQLite", "update emp set a = 1", {"emp"}, true},
        {"SQLite", "select * from emp", {}, true},
        {"SQLite", "select 'insert into t2' from emp", {}, true},
        {"SQLite", "begin transaction", {}, true},
        {"SQLite", "", {}, true},
        {"SQLite", "create table emp (a int)", {}, false},
        {"SQLite", "drop table y", {}, false},
        {"SQLite", "pragma writable_schema = 1", {}, false},
        {"SQLite", "insert into \"never closed(a) values (1)", {}, false},
        {"SQLite", "insert into ", {}, false},
        {"SQLite", "insertinto emp values (1)", {}, true},  // no statement: it fails
        {"SQLite", "insrt into emp values (1)", {}, true},
        {"PostgreSQL", "explain analyze delete from t2", {}, false},
        {"MariaDB", "begin not atomic insert into t2 values (1); end", {}, false},
        {"MariaDB", "insert ignore into t1 values (1)", {"t1"}, true},
        {"MariaDB", "insert low_priority into t1 values (1)", {"t1"}, true},
        {"MariaDB", "insert delayed ignore t1 values (1)", {"t1"}, true},
        {"MariaDB", "insert t1 values (1)", {"t1"}, true},
        {"MariaDB", "replace low_priority t1 values (1)", {"t1"}, true},
        {"MariaDB", "delete low_priority from t1", {"t1"}, true},
        {"MariaDB", "delete quick ignore from t1 where a = 1", {"t1"}, true},
        {"MariaDB", "delete t1 from t1 join t2 on t1.a = t2.a", {"t1"}, true},
        {"MariaDB", "delete t1.*, t2 from t1 join t2 on t1.a = t2.a", {"t1", "t2"}, true},
        {"MariaDB", "delete from t1, t2 using t1 join t2 on t1.a = t2.a", {"t1", "t2"}, true},
        {"MariaDB", "update ignore t1 set a = 1", {"t1"}, true},
        {"MariaDB", "update low_priority ignore `t 1` set a = 1", {"`t 1`"}, true},
        {"MariaDB", "update t0, t1 set t1.a = 1", {"t0", "t1"}, true},
        {"MariaDB", "update t0 join t1 on t0.a = t1.a set t1.a = 1", {"t0", "t1"}, true},
        {"MariaDB", "update t0 a left join s.t1 b on (a.x = b.x) set b.a = 1", {"t0", "s.t1"}, true},
        {"MariaDB", "insert into t1 values ('it\\'s; insert into t2')", {"t1"}, true},
        {"MariaDB", "insert into t1 values (1) # ; insert into t2", {"t1"}, true},
        {"MariaDB", "/*!40000 insert into t2 values (1) */", {}, false},
        {"MariaDB", "insert into t1 values (1) /*M! ; delete from t2 */", {"t1"}, false},
        {"MariaDB", "set @a = 1", {}, false},
        {"MariaDB", "use other", {}, false},
        {"MariaDB", "update t0, (select 1) x set t0.a = 1", {"t0"}, false},
        {"PostgreSQL", "update only t1 set a = 1", {"t1"}, true},
        {"PostgreSQL", "insert into s.U&\"x\\000Ay\"(a) values (1)", {"s.U&\"x\\000Ay\""}, true},
        {"PostgreSQL", "delete from only s.t1", {"s.t1"}, true},
        {"PostgreSQL", "insert into t1 select $$; insert into t2$$", {"t1"}, true},
        {"PostgreSQL", "insert into t1 values (E'\\'; delete from t2')", {"t1"}, true},
        {"PostgreSQL", "insert into t1 /* a /* b */ ; delete from t2 */ values (1)", {"t1"}, true},
        {"PostgreSQL", "with x as (delete from t2 returning *) insert into t1 select * from x", {}, false},
        {"PostgreSQL", "select * into t2 from t1", {}, false},
        {"PostgreSQL", "select * from t1 for update", {}, true},
        {"PostgreSQL", "set search_path to other", {}, false},
        {"PostgreSQL", "merge into t1 using t2 on true when matched then delete", {}, false},
        {"PostgreSQL", "copy t1 from stdin", {}, false},
    };
    for (const Case& c : cases) {
        const AnsiString statement = Ansi(c.statement);
        const TStatementWrites writes = WrittenTables(statement, DatabaseTraitsOf(c.database).lexis);
        std::vector<AnsiString> tables(writes.tables.begin(), writes.tables.end()), expected;
        for (const char* table : c.tables)
            expected.push_back(Ansi(table));
        EXPECT_EQ(tables, expected) << c.database << ": " << c.statement;
        EXPECT_EQ(writes.sure, c.sure) << c.database << ": " << c.statement;
    }
    // A trail byte that looks like a quote is part of its character.
    const AnsiString trail = "\xA1[\xA1`";
    ASSERT_EQ(ByteType(trail, 1), mbTrailByte);
    const AnsiString statement = "insert into t" + trail + "(a) values (1)";
    const TStatementWrites writes = WrittenTables(statement, DatabaseTraitsOf("SQLite").lexis);
    ASSERT_EQ(writes.tables.size(), 1u);
    EXPECT_EQ(writes.tables[0], "t" + trail);
}

TEST(WrittenTables, NamesMatchUnderEachDatabasesCaseRules)
{
    const TTableNaming sqlite{TUnquotedCase::Ignored, true, "main"};
    const TTableNaming mariadb{TUnquotedCase::Ignored, true, "vesk"};
    const TTableNaming mariadbCased{TUnquotedCase::Sensitive, false, "vesk"};
    const TTableNaming postgres{TUnquotedCase::Lower, false, "public"};
    const TTableNaming unknown{};
    struct Case {
        const TTableNaming& naming;
        const char* written;
        const char* target;  // as the import spells the selected table
        bool same;
    };
    const Case cases[] = {
        {sqlite, "EMP", "emp", true},
        {sqlite, "\"EMP\"", "emp", true},
        {sqlite, "main.[Emp]", "EMP", true},
        {sqlite, "temp.emp", "emp", false},
        {sqlite, "EMP_IMP", "EMP", false},
        {sqlite, "\"a b\"", "A B", true},
        {sqlite, "客戶", "客戶", true},
        {sqlite, "客戶", "客人", false},
        {mariadb, "EMP", "VESK.EMP", true},
        {mariadb, "`VESK`.`Emp`", "vesk.emp", true},
        {mariadb, "other.emp", "vesk.emp", false},
        {mariadb, "emp", "other.emp", false},
        {mariadbCased, "EMP", "vesk.emp", false},
        {mariadbCased, "`emp`", "vesk.emp", true},
        {postgres, "EMP", "PUBLIC.EMP", true},
        {postgres, "\"EMP\"", "PUBLIC.EMP", false},
        {postgres, "\"EMP\"", "public.\"EMP\"", true},
        {postgres, "EMP", "public.\"EMP\"", false},
        {postgres, "\"sch\".\"a \"\"b\"\"\"", "\"sch\".\"a \"\"b\"\"\"", true},
        {postgres, "Sch.t", "\"Sch\".t", false},
        {postgres, "\"客戶\"", "public.客戶", true},
        {postgres, "public.t", "T", true},
        {postgres, "\"public\".\"t\"", "\"Public\".t", false},
        {unknown, "EMP", "emp", true},
        {unknown, "\"EMP\"", "emp", true},  // a bare name matches without regard to case
        {unknown, "\"EMP\"", "\"emp\"", false},
        {unknown, "s.emp", "emp", false},  // no default schema known: not the same for certain
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesTable(c.naming, Ansi(c.written), Ansi(c.target)), c.same) << c.written << " / " << c.target;
}

}  // namespace
