// The tab layout as exact tables: every single-byte character 7 pixels wide, lines 13 high.
#include "controls/containers/RzTabGeometry.h"
#include "controls/containers/RzTabs.h"

#include "platform/graphics/FontMetrics.h"

#include <gtest/gtest.h>

namespace {

struct Strip {
    TRzTabDataList tabs;
    TRzTabOptions opt;
    TRzTabGeometry geo{tabs, opt};
    TFixedFontMetrics font{7, 13};

    explicit Strip(std::initializer_list<const char*> captions, int width = 300, int height = 100)
    {
        for (const char* c : captions) {
            auto t = std::make_unique<TRzTabData>();
            t->Caption = c;
            tabs.Add(std::move(t));
        }
        geo.Width = width;
        geo.Height = height;
    }
    TRzTabMeasure Measure() const
    {
        TRzTabMeasure m;
        m.LineExtent = [this](std::string_view s) { return font.TextExtent(s); };
        m.FontHeight = 13;
        m.ButtonTextHeight = 13;
        return m;
    }
    void Layout(int tabIndex = 0)
    {
        geo.MeasureTabs(Measure());
        geo.UpdateScrolling();
        if (!geo.ScrollNeeded)
            geo.BringRowToFront(tabIndex);
    }
    TRect R(int i) const { return tabs.Items(i)->Rect; }
};

TEST(RzTabGeometry, TabSizePerStyleAndOrientation)
{
    struct Case {
        TRzTabStyle style;
        TRzTabOrientation orientation;
        TOrientation text;
        int tabWidth;
        TSize expected;
    };
    // Content 20 x 13.
    const Case cases[] = {
        {tsSingleSlant, toTop, orHorizontal, 0, {44, 19}},  // 2*S(19)=18 + 20 + 6
        {tsBackSlant, toLeft, orHorizontal, 0, {26, 45}},   // 2*S(26)=26 + 13 + 6
        {tsDoubleSlant, toTop, orHorizontal, 0, {56, 19}},  // 2*S(15)=30 + 20 + 6
        {tsCutCorner, toTop, orHorizontal, 0, {40, 20}},    // 2*6 + 20 + 8
        {tsCutCorner, toRight, orHorizontal, 0, {33, 23}},  // 20 + 6 + 7, 13 + 10
        {tsCutCorner, toTop, orVertical, 0, {30, 26}},      // 20 + 10, 13 + 6 + 7
        {tsRoundCorners, toBottom, orHorizontal, 0, {36, 19}},
        {tsRoundCorners, toLeft, orVertical, 0, {26, 29}},
        {tsSingleSlant, toTop, orHorizontal, 50, {50, 19}},
    };
    for (const Case& c : cases) {
        Strip s({});
        s.opt.TabStyle = c.style;
        s.opt.TabOrientation = c.orientation;
        s.opt.TextOrientation = c.text;
        s.opt.TabWidth = c.tabWidth;
        EXPECT_EQ(s.geo.TabSize({20, 13}), c.expected) << c.style << " " << c.orientation << " " << c.text;
    }
}

TEST(RzTabGeometry, CaptionsAreMeasuredWithoutTheirAcceleratorMarkers)
{
    Strip s({});
    const TRzTabMeasure m = s.Measure();
    EXPECT_EQ(TabCaptionExtent("&&A&B", m, false), (TSize{21, 13}));  // shown as "&AB"
    EXPECT_EQ(TabCaptionExtent("AB\r\nCDE", m, false), (TSize{21, 26}));
    EXPECT_EQ(TabCaptionExtent("AB\r\nCDE", m, true), (TSize{26, 21}));
    EXPECT_EQ(TabCaptionExtent("", m, false), (TSize{0, 0}));
}

TEST(RzTabGeometry, RoundCornerTabsStandTwoPixelsApartAndTheCurrentOneGrows)
{
    Strip s({"AB", "C", "DEF"});
    s.opt.TabStyle = tsRoundCorners;
    s.Layout();
    // Every content is at least "AAA" (21) wide ("DEF" with the image margin 23): tabs 37 and
    // 39 long, 19 high, 3 pixels below the top.
    EXPECT_EQ(s.geo.FixedDimension, 19);
    EXPECT_EQ(s.R(0), Rect(0, 3, 37, 22));
    EXPECT_EQ(s.R(1), Rect(39, 3, 76, 22));
    EXPECT_EQ(s.R(2), Rect(78, 3, 117, 22));
    EXPECT_EQ(s.geo.LogicalTabRect(1, 1), Rect(37, 1, 78, 22));
    // The strip starts 2 pixels in, so the first tab's rounded corner shows whole.
    EXPECT_EQ(s.geo.GetTabRect(0, 1), Rect(2, 3, 39, 22));
    EXPECT_EQ(s.geo.TabStripRect(), Rect(0, 0, 297, 22));
}

TEST(RzTabGeometry, OrientationsAndSequencesMapTheFirstTab)
{
    struct Case {
        TRzTabOrientation orientation;
        TRzTabSequence sequence;
        TRect expected;
    };
    // Cut-corner tabs of "A" (content 9 wide: the image margin counts without an image) in a
    // 200 x 100 control: 29 long and 20 high, or 22 wide and 23 long on the sides.
    const Case cases[] = {
        {toTop, tsStandard, Rect(0, 0, 29, 20)},
        {toTop, tsReverse, Rect(170, 0, 199, 20)},
        {toBottom, tsStandard, Rect(0, 79, 29, 99)},
        {toLeft, tsStandard, Rect(0, 76, 22, 99)},
        {toRight, tsStandard, Rect(177, 0, 199, 23)},
    };
    for (const Case& c : cases) {
        Strip s({"A", "B"}, 200, 100);
        s.opt.TabStyle = tsCutCorner;
        s.opt.TabOrientation = c.orientation;
        s.opt.TabSequence = c.sequence;
        s.opt.ShowShadow = false;
        s.Layout();
        EXPECT_EQ(s.geo.GetTabRect(0, -1), c.expected) << c.orientation << " " << c.sequence;
    }
}

TEST(RzTabGeometry, OutlinesFollowTheStyle)
{
    Strip s({});
    const TRect r = Rect(10, 0, 50, 20);
    s.opt.TabStyle = tsSingleSlant;
    EXPECT_EQ(s.geo.BuildTabPoints(r), (std::vector<TPoint>{{10, 20}, {10, 2}, {12, 0}, {30, 0}, {50, 20}}));
    s.opt.SoftCorners = true;
    EXPECT_EQ(s.geo.BuildTabPoints(r).size(), 6u);
    s.opt.TabStyle = tsCutCorner;  // soft corners do not apply
    EXPECT_EQ(s.geo.BuildTabPoints(r), (std::vector<TPoint>{{10, 20}, {10, 0}, {44, 0}, {50, 6}, {50, 20}}));
    s.opt.TabStyle = tsDoubleSlant;
    s.opt.SoftCorners = false;
    EXPECT_EQ(s.geo.BuildTabPoints(r), (std::vector<TPoint>{{10, 20}, {30, 0}, {30, 0}, {50, 20}}));
}

TEST(RzTabGeometry, MultiLineRowsAndTheFrontRow)
{
    // Cut-corner tabs 29 long ("A") and 71 long ("LONGTAB"), strip 101 wide.
    Strip s({"A", "B", "LONGTAB", "C"}, 102, 100);
    s.opt.TabStyle = tsCutCorner;
    s.opt.MultiLine = true;
    s.opt.ShowShadow = false;
    s.opt.RowIndent = 0;
    s.Layout(0);
    EXPECT_EQ(s.geo.RowCount, 3);
    std::vector<int> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(s.tabs.Items(i)->Row);
    EXPECT_EQ(rows, (std::vector<int>{0, 0, 1, 2}));
    // Choosing the tab of the back row brings that row to the card; the others keep their order.
    s.geo.BringRowToFront(3);
    rows.clear();
    for (int i = 0; i < 4; ++i)
        rows.push_back(s.tabs.Items(i)->Row);
    EXPECT_EQ(rows, (std::vector<int>{1, 1, 2, 0}));
    EXPECT_EQ(s.R(3).Bottom, s.geo.TabStripHeight());
}

TEST(RzTabGeometry, RowCountEndsWhenNoRowCanHoldATab)
{
    // Each extra row eats the whole strip: the count stops at one row per tab.
    Strip s({"A", "B", "C"}, 60, 100);
    s.opt.MultiLine = true;
    s.opt.RowIndent = 500;
    s.Layout(0);
    EXPECT_EQ(s.geo.RowCount, 3);
}

TEST(RzTabGeometry, ASingleLineThatOverflowsScrolls)
{
    Strip s({"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX"}, 150, 100);
    s.opt.TabStyle = tsCutCorner;
    s.Layout(0);
    ASSERT_TRUE(s.geo.ScrollNeeded);
    EXPECT_EQ(s.geo.FirstShownTab, 0);
    EXPECT_TRUE(s.geo.IsTabShown(0));
    EXPECT_FALSE(s.geo.IsTabShown(5));
    EXPECT_TRUE(s.geo.ScrollTabs(true));
    EXPECT_EQ(s.geo.FirstShownTab, 1);
    EXPECT_FALSE(s.geo.IsTabShown(0));
    EXPECT_TRUE(s.geo.ScrollTabs(false));
    EXPECT_FALSE(s.geo.ScrollTabs(false));  // already at the start
    EXPECT_EQ(s.geo.FirstShownTab, 0);
}

TEST(RzTabGeometry, CardAndDisplayRectangles)
{
    Strip s({"A"}, 200, 100);
    s.opt.TabStyle = tsRoundCorners;
    s.Layout(0);
    // Strip 22 high (19 + 3); the card below it, its frame and shadow kept out of the pages.
    EXPECT_EQ(s.geo.CardRect(0), Rect(0, 22, 199, 99));
    EXPECT_EQ(s.geo.DisplayRect(), Rect(1, 23, 197, 97));
    Strip none({}, 200, 100);
    none.Layout(-1);
    EXPECT_EQ(none.geo.CardRect(0), Rect(0, 0, 199, 99));
}

TEST(RzTabGeometry, StripButtonsStandAtTheEndOfTheStrip)
{
    Strip s({"A"}, 200, 100);
    s.opt.TabStyle = tsRoundCorners;
    s.opt.ShowCloseButton = true;
    s.opt.ShowMenuButton = true;
    s.Layout(0);
    // Button side: min(13 + 4, 19 - 2) = 17; close at the far end, the menu before it.
    EXPECT_EQ(s.geo.ButtonSize, 17);
    EXPECT_EQ(s.geo.StripButtonRect(0), Bounds(197 - 17 - 1, 22 - 17 - 2, 17, 17));
    EXPECT_EQ(s.geo.StripButtonRect(1), Bounds(197 - 17 - 1 - 19, 3, 17, 17));
}

TEST(RzTabRegionCache, CapacityRules)
{
    TRzTabRegionCache cache;
    try {
        cache.SetCapacity(0);
        FAIL() << "capacity 0 accepted";
    } catch (const ERzTabControlError& e) {
        EXPECT_STREQ(e.what(), "Capacity must be -1 (to cache all regions) or > 0");
    }
    cache.Add(Rect(0, 0, 5, 5), TRegion(Rect(0, 0, 5, 5)));
    cache.Add(Rect(1, 0, 5, 5), TRegion(Rect(1, 0, 5, 5)));
    EXPECT_EQ(cache.Count(), 1);  // capacity 1 keeps the last
    EXPECT_EQ(cache.Find(Rect(0, 0, 5, 5)), nullptr);
    cache.SetCapacity(-1);
    cache.Add(Rect(0, 0, 5, 5), TRegion(Rect(0, 0, 5, 5)));
    cache.Add(Rect(2, 0, 5, 5), TRegion(Rect(2, 0, 5, 5)));
    EXPECT_EQ(cache.Count(), 3);
    ASSERT_NE(cache.Find(Rect(1, 0, 5, 5)), nullptr);
    EXPECT_TRUE(cache.Find(Rect(1, 0, 5, 5))->Contains(Point(1, 0)));
}

}  // namespace
