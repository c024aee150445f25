#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

TEST(ConnectionString, ParsesQuotedAndBracedValues)
{
    struct Case {
        const char* text;
        const char* name;
        const char* value;
    } cases[] = {
        {"Provider=MSDASQL.1;Password=abc", "Password", "abc"},
        {"Password = \"p;w=1 \"\"x\" ;User ID=u", "Password", "p;w=1 \"x"},
        {"Password='it''s';", "Password", "it's"},
        {"Pwd={p;w=1 \"x}};}", "Pwd", "p;w=1 \"x};"},
        {"Extended Properties=\"\"", "Extended Properties", ""},
        {"Extended Properties=\"SERVER=s;UID=u;\";X=1", "Extended Properties", "SERVER=s;UID=u;"},
        {"Data Source=  C:\\db\\a.mdb  ;", "Data Source", "C:\\db\\a.mdb"},
    };
    for (const Case& c : cases) {
        TConnectionProperties props = ParseConnectionString(c.text);
        EXPECT_EQ(PropertyValue(props, c.name), c.value) << c.text;
    }
}

TEST(ConnectionString, RejectsUnterminatedQuotesAndTextAfterThem)
{
    for (const char* text : {"Password=\"abc", "Password={abc", "Password=\"a\"b;X=1"})
        EXPECT_THROW(ParseConnectionString(text), EOdbcError) << text;
}

TEST(ConnectionString, AFaultNamesThePropertyAndWhereButNeverTheValue)
{
    const std::string quoted = " quoted at character ";
    struct Case {
        std::string text, fault;
    } cases[] = {
        {"Provider=MSDASQL;Password=\"p;w=1 \"x\"", "\"Password\"" + quoted + "27 goes on after its closing quote at character 34"},
        {"Password=\"abc", "\"Password\"" + quoted + "10 has no closing quote"},
        {"Data Source={a.db;Pwd=x", "\"Data Source\"" + quoted + "13 has no closing quote"},
        {"User ID='it's';Password=p", "\"User ID\"" + quoted + "9 goes on after its closing quote at character 12"},
        // A double-byte character counts once.
        {Ansi("User ID=\"使用者\"x;Password=p"), "\"User ID\"" + quoted + "9 goes on after its closing quote at character 13"},
        {"", ""},
        {std::string(5000, 'a') + "=\"", "\"" + std::string(5000, 'a') + "\"" + quoted + "5002 has no closing quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        try {
            ParseConnectionString(c.text);
            EXPECT_EQ(c.fault, "");
        } catch (const EOdbcError& e) {
            EXPECT_EQ(e.Message(), "Invalid connection string attribute: the value of " + c.fault);
            EXPECT_EQ(std::string(e.Message()).find("w=1"), std::string::npos);
        }
    }
}

TEST(ConnectionString, QuotedValuesCannotAddProperties)
{
    const char* hostile = "x;Driver={Other};PWD=y}";
    AnsiString built = BuildOdbcConnectionString({{"UID", "u"}, {"PWD", hostile}, {"Server", "h"}});
    EXPECT_EQ(built, "UID=u;PWD={x;Driver={Other}};PWD=y}}};Server=h");
    TConnectionProperties back = ParseConnectionString(built);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].value, hostile);
    EXPECT_EQ(OdbcQuoteValue("plain"), "plain");
    EXPECT_EQ(OdbcQuoteValue(" lead"), "{ lead}");
    EXPECT_EQ(OdbcQuoteValue(""), "{}");
}

TEST(ConnectionString, MasksSecretsInTexts)
{
    EXPECT_EQ(MaskSecrets("bad pw: p;w=1 \"x (p;w=1 \"x)", {"p;w=1 \"x"}), "bad pw: *** (***)");
    EXPECT_EQ(MaskSecrets("nothing", {""}), "nothing");
}

// A Big5 trail byte may equal "}" (弓 is A4 7D) or "A" (乙 is A4 41): no scan stops or
// replaces inside a double-byte character.
TEST(ConnectionString, DoubleByteCharactersStayWhole)
{
    const AnsiString value = Ansi("弓;囚}") + "x";
    AnsiString built = BuildOdbcConnectionString({{"PWD", value}, {"DATABASE", Ansi("弓")}});
    EXPECT_EQ(built, "PWD={" + Ansi("弓;囚") + "}}x};DATABASE={" + Ansi("弓") + "}");
    TConnectionProperties back = ParseConnectionString(built);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].value, value);
    EXPECT_EQ(back[1].value, Ansi("弓"));

    EXPECT_EQ(MaskSecrets(Ansi("乙 A"), {"A"}), Ansi("乙 ***"));
}

// A value that ends in a lone lead byte (a UTF-8 file read as code page 950 ends "中" in
// 0xAD) is one byte of its own: it takes neither the quote that closes the value nor the
// ";" before the next property, in the string or in what the driver gets.
TEST(ConnectionString, ALoneLeadByteAtTheEndOfAValueIsOneByteOfItsOwn)
{
    const WideString cut = AnsiToWide("\xE4\xB8");  // the first two bytes of "中" in UTF-8
    struct Case {
        AnsiString value;
        const char* built;       // the DRIVER= value as written
        std::u16string driver;   // the DRIVER= value as the driver gets it
    } cases[] = {
        {"pw\xAD", "pw\xAD", u"pw\xFFFD"},
        {"Oracle \xE4\xB8\xAD", "\"Oracle \xE4\xB8\xAD\"", u"{Oracle " + cut + u"\xFFFD}"},
        {"a\"}\xAD", "\"a\"\"}\xAD\"", u"{a\"}}\xFFFD}"},
        {"\xAD;\xAD", "\"\xAD;\xAD\"", u"{\xFFFD;\xFFFD}"},
        {Ansi("弓"), "{\xA4\x7D}", u"弓"},  // a pair whose trail byte is "}"
        {"p w\xA4\x7D", "{p w\xA4\x7D}", u"{p w弓}"},
    };
    for (const Case& c : cases) {
        const AnsiString built = BuildOdbcConnectionString({{"DRIVER", c.value}, {"UID", "scott"}});
        EXPECT_EQ(built, "DRIVER=" + AnsiString(c.built) + ";UID=scott");
        const TConnectionProperties back = ParseConnectionString(built);
        ASSERT_EQ(back.size(), 2u) << built;
        EXPECT_EQ(back[0].value, c.value);
        EXPECT_EQ(back[1].value, "scott");
        EXPECT_EQ(OdbcDriverConnectionString(built), u"DRIVER=" + c.driver + u";UID=scott") << built;
    }
}
