#include "controls/base/RzCommonFrames.h"

#include "PixelBoard.h"

#include <gtest/gtest.h>

namespace {

const std::map<TColor, char> kNames = {{clLime, 'g'}, {clRed, 'r'}, {clBlue, 'b'}, {clBlack, '#'}};

}  // namespace

TEST(RzCommonFrames, DrawSidesDrawsAndShrinksOnlyTheSidesAsked)
{
    PixelBoard all(5, 4, kNames, clLime);
    EXPECT_EQ(DrawSides(all.C(), Rect(0, 0, 5, 4), clRed, clBlue, sdAllSides), Rect(1, 1, 4, 3));
    EXPECT_EQ(all.Picture(),
              "rrrrb\n"
              "rgggb\n"
              "rgggb\n"
              "bbbbb\n");
    EXPECT_EQ(all.C().Pen()->Color(), clBlue);  // the pen colour stays set

    PixelBoard some(5, 4, kNames, clLime);
    EXPECT_EQ(DrawSides(some.C(), Rect(0, 0, 5, 4), clRed, clBlue, sdLeftSide | sdBottomSide), Rect(1, 0, 5, 3));
    EXPECT_EQ(some.Picture(),
              "rgggg\n"
              "rgggg\n"
              "rgggg\n"
              "bbbbb\n");

    PixelBoard none(5, 4, kNames, clLime);
    EXPECT_EQ(DrawSides(none.C(), Rect(0, 0, 5, 4), clRed, clBlue, 0), Rect(0, 0, 5, 4));
    EXPECT_EQ(DrawSides(none.C(), Rect(0, 0, 5, 4), clNone, clNone, sdAllSides), Rect(1, 1, 4, 3));
    EXPECT_EQ(none.Count(clLime), 20);
}

TEST(RzCommonFrames, CornerAndDottedOutlines)
{
    PixelBoard box(6, 6, kNames);
    EXPECT_EQ(DrawRoundedBox(box.C(), Rect(0, 0, 6, 6), clRed, 2), Rect(1, 1, 5, 5));
    EXPECT_EQ(box.Picture(),
              "rr..rr\n"
              "r....r\n"
              "......\n"
              "......\n"
              "r....r\n"
              "rr..rr\n");

    PixelBoard dots(7, 5, kNames);
    dots.C().Pen()->SetColor(clRed);
    dots.C().Brush()->SetColor(clBlue);
    dots.C().SetPixel(1, 0, clLime);
    EXPECT_EQ(DrawDottedBox(dots.C(), Rect(0, 0, 7, 5)), Rect(1, 1, 6, 4));
    EXPECT_EQ(dots.Picture(),
              ".#.#.#.\n"
              "#.....#\n"
              ".......\n"
              "#.....#\n"
              ".#.#.#.\n");

    PixelBoard rounded(6, 5, kNames, clLime);
    EXPECT_EQ(DrawRoundedSides(rounded.C(), Rect(0, 0, 6, 5), clRed, sdAllSides), Rect(2, 2, 4, 3));
    EXPECT_EQ(rounded.Picture(),
              "ggrrgg\n"
              "grggrg\n"
              "rggggr\n"
              "grggrg\n"
              "ggrrgg\n");
}

TEST(RzCommonFrames, GrooveIsTwoInterleavedFrames)
{
    const std::map<TColor, char> names = {{clLime, 'g'}, {clBtnShadow, 's'}, {clBtnHighlight, 'h'}};
    PixelBoard groove(6, 6, names, clLime);
    EXPECT_EQ(DrawFrame(groove.C(), Rect(0, 0, 6, 6), fsGroove), Rect(2, 2, 4, 4));
    EXPECT_EQ(groove.Picture(),
              "sssssh\n"
              "shhhsh\n"
              "shggsh\n"
              "shggsh\n"
              "sssssh\n"
              "hhhhhh\n");

    PixelBoard bump(6, 6, names, clLime);
    EXPECT_EQ(DrawFrameSides(bump.C(), Rect(0, 0, 6, 6), fsBump, sdTopSide), Rect(0, 2, 6, 6));
    EXPECT_EQ(bump.Picture(),
              "hhhhhh\n"
              "ssssss\n"
              "gggggg\n"
              "gggggg\n"
              "gggggg\n"
              "gggggg\n");
}

TEST(RzCommonFrames, TwoLineBordersByStyle)
{
    const std::map<TColor, char> names = {
        {clLime, 'g'}, {cl3DLight, 'l'}, {cl3DDkShadow, 'd'}, {clBtnShadow, 's'}};
    PixelBoard raised(5, 5, names, clLime);
    EXPECT_EQ(DrawBorder3D(raised.C(), Rect(0, 0, 5, 5), 0x80, sdAllSides), Rect(2, 2, 3, 3));  // high bit ignored
    EXPECT_EQ(raised.Picture(),
              "lllld\n"
              "l..sd\n"
              "l.gsd\n"
              "lsssd\n"
              "ddddd\n");
}

TEST(RzCommonFrames, FrameStylesInSystemColoursAndInShadesOfOneColour)
{
    // The outer and the second ring's left and right pixels on row 2 of a 6 x 6 frame.
    struct Case {
        TFrameStyle style;
        TColor outerLeft, outerRight, innerLeft, innerRight;
        int shrink;
    };
    const TColor g = clLime;
    const Case system[] = {
        {fsNone, g, g, g, g, 0},
        {fsFlat, cl3DDkShadow, cl3DDkShadow, g, g, 1},
        {fsStatus, clBtnShadow, clBtnHighlight, g, g, 1},
        {fsPopup, clBtnHighlight, clBtnShadow, g, g, 1},
        {fsFlatBold, clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow, 2},
        {fsLowered, clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight, 2},
        {fsRaised, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow, 2},
        {fsButtonDown, clBtnText, clBtnText, clBtnShadow, clBtnShadow, 2},
        {fsButtonUp, clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow, 2},
    };
    for (const Case& c : system) {
        PixelBoard b(6, 6, {}, clLime);
        EXPECT_EQ(DrawFrame(b.C(), Rect(0, 0, 6, 6), c.style), InflateRect(Rect(0, 0, 6, 6), -c.shrink, -c.shrink));
        EXPECT_EQ(b.At(0, 2), ColorToRGB(c.outerLeft)) << c.style;
        EXPECT_EQ(b.At(5, 2), ColorToRGB(c.outerRight)) << c.style;
        EXPECT_EQ(b.At(1, 2), ColorToRGB(c.innerLeft)) << c.style;
        EXPECT_EQ(b.At(4, 2), ColorToRGB(c.innerRight)) << c.style;
    }

    const TColor base = RGB(40, 120, 200);
    const TColor d50 = DarkerColor(base, 50), d100 = DarkerColor(base, 100);
    const TColor l50 = LighterColor(base, 50), l100 = LighterColor(base, 100);
    const Case shades[] = {
        {fsNone, g, g, g, g, 0},
        {fsFlat, d50, d50, g, g, 1},
        {fsStatus, d50, l100, g, g, 1},
        {fsPopup, l100, d50, g, g, 1},
        {fsFlatBold, d50, d50, d50, d50, 2},
        {fsLowered, d50, l100, d100, l50, 2},
        {fsRaised, l50, d100, l100, d50, 2},
        {fsButtonDown, d100, d100, d50, d50, 2},
        {fsButtonUp, LighterColor(base, 100), d100, LighterColor(base, 40), d50, 2},
        {fsGroove, d50, l100, l100, d50, 2},
    };
    for (const Case& c : shades) {
        PixelBoard b(6, 6, {}, clLime);
        EXPECT_EQ(DrawColorFrame(b.C(), Rect(0, 0, 6, 6), base, c.style), InflateRect(Rect(0, 0, 6, 6), -c.shrink, -c.shrink));
        EXPECT_EQ(b.At(0, 2), c.outerLeft) << c.style;
        EXPECT_EQ(b.At(5, 2), c.outerRight) << c.style;
        EXPECT_EQ(b.At(1, 2), c.innerLeft) << c.style;
        EXPECT_EQ(b.At(4, 2), c.innerRight) << c.style;
    }
}

TEST(RzCommonFrames, DrawBorderChainsOuterBandAndInner)
{
    struct Case {
        TFrameStyleEx outer, inner;
        int borderWidth;
        TSides sides;
        int bevelWidth;
        bool roundInnerFlat;
        TRect result;
    };
    const Case cases[] = {
        {fsFlat, fsNone, 3, sdAllSides, 1, false, Rect(4, 4, 16, 16)},
        {fsFlat, fsNone, 3, sdLeftSide | sdTopSide, 1, false, Rect(4, 4, 20, 20)},
        {fsFlatRounded, fsNone, 0, sdAllSides, 1, false, Rect(2, 2, 18, 18)},
        {fsLowered, fsRaised, 1, sdAllSides, 1, false, Rect(5, 5, 15, 15)},
        {fsPopup, fsStatus, 0, sdAllSides, 2, false, Rect(4, 4, 16, 16)},
        {fsNone, fsFlatRounded, 0, sdBottomSide, 1, false, Rect(0, 0, 20, 18)},
        {fsNone, fsFlat, 0, 0, 1, true, Rect(1, 1, 19, 19)},  // the rounded inner line ignores the sides
        {fsGroove, fsFlatBold, 2, sdRightSide, 1, false, Rect(0, 0, 14, 20)},
    };
    for (const Case& c : cases) {
        PixelBoard b(20, 20);
        EXPECT_EQ(DrawBorder(b.C(), Rect(0, 0, 20, 20), c.outer, c.inner, c.borderWidth, c.sides, c.bevelWidth, clGray,
                             clBtnHighlight, clBtnShadow, clBtnShadow, 0, clBtnFace, clBlue, false, c.roundInnerFlat),
                  c.result)
            << c.outer << " " << c.inner;
    }
}

TEST(RzCommonFrames, RoundedOuterFrameShowsTheParentInItsCutCorners)
{
    const std::map<TColor, char> names = {{clLime, 'g'}, {clRed, 'r'}, {clBlue, 'p'}};
    PixelBoard opaque(8, 8, names);
    DrawBorder(opaque.C(), Rect(0, 0, 8, 8), fsFlatRounded, fsNone, 0, sdAllSides, 1, clGray, clBtnHighlight,
               clBtnShadow, clRed, 0, clLime, clBlue, false, false);
    EXPECT_EQ(opaque.Picture(),
              "pprrrrpp\n"
              "prggggrp\n"
              "rg....gr\n"
              "rg....gr\n"
              "rg....gr\n"
              "rg....gr\n"
              "prggggrp\n"
              "pprrrrpp\n");

    PixelBoard transparent(8, 8, names);
    DrawBorder(transparent.C(), Rect(0, 0, 8, 8), fsFlatRounded, fsNone, 0, sdAllSides, 1, clGray, clBtnHighlight,
               clBtnShadow, clRed, 0, clLime, clBlue, true, false);
    EXPECT_EQ(transparent.Picture(),
              "..rrrr..\n"
              ".r....r.\n"
              "r......r\n"
              "r......r\n"
              "r......r\n"
              "r......r\n"
              ".r....r.\n"
              "..rrrr..\n");

    // The flat colour is adjusted; a band takes the ring inside the corners.
    PixelBoard banded(8, 8, {});
    DrawBorder(banded.C(), Rect(0, 0, 8, 8), fsFlatRounded, fsNone, 1, sdAllSides, 1, clGray, clBtnHighlight,
               clBtnShadow, clRed, -20, clLime, clBlue, false, false);
    EXPECT_EQ(banded.At(3, 0), DarkerColor(clRed, 20));
    EXPECT_EQ(banded.At(2, 1), clGray);
}

TEST(RzCommonFrames, EditFrameClearsTwoPixelsThenFramesTheSidesAsked)
{
    PixelBoard b(7, 6, kNames);
    DrawEditFrame(b.C(), 7, 6, fsFlat, clLime, clRed, sdLeftSide, false);
    EXPECT_EQ(b.Picture(),
              "rgggggg\n"
              "rgggggg\n"
              "rg...gg\n"
              "rg...gg\n"
              "rgggggg\n"
              "rgggggg\n");

    // Another style in a window-coloured edit takes the system colours, in any other the shades.
    PixelBoard window(7, 6);
    DrawEditFrame(window.C(), 7, 6, fsStatus, clWindow, clRed, sdAllSides, true);
    EXPECT_EQ(window.At(0, 2), ColorToRGB(clBtnShadow));
    PixelBoard shaded(7, 6);
    DrawEditFrame(shaded.C(), 7, 6, fsStatus, clSilver, clRed, sdAllSides, true);
    EXPECT_EQ(shaded.At(0, 2), DarkerColor(clSilver, 50));
}
