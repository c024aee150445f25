#include "core/VeskDB2007/ExecKeywords.h"

#include "platform/odbc/DatabaseTraits.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {
// The rules of a database the system does not know.
const TSqlLexis General{};
}  // namespace

TEST(TrimStatement, DropsOneSemicolonThenOneSlash)
{
    struct Case { std::u16string_view sql; std::u16string_view expected; };
    const Case cases[] = {
        {u"select * from t;", u"select * from t"},
        {u"insert into t values (1)/", u"insert into t values (1)"},
        {u"select 1;/", u"select 1;"},
        {u"end;/;", u"end;"},
        {u"  \r\n\tDROP TABLE t ;  \r\n", u"DROP TABLE t "},
        {u"begin x; end;;", u"begin x; end;"},
        {u" ; ", u""},
        {u"", u""},
        {u"\x4E2D\x6587;", u"\x4E2D\x6587"},  // 中文 ends with a trail byte in code page 950
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimStatement(c.sql, General), c.expected) << WideToUtf8(c.sql);
        // The system's 8-bit text is trimmed alike, in place.
        const AnsiString sql = WideToAnsi(c.sql);
        std::string_view trimmed = TrimmedStatement(std::string_view(sql), General);
        EXPECT_EQ(trimmed, WideToAnsi(c.expected)) << WideToUtf8(c.sql);
        EXPECT_TRUE(trimmed.empty() || (trimmed.data() >= sql.data() && trimmed.data() < sql.data() + sql.size()));
    }
}

TEST(ExecKeywords, ActionStatementsAreFoundInTheFirstNineCharacters)
{
    struct Case { std::u16string_view sql; bool ado; bool bde; };
    const Case cases[] = {
        {u"select * from t", false, false},
        {u"  DROP TABLE t", true, true},
        {u"select * from droptable", false, false},
        {u"Insert into t values (1)", true, true},
        {u"TRUNCATE TABLE t", true, true},
        {u"MODIFY t", false, true},
        {u"exec sp_who", false, false},
        {u"create", false, false},  // no white space after the keyword
        {u"x insert into t", true, true},  // anywhere within the nine characters
        {u"selectalter t", false, false},  // "alter " starts within but ends beyond the nine
        // Any white space after the keyword counts, not only a blank.
        {u"UPDATE\r\nt set a=1", true, true},
        {u"delete\tfrom t", true, true},
        {u"TRUNCATE\nTABLE t", true, true},
        {u"alter\r\n table t", true, true},
        {u"\r\n  insert\ninto t", true, true},
        {u"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExecKeywords(c.sql, ADOExecKeywords), c.ado) << "ADO: " << WideToUtf8(c.sql);
        EXPECT_EQ(ExecKeywords(c.sql, BDEExecKeywords), c.bde) << "BDE: " << WideToUtf8(c.sql);
    }
}

// Only a terminator in the statement's code goes: a ";" or "/" inside a quoted text or a
// comment, or the "/" that closes a comment, belongs to the statement. Double-byte text is
// read by characters, whatever its trail bytes equal ("\" 0x5C, "|" 0x7C, "t" 0x74).
TEST(TrimStatement, KeepsTheTerminatorsOfCommentsAndQuotes)
{
    struct Case { const char* sql; const char* expected; };
    const Case cases[] = {
        {"select 1 as a /* note */", "select 1 as a /* note */"},
        {"insert into t values (1) /* c */;", "insert into t values (1) /* c */"},
        {"select 1 /* c */ /", "select 1 /* c */ "},
        {"select 1 /* a; */;", "select 1 /* a; */"},
        {"select 1 /* open ;", "select 1 /* open ;"},
        {"select ';'", "select ';'"},
        {"select 'a;'", "select 'a;'"},
        {"select 'it''s;';", "select 'it''s;'"},
        {"select \"x;\"", "select \"x;\""},
        {"select `x/`", "select `x/`"},
        {"select 'open;", "select 'open;"},
        {"select 1 -- note;", "select 1 -- note;"},
        {"select 1 -- note\r\n;", "select 1 -- note\r\n"},
        {"select '\xA5\x5C';", "select '\xA5\x5C'"},      // 功: trail byte "\"
        {"select '\xA6\x7C;';", "select '\xA6\x7C;'"},    // 尼 then ";" inside the text
        {"select 1 /* \xB1\x74 */", "select 1 /* \xB1\x74 */"},  // 望: trail byte "t"
        {"select 1/", "select 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimmedStatement(std::string_view(c.sql), General), c.expected) << c.sql;
        EXPECT_EQ(WideToAnsi(TrimStatement(AnsiToWide(c.sql), General)), c.expected) << c.sql;
    }
}

// Each database's own quotes and comments decide what is a terminator: PostgreSQL nests
// block comments and has $tag$ and E'' texts, MariaDB escapes with a backslash and comments
// with "#" (and "--" only before a blank), SQLite quotes names in brackets. Read by another
// database's rules, the same statements lose the "/" that closes their comment or keep a
// ";" of their code.
TEST(TrimStatement, ReadsQuotesAndCommentsByTheDatabasesRules)
{
    struct Case {
        const char* database;
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"PostgreSQL", "select 1 as a /* x /* y */ z */", "select 1 as a /* x /* y */ z */"},
        {"PostgreSQL", "select 1 as a /* x /* y */ z */;", "select 1 as a /* x /* y */ z */"},
        {"PostgreSQL", "select $$it's$$ as a /* it's */", "select $$it's$$ as a /* it's */"},
        {"PostgreSQL", "select $t$a;$t$ as a;", "select $t$a;$t$ as a"},
        {"PostgreSQL", "select $t$ $$ ; $t$ as a /* ' */", "select $t$ $$ ; $t$ as a /* ' */"},
        {"PostgreSQL", "select E'\\'' as a /* ' */", "select E'\\'' as a /* ' */"},
        {"PostgreSQL", "select e'\\\\' as a;", "select e'\\\\' as a"},
        // A standard text holds its backslash as it is.
        {"PostgreSQL", "select '\\' as a /* ' */", "select '\\' as a /* ' */"},
        {"PostgreSQL", "select a$1 from t /", "select a$1 from t "},
        {"PostgreSQL", "select 1 # 2;", "select 1 # 2"},
        {"MariaDB", "select '\\'' as a /* ' */", "select '\\'' as a /* ' */"},
        {"MariaDB", "select \"\\\"\" as a /* \" */;", "select \"\\\"\" as a /* \" */"},
        {"MariaDB", "select 1 as a # it's\r\n/* ' */", "select 1 as a # it's\r\n/* ' */"},
        {"MariaDB", "select 1 as a # ;", "select 1 as a # ;"},
        {"MariaDB", "select 1 /* a /* b */;", "select 1 /* a /* b */"},
        {"MariaDB", "select 1--1;", "select 1--1"},
        {"MariaDB", "select 1 -- ;", "select 1 -- ;"},
        {"MariaDB", "select '\xA5\x5C' as a;", "select '\xA5\x5C' as a"},  // 功: trail byte "\"
        {"SQLite", "select [a;] from t;", "select [a;] from t"},
        {"SQLite", "select 1 as [x /* ]/", "select 1 as [x /* ]"},
        {"SQLite", "select '\\' as a /* ' */", "select '\\' as a /* ' */"},
    };
    for (const Case& c : cases) {
        const TSqlLexis& lexis = DatabaseTraitsOf(c.database).lexis;
        EXPECT_EQ(TrimmedStatement(std::string_view(c.sql), lexis), c.expected) << c.database << ": " << c.sql;
        EXPECT_EQ(WideToAnsi(TrimStatement(AnsiToWide(c.sql), lexis)), c.expected) << c.database << ": " << c.sql;
    }
}
