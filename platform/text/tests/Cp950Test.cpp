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

TEST(Cp950, UserDefinedAreaSurvivesARoundTrip)
{
    AnsiString eudc = "\xFA\x40\x81\x40\xC6\xA1";
    EXPECT_EQ(WideToAnsi(AnsiToWide(eudc)), eudc);
    EXPECT_EQ(AnsiToWide("\xFA\x40")[0], u'\xE000');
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
