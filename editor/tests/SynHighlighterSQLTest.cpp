#include "editor/SynHighlighterSQL.h"
#include "editor/SynHighlighterSQLKeywords.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Tokens = std::vector<std::pair<std::string, int>>;

// The tokens of one line, scanned from the given range; the range at the line's end.
Tokens Scan(TSynSQLSyn& syn, const std::string& line, TSQLRangeState from = rsNone, TSQLRangeState* end = nullptr)
{
    syn.SetRange(from);
    Tokens tokens;
    for (syn.SetLine(line, 0); !syn.GetEol(); syn.Next())
        tokens.emplace_back(syn.GetToken(), syn.GetTokenKind());
    if (end)
        *end = static_cast<TSQLRangeState>(syn.GetRange());
    return tokens;
}

int KindOf(TSynSQLSyn& syn, const std::string& word)
{
    Tokens tokens = Scan(syn, word);
    return tokens.size() == 1 ? tokens[0].second : -1;
}

}  // namespace

TEST(SynSQLSyn, KeywordListsHoldTheirWordCounts)
{
    TSynSQLSyn syn;
    struct List {
        const char* list;
        TSQLDialect dialect;
        int words;
    };
    const List lists[] = {
        {StandardKW, sqlStandard, 306},       {InterbaseTypes, sqlInterbase6, 13},
        {InterbaseFunctions, sqlInterbase6, 8}, {InterbaseKW, sqlInterbase6, 251},
        {MSSQL7KW, sqlMSSQL7, 197},           {MSSQL7Types, sqlMSSQL7, 24},
        {MSSQL7Functions, sqlMSSQL7, 139},    {MySqlKW, sqlMySQL, 181},
        {MySqlTypes, sqlMySQL, 29},           {MySqlFunctions, sqlMySQL, 149},
        {OracleKW, sqlOracle, 617},           {OracleTypes, sqlOracle, 46},
        {OracleExceptions, sqlOracle, 20},    {OracleFunctions, sqlOracle, 371},
        {OracleCommentKW, sqlOracle, 4},      {OraclePackages, sqlOracle, 181},
        {OraclePLSQLKW, sqlOracle, 163},      {OracleSQLPlusCommands, sqlOracle, 184},
        {SybaseKW, sqlSybase, 373},           {IngresTypes, sqlIngres, 23},
        {IngresKW, sqlIngres, 315},           {IngresFunctions, sqlIngres, 102},
        {MSSQL2000KW, sqlMSSQL2K, 171},       {MSSQL2000Types, sqlMSSQL2K, 30},
        {MSSQL2000Functions, sqlMSSQL2K, 168},
    };
    for (const List& l : lists) {
        syn.SetSQLDialect(l.dialect);
        TSynCharSet identChars = syn.GetIdentChars();
        if (l.dialect == sqlStandard)
            identChars.set('-');
        int words = 0, commas = 0;
        EnumerateKeywords(0, l.list, identChars, [&](int, std::string_view) { ++words; });
        for (const char* p = l.list; *p; ++p)
            commas += *p == ',';
        EXPECT_EQ(words, l.words) << l.list;
        EXPECT_EQ(commas + 1, l.words) << "the split gives exactly the comma-separated words";
    }
    int withoutHyphen = 0;
    syn.SetSQLDialect(sqlStandard);
    EnumerateKeywords(0, StandardKW, syn.GetIdentChars(), [&](int, std::string_view) { ++withoutHyphen; });
    EXPECT_EQ(withoutHyphen, 307) << "end-exec is one word only with the hyphen";
}

TEST(SynSQLSyn, EveryDialectBuildsItsTableWithoutDuplicates)
{
    TSynSQLSyn syn;
    for (TSQLDialect d : {sqlStandard, sqlInterbase6, sqlMSSQL7, sqlMySQL, sqlOracle, sqlSybase, sqlIngres,
                          sqlMSSQL2K}) {
        syn.SetSQLDialect(sqlSybase);
        EXPECT_NO_THROW(syn.SetSQLDialect(d));
    }
}

TEST(SynSQLSyn, WordsAreClassifiedByDialect)
{
    TSynSQLSyn syn;
    struct Case {
        TSQLDialect dialect;
        const char* word;
        int kind;
    };
    const Case cases[] = {
        {sqlStandard, "select", tkKey},
        {sqlStandard, "SeLeCt", tkKey},
        {sqlStandard, "REMARK", tkIdentifier},
        {sqlStandard, "DBMS_OUTPUT", tkIdentifier},
        {sqlStandard, "INT9", tkIdentifier},
        {sqlOracle, "DBMS_OUTPUT", tkDefaultPackage},
        {sqlOracle, "ELSIF", tkPLSQL},
        {sqlOracle, "no_data_found", tkException},
        {sqlOracle, "varchar2", tkDataType},
        {sqlOracle, "LOG99", tkIdentifier},
        {sqlOracle, "ARRAYSIZE", tkSQLPlus},
        {sqlOracle, "AQ$_AGENT", tkSQLPlus},
        {sqlMSSQL2K, "@@ROWCOUNT", tkFunction},
        {sqlMSSQL2K, "fn_helpcollations", tkFunction},
        {sqlMSSQL2K, "rowversion", tkDataType},
        {sqlMSSQL2K, "@@NOSUCH", tkIdentifier},
        {sqlMSSQL7, "rowversion", tkIdentifier},
        {sqlMSSQL7, "@@IDENTITY", tkFunction},
        {sqlInterbase6, "CAST", tkFunction},
        {sqlInterbase6, "GEN_ID", tkFunction},
        {sqlMySQL, "tinyint", tkDataType},
        {sqlMySQL, "int", tkDataType},
        {sqlMySQL, "int9", tkIdentifier},
        {sqlIngres, "_bintim", tkFunction},
        {sqlSybase, "arith_overflow", tkKey},
    };
    for (const Case& c : cases) {
        syn.SetSQLDialect(c.dialect);
        EXPECT_EQ(KindOf(syn, c.word), c.kind) << c.word << " in dialect " << int(c.dialect);
    }
    syn.SetSQLDialect(sqlOracle);
    EXPECT_TRUE(syn.IsKeyword("elsif"));
    EXPECT_FALSE(syn.IsKeyword("REMARK")) << "comment words are no keywords";
    EXPECT_FALSE(syn.IsKeyword("elsif x"));
}

TEST(SynSQLSyn, TokensOfOneLine)
{
    TSynSQLSyn syn;
    struct Case {
        TSQLDialect dialect;
        std::string line;
        Tokens tokens;
    };
    const Case cases[] = {
        {sqlStandard, "1-2", {{"1-2", tkNumber}}},
        {sqlStandard, "1..2", {{"1", tkNumber}, {".", tkSymbol}, {".", tkSymbol}, {"2", tkNumber}}},
        {sqlStandard, "a:=b", {{"a", tkIdentifier}, {":", tkSymbol}, {"=", tkSymbol}, {"b", tkIdentifier}}},
        {sqlStandard, ":name", {{":", tkSymbol}, {"name", tkIdentifier}}},
        {sqlStandard, "@x", {{"@x", tkVariable}}},
        {sqlOracle, ":name @x", {{":name", tkVariable}, {" ", tkSpace}, {"@", tkSymbol}, {"x", tkIdentifier}}},
        {sqlIngres, ":dept", {{":dept", tkVariable}}},
        {sqlMSSQL2K, "@rows=@@ROWCOUNT",
         {{"@rows", tkVariable}, {"=", tkSymbol}, {"@@ROWCOUNT", tkFunction}}},
        {sqlMySQL, "@v", {{"@", tkSymbol}, {"v", tkIdentifier}}},
        {sqlStandard, "x -- note", {{"x", tkIdentifier}, {" ", tkSpace}, {"-- note", tkComment}}},
        {sqlStandard, "a-b", {{"a", tkIdentifier}, {"-", tkSymbol}, {"b", tkIdentifier}}},
        {sqlMySQL, "# note", {{"# note", tkComment}}},
        {sqlStandard, "#", {{"#", tkUnknown}}},
        {sqlOracle, "REMARK any text", {{"REMARK any text", tkComment}}},
        {sqlOracle, "REM", {{"REM", tkComment}}},
        {sqlStandard, "\"a\"\"b\" c", {{"\"a\"\"b\"", tkDelimitedIdentifier}, {" ", tkSpace}, {"c", tkIdentifier}}},
        {sqlStandard, "\"open", {{"\"open", tkDelimitedIdentifier}}},
        {sqlMySQL, "`a``b`", {{"`a``b`", tkDelimitedIdentifier}}},
        {sqlStandard, "`", {{"`", tkUnknown}}},
        {sqlMSSQL7, "[Order Details]", {{"[Order Details]", tkDelimitedIdentifier}}},
        {sqlStandard, "[a]", {{"[", tkSymbol}, {"a", tkIdentifier}, {"]", tkSymbol}}},
        {sqlStandard, "<<= <> >= == =>",
         {{"<<=", tkSymbol}, {" ", tkSpace}, {"<", tkSymbol}, {">", tkSymbol}, {" ", tkSpace}, {">=", tkSymbol},
          {" ", tkSpace}, {"==", tkSymbol}, {" ", tkSpace}, {"=>", tkSymbol}}},
        {sqlStandard, "&&|=++!=%*=^/=/",
         {{"&&", tkSymbol}, {"|=", tkSymbol}, {"++", tkSymbol}, {"!=", tkSymbol}, {"%", tkSymbol}, {"*=", tkSymbol},
          {"^", tkSymbol}, {"/=", tkSymbol}, {"/", tkSymbol}}},
        {sqlStandard, "$\\", {{"$", tkUnknown}, {"\\", tkUnknown}}},
        {sqlStandard, "\t a\r\n", {{"\t ", tkSpace}, {"a", tkIdentifier}, {"\r\n", tkSpace}}},
        {sqlStandard, "x\ny", {{"x", tkIdentifier}, {"\n", tkSpace}, {"y", tkIdentifier}}},
    };
    for (const Case& c : cases) {
        syn.SetSQLDialect(c.dialect);
        EXPECT_EQ(Scan(syn, c.line), c.tokens) << c.line << " in dialect " << int(c.dialect);
    }
}

TEST(SynSQLSyn, StringsAndTheirRanges)
{
    TSynSQLSyn syn;
    struct Case {
        TSQLDialect dialect;
        std::string line;
        TSQLRangeState from;
        Tokens tokens;
        TSQLRangeState end;
    };
    const Case cases[] = {
        {sqlStandard, "'it''s'", rsNone, {{"'it'", tkString}, {"'s'", tkString}}, rsNone},
        {sqlStandard, "'a\\'b'", rsNone, {{"'a\\'", tkString}, {"b", tkIdentifier}, {"'", tkString}}, rsString},
        {sqlMySQL, "'a\\'b'", rsNone, {{"'a\\'b'", tkString}}, rsNone},
        {sqlMySQL, "'C:\\\\' x", rsNone, {{"'C:\\\\'", tkString}, {" ", tkSpace}, {"x", tkIdentifier}}, rsNone},
        {sqlStandard, "'open", rsNone, {{"'open", tkString}}, rsString},
        {sqlStandard, "still' x", rsString, {{"still'", tkString}, {" ", tkSpace}, {"x", tkIdentifier}}, rsNone},
        {sqlStandard, "'x", rsString, {{"'", tkString}, {"x", tkIdentifier}}, rsNone},
        {sqlStandard, "", rsString, {}, rsString},
        {sqlStandard, "\r\n", rsString, {{"\r\n", tkSpace}}, rsString},
    };
    for (const Case& c : cases) {
        syn.SetSQLDialect(c.dialect);
        TSQLRangeState end = rsNone;
        EXPECT_EQ(Scan(syn, c.line, c.from, &end), c.tokens) << c.line;
        EXPECT_EQ(end, c.end) << c.line;
    }
}

TEST(SynSQLSyn, BlockAndConditionalCommentsCarryOverLines)
{
    TSynSQLSyn syn;
    struct Case {
        TSQLDialect dialect;
        std::string line;
        TSQLRangeState from;
        Tokens tokens;
        TSQLRangeState end;
    };
    const Case cases[] = {
        {sqlStandard, "a /* open", rsNone, {{"a", tkIdentifier}, {" ", tkSpace}, {"/* open", tkComment}}, rsComment},
        {sqlStandard, "*/ SELECT", rsComment, {{"*/", tkComment}, {" ", tkSpace}, {"SELECT", tkKey}}, rsNone},
        {sqlStandard, "middle", rsComment, {{"middle", tkComment}}, rsComment},
        {sqlStandard, "", rsComment, {}, rsComment},
        {sqlStandard, "/*/ x", rsNone, {{"/*/ x", tkComment}}, rsComment},
        {sqlStandard, "/**/1", rsNone, {{"/**/", tkComment}, {"1", tkNumber}}, rsNone},
        {sqlMySQL, "/*!40101 SET", rsNone, {{"/*!40101 SET", tkConditionalComment}}, rsConditionalComment},
        {sqlMySQL, "x */;", rsConditionalComment, {{"x */", tkConditionalComment}, {";", tkSymbol}}, rsNone},
        {sqlStandard, "/*! x */", rsNone, {{"/*! x */", tkComment}}, rsNone},
    };
    for (const Case& c : cases) {
        syn.SetSQLDialect(c.dialect);
        TSQLRangeState end = rsNone;
        EXPECT_EQ(Scan(syn, c.line, c.from, &end), c.tokens) << c.line;
        EXPECT_EQ(end, c.end) << c.line;
    }
}

TEST(SynSQLSyn, DoubleByteCharactersAreSteppedOverWhole)
{
    // Trail bytes that equal delimiters: 許 A4 5C ("\"), 亡 A4 60 ("`"), 也 A4 5D ("]").
    const std::string xu = Ansi("許"), mei = Ansi("亡"), yu = Ansi("也");
    ASSERT_EQ(xu[1], '\\');
    ASSERT_EQ(mei[1], '`');
    ASSERT_EQ(yu[1], ']');
    TSynSQLSyn syn;
    syn.SetSQLDialect(sqlMySQL);
    TSQLRangeState end = rsNone;
    EXPECT_EQ(Scan(syn, "'" + xu + "' x", rsNone, &end),
              (Tokens{{"'" + xu + "'", tkString}, {" ", tkSpace}, {"x", tkIdentifier}}));
    EXPECT_EQ(end, rsNone);
    EXPECT_EQ(Scan(syn, "`" + mei + "` x"),
              (Tokens{{"`" + mei + "`", tkDelimitedIdentifier}, {" ", tkSpace}, {"x", tkIdentifier}}));
    syn.SetSQLDialect(sqlMSSQL2K);
    EXPECT_EQ(Scan(syn, "[" + yu + "] x"),
              (Tokens{{"[" + yu + "]", tkDelimitedIdentifier}, {" ", tkSpace}, {"x", tkIdentifier}}));
    syn.SetSQLDialect(sqlStandard);
    EXPECT_EQ(Scan(syn, xu + "a"), (Tokens{{xu + "a", tkIdentifier}})) << "a double-byte character is a word character";
    EXPECT_EQ(Scan(syn, "/* " + xu + " */"), (Tokens{{"/* " + xu + " */", tkComment}}));
}

TEST(SynSQLSyn, ScannerMends)
{
    TSynSQLSyn syn;
    struct Case {
        std::string line;
        Tokens tokens;
    };
    const Case cases[] = {
        // A number ends before a line comment.
        {"x=1-- note", {{"x", tkIdentifier}, {"=", tkSymbol}, {"1", tkNumber}, {"-- note", tkComment}}},
        {"1-2--", {{"1-2", tkNumber}, {"--", tkComment}}},
        // A NUL byte inside the line is a character, not the line's end.
        {std::string("a\0 b", 4), {{"a", tkIdentifier}, {std::string(1, '\0'), tkUnknown}, {" ", tkSpace}, {"b", tkIdentifier}}},
        {std::string("'s\0t' x", 7), {{std::string("'s\0t'", 5), tkString}, {" ", tkSpace}, {"x", tkIdentifier}}},
        {std::string("/* \0 */x", 8), {{std::string("/* \0 */", 7), tkComment}, {"x", tkIdentifier}}},
        // The hyphenated reserved word of the standard list, and only it.
        {"END-EXEC;", {{"END-EXEC", tkKey}, {";", tkSymbol}}},
        {"end-exec2", {{"end", tkKey}, {"-", tkSymbol}, {"exec2", tkIdentifier}}},
        {"a-b", {{"a", tkIdentifier}, {"-", tkSymbol}, {"b", tkIdentifier}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scan(syn, c.line), c.tokens) << c.line;
    EXPECT_TRUE(syn.IsKeyword("end-exec"));
    syn.SetSQLDialect(sqlSybase);
    EXPECT_EQ(Scan(syn, "end-exec"), (Tokens{{"end", tkKey}, {"-", tkSymbol}, {"exec", tkKey}}));
}

TEST(SynSQLSyn, ChineseTableNamesAreHighlighted)
{
    // 尚 has a lead byte below C0 and 客 one above: both must make words.
    const std::string shang = Ansi("尚未"), ke = Ansi("客戶");
    TSynSQLSyn syn;
    TStringList names;
    names.Add(shang);
    names.Add(ke + "2");
    names.Add("\xA4\x41");
    syn.SetTableNames(names);
    EXPECT_EQ(Scan(syn, "from " + shang + "," + ke + "2"),
              (Tokens{{"from", tkKey}, {" ", tkSpace}, {shang, tkTableName}, {",", tkSymbol}, {ke + "2", tkTableName}}));
    EXPECT_EQ(KindOf(syn, ke), tkIdentifier);
    EXPECT_EQ(KindOf(syn, "\xA4\x61"), tkIdentifier) << "a trail byte is no letter: its case counts";
}

TEST(SynSQLSyn, TableNamesJoinTheKeywordTable)
{
    TSynSQLSyn syn;
    TStringList names;
    names.Add("SELECT");
    names.Add("EMP");
    names.Add("emp");
    syn.SetTableNames(names);
    EXPECT_EQ(KindOf(syn, "SELECT"), tkKey);
    EXPECT_EQ(KindOf(syn, "emp"), tkTableName);
    EXPECT_EQ(KindOf(syn, "Emp"), tkTableName);
    EXPECT_EQ(KindOf(syn, "EMP2"), tkIdentifier);

    // The standard list is lower case: a table named like one of its words must neither
    // raise nor lose the keyword, whatever the dialect switches to.
    names.Clear();
    names.Add("select");
    names.Add("Date");
    syn.SetTableNames(names);
    EXPECT_EQ(KindOf(syn, "select"), tkKey);
    syn.SetSQLDialect(sqlMSSQL2K);  // its data types are lower case too
    names.Add("datetime");
    EXPECT_NO_THROW(syn.SetTableNames(names));
    EXPECT_EQ(KindOf(syn, "DATETIME"), tkDataType);
    EXPECT_EQ(KindOf(syn, "date"), tkTableName);
}

TEST(SynSQLSyn, RebuildsNotifyTheEditorsAndAttributesFollowTokens)
{
    TSynSQLSyn syn;
    struct TEditor : TObject {
        void Changed(TObject* sender)
        {
            ++count;
            last = sender;
        }
        int count = 0;
        TObject* last = nullptr;
    } editor;
    syn.AddAttributeChangeHandler(TNotifyEvent(&editor, &TEditor::Changed));
    syn.SetSQLDialect(sqlOracle);
    syn.SetSQLDialect(sqlOracle);
    EXPECT_EQ(editor.count, 1);
    EXPECT_EQ(editor.last, &syn) << "a rebuild asks the editors to rescan";

    syn.SetLine("x", 0);
    EXPECT_EQ(syn.GetTokenAttribute(), syn.IdentifierAttri);
    syn.SetLine("'s'", 0);
    EXPECT_EQ(syn.GetTokenAttribute(), syn.StringAttri);
    syn.SetLine("", 0);
    EXPECT_EQ(syn.GetTokenAttribute(), nullptr);
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_KEYWORD), syn.KeyAttri);
    EXPECT_EQ(syn.GetDefaultAttribute(6), nullptr);
    EXPECT_EQ(syn.KeyAttri->Name(), "Reserved Word");
    EXPECT_EQ(syn.KeyAttri->Style(), synStyleBold);
    EXPECT_EQ(syn.CommentAttri->Style(), synStyleItalic);
    EXPECT_EQ(syn.GetAttribCount(), 17);
    EXPECT_EQ(syn.DefaultFilter(), "SQL Files (*.sql)|*.sql");
    EXPECT_FALSE(syn.IsFilterStored());

    TSynSQLSyn copy;
    copy.Assign(&syn);
    EXPECT_EQ(copy.SQLDialect(), sqlOracle);
}

TEST(SynSQLSyn, IdentCharsFollowTheDialect)
{
    TSynSQLSyn syn;
    TSynCharSet chars = syn.GetIdentChars();
    EXPECT_TRUE(chars['_'] && chars['z'] && chars['9'] && chars[192] && chars[255]);
    EXPECT_FALSE(chars['@'] || chars['#'] || chars[215] || chars[247] || chars['-']);
    syn.SetSQLDialect(sqlMSSQL7);
    EXPECT_TRUE(syn.GetIdentChars()['@']);
    syn.SetSQLDialect(sqlOracle);
    EXPECT_TRUE(syn.GetIdentChars()['#'] && syn.GetIdentChars()['$']);
}

TEST(SynSQLSyn, SampleSourcesScanInEveryDialect)
{
    TSynSQLSyn syn;
    const char* firstLines[] = {"-- ANSI SQL sample source", "/* Interbase sample source */",
                                "/* SQL Server 7 example source */", "/* MySQL sample source*/",
                                "PROMPT Oracle sample source", "/* SyBase example source */",
                                "/* Ingres example source */", "/* SQL Server2000 example source */"};
    for (int d = sqlStandard; d <= sqlMSSQL2K; ++d) {
        syn.SetSQLDialect(static_cast<TSQLDialect>(d));
        TStringList lines;
        lines.SetText(syn.GetSampleSource());
        ASSERT_GT(lines.Count(), 1);
        EXPECT_EQ(lines.Get(0), firstLines[d]);
        syn.ResetRange();
        for (int i = 0; i < lines.Count(); ++i) {
            syn.SetLine(lines.Get(i), i);
            syn.NextToEol();
        }
        EXPECT_EQ(syn.GetRange(), rsNone) << "dialect " << d;
    }
}

// Whatever the bytes, every token of a line moves the scan on: a lead byte before a NUL
// (what a UTF-16 file read as code page 950 holds) once gave an empty token for ever.
TEST(SynSQLSyn, EveryTokenAdvancesAfterEveryLeadByte)
{
    TSynSQLSyn syn;
    // A lead byte below the identifier range, one inside it, the two excluded from it, the last.
    const unsigned char leads[] = {0x81, 0xA4, 0xCA, 0xD7, 0xF7, 0xFE};
    // Before the lead byte: nothing, a word, an open string, comment and delimited identifier.
    const char* const prefixes[] = {"", "a", "'", "/*", "\"", "@"};
    std::string line;
    int failures = 0;
    for (TSQLDialect dialect : {sqlStandard, sqlMySQL, sqlOracle, sqlMSSQL2K}) {
        syn.SetSQLDialect(dialect);
        for (const char* prefix : prefixes)
            for (unsigned char lead : leads)
                for (int a = 0; a < 256; ++a)
                    for (int b = 0; b < 256; ++b) {
                        line.assign(prefix);
                        line += static_cast<char>(lead);
                        line += static_cast<char>(a);
                        line += static_cast<char>(b);
                        syn.ResetRange();
                        syn.SetLine(line, 0);
                        int covered = 0;
                        bool ok = true;
                        for (int steps = 0; !syn.GetEol(); syn.Next(), ++steps) {
                            const int pos = syn.GetTokenPos();
                            const int length = static_cast<int>(syn.GetToken().size());
                            ok = pos == covered && length > 0 && steps <= static_cast<int>(line.size());
                            if (!ok)
                                break;
                            covered = pos + length;
                        }
                        ok = ok && covered == static_cast<int>(line.size());
                        if (!ok && ++failures <= 5)
                            ADD_FAILURE() << "dialect " << int(dialect) << " prefix '" << prefix << "' bytes " << int(lead)
                                          << " " << a << " " << b << ": stalls or leaves a gap at " << covered;
                    }
    }
    EXPECT_EQ(failures, 0);
}

TEST(SynSQLSyn, ALeadByteBeforeANulIsOneUnknownCharacter)
{
    TSynSQLSyn syn;
    EXPECT_EQ(Scan(syn, std::string("a\xCA\0b", 4)),
              (Tokens{{"a", tkIdentifier}, {std::string("\xCA\0", 2), tkUnknown}, {"b", tkIdentifier}}));
    // "select café from t" in UTF-16LE: é is E9 00.
    const std::string utf16("s\0e\0l\0e\0c\0t\0 \0c\0a\0f\0\xE9\0 \0f\0r\0o\0m\0 \0t\0", 36);
    syn.SetLine(utf16, 0);
    syn.NextToEol();
    EXPECT_TRUE(syn.GetEol());
}
