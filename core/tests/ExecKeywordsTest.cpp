#include "core/VeskDB2007/ExecKeywords.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(TrimStatement(c.sql), c.expected) << WideToUtf8(c.sql);
        // The system's 8-bit text is trimmed alike, in place.
        const AnsiString sql = WideToAnsi(c.sql);
        std::string_view trimmed = TrimmedStatement(std::string_view(sql));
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
        EXPECT_EQ(TrimmedStatement(std::string_view(c.sql)), c.expected) << c.sql;
        EXPECT_EQ(WideToAnsi(TrimStatement(AnsiToWide(c.sql))), c.expected) << c.sql;
    }
}
