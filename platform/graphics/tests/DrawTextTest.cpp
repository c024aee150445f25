#include "platform/graphics/DrawTextLayout.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {
const TFixedFontMetrics kMetrics(5, 10);  // 5 pixels a byte, 10 a line

std::vector<std::string> LineTexts(const TDrawTextLayout& l)
{
    std::vector<std::string> out;
    for (auto& line : l.Lines)
        out.push_back(line.Text);
    return out;
}
}  // namespace

TEST(DrawTextLayout, WordBreakWrapsAtBlanksAndKeepsLongWordsWhole)
{
    TDrawTextLayout l = LayoutDrawText(kMetrics, "aa bb cc ddddddddd e", Rect(0, 0, 30, 100), DT_WORDBREAK);
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"aa bb", "cc", "ddddddddd", "e"}));
    EXPECT_EQ(l.Result, 40);
    EXPECT_EQ(l.Bounds, Rect(0, 0, 45, 40));
}

TEST(DrawTextLayout, DoubleByteCharactersBreakAnywhere)
{
    const AnsiString text = Ansi("資料庫連線");  // five characters of 10 pixels
    TDrawTextLayout l = LayoutDrawText(kMetrics, text, Rect(0, 0, 30, 100), DT_WORDBREAK);
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{Ansi("資料庫"), Ansi("連線")}));
}

TEST(DrawTextLayout, AlignmentAndVerticalCentreOnlyOnSingleLines)
{
    const TRect r = Rect(10, 20, 60, 60);
    struct Case {
        unsigned flags;
        int x, y;
    } cases[] = {
        {DT_LEFT | DT_SINGLELINE, 10, 20},
        {DT_CENTER | DT_SINGLELINE | DT_VCENTER, 27, 35},
        {DT_RIGHT | DT_SINGLELINE | DT_BOTTOM, 45, 50},
        {DT_CENTER | DT_VCENTER, 27, 20},  // multi-line text ignores DT_VCENTER
    };
    for (const Case& c : cases) {
        TDrawTextLayout l = LayoutDrawText(kMetrics, "abc", r, c.flags);
        ASSERT_EQ(l.Lines.size(), 1u);
        EXPECT_EQ(l.Lines[0].X, c.x) << c.flags;
        EXPECT_EQ(l.Lines[0].Y, c.y) << c.flags;
    }
}

TEST(DrawTextLayout, MnemonicsTabsAndLineBreaks)
{
    TDrawTextLayout l = LayoutDrawText(kMetrics, "a&bc&&d\r\nx\ty\nz", Rect(0, 0, 200, 100), DT_EXPANDTABS);
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"abc&d", "x\ty", "z"}));
    EXPECT_EQ(l.Lines[0].MnemonicX, 5);
    EXPECT_EQ(l.Lines[0].MnemonicWidth, 5);
    ASSERT_EQ(l.Lines[1].Runs.size(), 2u);
    EXPECT_EQ(l.Lines[1].Runs[1].X, 40);  // next stop of eight average characters
    EXPECT_EQ(l.Lines[1].Width, 45);

    TDrawTextLayout raw = LayoutDrawText(kMetrics, "a&b", Rect(0, 0, 200, 100), DT_NOPREFIX | DT_SINGLELINE);
    EXPECT_EQ(raw.Lines[0].Text, "a&b");
    EXPECT_EQ(raw.Lines[0].MnemonicX, -1);
}

TEST(DrawTextLayout, EndEllipsisShortensToFit)
{
    TDrawTextLayout l = LayoutDrawText(kMetrics, "abcdefghij", Rect(0, 0, 35, 10), DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(l.Lines[0].Text, "abcd...");
}

// Trail bytes that equal ASCII (尚 A9 7C "|", 功 A5 5C "\", 設 B3 5D "]") stay inside their
// characters through mnemonics, line breaks, word breaks and ellipses.
TEST(DrawTextLayout, DoubleByteCharactersStayWhole)
{
    struct Case {
        const char* text;  // UTF-8
        int width;
        unsigned flags;
        std::vector<const char*> lines;
        int mnemonicX;
    } cases[] = {
        {"&尚未", 200, 0, {"尚未"}, 0},
        {"尚&功", 200, 0, {"尚功"}, 10},
        {"設&&功", 200, 0, {"設&功"}, -1},
        {"尚\r\n功\n設", 200, 0, {"尚", "功", "設"}, -1},
        {"尚功 設功", 20, DT_WORDBREAK, {"尚功", "設功"}, -1},
        {"ab尚功cd", 20, DT_WORDBREAK, {"ab尚", "功cd"}, -1},
        {"尚功設功", 35, DT_SINGLELINE | DT_END_ELLIPSIS, {"尚功..."}, -1},
    };
    for (const Case& c : cases) {
        TDrawTextLayout l = LayoutDrawText(kMetrics, Ansi(c.text), Rect(0, 0, c.width, 100), c.flags);
        std::vector<std::string> expected;
        for (const char* line : c.lines)
            expected.push_back(Ansi(line));
        EXPECT_EQ(LineTexts(l), expected) << c.text;
        EXPECT_EQ(l.Lines[0].MnemonicX, c.mnemonicX) << c.text;
        if (c.mnemonicX >= 0) {
            EXPECT_EQ(l.Lines[0].MnemonicWidth, 10) << c.text;
        }
    }
}
