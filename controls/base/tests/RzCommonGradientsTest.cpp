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

namespace {

// A linear gradient as it was once painted: its bands in a strip 8 pixels across (the same
// bands a gradient that narrow paints), copied across the rest by doubling.
TBitmap StripAndDoubling(int w, int h, TGradientDirection d, TColor start, TColor stop)
{
    const bool horizontal = d == gdHorizontalEnd || d == gdHorizontalCenter;
    const int across = horizontal ? w : h, strip = std::min(8, across);
    TBitmap bmp(w, h);
    TCanvas& c = *bmp.Canvas();
    PaintGradient(c, horizontal ? Rect(0, 0, strip, h) : Rect(0, 0, w, strip), d, start, stop);
    const int length = horizontal ? h : w;
    for (int covered = strip; covered < across; covered *= 2) {
        const int n = std::min(covered, across - covered);
        if (horizontal)
            c.CopyRect(Rect(covered, 0, covered + n, length), c, Rect(0, 0, n, length));
        else
            c.CopyRect(Rect(0, covered, length, covered + n), c, Rect(0, 0, length, n));
    }
    return bmp;
}

// Where two boards differ, or "" when every pixel is the same.
std::string FirstDifference(TBitmap& a, TBitmap& b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Canvas()->Pixel(x, y) != b.Canvas()->Pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}

}  // namespace

TEST(RzCommonGradients, LinearGradientsKeepTheirPixelsWhenFilledAcrossAndClipped)
{
    const TGradientDirection directions[] = {gdHorizontalEnd, gdHorizontalCenter, gdVerticalEnd, gdVerticalCenter};
    const TSize sizes[] = {{1, 1}, {1, 37}, {37, 1}, {2, 3}, {7, 9}, {8, 8}, {9, 17}, {33, 5}, {100, 61}, {300, 257}};
    const std::pair<TColor, TColor> colours[] = {
        {RGB(0, 0, 0), RGB(200, 0, 0)}, {RGB(255, 255, 255), RGB(0, 0, 0)}, {clBtnFace, clBtnShadow},
        {RGB(10, 200, 30), RGB(11, 199, 30)}, {clBlue, clBlue}};
    for (TGradientDirection d : directions)
        for (TSize size : sizes)
            for (auto [start, stop] : colours) {
                const std::string at = "direction " + std::to_string(d) + ", " + std::to_string(size.cx) + "x" +
                                       std::to_string(size.cy) + ", colour " + std::to_string(start);
                TBitmap old = StripAndDoubling(size.cx, size.cy, d, start, stop);
                PixelBoard whole(size.cx, size.cy);
                PaintGradient(whole.C(), Rect(0, 0, size.cx, size.cy), d, start, stop);
                ASSERT_EQ(FirstDifference(whole.bmp, old), "") << at;

                // Under a clip, the gradient's pixels inside it, the board's outside.
                const TRect clips[] = {Rect(0, 0, 0, 0), Rect(0, 0, 1, 1),
                                       Rect(size.cx / 3, size.cy / 3, size.cx / 3 + 1, size.cy - 1),
                                       Rect(size.cx / 2, size.cy / 2, size.cx + 5, size.cy + 5),
                                       Rect(-4, -4, size.cx / 2 + 1, size.cy / 2 + 1)};
                for (const TRect& clip : clips) {
                    PixelBoard part(size.cx + 4, size.cy + 4, {}, clGreen);
                    const int saved = part.C().Save();
                    part.C().IntersectClipRect(OffsetRect(clip, 2, 2));
                    PaintGradient(part.C(), Rect(2, 2, size.cx + 2, size.cy + 2), d, start, stop);
                    part.C().Restore(saved);
                    for (int y = 0; y < size.cy + 4; ++y)
                        for (int x = 0; x < size.cx + 4; ++x) {
                            const bool inside = PtInRect(clip, Point(x - 2, y - 2)) && x >= 2 && y >= 2 &&
                                                x < size.cx + 2 && y < size.cy + 2;
                            const TColor want = inside ? old.Canvas()->Pixel(x - 2, y - 2) : ColorToRGB(clGreen);
                            ASSERT_EQ(part.At(x, y), want) << at << ", clip " << clip.Left << "," << clip.Top
                                                           << " at " << x << "," << y;
                        }
                }
            }
}

// The bands are filled on the caller's canvas: its brush is the caller's again afterwards,
// and a hatched brush of the caller's leaves no hatch in them.
TEST(RzCommonGradients, LinearGradientsLeaveTheCallersBrush)
{
    for (TGradientDirection d : {gdHorizontalEnd, gdHorizontalCenter, gdVerticalEnd, gdVerticalCenter}) {
        PixelBoard b(12, 12);
        b.C().Brush()->SetColor(clGreen);
        b.C().Brush()->SetStyle(bsDiagCross);
        PaintGradient(b.C(), Rect(0, 0, 12, 12), d, clBlue, clBlue);
        EXPECT_EQ(b.Count(clBlue), 144) << d;
        EXPECT_EQ(b.C().Brush()->Color(), clGreen) << d;
        EXPECT_EQ(b.C().Brush()->Style(), bsDiagCross) << d;
    }
}

// Box gradients mirror their quarter by copying the bitmap onto itself: the pictures the
// copy from a snapshot of the whole bitmap gave, as hashes of their pixels.
TEST(RzCommonGradients, BoxGradientsKeepTheirMirroredQuarters)
{
    struct Case {
        TGradientDirection direction;
        int w, h;
        uint32_t hash;
    };
    const Case cases[] = {
        {gdHorizontalBox, 5, 5, 428159701u},  {gdVerticalBox, 6, 9, 783472214u},
        {gdSquareBox, 31, 20, 2435906599u},   {gdBigSquareBox, 64, 63, 513089951u},
        {gdSquareBox, 1, 1, 84696351u},       {gdBigSquareBox, 7, 2, 892911165u},
    };
    for (const Case& c : cases) {
        PixelBoard b(c.w, c.h);
        PaintGradient(b.C(), Rect(0, 0, c.w, c.h), c.direction, RGB(0, 0, 0), RGB(250, 200, 150));
        uint32_t hash = 2166136261u;  // FNV-1a over the pixels
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                hash = (hash ^ static_cast<uint32_t>(b.At(x, y))) * 16777619u;
        EXPECT_EQ(hash, c.hash) << c.direction << " " << c.w << "x" << c.h;
    }
}
