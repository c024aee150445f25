#include "core/utCommon/StringRoutines.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

std::string Narrow(const WideString& w) { return WideToUtf8(w); }

std::vector<AnsiString> Items(const TStringList& list)
{
    std::vector<AnsiString> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

}  // namespace

TEST(GetField, AnswersOnePieceOrNothing)
{
    struct Case { const char* s; int index; const char* delimiter; bool trim; const char* expected; };
    const Case cases[] = {
        {"a<,>b<,>c", 2, "<,>", false, "b"},
        {"a<,>b<,>c", 3, "<,>", false, "c"},
        {"a<,>b<,>c", 1, "<,>", false, "a"},
        {"a<,>b<,>c", 4, "<,>", false, ""},
        {"a<,>b<,>c", 0, "<,>", false, ""},
        {"whole", 1, "<,>", false, "whole"},
        {"whole", 0, "<,>", false, "whole"},
        {"whole", 2, "<,>", false, ""},
        {" a ; b ", 2, ";", false, " b "},   // pieces are not trimmed
        {" a ; b ", 1, ";", true, "a "},     // only the whole text is
        {"a;;b", 2, ";", false, ""},
        {"a;", 2, ";", false, ""},
        {"key=va=lue", 2, "=", false, "va"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Narrow(GetField(c.s, c.index, c.delimiter, c.trim)), c.expected)
            << c.s << " #" << c.index;
}

TEST(GetField, WorksOnCharactersNotBytes)
{
    // The trail byte of 許 (0xB3 0x5C) is "\": it must not split the text.
    AnsiString s = Ansi("許可\\表");
    EXPECT_EQ(Narrow(GetField(s, 1, "\\", false)), "許可");
    EXPECT_EQ(Narrow(GetField(s, 2, "\\", false)), "表");
}

TEST(SplitToList, KeepsEmptyPiecesButNoEmptyTail)
{
    struct Case { const char* s; bool trim; std::vector<AnsiString> expected; };
    const Case cases[] = {
        {"a<,><,>b", false, {"a", "", "b"}},
        {"a<,>b<,>", false, {"a", "b"}},
        {"<,>a", false, {"", "a"}},
        {"", false, {}},
        {"  a<,>b  ", true, {"a", "b"}},
        {"  a<,>b  ", false, {"  a", "b  "}},
        {"no delimiter", false, {"no delimiter"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Items(*SplitToList(c.s, "<,>", c.trim)), c.expected) << c.s;
}

TEST(CountFields, CountsDelimitersOfTheTrimmedText)
{
    struct Case { const char* s; const char* delimiter; int expected; };
    const Case cases[] = {
        {"", ";", 0}, {"   ", ";", 0}, {"abc", ";", 1}, {"a;b;c", ";", 3},
        {"a<,>", "<,>", 2}, {" a;b; ", ";", 3}, {"a<<->->b", "<->", 2}, {"aaaa", "aa", 3},
        {"Provider=x;Data Source=y;", ";", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountFields(c.s, c.delimiter), c.expected) << c.s;
}

TEST(LastPos, FindsTheLastCharacterNeverATrailByte)
{
    EXPECT_EQ(LastPos("C:\\a\\a", '\\'), 5);
    EXPECT_EQ(LastPos("abc", '\\'), 0);
    EXPECT_EQ(LastPos("", '/'), 0);
    EXPECT_EQ(LastPos("/home/u/x.sql", '/'), 8);
    // The file name ends in 許 (0xB3 0x5C): its trail byte is no delimiter.
    AnsiString path = "dir\\" + Ansi("許");
    EXPECT_EQ(LastPos(path, '\\'), 4);
    EXPECT_EQ(LastPos(Ansi("許"), '\\'), 0);
}

TEST(IfEmpty, GivesTheDefaultForAnEmptyText)
{
    EXPECT_EQ(IfEmpty("", "b"), "b");
    EXPECT_EQ(IfEmpty("a", "b"), "a");
    EXPECT_EQ(IfEmpty(" ", "b"), " ");
}
