#include "editor/SynEditMiscProcs.h"

#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <utility>

TEST(SynEditMiscProcs, ClampSwapAndEarlierPoint)
{
    EXPECT_EQ(ClampValue(15, 2, 12), 12);
    EXPECT_EQ(ClampValue(-3, 2, 12), 2);
    int a = 1, b = 2;
    SwapValues(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(EarlierPoint({5, 2}, {1, 3}), (TBufferCoord{5, 2}));
    EXPECT_EQ(EarlierPoint({5, 2}, {1, 2}), (TBufferCoord{1, 2}));
}

TEST(SynEditMiscProcs, TabConversionsExpandToTheNextStop)
{
    struct Case {
        const char* text;
        int tabWidth;
        const char* expanded;
        bool hasTabs;
    };
    const Case cases[] = {
        {"a\tb", 4, "a\t\t\tb", true},
        {"\tx", 8, "\t\t\t\t\t\t\t\tx", true},
        {"abcd\te", 4, "abcd\t\t\t\te", true},
        {"ab\t\tc", 3, "ab\t\t\t\tc", true},
        {"a\tb", 1, "a b", true},
        {"plain", 4, "plain", false},
        {"", 4, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " width " << c.tabWidth);
        bool hasTabs = false;
        EXPECT_EQ(SelectTabConversion(c.tabWidth)(c.text, c.tabWidth, hasTabs), c.expanded);
        EXPECT_EQ(hasTabs, c.hasTabs);
        if (c.tabWidth >= 2) {
            // The two expansions differ only in how they compute the stop.
            bool other = false;
            EXPECT_EQ(ExpandTabsByRemainder(c.text, c.tabWidth, other), c.expanded);
            if (TabWidthIsPowerOfTwo(c.tabWidth)) {
                EXPECT_EQ(ExpandTabsByMask(c.text, c.tabWidth, other), c.expanded);
            }
        }
        EXPECT_EQ(TabExpandedLength(c.text, c.tabWidth), static_cast<int>(std::string(c.expanded).size()));
    }
}

TEST(SynEditMiscProcs, TabConversionChoiceFollowsTheWidth)
{
    EXPECT_EQ(SelectTabConversion(0), &TabsToBlanks);
    EXPECT_EQ(SelectTabConversion(1), &TabsToBlanks);
    EXPECT_EQ(SelectTabConversion(2), &ExpandTabsByMask);
    EXPECT_EQ(SelectTabConversion(65536), &ExpandTabsByMask);
    EXPECT_EQ(SelectTabConversion(3), &ExpandTabsByRemainder);
    EXPECT_EQ(SelectTabConversion(131072), &ExpandTabsByRemainder);
}

TEST(SynEditMiscProcs, CharIndexToColumnCountsThroughTabs)
{
    struct Case {
        int index, tabWidth;
        const char* text;
        int column;
    };
    const Case cases[] = {
        {4, 4, "a\tbc", 6}, {5, 4, "a\tbc", 7}, {2, 4, "a\tbc", 2}, {3, 4, "a\tbc", 5},
        {1, 4, "a\tbc", 1}, {0, 4, "a\tbc", 1}, {4, 1, "a\tbc", 4}, {7, 4, "a\tbc", 9},
        {3, 4, "abc", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharIndexToColumn(c.index, c.tabWidth, c.text), c.column) << c.index << " in " << c.text;
}

TEST(SynEditMiscProcs, ScansStepOverDoubleByteCharactersWhole)
{
    // "許" is A4 5C in code page 950: its trail byte equals "\".
    const std::string s = "a" + Ansi("許") + "\\b";
    const TSynCharSet backslash = CharSet("\\");
    EXPECT_EQ(ScanForCharInSet(s, 1, backslash), 4);
    EXPECT_EQ(ScanForCharInSet(s, 3, backslash), 4) << "a start on a trail byte moves on";
    EXPECT_EQ(ScanForCharInSet(s, 5, backslash), 0);
    EXPECT_EQ(ScanBackForCharInSet(s, 3, backslash), 0);
    EXPECT_EQ(ScanBackForCharInSet(s, 5, backslash), 4);
    EXPECT_EQ(NextLeadBytePos(s, 1), 2);
    EXPECT_EQ(NextLeadBytePos(s, 3), 0);
    EXPECT_EQ(LastLeadBytePos(s, 5), 2);
    EXPECT_EQ(LastLeadBytePos(s, 1), 0);

    struct Case {
        int start;
        int forward, back;
    };
    // Starts outside 1 .. length give 0 instead of being clamped.
    for (const Case& c : {Case{0, 0, 0}, Case{-3, 0, 0}, Case{6, 0, 0}, Case{99, 0, 0}})
        EXPECT_EQ(std::pair(ScanForCharInSet(s, c.start, backslash), ScanBackForCharInSet(s, c.start, backslash)),
                  std::pair(c.forward, c.back))
            << "start " << c.start;
    const std::string lead = Ansi("許");
    const TSynCharSet leadByte = CharSet(lead.substr(0, 1));
    EXPECT_EQ(ScanForCharInSet(s, 1, leadByte), 0) << "a lead byte is no character of its own";
    EXPECT_EQ(ScanBackForCharInSet(s, 5, leadByte), 0);

    SetSingleByteMode(true);
    EXPECT_EQ(ScanForCharInSet(s, 1, backslash), 3);
    EXPECT_EQ(NextLeadBytePos(s, 1), 0);
    SetSingleByteMode(false);
}

TEST(SynEditMiscProcs, EveryDoubleByteCharacterIsOneWordCharacter)
{
    // 尚 (A9 7C) has a lead byte below C0, 許 one above; both are word characters, and the
    // trail byte "|" of 尚 is never a word break of its own.
    const std::string text = "a+" + Ansi("尚許") + "_b c";
    const TSynCharSet word = CharRange('a', 'z') | CharSet("_");
    std::string classes;
    for (size_t i = 0; i < text.size(); i += CharLength(text, i))
        classes += IsWordCharAt(text, i, word) ? 'w' : '.';
    EXPECT_EQ(classes, "w.wwww.w");
    EXPECT_EQ(ScanForWordChar(text, 2, word, true), 3);
    EXPECT_EQ(ScanForWordChar(text, 3, word, false), 9) << "the Chinese run and _b form one word";
    EXPECT_EQ(ScanForWordChar(text, 4, word, false), 9) << "a start on a trail byte moves on";
    EXPECT_EQ(ScanBackForWordChar(text, 8, word, false), 2);
    EXPECT_EQ(ScanBackForWordChar(text, 9, word, true), 8);
    EXPECT_EQ(ScanForWordChar(text, 11, word, true), 0);
    EXPECT_EQ(ScanBackForWordChar(text, 0, word, true), 0);
}

TEST(SynEditMiscProcs, FindLineEndAndTabs)
{
    EXPECT_EQ(FindLineEnd("ab\r\ncd"), 3);
    EXPECT_EQ(FindLineEnd("ab\ncd"), 3);
    EXPECT_EQ(FindLineEnd("abc"), 4);
    int before = 0;
    EXPECT_TRUE(HasTabs("ab\tc", before));
    EXPECT_EQ(before, 2);
    EXPECT_FALSE(HasTabs("abc", before));
}
