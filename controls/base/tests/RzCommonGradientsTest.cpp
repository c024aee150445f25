#include "controls/base/RzCommonGradients.h"

#include "PixelBoard.h"

#include "platform/system/ThemeServices.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const TColor kStart = RGB(0, 0, 0);
const TColor kStop = RGB(200, 0, 0);
TColor Red(int r) { return RGB(r, 0, 0); }

struct HighColor {
    bool saved = HighColorDisplay;
    explicit HighColor(bool value) { HighColorDisplay = value; }
    ~HighColor() { HighColorDisplay = saved; }
};

}  // namespace

TEST(RzCommonGradients, LinearBandsRunFromTheFarEdgeAndAreCopiedAcross)
{
    // Rows from the bottom: the stop colour, then a quarter of the way back per row.
    PixelBoard h(19, 4);
    PaintGradient(h.C(), Rect(0, 0, 19, 4), gdHorizontalEnd, kStart, kStop);
    const TColor rows[] = {Red(50), Red(100), Red(150), Red(200)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 19; ++x)
            ASSERT_EQ(h.At(x, y), rows[y]) << x << "," << y;

    PixelBoard v(4, 20);
    PaintGradient(v.C(), Rect(0, 0, 4, 20), gdVerticalEnd, kStart, kStop);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(v.At(x, y), rows[x]) << x << "," << y;
}

TEST(RzCommonGradients, CenterBandsPutTheStopColourOnTheMiddleLine)
{
    // Height 6: rows 3..0 run from the stop colour in four steps; rows 5..4 from the start in two.
    PixelBoard b(10, 6);
    PaintGradient(b.C(), Rect(0, 0, 10, 6), gdHorizontalCenter, kStart, kStop);
    const TColor rows[] = {Red(50), Red(100), Red(150), Red(200), Red(100), Red(0)};
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(b.At(9, y), rows[y]) << y;

    PixelBoard v(7, 3);
    PaintGradient(v.C(), Rect(0, 0, 7, 3), gdVerticalCenter, kStart, kStop);
    EXPECT_EQ(v.At(3, 2), kStop);
    EXPECT_EQ(v.At(6, 2), kStart);
}

TEST(RzCommonGradients, BoxGradientsStartFromTheStartColour)
{
    for (TGradientDirection d : {gdHorizontalBox, gdVerticalBox, gdSquareBox, gdBigSquareBox}) {
        PixelBoard equal(8, 8);
        PaintGradient(equal.C(), Rect(0, 0, 8, 8), d, clBlue, clBlue);
        EXPECT_EQ(equal.Count(clBlue), 64) << d;
        PixelBoard small(3, 3);
        PaintGradient(small.C(), Rect(0, 0, 3, 3), d, clBlue, clRed);
        EXPECT_EQ(small.Count(clBlue), 9) << d;  // too small for bands
    }
}

TEST(RzCommonGradients, SquareBoxRunsFromTheCornersToTheCentre)
{
    PixelBoard b(9, 9);
    PaintGradient(b.C(), Rect(0, 0, 9, 9), gdSquareBox, kStart, kStop);
    EXPECT_EQ(b.At(4, 4), kStop);
    EXPECT_LT(GetRValue(b.At(0, 0)), 50);
    EXPECT_EQ(b.Count(clWhite), 0);
    for (TPoint p : {Point(8, 0), Point(0, 8), Point(8, 8)})
        EXPECT_EQ(b.At(p.X, p.Y), b.At(0, 0));
    for (int y = 0; y < 9; ++y)  // the right half is the left half mirrored
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(b.At(8 - x, y), b.At(x, y)) << x << "," << y;
    for (int i = 1; i < 4; ++i)  // and the colour climbs along the diagonal
        EXPECT_GT(GetRValue(b.At(i, i)), GetRValue(b.At(i - 1, i - 1)));
}

TEST(RzCommonGradients, DiagonalsPlaceTheStartColourOnTheLeft)
{
    struct Case {
        TGradientDirection direction;
        TPoint startCorner, stopCorner;
    };
    const Case cases[] = {
        {gdDiagonalUp, Point(0, 9), Point(19, 0)},
        {gdDiagonalDown, Point(0, 0), Point(19, 9)},
    };
    for (const Case& c : cases) {
        PixelBoard b(20, 10);
        PaintGradient(b.C(), Rect(0, 0, 20, 10), c.direction, kStart, kStop);
        EXPECT_EQ(b.Count(clWhite), 0) << c.direction;  // bands meet without gaps
        EXPECT_LT(GetRValue(b.At(c.startCorner.X, c.startCorner.Y)), 50) << c.direction;
        EXPECT_GT(GetRValue(b.At(c.stopCorner.X, c.stopCorner.Y)), 150) << c.direction;
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(GetGValue(b.At(5, y)) + GetBValue(b.At(5, y)), 0);  // nothing but the run between
    }
    PixelBoard solid(20, 10);
    PaintGradient(solid.C(), Rect(0, 0, 20, 10), gdDiagonalDown, clBtnFace, clBtnFace);
    EXPECT_EQ(solid.Count(clBtnFace), 200);
}

TEST(RzCommonGradients, PaintsOnlyItsRectangle)
{
    PixelBoard b(10, 10);
    PaintGradient(b.C(), Rect(2, 3, 6, 7), gdVerticalEnd, clBlue, clBlue);
    EXPECT_EQ(b.Count(clBlue), 16);
    EXPECT_EQ(b.At(2, 3), clBlue);
    EXPECT_EQ(b.At(6, 7), clWhite);
    PaintGradient(b.C(), Rect(2, 3, 2, 9), gdSquareBox, clRed, clRed);  // zero width: nothing
    EXPECT_EQ(b.Count(clRed), 0);
}

TEST(RzCommonGradients, GradientFrameIsARimTwoPixelsWide)
{
    {
        HighColor low(false);
        PixelBoard b(8, 8);
        PaintGradientFrame(b.C(), Rect(0, 0, 8, 8), gdHorizontalEnd, clBlue, clBlue);
        EXPECT_EQ(b.Count(clWhite), 64);
    }
    HighColor high(true);
    PixelBoard b(8, 8, {{clBlue, 'b'}});
    b.C().Save();
    b.C().IntersectClipRect(Rect(0, 0, 8, 7));
    PaintGradientFrame(b.C(), Rect(0, 0, 8, 8), gdHorizontalEnd, clBlue, clBlue);
    EXPECT_EQ(b.C().ClipRect(), Rect(0, 0, 8, 7));  // the caller's clip is back
    b.C().Restore();
    EXPECT_EQ(b.Picture(),
              "bbbbbbbb\n"
              "bbbbbbbb\n"
              "bb....bb\n"
              "bb....bb\n"
              "bb....bb\n"
              "bb....bb\n"
              "bbbbbbbb\n"
              "........\n");  // clipped by the caller
}

TEST(RzCommonGradients, GroupBarBackgroundByVisualStyle)
{
    HighColor high(true);
    PixelBoard classic(6, 6);
    DrawGroupBarBackground(classic.C(), Rect(0, 0, 6, 6), vsClassic, gcsCustom, gpTopToBottom, clRed, clBlue);
    EXPECT_EQ(classic.Count(clWhite), 36);

    PixelBoard custom(6, 6);
    DrawGroupBarBackground(custom.C(), Rect(0, 0, 6, 6), vsGradient, gcsCustom, gpBottomToTop, kStart, kStop);
    EXPECT_EQ(custom.At(0, 5), kStart);  // bottom to top: the start colour at the bottom
    PixelBoard system(6, 6);
    DrawGroupBarBackground(system.C(), Rect(0, 0, 6, 6), vsWinXP, gcsSystem, gpTopToBottom, kStart, kStop);
    TColor first, second;
    GetXPGroupBarGradientColors(gcsSystem, first, second);
    EXPECT_EQ(system.At(0, 5), second);

    TRecordingThemeServices themes;
    PixelBoard themed(6, 6);
    DrawGroupBarBackground(themed.C(), Rect(1, 1, 5, 5), vsWinXP, gcsSystem, gpTopToBottom, kStart, kStop);
    const std::vector<TRecordingThemeServices::TElement> drawn = {{"EXPLORERBAR", 0, 2, Rect(1, 1, 5, 5)}};
    EXPECT_EQ(themes.Elements, drawn);
    EXPECT_EQ(themed.Count(clWhite), 36);
}
