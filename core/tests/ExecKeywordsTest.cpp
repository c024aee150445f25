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
