// The table a statement of a ".sql" file writes into, read from the statement's start in
// every spelling, and matched against the selected table under each database's case rules.
#include "app/utExchange/WrittenTables.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

TEST(WrittenTables, EachStatementNamesTheTableAsSpelt)
{
    struct Case {
        const char* statement;
        const char* table;
    };
    const Case cases[] = {
        {"insert into EMP(ID,NAME) values (1,'a');", "EMP"},
        {"  INSERT   INTO emp (id) values (1)", "emp"},
        {"insert into \"sch\".\"tbl\"(a) values (1)", "\"sch\".\"tbl\""},
        {"insert into \"a \"\"b\"\" c\"(a) values (1)", "\"a \"\"b\"\" c\""},
        {"insert into `a ``b`` c`(a) values (1)", "`a ``b`` c`"},
        {"insert into [my table](a) values (1)", "[my table]"},
        {"insert into public.\"Mixed Case\" values (1)", "public.\"Mixed Case\""},
        {"insert into 客戶(編號) values (1)", "客戶"},
        {"insert into \"客戶 資料\".[訂 單](a) values (1)", "\"客戶 資料\".[訂 單]"},
        {"update emp set a = 1", "emp"},
        {"delete from s.emp where a = 1", "s.emp"},
        {"replace into emp values (1)", "emp"},
        {"insert into emp\tvalues (1)", "emp"},
        {"insert into emp;", "emp"},
        {"insertinto emp values (1)", ""},
        {"insert emp values (1)", ""},
        {"select * from emp", ""},
        {"create table emp (a int)", ""},
        {"insert into \"never closed(a) values (1)", ""},
        {"insert into ", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrittenTable(Ansi(c.statement)), Ansi(c.table)) << c.statement;
    // A trail byte that looks like a quote is part of its character.
    const AnsiString trail = "\xA1[\xA1`";
    ASSERT_EQ(ByteType(trail, 1), mbTrailByte);
    EXPECT_EQ(WrittenTable("insert into t" + trail + "(a) values (1)"), "t" + trail);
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
