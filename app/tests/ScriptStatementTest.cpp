// How a run reads the editor's text: leading comments, routing, the caret word.
#include "app/utScriptEditor/CaretWord.h"
#include "app/utScriptEditor/ScriptDialect.h"
#include "app/utScriptEditor/ScriptStatement.h"
#include "platform/odbc/DatabaseTraits.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

TEST(ScriptStatement, DropsLeadingCommentsOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"select 1", "select 1\r\n"},
        {"-- one\r\n  -- two\r\nselect 1", "select 1\r\n"},
        {"/* head */\r\nselect 1", "select 1\r\n"},
        {"/* a\r\n b\r\n c */\r\nselect 1", "select 1\r\n"},
        // The closing line stays when the statement follows the comment on it.
        {"/* a\r\n b */ select 1", "b */ select 1\r\n"},
        {"/* c */ select 1", "/* c */ select 1\r\n"},
        // Only one block: a second block or "--" lines after it are the engine's.
        {"/* a */\r\n/* b */\r\nselect 1", "/* b */\r\nselect 1\r\n"},
        {"/* a */\r\n-- b\r\nselect 1", "-- b\r\nselect 1\r\n"},
        {"-- a\r\n/* b */\r\nselect 1", "select 1\r\n"},
        // The opener's own star closes nothing.
        {"/*/\r\nselect 1 */\r\nselect 2", "select 2\r\n"},
        {"/* never closed\r\nselect 1", ""},
        {"-- only\r\n-- comments", ""},
        // Comments after the statement's last code go too; quoted text is code.
        {"select 1\r\n-- trailing", "select 1\r\n"},
        {"select 1; -- c", "select 1;\r\n"},
        {"select '-- a' /* b */", "select '-- a'\r\n"},
        {"select 1 /* a */\r\n-- b\r\n/* c */", "select 1\r\n"},
    };
    for (const char* database : {"SQLite", "MariaDB", "PostgreSQL"})
        for (const auto& [text, statement] : cases)
            EXPECT_EQ(ScriptStatement(text, DatabaseTraitsOf(database).lexis), statement) << database << ": " << text;
}

// A leading comment ends where the connected database ends it: PostgreSQL nests block
// comments, MariaDB and SQLite close one at its first "*/".
TEST(ScriptStatement, DropsTheLeadingCommentByTheDatabasesRules)
{
    struct Case {
        const char* text;
        const char* nesting;  // PostgreSQL
        const char* flat;     // MariaDB, SQLite
    };
    const Case cases[] = {
        {"/* a /* b */ c */ select 1", "/* a /* b */ c */ select 1\r\n", "/* a /* b */ c */ select 1\r\n"},
        {"/* a /* b */\r\nc */\r\nselect 1", "select 1\r\n", "c */\r\nselect 1\r\n"},
        {"/* a /* b */ c */\r\nselect 1", "select 1\r\n", "/* a /* b */ c */\r\nselect 1\r\n"},
        {"/* a\r\n/* b\r\n*/ c\r\n*/ select 1", "*/ select 1\r\n", "*/ c\r\n*/ select 1\r\n"},
        {"/* 中文 /* 許功蓋 */\r\n*/\r\nselect '*/'", "select '*/'\r\n", "*/\r\nselect '*/'\r\n"},
        {"/* a /* b */\r\nselect 1", "", "select 1\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiToUtf8(ScriptStatement(Utf8ToAnsi(c.text), DatabaseTraitsOf("PostgreSQL").lexis)), c.nesting)
            << c.text;
        for (const char* database : {"MariaDB", "SQLite"})
            EXPECT_EQ(AnsiToUtf8(ScriptStatement(Utf8ToAnsi(c.text), DatabaseTraitsOf(database).lexis)), c.flat)
                << database << ": " << c.text;
    }
}

// Trailing comments end where the database ends them, and one whose text MariaDB runs stays.
TEST(ScriptStatement, DropsTrailingCommentsByTheDatabasesRules)
{
    struct Case {
        const char* database;
        const char* text;
        const char* statement;
    };
    const Case cases[] = {
        {"PostgreSQL", "select 1 /* a /* b */ c */", "select 1\r\n"},
        {"SQLite", "select 1 /* a /* b */ c */", "select 1 /* a /* b */ c */\r\n"},
        {"MariaDB", "select 1 # c", "select 1\r\n"},
        {"SQLite", "select 1 # c", "select 1 # c\r\n"},
        {"MariaDB", "select 1 /*!50000 + 1 */", "select 1 /*!50000 + 1 */\r\n"},
        {"MariaDB", "select 1 /*M!100000 + 1 */ -- c", "select 1 /*M!100000 + 1 */ -- c\r\n"},
        // A backslash escapes the quote on MariaDB: the text goes on over the dashes.
        {"MariaDB", "select '\\\\', 'a\\' -- b' -- c", "select '\\\\', 'a\\' -- b'\r\n"},
        {"SQLite", "select '許功蓋' -- 中文", "select '許功蓋'\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnsiToUtf8(ScriptStatement(Utf8ToAnsi(c.text), DatabaseTraitsOf(c.database).lexis)), c.statement)
            << c.database << ": " << c.text;
}

TEST(ScriptStatement, RoutesByTheLeadingKeyword)
{
    const std::pair<const char*, bool> cases[] = {
        {"select * from t", false}, {"SELECT 1", false},       {"truncate table t", true},
        {"Exec sp_who", true},      {"begin work", true},      {"modify t", true},
        {"executeX", true},         {"drops", true},           {"set names big5", false},
        {"/* c */ delete from t", false},                      {"  delete from t", true},
        {"", false},                {"call p()", false},       {"with x as (select 1) select * from x", false},
    };
    for (const auto& [statement, command] : cases)
        EXPECT_EQ(IsScriptCommand(statement), command) << statement;
}

TEST(ScriptStatement, SplitsTheLineAtTheCaret)
{
    struct Case {
        const char* line;
        int caret;
        const char* prefix;
        const char* word;
        const char* tail;
    };
    const Case cases[] = {
        {"select * from cust", 19, "select * from ", "CUST", ""},
        {"select * from cust where", 19, "select * from ", "CUST", " where"},
        {"cust", 5, "", "CUST", ""},
        {"   ", 4, "   ", "", ""},
        {"from ", 6, "from ", "", ""},
        {"a b", 99, "a ", "B", ""},
        {"", 1, "", "", ""},
    };
    for (const Case& c : cases) {
        const TCaretWord w = SplitAtCaret(c.line, c.caret);
        EXPECT_EQ(w.Prefix, c.prefix) << c.line;
        EXPECT_EQ(w.Word, c.word) << c.line;
        EXPECT_EQ(w.Tail, c.tail) << c.line;
    }
}

TEST(ScriptStatement, DatabaseTypesPickDialectAndTemplates)
{
    struct Case {
        const char* type;
        std::optional<TSQLDialect> dialect;
        const char* templateFile;
    };
    const Case cases[] = {
        {"ORACLE", sqlOracle, "Vesk-ORACLE.ctpl"},   {"ORACLE.OLEDB", sqlOracle, ""},
        {"MSSQL", sqlMSSQL2K, "Vesk-MSSQL.ctpl"},    {"MYSQL", sqlMySQL, "Vesk-MYSQL.ctpl"},
        {"MSACCESS", sqlStandard, "Vesk-MSACCESS.ctpl"}, {"OLDBODBC", sqlStandard, ""},
        {"PARADOX", std::nullopt, ""},               {"mysql", std::nullopt, "Vesk-MYSQL.ctpl"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialectOfDBType(c.type), c.dialect) << c.type;
        EXPECT_EQ(TemplateFileOfDBType(c.type), c.templateFile) << c.type;
    }
}
