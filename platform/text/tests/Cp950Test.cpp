#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"

#include <gtest/gtest.h>

TEST(Cp950, ConvertsBothWaysAndMarksWhatItCannotHold)
{
    AnsiString s = Ansi("訊息！ab中");
    EXPECT_EQ(s, "\xB0\x54\xAE\xA7\xA1\x49" "ab" "\xA4\xA4");
    EXPECT_EQ(AnsiToUtf8(s), "訊息！ab中");
    EXPECT_EQ(WideToUtf8(AnsiToWide(s)), "訊息！ab中");
    EXPECT_EQ(Utf8ToAnsi("a😀é€"), "a??\xA3\xE1");
}

TEST(Cp950, MalformedUtf8BecomesOneReplacementEachAndLosesNothingAfterIt)
{
    struct Case {
        const char* utf8;
        const char* ansi;      // "?" for each malformed sequence
        std::u16string wide;   // U+FFFD for each
    } cases[] = {
        {"ab\xE4" "c", "ab?c", u"ab\xFFFD" "c"},            // cut short before an ASCII byte
        {"ab\xE4\xB8", "ab?", u"ab\xFFFD"},                 // cut short at the end
        {"\xF0\x9F\x98" "x", "?x", u"\xFFFD" "x"},          // three of four bytes
        {"\xE4\xB8\xAD\xE4", "\xA4\xA4?", u"中\xFFFD"},
        {"\xC0\xAF", "??", u"\xFFFD\xFFFD"},                 // overlong "/"
        {"\xE0\x80\xAF", "???", u"\xFFFD\xFFFD\xFFFD"},     // overlong "/" in three bytes
        {"\xF0\x80\x80\xAF", "????", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"\xC1\xBF", "??", u"\xFFFD\xFFFD"},
        {"\xED\xA0\x80", "???", u"\xFFFD\xFFFD\xFFFD"},     // the surrogate U+D800
        {"\xED\xBF\xBF" "a", "???a", u"\xFFFD\xFFFD\xFFFD" "a"},
        {"\xF4\x90\x80\x80", "????", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // U+110000
        {"\xF5\x80", "??", u"\xFFFD\xFFFD"},
        {"\xFF" "a\x80", "?a?", u"\xFFFD" "a\xFFFD"},        // bytes that start nothing
        {"\xE4\xB8" "\xE4\xB8\xAD", "?\xA4\xA4", u"\xFFFD中"},  // a new lead ends the cut sequence
        {"\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF", nullptr, u"\xD7FF\xE000\xDBFF\xDFFF"},  // edges that are valid
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
        if (c.ansi) {
            EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
        }
    }
    EXPECT_EQ(Utf8ToAnsi("\xEE\x80\x80"), "\xFA\x40");  // U+E000, the user-defined area
}

// A byte of 0x80 or above anywhere, in a whole block or in the tail after the blocks, makes
// text other than plain ASCII.
TEST(Cp950, PlainAsciiIsToldByEveryByte)
{
    EXPECT_TRUE(IsAscii(""));
    for (size_t length : {1, 7, 63, 64, 65, 128, 200}) {
        const std::string ascii(length, '\x7f');
        EXPECT_TRUE(IsAscii(ascii)) << length;
        for (size_t at = 0; at < length; ++at) {
            for (char high : {'\x80', '\xff', Ansi("中")[0]}) {
                std::string text = ascii;
                text[at] = high;
                EXPECT_FALSE(IsAscii(text)) << length << " " << at;
            }
        }
    }
}

TEST(Cp950, UserDefinedAreaSurvivesARoundTrip)
{
    AnsiString eudc = "\xFA\x40\x81\x40\xC6\xA1";
    EXPECT_EQ(WideToAnsi(AnsiToWide(eudc)), eudc);
    EXPECT_EQ(AnsiToWide("\xFA\x40")[0], u'\xE000');
}

// A lead byte before a byte that cannot be a trail byte stands alone: the byte after it is
// read on, so a ";" or a quote after a broken character is never lost.
TEST(Cp950, ALeadByteBeforeNoTrailByteStandsAlone)
{
    EXPECT_EQ(AnsiToWide("pw\xAD;UID=s"), u"pw\xFFFD;UID=s");
    EXPECT_EQ(AnsiToWide("'\xA4'\xA4\r\n\xA4"), u"'\xFFFD'\xFFFD\r\n\xFFFD");
    EXPECT_EQ(AnsiToWide("\xA4\x7D\xA4\x40"), u"弓一");  // "}" and "@" are trail bytes
}

TEST(Cp950, ByteTypeScansFromTheLineStart)
{
    // 0xA5 0x5C is one character whose trail byte is "\".
    AnsiString s = "a\xA5\x5C\\";
    EXPECT_EQ(ByteType(s, 0), mbSingleByte);
    EXPECT_EQ(ByteType(s, 1), mbLeadByte);
    EXPECT_EQ(ByteType(s, 2), mbTrailByte);
    EXPECT_EQ(ByteType(s, 3), mbSingleByte);
    EXPECT_EQ(CharLength(s, 1), 2u);
    EXPECT_EQ(PrevCharStart(s, 3), 1u);
    EXPECT_EQ(CharLength("\xA5", 0), 1u);

    SetSingleByteMode(true);
    EXPECT_EQ(ByteType(s, 2), mbSingleByte);
    SetSingleByteMode(false);
}

TEST(AnsiStrings, ScansAndCaseChangesSkipTrailBytes)
{
    AnsiString s = "\xA5\x5C" "ab\\";  // trail byte "\" then a real "\"
    EXPECT_EQ(Pos("\\", s), 5u);
    EXPECT_TRUE(EndsStr("\\", s));
    EXPECT_FALSE(EndsStr("\\", "a\xA5\x5C"));
    EXPECT_TRUE(EndsStr("\xA5\x5C", "a\xA5\x5C"));
    EXPECT_EQ(UpperCase("\xA4\x61z"), "\xA4\x61Z");  // trail byte 'a' untouched
    EXPECT_TRUE(SameText("Abc\xA4\xA4", "aBC\xA4\xA4"));
    EXPECT_FALSE(SameText("\xA4\x61", "\xA4\x41"));
    EXPECT_EQ(StringReplace("a.b.c", ".", "_", rfReplaceAll), "a_b_c");
    EXPECT_EQ(StringReplace("aXbx", "x", "-", rfReplaceAll | rfIgnoreCase), "a-b-");
}

TEST(AnsiStrings, NumbersAndTrim)
{
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(StrToInt(" -42 "), -42);
    EXPECT_EQ(StrToIntDef("x", 7), 7);
    EXPECT_EQ(StrToIntDef("99999999999", 0), 0);
    EXPECT_THROW(StrToInt("12a"), Exception);
    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(FloatToStr(1.5e20), "1.5E20");
    EXPECT_EQ(FloatToStr(-2.5e-7), "-2.5E-7");
    EXPECT_EQ(FloatToStr(100), "100");
    EXPECT_EQ(Format("%d-%s", 3, "x"), "3-x");
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
}
