#include "editor/SynEditMarks.h"
#include "editor/SynEditMiscClasses.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TCounter : public TObject {
public:
    void Changed(TObject*) { ++count; }
    void MarkChanged(TSynEditMark*, int line) { lines.push_back(line); }
    int count = 0;
    std::vector<int> lines;
};

}  // namespace

TEST(SynGutter, SettersClampAndNotifyOnlyOnChange)
{
    TSynGutter gutter;
    TCounter counter;
    gutter.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    gutter.SetDigitCount(1);
    EXPECT_EQ(gutter.DigitCount(), 2);
    gutter.SetDigitCount(15);
    EXPECT_EQ(gutter.DigitCount(), 12);
    gutter.SetDigitCount(12);
    EXPECT_EQ(counter.count, 2);
    gutter.SetLeftOffset(-4);
    EXPECT_EQ(gutter.LeftOffset(), 0);
    gutter.SetGradientSteps(1);
    EXPECT_EQ(gutter.GradientSteps(), 2);
    gutter.SetLineNumberStart(0);
    EXPECT_TRUE(gutter.ZeroStart());
    gutter.SetLineNumberStart(5);
    EXPECT_FALSE(gutter.ZeroStart());
    gutter.SetLineNumberStart(-3);
    EXPECT_EQ(gutter.LineNumberStart(), 0);

    TSynGutter copy;
    TCounter copyCounter;
    copy.OnChange = TNotifyEvent(&copyCounter, &TCounter::Changed);
    const int before = counter.count;
    gutter.Font().SetSize(11);
    EXPECT_EQ(counter.count, before + 1) << "a change of the font is a change of the gutter";
    copy.Assign(gutter);
    EXPECT_EQ(copy.DigitCount(), 12);
    EXPECT_EQ(copy.Font().Size(), 11);
    EXPECT_EQ(copyCounter.count, 1);
    copy.Font().SetStyle(fsBold);
    EXPECT_EQ(copyCounter.count, 2) << "the copy's font reports to the copy";
    EXPECT_EQ(counter.count, before + 1);
    EXPECT_EQ(TSynGutter().Font().Name(), "Courier New");
    EXPECT_EQ(TSynGutter().Font().Size(), 8);
}

TEST(SynGutter, LineNumbersAndWidth)
{
    TSynGutter gutter;
    gutter.SetLeadingZeros(true);
    EXPECT_EQ(gutter.LineNumberText(7), "0007");
    gutter.SetLeadingZeros(false);
    EXPECT_EQ(gutter.LineNumberText(7), "   7");
    gutter.SetZeroStart(true);
    EXPECT_EQ(gutter.LineNumberText(7), "   6");
    gutter.SetLineNumberStart(100);
    EXPECT_EQ(gutter.LineNumberText(7), " 106");

    EXPECT_EQ(gutter.GutterWidthFor(8), 30) << "without line numbers, Width";
    gutter.SetShowLineNumbers(true);
    EXPECT_EQ(gutter.GutterWidthFor(8), 52);
    gutter.SetVisible(false);
    EXPECT_EQ(gutter.GutterWidthFor(8), 0);
}

TEST(SynGutter, AutoSizeFitsTheHighestShownNumber)
{
    struct Case {
        int lineCount, lineNumberStart, digits;
    };
    const Case cases[] = {{9999, 1, 4}, {10000, 1, 5}, {10000, 0, 4}, {99990, 11, 6}, {12, 1, 4}};
    for (const Case& c : cases) {
        TSynGutter gutter;
        gutter.SetShowLineNumbers(true);
        gutter.SetAutoSize(true);
        gutter.SetLineNumberStart(c.lineNumberStart);
        gutter.FitDigitCount(c.lineCount);
        EXPECT_EQ(gutter.AutoSizeDigitCount(), c.digits) << c.lineCount << " from " << c.lineNumberStart;
    }
    TSynGutter plain;
    plain.SetShowLineNumbers(true);
    plain.FitDigitCount(123456);
    EXPECT_EQ(plain.AutoSizeDigitCount(), 4) << "without AutoSize the digit count stays";
}

TEST(SynEditMark, ReportsOldAndNewLineWhenVisible)
{
    TSynEditMark mark;
    TCounter counter;
    mark.OnChange = TSynEditMarkChangeEvent(&counter, &TCounter::MarkChanged);
    mark.SetLine(3);  // invisible: only stored
    EXPECT_TRUE(counter.lines.empty());
    mark.SetVisible(true);
    mark.SetLine(5);
    mark.SetImageIndex(2);
    EXPECT_EQ(counter.lines, (std::vector<int>{3, 3, 5, 5}));
    EXPECT_FALSE(mark.IsBookmark());
}

TEST(SynEditMarkList, MarksForLineKeepsTheFirstSeventeen)
{
    TSynEditMarkList marks;
    TCounter counter;
    marks.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    std::vector<TSynEditMark*> onLine4;
    for (int i = 0; i < 21; ++i) {
        auto mark = std::make_unique<TSynEditMark>();
        mark->SetLine(i == 10 ? 2 : 4);
        if (i != 10)
            onLine4.push_back(mark.get());
        marks.Add(std::move(mark));
    }
    TSynEditMarkList::TSynEditMarks found;
    marks.MarksForLine(4, found);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(found[static_cast<size_t>(i)], onLine4[static_cast<size_t>(i)]);
    marks.MarksForLine(3, found);
    EXPECT_EQ(found[0], nullptr);

    EXPECT_EQ(marks.Remove(marks.Items(10)), 10);
    EXPECT_EQ(marks.Remove(nullptr), -1);
    EXPECT_EQ(marks.Count(), 20);
    marks.ClearAll();
    EXPECT_EQ(marks.Count(), 0);
    EXPECT_EQ(counter.count, 21 + 1 + 1);
}
