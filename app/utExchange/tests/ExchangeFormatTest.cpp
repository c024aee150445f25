// The layouts byte for byte: value literals, file names and separators, the reader's
// statements, the line-break spelling and the log page names.
#include "app/utExchange/ExchangeFormat.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

TExportValue Text(const char* utf8)
{
    TExportValue v;
    v.kind = TExportValue::Text;
    v.text = utf8;
    return v;
}
TExportValue Stamp(TExportValue::Kind kind, int y, int mo, int d, int h, int mi, int s)
{
    TExportValue v;
    v.kind = kind;
    v.year = y, v.month = mo, v.day = d, v.hour = h, v.minute = mi, v.second = s;
    return v;
}
TExportValue Number(TExportValue::Kind kind, int64_t i, double r = 0)
{
    TExportValue v;
    v.kind = kind;
    v.integer = i;
    v.real = r;
    return v;
}

std::string Literal(const TExportValue& v, int exportDBType, TExportEngine engine = TExportEngine::Result)
{
    std::string line;
    AppendValueText(line, v, ExportDialect(exportDBType, engine));
    return line;
}

TEST(ExchangeValues, EachKindIsWrittenAsItsSqlLiteral)
{
    const TExportValue dateTime = Stamp(TExportValue::DateTime, 2008, 3, 26, 14, 5, 9);
    struct Case {
        TExportValue value;
        int exportDBType;
        TExportEngine engine;
        const char* expected;
    } cases[] = {
        {TExportValue{}, 1, TExportEngine::ADO, "NULL"},
        {TExportValue{}, 1, TExportEngine::BDE, "null"},
        {TExportValue{}, 0, TExportEngine::Result, "NULL"},
        {Text("O'Neil"), 1, TExportEngine::ADO, "'O''Neil'"},
        {Text(""), 1, TExportEngine::ADO, "''"},
        {Text("a\\b"), 1, TExportEngine::ADO, "'a\\b'"},
        {Text("a\\b"), 2, TExportEngine::ADO, "'a\\\\b'"},  // MySQL reads backslash escapes
        {Number(TExportValue::Integer, INT64_MIN), 1, TExportEngine::ADO, "-9223372036854775808"},
        {Number(TExportValue::Float, 0, 0.1), 1, TExportEngine::ADO, "0.1"},
        {Number(TExportValue::Float, 0, 1e-300), 1, TExportEngine::ADO, "1e-300"},
        {Number(TExportValue::Float, 0, -2.5), 1, TExportEngine::ADO, "-2.5"},
        {Number(TExportValue::Boolean, 1), 1, TExportEngine::ADO, "1"},
        {Number(TExportValue::Boolean, 0), 0, TExportEngine::BDE, "0"},
        {dateTime, 1, TExportEngine::ADO, "'2008/03/26 14:05:09'"},
        {dateTime, 0, TExportEngine::BDE, "To_Date('2008/03/26 14:05:09','YYYY/MM/DD HH24:MI:SS')"},
        {dateTime, 0, TExportEngine::ADO, "to_Date('2008/03/26 14:05:09','YYYY/MM/DD HH24:MI:SS')"},
        {Stamp(TExportValue::Date, 1970, 1, 31, 0, 0, 0), 2, TExportEngine::ADO, "'1970/01/31'"},
        {Stamp(TExportValue::Date, 1970, 1, 31, 0, 0, 0), 0, TExportEngine::Result, "To_Date('1970/01/31','YYYY/MM/DD')"},
        {Stamp(TExportValue::Time, 0, 0, 0, 14, 5, 9), 0, TExportEngine::Result, "To_Date('14:05:09','HH24:MI:SS')"},
        {Stamp(TExportValue::Time, 0, 0, 0, 0, 0, 0), 1, TExportEngine::Result, "'00:00:00'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Literal(c.value, c.exportDBType, c.engine), c.expected) << c.expected;
}

TEST(ExchangeValues, RealsReadBackToTheSameDouble)
{
    for (double d : {0.1, 1e-300, 1.7976931348623157e308, -0.0, 123456.789, 5e-324})
        EXPECT_EQ(std::strtod(RealText(d).c_str(), nullptr), d) << RealText(d);
}

TEST(ExchangeValues, NaNAndTheInfinitiesAreWrittenAsTheSourceDatabaseReadsThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = HUGE_VAL;
    struct Case {
        const char* dbms;
        double value;
        const char* expected;
        TValueLoss loss;
    } cases[] = {
        {"PostgreSQL", nan, "'NaN'::float8", TValueLoss::None},
        {"PostgreSQL", inf, "'Infinity'::float8", TValueLoss::None},
        {"PostgreSQL", -inf, "'-Infinity'::float8", TValueLoss::None},
        {"SQLite", inf, "9e999", TValueLoss::None},
        {"SQLite", -inf, "-9e999", TValueLoss::None},
        {"SQLite", nan, "NULL", TValueLoss::NoNumber},
        {"MariaDB", inf, "NULL", TValueLoss::NoNumber},
        {"", nan, "NULL", TValueLoss::NoNumber},
        {"MariaDB", 1.7976931348623157e308, "1.7976931348623157e+308", TValueLoss::None},
    };
    for (const Case& c : cases) {
        TExportDialect dialect = ExportDialect(1, TExportEngine::ADO);
        dialect.reals = DatabaseTraitsOf(c.dbms).reals;
        std::string line;
        EXPECT_EQ(AppendValueText(line, Number(TExportValue::Float, 0, c.value), dialect), c.loss) << c.expected;
        EXPECT_EQ(line, c.expected);
    }
}

// Only the calls an export to the Oracle target writes, outside quoted text, become the
// quoted value; anything else stays as written.
TEST(ExchangeReader, OracleDateCallsBecomeTheirQuotedValueInIsoForm)
{
    struct Case {
        const char* statement;
        const char* executed;
    } cases[] = {
        {"insert into T(D) values (to_Date('2008/03/26 14:05:09','YYYY/MM/DD HH24:MI:SS'));",
         "insert into T(D) values ('2008-03-26 14:05:09');"},
        {"(1,To_Date('1970/01/31','YYYY/MM/DD'),TO_DATE('14:05:09','hh24:mi:ss'))",
         "(1,'1970-01-31','14:05:09')"},
        {"('to_Date(''2008/03/26'',''YYYY/MM/DD'')')", "('to_Date(''2008/03/26'',''YYYY/MM/DD'')')"},
        {"(my_to_Date('2008/03/26','YYYY/MM/DD'))", "(my_to_Date('2008/03/26','YYYY/MM/DD'))"},
        {"(to_Date('26.03.2008','DD.MM.YYYY'))", "(to_Date('26.03.2008','DD.MM.YYYY'))"},
        {"(to_Date('2008/03/2x','YYYY/MM/DD'))", "(to_Date('2008/03/2x','YYYY/MM/DD'))"},
        {"(to_Date('2008/03/26','YYYY/MM/DD'", "(to_Date('2008/03/26','YYYY/MM/DD'"},
        {"('功', to_Date('2008/03/26','YYYY/MM/DD'))", "('功', '2008-03-26')"},
        {"(1,'x',2)", "(1,'x',2)"},
        {"(to_Date ('2008/03/26','YYYY/MM/DD'))", "(to_Date ('2008/03/26','YYYY/MM/DD'))"},
        {"(to_date('2008/03/26','YYYY/MM/DD'),'a',TO_DATE('2008/03/27','YYYY/MM/DD'))",
         "('2008-03-26','a','2008-03-27')"},
    };
    auto plain = [](AnsiString statement) {
        PlainDates(statement);
        return statement;
    };
    for (const Case& c : cases)
        EXPECT_EQ(plain(Ansi(c.statement)), Ansi(c.executed)) << c.statement;
    // 望 (0xB1 0x74) ends in "t": the "o_Date('…','…')" after it is no call, in a name or
    // in a text.
    for (const char* statement : {"insert into T\xB1to_Date('2008/03/26','YYYY/MM/DD') values (1)",
                                  "(x\xB1to_Date('2008/03/26','YYYY/MM/DD'))"})
        EXPECT_EQ(plain(statement), statement);
}

TEST(ExchangeValues, TextOutsideCodePage950IsWrittenAsQuestionMarksAndSaidSo)
{
    std::string line;
    EXPECT_EQ(AppendValueText(line, Text("a\xF0\x9F\x98\x80" "b"), ExportDialect(1, TExportEngine::ADO)),
              TValueLoss::CodePage);
    EXPECT_EQ(line, "'a?b'");
    line.clear();
    EXPECT_EQ(AppendValueText(line, Text("what? 中文"), ExportDialect(1, TExportEngine::ADO)), TValueLoss::None);
    EXPECT_EQ(line, "'what? " + Ansi("中文") + "'");
}

// A NUL byte has a literal only where the target reads backslash escapes (MySQL); elsewhere a
// raw one would end the statement at the driver, so the text is written as the null keyword
// and the caller says so. Beside line breaks, tabs, backslashes and Chinese.
TEST(ExchangeValues, TextWithNulIsWrittenWhereTheTargetReadsItAndSaidSoElsewhere)
{
    using namespace std::string_literals;
    const struct {
        std::string text;
        int exportDBType;
        TExportEngine engine;
        std::string written;
        TValueLoss loss;
    } cases[] = {
        {"a\0b"s, 2, TExportEngine::ADO, "'a\\0b'", TValueLoss::None},
        {"\0"s, 2, TExportEngine::Result, "'\\0'", TValueLoss::None},
        {"\0\\\0"s, 2, TExportEngine::BDE, "'\\0\\\\\\0'", TValueLoss::None},
        {"中\0文\r\n\t"s, 2, TExportEngine::ADO, "'" + Ansi("中") + "\\0" + Ansi("文") + "<<CRLF>>\t'", TValueLoss::None},
        {"a\0b"s, 1, TExportEngine::ADO, "NULL", TValueLoss::Nul},
        {"end\0"s, 0, TExportEngine::BDE, "null", TValueLoss::Nul},
        {"中\0"s, 0, TExportEngine::Result, "NULL", TValueLoss::Nul},
        {std::string(5000, 'x') + "\0"s, 1, TExportEngine::Result, "NULL", TValueLoss::Nul},
        {"tab\tcr\r"s, 1, TExportEngine::ADO, "'tab\tcr<<CR>>'", TValueLoss::None},
    };
    for (const auto& c : cases) {
        TExportValue v;
        v.kind = TExportValue::Text;
        v.text = c.text;
        std::string line;
        EXPECT_EQ(AppendValueText(line, v, ExportDialect(c.exportDBType, c.engine)), c.loss) << c.written;
        EXPECT_EQ(line, c.written);
    }
}

TEST(ExchangeValues, LineBreaksAndTheirSpellingStayOnOneLine)
{
    struct Case {
        const char* text;
        const char* written;
    } cases[] = {
        {"a\r\nb", "'a<<CRLF>>b'"},
        {"a\rb", "'a<<CR>>b'"},
        {"a\nb", "'a<<LF>>b'"},
        {"\n\r", "'<<LF>><<CR>>'"},
        {"x<<CRLF>>y", "'x<<LT>>CRLF>>y'"},
        {"a << b", "'a << b'"},
        {"<,>", "'<,>'"},
    };
    for (const Case& c : cases) {
        std::string line;
        AppendQuotedText(line, c.text, false);
        EXPECT_EQ(line, c.written) << c.text;
        EXPECT_EQ(ReadStatementLine(line, TSqlLexis{}), "'" + std::string(c.text) + "'");
    }
}

// Any text over the characters that take part in the spelling comes back unchanged.
TEST(ExchangeValues, SpelledTextAlwaysReadsBackToItself)
{
    const std::string alphabet = "<>CRLFT\r\n',";
    std::mt19937 random(13);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int i = int(random() % 12); i > 0; --i)
            text += alphabet[random() % alphabet.size()];
        std::string line;
        AppendQuotedText(line, text, false);
        ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << text;
        ASSERT_EQ(ReadLineLayout(line + "<,>1"), "'" + [&] {
            std::string doubled;
            for (char c : text)
                doubled += c == '\'' ? std::string("''") : std::string(1, c);
            return doubled;
        }() + "',1") << text;
    }
}

// Long runs of plain bytes between the ones that need a look, on a very long line, and none.
TEST(ExchangeValues, QuotedTextOfEveryLengthReadsBackToItself)
{
    std::string piece = "plain run of text ";
    piece += "it's \xA5\x5C\xA4\x5D a\r\nb x<<LF>>y \\ \xA8\x7C";
    for (const std::string& text : {std::string(), piece, [&] {
                                         std::string a;
                                         for (int i = 0; i < 5000; ++i)
                                             a += piece + std::string(size_t(i % 40), 'x');
                                         return a;
                                     }()}) {
        std::string line;
        AppendQuotedText(line, text, false);
        ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);
        std::string doubled;
        for (char c : text)
            doubled += c == '\'' ? std::string("''") : std::string(1, c);
        EXPECT_EQ(ReadLineLayout(line + "<,>1"), "'" + doubled + "',1") << text.size();
    }
}

TEST(ExchangeValues, Big5TrailBytesThatLookLikeDelimitersStayAsTheyAre)
{
    // 功 (0xA5 0x5C), 么 (0xA4 0x5D) and 育 (0xA8 0x7C): trail bytes "\", "]" and "|".
    const std::string text = "\xA5\x5C\xA4\x5D\xA8\x7C";
    std::string line;
    AppendQuotedText(line, text, true);
    EXPECT_EQ(line, "'" + text + "'");
    EXPECT_EQ(ReadLineLayout(line), line);
}

TEST(ExchangeFiles, KindsNamesAndSeparators)
{
    EXPECT_EQ(KindExtension(1), ".txt");
    EXPECT_EQ(KindExtension(2), ".csv");
    EXPECT_EQ(KindExtension(3), ".sql");
    EXPECT_EQ(KindExtension(4), "");
    EXPECT_EQ(KindExtension(0), "");
    EXPECT_EQ(CompleteFileName("C:\\out\\emp", ".csv"), "C:\\out\\emp.csv");
    EXPECT_EQ(CompleteFileName("C:\\out.d\\emp", ".csv"), "C:\\out.d\\emp");
    EXPECT_EQ(CompleteFileName("emp", ""), "emp");

    struct Case {
        const char* extension;
        const char* fileName;
        const char* separator;
    } cases[] = {
        {".txt", "emp.txt", "<,>"}, {".txt", "emp.csv", "<,>"}, {".csv", "emp.TXT", "<,>"},
        {".csv", "emp.csv", ","},   {"", "emp.txt", "<,>"},
        {".sql", "emp.txt", ","},  // statements never hold "<,>"
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriterSeparator(c.extension, c.fileName), c.separator) << c.extension << " " << c.fileName;
    EXPECT_EQ(ExportBaseName("C:\\out\\emp.2008.sql"), "emp.2008");
    EXPECT_EQ(ExportBaseName(" emp "), "emp");
    EXPECT_EQ(ExportBaseName("/tmp/x/emp.sql"), "emp");
}

TEST(ExchangeReader, LineLayoutBecomesAnInsertOfFourLines)
{
    AnsiString columns = ReadLineLayout("ID<,>NAME<,>BORN");
    AnsiString row = ReadLineLayout("7<,>'O''Neil<,>x<<CRLF>>y'<,>'1970/01/31'");
    EXPECT_EQ(InsertStatement("dbo.EMP", columns, row),
              "Insert into dbo.EMP\r\n  (ID,NAME,BORN)\r\nvalues\r\n  (7,'O''Neil<,>x\r\ny','1970/01/31')\r\n");
    EXPECT_EQ(ReadLineLayout("1,'a,b',2"), "1,'a,b',2");
}

TEST(ExchangeReader, StatementLinesAreTrimmedOfTheirEnd)
{
    struct Case {
        const char* line;
        const char* statement;
    } cases[] = {
        {"insert into T(A) values (1);", "insert into T(A) values (1)"},
        {"  insert into T(A) values (1);   ", "insert into T(A) values (1)"},
        {"begin null; end;\t/", "begin null; end;"},
        {"/", ""},
        {"", ""},
        {"insert into T(A) values ('a<<CRLF>>b;');", "insert into T(A) values ('a\r\nb;')"},
        {"select '<<CRLF>>' || x<<CRLF>>y from t", "select '\r\n' || x<<CRLF>>y from t"},
        // Double-byte text beside a spelling, and a "<" in a text without one.
        {"values ('\xA4\xA4<<LF>>\xA5\x5C', 'a<b')", "values ('\xA4\xA4\n\xA5\x5C', 'a<b')"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadStatementLine(c.line, TSqlLexis{}), c.statement) << c.line;
}

TEST(ExchangeLogPages, NamesAreValidComponentNames)
{
    EXPECT_EQ(LogPageName("Exp_", "A.B"), "Exp_A_B_Result");
    EXPECT_EQ(LogPageName("Imp_", "dbo.EMP"), "Imp_dbo_EMP_Result");
    EXPECT_EQ(LogPageName("Exp_", "c:\\x/y"), "Exp_c__x_y_Result");
    EXPECT_EQ(LogPageName("Exp_", "my table$1"), "Exp_my_table_1_Result");
    EXPECT_EQ(LogPageName("Exp_", Ansi("員工")), "Exp_" + Ansi("員工") + "_Result");
}

}  // namespace
