#include "controls/base/RzCommonGlyphs.h"

#include "PixelBoard.h"

#include "platform/system/ThemeServices.h"

#include <gtest/gtest.h>

namespace {

const std::map<TColor, char> kNames = {{clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'}, {clBtnShadow, 's'}};

}  // namespace

TEST(RzCommonGlyphs, ClassicDropDownGlyphIsATriangleBelowTheCentre)
{
    PixelBoard b(9, 9, kNames);
    b.C().Brush()->SetColor(clRed);
    DrawDropDownGlyph(b.C(), Rect(0, 0, 9, 9), 0, false, true);
    EXPECT_EQ(b.Picture(),
              ".........\n"
              ".........\n"
              ".........\n"
              ".#######.\n"
              "..#####..\n"
              "...###...\n"
              "....#....\n"
              ".........\n"
              ".........\n");
    EXPECT_EQ(b.C().Brush()->Color(), clRed);
    EXPECT_EQ(b.C().Pen()->Style(), psSolid);

    PixelBoard down(9, 9, kNames);
    DrawDropDownGlyph(down.C(), Rect(0, 0, 9, 9), 0, true, true);
    EXPECT_EQ(down.Row(7), ".....#...");
    PixelBoard disabled(9, 9, kNames);
    DrawDropDownGlyph(disabled.C(), Rect(0, 0, 9, 9), 0, true, false);  // Down is ignored
    EXPECT_EQ(disabled.Row(6), "....s....");

    PixelBoard dark(9, 9, {{cl3DDkShadow, 'd'}});
    dark.C().Brush()->SetColor(RGB(10, 10, 10));  // too close to black to show a black glyph
    DrawDropDownGlyph(dark.C(), Rect(0, 0, 9, 9), 0, false, true);
    EXPECT_EQ(dark.Row(6), "....d....");
}

TEST(RzCommonGlyphs, ClassicArrowsPointTheirWay)
{
    struct Case {
        int direction;
        const char* picture;
    };
    const Case cases[] = {
        {adUp, ".........\n.........\n....#....\n...###...\n..#####..\n.#######.\n.........\n"},
        {adDown, ".........\n.........\n.#######.\n..#####..\n...###...\n....#....\n.........\n"},
        {adLeft, ".........\n.....#...\n....##...\n...###...\n..####...\n...###...\n....##...\n"},
        {adRight, ".........\n..#......\n..##.....\n..###....\n..####...\n..###....\n..##.....\n"},
    };
    for (const Case& c : cases) {
        PixelBoard b(9, 9, kNames);
        DrawArrowGlyph(b.C(), Rect(0, 0, 9, 9), 0, c.direction, false, true);
        std::string top7;
        for (int y = 0; y < 7; ++y)
            top7 += b.Row(y) + "\n";
        EXPECT_EQ(top7, c.picture) << c.direction;
    }
}

TEST(RzCommonGlyphs, CloseGlyphIsAnX)
{
    PixelBoard b(12, 12, kNames);
    b.C().Brush()->SetColor(RGB(5, 5, 5));  // the close glyph stays black on any brush
    DrawCloseGlyph(b.C(), Rect(0, 0, 12, 12), 0, false, true);
    const int x = 6, y = 5;  // an even height puts the centre one row up
    EXPECT_EQ(b.At(x, y), clBlack);
    EXPECT_EQ(b.At(x - 3, y - 3), clBlack);
    EXPECT_EQ(b.At(x + 3, y + 3), clBlack);
    EXPECT_EQ(b.At(x, y - 3), clWhite);
    EXPECT_EQ(b.At(x, y + 3), clWhite);
}

TEST(RzCommonGlyphs, ThemedGlyphTakesTheThemesArrowColour)
{
    TRecordingThemeServices themes;
    TColor face = clNavy;
    themes.PaintElement = [&](TCanvas& canvas, const TRecordingThemeServices::TElement& e) {
        canvas.Brush()->SetColor(face);
        canvas.FillRect(e.Rect);
    };
    PixelBoard b(16, 16);
    DrawDropDownGlyph(b.C(), Rect(0, 0, 16, 16), 1, false, true);
    const std::vector<TRecordingThemeServices::TElement> sampled = {{"COMBOBOX", CP_DROPDOWNBUTTON, 1, Rect(0, 0, 16, 20)}};
    EXPECT_EQ(themes.Elements, sampled);
    const int x = 8, y = 7 + 4;  // the tip of the themed glyph
    EXPECT_EQ(b.At(x, y - 2), clNavy);
    EXPECT_EQ(b.At(x, y + 1), clWhite);

    face = RGB(250, 250, 250);  // a glyph as light as the window would vanish
    PixelBoard light(16, 16);
    DrawArrowGlyph(light.C(), Rect(0, 0, 16, 16), 1, adDown, false, true);
    EXPECT_GT(light.Count(cl3DDkShadow), 0);
    EXPECT_EQ(light.Count(RGB(250, 250, 250)), 0);
}

TEST(RzCommonGlyphs, TransparentBitmapsLeaveTheKeyColourOut)
{
    TBitmap source(2, 1);
    source.Canvas()->SetPixel(0, 0, clRed);
    source.Canvas()->SetPixel(1, 0, clFuchsia);
    for (auto draw : {DrawBitmapTransparent, DrawBitmapTransparentMasked}) {
        PixelBoard b(5, 2, kNames, clBlue);
        draw(b.C(), source, Rect(0, 0, 4, 2), Rect(0, 0, 2, 1), clFuchsia);
        EXPECT_EQ(b.Picture(), "rrbbb\nrrbbb\n");
        EXPECT_EQ(b.C().CopyMode(), cmSrcCopy);
    }
    TBitmap blackKey(2, 1);
    blackKey.Canvas()->SetPixel(0, 0, clBlack);
    blackKey.Canvas()->SetPixel(1, 0, clRed);
    PixelBoard b(2, 1, kNames, clBlue);
    DrawBitmapTransparentMasked(b.C(), blackKey, Rect(0, 0, 2, 1), Rect(0, 0, 2, 1), clBlack);
    EXPECT_EQ(b.Row(0), "br");
}

TEST(RzCommonGlyphs, FlipBitmapVerticalTurnsRowsOver)
{
    TBitmap column(1, 3);
    column.Canvas()->SetPixel(0, 0, clRed);
    column.Canvas()->SetPixel(0, 2, clBlue);
    FlipBitmapVertical(column);
    EXPECT_EQ(column.Canvas()->Pixel(0, 0), clBlue);
    EXPECT_EQ(column.Canvas()->Pixel(0, 1), clWhite);
    EXPECT_EQ(column.Canvas()->Pixel(0, 2), clRed);

    TBitmap row(3, 1);
    row.Canvas()->SetPixel(0, 0, clRed);
    FlipBitmapVertical(row);
    EXPECT_EQ(row.Canvas()->Pixel(0, 0), clRed);
    EXPECT_EQ(row.Canvas()->Pixel(2, 0), clWhite);
}

TEST(RzCommonGlyphs, CaptionsRectanglesAndFonts)
{
    const std::pair<const char*, const char*> captions[] = {
        {"&File", "File"}, {"A&&B", "A&B"}, {"", ""}, {"Save &As", "Save As"}, {"End&", "End&"}, {"&", "&"}};
    for (auto [caption, stripped] : captions)
        EXPECT_EQ(StripAccelerators(caption), stripped) << caption;

    EXPECT_EQ(CenterRect(Rect(0, 0, 10, 10), 4, 3), Rect(3, 3, 7, 6));
    EXPECT_EQ(CenterRect(Rect(0, 0, 5, 5), 2, 2), Rect(1, 1, 3, 3));
    EXPECT_EQ(CenterRect(Rect(-6, -6, 0, 0), 1, 1), Rect(-3, -3, -2, -2));  // halves towards zero

    TFont font;
    font.SetName("DejaVu Sans");
    font.SetStyle({fsBold});
    const TFont rotated = CreateRotatedFont(font, 90);
    EXPECT_EQ(rotated.Orientation(), 900);
    EXPECT_EQ(rotated.Name(), "DejaVu Sans");
    EXPECT_TRUE(rotated.Style().Contains(fsBold));
    EXPECT_TRUE(IsTrueTypeFont(font));
    EXPECT_EQ(Min(3, -2), -2);
    EXPECT_EQ(Max(3, -2), 3);
}
