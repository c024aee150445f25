// Table window sizes, column anchors and link placement in exact pixels.
#include "querybuilder/QBuilderGeometry.h"

#include <gtest/gtest.h>

TEST(QBuilderGeometry, ATableWindowFitsItsListAndWidensForALongCaption)
{
    // Four items of 14 pixels, a 13-pixel check box; the narrowest list text is 110.
    const TOQBTableSize size = TableWindowSize(4, 14, 60, 13, 80);
    EXPECT_EQ(size.ListHeight, 4 * 14 + 4);
    EXPECT_EQ(size.Height, 60 + 22);
    EXPECT_EQ(size.Width, 110 + 20 + 13);
    EXPECT_EQ(TableWindowSize(4, 14, 200, 13, 80).Width, 200 + 20 + 13);
    EXPECT_EQ(TableWindowSize(4, 14, 60, 13, 109).Width, 143);  // caption just fits
    EXPECT_EQ(TableWindowSize(4, 14, 60, 13, 150).Width, 150 + 34);

    // The list starts 19 pixels down the window (22 - the 3-pixel frame), its rows 2 more.
    EXPECT_EQ(ColumnAnchor(100, size, 14, 0), 100 + 19 + 2 + 7 + 1);
    EXPECT_EQ(ColumnAnchor(100, size, 14, 2), 100 + 19 + 2 + 28 + 7 + 1);
}

TEST(QBuilderGeometry, ALinkSpansTheGapOrReachesPastTheWiderWindow)
{
    struct Case {
        const char* what;
        TRect window1, window2;
        bool same;
        int left, right, horzCode;
    } cases[] = {
        {"same window", Rect(10, 0, 150, 100), Rect(10, 0, 150, 100), true, 150, 165, 0},
        {"second right, gap", Rect(10, 0, 150, 100), Rect(200, 0, 300, 100), false, 150, 200, 1},
        {"second right, gap of 15", Rect(10, 0, 150, 100), Rect(165, 0, 300, 100), false, 150, 315, 2},
        {"second left, gap of 15", Rect(115, 0, 200, 100), Rect(0, 0, 100, 100), false, 100, 115, 4},
        {"overlap, second wider right", Rect(10, 0, 150, 100), Rect(100, 0, 200, 100), false, 150, 215, 2},
        {"overlap, second inside", Rect(10, 0, 150, 100), Rect(20, 0, 140, 100), false, 140, 165, 3},
        {"overlap, second around", Rect(20, 0, 140, 100), Rect(10, 0, 150, 100), false, 140, 165, 2},
        {"overlap, second left", Rect(50, 0, 200, 100), Rect(40, 0, 100, 100), false, 100, 215, 3},
    };
    for (const Case& c : cases) {
        const TOQBLinkPlace place = PlaceLink(c.window1, c.window2, c.same, 40, 70);
        EXPECT_EQ(place.Bounds, Rect(c.left, 33, c.right, 77)) << c.what;
        EXPECT_EQ(place.HorzCode, c.horzCode) << c.what;
        EXPECT_EQ(place.VertCode, 1) << c.what;
    }
    const TOQBLinkPlace up = PlaceLink(Rect(10, 0, 150, 100), Rect(200, 0, 300, 100), false, 70, 40);
    EXPECT_EQ(up.Bounds, Rect(150, 33, 200, 77));
    EXPECT_EQ(up.VertCode, 2);
    EXPECT_EQ(PlaceLink(Rect(10, 0, 150, 100), Rect(200, 0, 300, 100), false, 50, 50).VertCode, 2);
}

TEST(QBuilderGeometry, LinkLinesFollowTheirCodes)
{
    using Line = std::array<TPoint, 4>;
    // Bounds 50 x 44 unless said otherwise.
    EXPECT_EQ(PlaceLink(Rect(10, 0, 150, 100), Rect(10, 0, 150, 100), true, 40, 70).Line,
              (Line{{{0, 7}, {10, 7}, {10, 37}, {0, 37}}}));
    EXPECT_EQ(PlaceLink(Rect(10, 0, 150, 100), Rect(200, 0, 300, 100), false, 40, 70).Line,
              (Line{{{0, 7}, {15, 7}, {35, 37}, {50, 37}}}));
    EXPECT_EQ(PlaceLink(Rect(10, 0, 150, 100), Rect(200, 0, 300, 100), false, 70, 40).Line,
              (Line{{{50, 7}, {35, 7}, {15, 37}, {0, 37}}}));
    EXPECT_EQ(PlaceLink(Rect(200, 0, 300, 100), Rect(0, 0, 150, 100), false, 70, 40).Line,
              (Line{{{0, 7}, {15, 7}, {35, 37}, {50, 37}}}));
    // Overlapping, 65 wide: a slant; 25 wide: a bracket.
    EXPECT_EQ(PlaceLink(Rect(10, 0, 150, 100), Rect(100, 0, 200, 100), false, 40, 70).Line,
              (Line{{{0, 7}, {15, 7}, {60, 37}, {50, 37}}}));
    EXPECT_EQ(PlaceLink(Rect(10, 0, 150, 100), Rect(100, 0, 200, 100), false, 70, 40).Line,
              (Line{{{50, 7}, {60, 7}, {15, 37}, {0, 37}}}));
    EXPECT_EQ(PlaceLink(Rect(10, 0, 150, 100), Rect(20, 0, 140, 100), false, 40, 70).Line,
              (Line{{{0, 7}, {13, 7}, {13, 37}, {0, 37}}}));
}

TEST(QBuilderGeometry, TheHitBandLiesAcrossTheMiddleSegment)
{
    // A link of a window with itself: the vertical segment at x 10, widened to x 5..15 from y 7 to 67.
    const TOQBLinkPlace same = PlaceLink(Rect(10, 0, 150, 100), Rect(10, 0, 150, 100), true, 40, 100);
    struct Probe {
        TPoint p;
        bool hit;
    } sameProbes[] = {{{5, 50}, true}, {{15, 50}, true}, {{4, 50}, false}, {{16, 50}, false},
                      {{10, 7}, true}, {{10, 6}, false}, {{10, 67}, true}, {{10, 68}, false}};
    for (const Probe& probe : sameProbes)
        EXPECT_EQ(LinkHit(same, probe.p), probe.hit) << probe.p.X << "," << probe.p.Y;

    // Both columns at one height: the middle segment is level and widened up and down, so
    // the link still takes clicks.
    const TOQBLinkPlace level = PlaceLink(Rect(10, 0, 150, 100), Rect(200, 0, 300, 100), false, 50, 50);
    Probe levelProbes[] = {{{25, 7}, true}, {{25, 2}, true}, {{25, 12}, true}, {{25, 1}, false},
                           {{25, 13}, false}, {{14, 7}, false}, {{36, 7}, false}};
    for (const Probe& probe : levelProbes)
        EXPECT_EQ(LinkHit(level, probe.p), probe.hit) << probe.p.X << "," << probe.p.Y;
}
