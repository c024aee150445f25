#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Region.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A white bitmap whose pixels read back as one character each: '.' white, '#' black,
// 'r' red, 'b' blue, '?' anything else.
struct Board {
    TBitmap bmp;
    explicit Board(int w = 8, int h = 6) : bmp(w, h) {}
    TCanvas& C() { return *bmp.Canvas(); }
    std::string Row(int y)
    {
        std::string s;
        for (int x = 0; x < bmp.Width(); ++x) {
            TColor c = C().Pixel(x, y);
            s += c == clWhite ? '.' : c == clBlack ? '#' : c == clRed ? 'r' : c == clBlue ? 'b' : '?';
        }
        return s;
    }
    std::string Picture()
    {
        std::string s;
        for (int y = 0; y < bmp.Height(); ++y)
            s += Row(y) + "\n";
        return s;
    }
};

}  // namespace

TEST(TCanvas, RectanglesExcludeTheirRightAndBottomEdges)
{
    Board b;
    b.C().Brush()->SetColor(clRed);
    b.C().Rectangle(1, 1, 6, 5);
    EXPECT_EQ(b.Picture(),
              "........\n"
              ".#####..\n"
              ".#rrr#..\n"
              ".#rrr#..\n"
              ".#####..\n"
              "........\n");

    Board f;
    f.C().Brush()->SetColor(clBlue);
    f.C().FillRect(Rect(0, 0, 3, 2));
    f.C().FrameRect(Rect(4, 1, 8, 5));
    EXPECT_EQ(f.Picture(),
              "bbb.....\n"
              "bbb.bbbb\n"
              "....b..b\n"
              "....b..b\n"
              "....bbbb\n"
              "........\n");
}

TEST(TCanvas, SlantedAndBackwardLinesKeepTheirPixelsAndDrawEachOnce)
{
    Board b(8, 4);
    b.C().MoveTo(0, 0);
    b.C().LineTo(7, 2);
    b.C().MoveTo(7, 3);
    b.C().LineTo(0, 3);
    EXPECT_EQ(b.Picture(),
              "##......\n"
              "..####..\n"
              "......#.\n"
              ".#######\n");
    // Inverting the same line again restores every pixel: none was drawn twice.
    b.C().Pen()->SetMode(pmNot);
    b.C().MoveTo(0, 0);
    b.C().LineTo(7, 2);
    b.C().MoveTo(1, 0);
    b.C().LineTo(1, 3);
    EXPECT_EQ(b.Picture(),
              ".#......\n"
              ".#......\n"
              ".#......\n"
              ".#######\n");
}

TEST(TCanvas, RectangleWithoutPenFillsOnePixelShort)
{
    Board b;
    b.C().Pen()->SetStyle(psClear);
    b.C().Brush()->SetColor(clRed);
    b.C().Rectangle(0, 0, 4, 3);
    EXPECT_EQ(b.Row(0), "rrr.....");
    EXPECT_EQ(b.Row(1), "rrr.....");
    EXPECT_EQ(b.Row(2), "........");
}

TEST(TCanvas, LineToLeavesOutItsEndPointAndMovesThePen)
{
    Board b;
    b.C().MoveTo(1, 1);
    b.C().LineTo(5, 1);
    b.C().LineTo(5, 4);
    b.C().MoveTo(0, 0);
    b.C().LineTo(3, 3);
    EXPECT_EQ(b.Picture(),
              "#.......\n"
              ".#####..\n"
              "..#..#..\n"
              ".....#..\n"
              "........\n"
              "........\n");
    EXPECT_EQ(b.C().PenPos(), Point(3, 3));
}

TEST(TCanvas, PenModesCombinePenAndDestination)
{
    struct Case {
        TPenMode mode;
        TColor pen, dest, expected;
    };
    const Case cases[] = {
        {pmCopy, clRed, clBlue, clRed},
        {pmNot, clRed, RGB(0x0F, 0xF0, 0x00), RGB(0xF0, 0x0F, 0xFF)},
        {pmXor, RGB(0xFF, 0x0F, 0x00), RGB(0x0F, 0x0F, 0xF0), RGB(0xF0, 0x00, 0xF0)},
        {pmMask, RGB(0xF0, 0xFF, 0x00), RGB(0x3C, 0x0F, 0xFF), RGB(0x30, 0x0F, 0x00)},
        {pmNotXor, clBlack, RGB(0x12, 0x34, 0x56), RGB(0xED, 0xCB, 0xA9)},
        {pmNop, clRed, clBlue, clBlue},
        {pmMerge, RGB(0x0F, 0, 0), RGB(0xF0, 0, 1), RGB(0xFF, 0, 1)},
    };
    for (const Case& c : cases) {
        Board b(4, 1);
        b.C().Brush()->SetColor(c.dest);
        b.C().FillRect(Rect(0, 0, 4, 1));
        b.C().Pen()->SetColor(c.pen);
        b.C().Pen()->SetMode(c.mode);
        b.C().MoveTo(0, 0);
        b.C().LineTo(3, 0);
        EXPECT_EQ(b.C().Pixel(1, 0), c.expected) << "mode " << c.mode;
        EXPECT_EQ(b.C().Pixel(3, 0), c.dest) << "mode " << c.mode;
    }
}

TEST(TCanvas, XorDrawnTwiceRestoresTheImage)
{
    Board b;
    b.C().Brush()->SetColor(clRed);
    b.C().FillRect(Rect(0, 0, 4, 6));
    const std::string before = b.Picture();
    b.C().Pen()->SetMode(pmXor);
    b.C().Pen()->SetColor(clWhite);
    b.C().Brush()->SetStyle(bsClear);
    b.C().Rectangle(1, 1, 7, 5);
    EXPECT_NE(b.Picture(), before);
    b.C().Rectangle(1, 1, 7, 5);
    EXPECT_EQ(b.Picture(), before);
    b.C().DrawFocusRect(Rect(0, 0, 8, 6));
    b.C().DrawFocusRect(Rect(0, 0, 8, 6));
    EXPECT_EQ(b.Picture(), before);
}

TEST(TCanvas, ClippingWithSaveAndRestore)
{
    Board b;
    b.C().Brush()->SetColor(clBlack);
    const int saved = b.C().Save();
    b.C().IntersectClipRect(Rect(2, 1, 6, 5));
    b.C().ExcludeClipRect(Rect(3, 2, 5, 4));
    EXPECT_EQ(b.C().ClipRect(), Rect(2, 1, 6, 5));
    EXPECT_FALSE(b.C().RectVisible(Rect(3, 2, 5, 4)));
    b.C().FillRect(Rect(0, 0, 8, 6));
    b.C().Restore(saved);
    b.C().Brush()->SetColor(clRed);
    b.C().FillRect(Rect(0, 5, 8, 6));
    EXPECT_EQ(b.Picture(),
              "........\n"
              "..####..\n"
              "..#..#..\n"
              "..#..#..\n"
              "..####..\n"
              "rrrrrrrr\n");
    EXPECT_EQ(b.C().Brush()->Color(), clRed);
}

TEST(TCanvas, ARegionSelectedAfterARestoreStillClips)
{
    // As a tab strip paints: each tab clipped to its own outline in turn, the clip dropped
    // between them. The second outline must clip as the first did.
    Board b;
    const std::vector<TPoint> slant{{0, 4}, {0, 0}, {3, 0}, {7, 4}};
    TRegion first(slant, ALTERNATE);
    TRegion second(slant, ALTERNATE);
    second.Offset(1, 1);
    for (TRegion* region : {&first, &second}) {
        b.C().Save();
        b.C().SelectClipRgn(region);
        b.C().Brush()->SetColor(region == &first ? clBlack : clRed);
        b.C().FillRect(Rect(0, 0, 8, 6));
        b.C().Restore();
    }
    EXPECT_EQ(b.Picture(),
              "###.....\n"
              "#rrr....\n"
              "#rrrr...\n"
              "#rrrrr..\n"
              ".rrrrrr.\n"
              "........\n");
}

TEST(TCanvas, ViewportOriginShiftsDrawingAndClip)
{
    Board b;
    b.C().Save();
    b.C().SetViewportOrg(Point(3, 2));
    b.C().IntersectClipRect(Rect(0, 0, 2, 2));
    b.C().Brush()->SetColor(clBlue);
    b.C().FillRect(Rect(-3, -2, 5, 4));
    EXPECT_EQ(b.C().Pixel(0, 0), clBlue);
    EXPECT_EQ(b.C().ClipRect(), Rect(0, 0, 2, 2));
    b.C().Restore();
    EXPECT_EQ(b.Row(1), "........");
    EXPECT_EQ(b.Row(2), "...bb...");
    EXPECT_EQ(b.Row(3), "...bb...");
    EXPECT_EQ(b.Row(4), "........");
}

TEST(TCanvas, CopyRectMirrorsOnNegativeExtentsAndDrawHonoursTransparency)
{
    TBitmap src(3, 1);
    src.Canvas()->SetPixel(0, 0, clRed);
    src.Canvas()->SetPixel(1, 0, clBlue);
    src.Canvas()->SetPixel(2, 0, clBlack);
    Board b(6, 2);
    b.C().CopyRect(Rect(0, 0, 3, 1), *src.Canvas(), Rect(0, 0, 3, 1));
    b.C().CopyRect(Rect(6, 1, 3, 2), *src.Canvas(), Rect(0, 0, 3, 1));
    EXPECT_EQ(b.Row(0), "rb#...");
    EXPECT_EQ(b.Row(1), "...#br");

    src.SetTransparent(true);
    src.SetTransparentColor(clBlue);
    Board t(3, 1);
    t.C().Draw(0, 0, src);
    EXPECT_EQ(t.Row(0), "r.#");
}

// Copies drawn straight from the source: onto the canvas itself, overlapping, the source's
// pixels are those before the copy; another canvas's part keeps the copy mode; a part that
// reaches past the source's edge copies only what the source has.
TEST(TCanvas, CopyRectOntoItselfReadsThePixelsBeforeTheCopy)
{
    Board b(8, 1);
    b.C().SetPixel(0, 0, clRed);
    b.C().SetPixel(1, 0, clBlue);
    b.C().SetPixel(2, 0, clBlack);
    b.C().CopyRect(Rect(1, 0, 5, 1), b.C(), Rect(0, 0, 4, 1));
    EXPECT_EQ(b.Row(0), "rrb#....");

    TBitmap src(3, 1);
    src.Canvas()->SetPixel(0, 0, clRed);
    src.Canvas()->SetPixel(1, 0, clWhite);
    src.Canvas()->SetPixel(2, 0, clBlack);
    Board inverted(4, 1);
    inverted.C().SetCopyMode(cmNotSrcCopy);
    inverted.C().CopyRect(Rect(0, 0, 3, 1), *src.Canvas(), Rect(0, 0, 3, 1));
    EXPECT_EQ(inverted.Row(0), "?#..");

    Board edge(4, 1);
    edge.C().CopyRect(Rect(1, 0, 4, 1), *src.Canvas(), Rect(1, 0, 4, 1));
    EXPECT_EQ(edge.Row(0).substr(0, 3), "..#");
}

TEST(TCanvas, TextIsPaintedFromCodePage950WithoutAntiAliasing)
{
    Board b(40, 20);
    b.C().Font()->SetName("DejaVu Sans");
    b.C().Font()->SetHeight(-14);
    b.C().Font()->SetColor(clBlack);
    b.C().Brush()->SetStyle(bsClear);
    b.C().TextOut(2, 2, Ansi("中文"));
    int black = 0, other = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            TColor c = b.C().Pixel(x, y);
            black += c == clBlack;
            other += c != clBlack && c != clWhite;
        }
    EXPECT_GT(black, 20);     // glyphs, not replacement boxes or nothing
    EXPECT_EQ(other, 0);      // and only the two colours: no anti-aliasing
    EXPECT_EQ(b.C().PenPos(), Point(2 + b.C().TextWidth(Ansi("中文")), 2));
}

TEST(TCanvas, OpaqueTextFillsItsCellWithTheBrush)
{
    Board b(40, 20);
    b.C().Font()->SetName("DejaVu Sans");
    b.C().Brush()->SetColor(clRed);
    b.C().TextOut(0, 0, "  ");
    const TSize ext = b.C().TextExtent("  ");
    EXPECT_EQ(b.C().Pixel(ext.cx - 1, ext.cy - 1), clRed);
    EXPECT_EQ(b.C().Pixel(ext.cx, 0), clWhite);
}

TEST(TImageList, SplitsStripsAndDrawsMaskedAndGreyed)
{
    TBitmap strip(8, 4);
    strip.Canvas()->Brush()->SetColor(clFuchsia);
    strip.Canvas()->FillRect(Rect(0, 0, 8, 4));
    strip.Canvas()->Brush()->SetColor(clBlack);
    strip.Canvas()->FillRect(Rect(1, 1, 3, 3));
    TImageList list(4, 4);
    int changes = 0;
    TChangeLink link;
    link.OnChange = [&](TObject*) { ++changes; };
    list.RegisterChanges(&link);
    EXPECT_EQ(list.AddMasked(strip, clFuchsia), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(changes, 1);

    Board b(8, 5);
    list.Draw(b.bmp.Canvas(), 0, 0, 0);
    EXPECT_EQ(b.Row(0), "........");
    EXPECT_EQ(b.Row(1), ".##.....");
    list.Draw(b.bmp.Canvas(), 4, 0, 0, false);
    EXPECT_EQ(b.C().Pixel(5, 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(b.C().Pixel(7, 3), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(b.C().Pixel(4, 0), clWhite);
}
