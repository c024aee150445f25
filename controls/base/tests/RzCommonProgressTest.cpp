#include "controls/base/RzCommonProgress.h"

#include "PixelBoard.h"

#include "platform/system/ThemeServices.h"

#include <gtest/gtest.h>

namespace {

const std::map<TColor, char> kNames = {{clRed, 'r'}, {clBlue, 'b'}};

int CountInRow(PixelBoard& b, int y, TColor color, int from = 0, int to = -1)
{
    if (to < 0)
        to = b.bmp.Width();
    int n = 0;
    for (int x = from; x < to; ++x)
        n += b.At(x, y) == color;
    return n;
}

}  // namespace

TEST(RzCommonProgress, LedSegmentsUseUpTheLength)
{
    struct Case {
        int length, segments;
        int count, size, margin;
    };
    const Case cases[] = {
        {80, 20, 10, 8, 0},   // a short bar shows at most 10 segments
        {200, 20, 20, 10, 0},
        {205, 20, 20, 10, 2},  // 2 pixels before the first, 3 after the last
        {99, 20, 24, 4, 1},    // 19 spare pixels make 4 more segments
    };
    for (const Case& c : cases) {
        PixelBoard b(c.length + 2, 4, kNames);
        DrawLEDProgressBar(b.C(), Rect(1, 0, c.length + 1, 4), orHorizontal, clRed, clBlue, c.segments, 100, false, false);
        const int first = 1 + c.margin, end = first + c.count * c.size;
        EXPECT_EQ(CountInRow(b, 1, clRed), c.count * (c.size - 2)) << c.length;  // each framed in the back colour
        EXPECT_EQ(b.At(first, 1), clBlue) << c.length;
        EXPECT_EQ(b.At(first + 1, 1), clRed) << c.length;
        EXPECT_EQ(b.At(end - 2, 1), clRed) << c.length;
        EXPECT_EQ(CountInRow(b, 1, clBlue, 1, first) + CountInRow(b, 1, clBlue, end, c.length + 1),
                  c.length - c.count * c.size)
            << c.length;  // the margins are back colour
        EXPECT_EQ(b.At(0, 1), clWhite);
        EXPECT_EQ(b.At(c.length + 1, 1), clWhite);
    }
}

TEST(RzCommonProgress, LedLightsWholeSegmentsOnly)
{
    struct Case {
        int segments, percent, lit;
    };
    const Case cases[] = {{10, 50, 5}, {10, 9, 0}, {10, 100, 10}, {10, 250, 10}, {0, 50, 0}};
    for (const Case& c : cases) {
        PixelBoard b(102, 4, kNames);
        DrawLEDProgressBar(b.C(), Rect(1, 0, 101, 4), orHorizontal, clRed, clBlue, c.segments, c.percent, false, false);
        EXPECT_EQ(CountInRow(b, 1, clRed), c.lit * 8) << c.segments << " " << c.percent;
        EXPECT_EQ(CountInRow(b, 1, clBlue), 100 - c.lit * 8) << c.segments << " " << c.percent;
    }

    PixelBoard v(4, 100, kNames);
    DrawLEDProgressBar(v.C(), Rect(0, 0, 4, 100), orVertical, clRed, clBlue, 10, 10, false, false);
    EXPECT_EQ(v.At(1, 95), clRed);  // segment 1 sits at the bottom
    EXPECT_EQ(v.At(1, 85), clBlue);

    PixelBoard clear(102, 4, kNames);
    DrawLEDProgressBar(clear.C(), Rect(1, 0, 101, 4), orHorizontal, clRed, clBlue, 10, 20, false, true);
    EXPECT_EQ(CountInRow(clear, 1, clBlue), 0);  // transparent: no back colour anywhere
    EXPECT_EQ(clear.At(1, 1), clWhite);          // segments moved in by one at the left and top
    EXPECT_EQ(clear.At(2, 1), clRed);
    EXPECT_EQ(clear.At(2, 0), clWhite);
    EXPECT_EQ(clear.C().Pen()->Style(), psSolid);
}

TEST(RzCommonProgress, ThemedLedPaintsTheThemesChunks)
{
    TRecordingThemeServices themes;
    themes.PaintElement = [](TCanvas& canvas, const TRecordingThemeServices::TElement& e) {
        canvas.Brush()->SetColor(clRed);
        canvas.FillRect(Rect(e.Rect.Left, e.Rect.Top, e.Rect.Right, e.Rect.Top + 1));  // the chunks' first row
    };
    PixelBoard h(42, 10, kNames);
    DrawLEDProgressBar(h.C(), Rect(0, 0, 42, 10), orHorizontal, clRed, clBlue, 10, 50, true, false);
    PixelBoard v(10, 42, kNames);
    DrawLEDProgressBar(v.C(), Rect(0, 0, 10, 42), orVertical, clRed, clBlue, 10, 0, true, false);
    const std::vector<TRecordingThemeServices::TElement> drawn = {
        {"PROGRESS", PP_CHUNK, 1, Rect(1, 1, 21, 9)}, {"PROGRESS", PP_CHUNKVERT, 1, Rect(0, 0, 8, 1)}};
    EXPECT_EQ(themes.Elements, drawn);
    EXPECT_EQ(CountInRow(v, 41, clRed), 8);  // an empty vertical bar still shows one row
    EXPECT_EQ(h.Count(clBlue), 0);           // nothing but the theme's chunks
}

TEST(RzCommonProgress, TraditionalBarSplitsAtThePercentage)
{
    struct Case {
        int percent;
        const char* row;
    };
    const Case cases[] = {
        {0, ".bbbbbbbbbb."}, {30, ".rrrbbbbbbb."}, {100, ".rrrrrrrrrr."}, {180, ".rrrrrrrrrr."}, {25, ".rrbbbbbbbb."}};
    for (const Case& c : cases) {
        PixelBoard b(12, 3, kNames);
        DrawTraditionalProgressBar(b.C(), Rect(1, 0, 11, 3), orHorizontal, clRed, clBlue, c.percent, false, false);
        EXPECT_EQ(b.Row(1), c.row) << c.percent;  // 2.5 rounds to 2: halves to even
    }
    PixelBoard v(3, 10, kNames);
    DrawTraditionalProgressBar(v.C(), Rect(0, 0, 3, 10), orVertical, clRed, clBlue, 30, false, false);
    EXPECT_EQ(v.At(1, 6), clBlue);
    EXPECT_EQ(v.At(1, 7), clRed);
}

TEST(RzCommonProgress, PercentageIsCentredOnTheBarAndReadsInBothColours)
{
    PixelBoard b(220, 20, kNames);
    b.C().Font()->SetName("DejaVu Sans");
    b.C().Font()->SetHeight(-12);
    const TRect r = Rect(120, 0, 200, 20);
    DrawTraditionalProgressBar(b.C(), r, orHorizontal, clRed, clBlue, 50, true, false);
    int left = r.Right, right = r.Left, inBar = 0, inRest = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const bool bar = x < 160;
            const TColor text = bar ? clBlue : clRed;
            if (b.At(x, y) != text)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            (bar ? inBar : inRest)++;
        }
    EXPECT_GT(inBar, 5);
    EXPECT_GT(inRest, 5);
    EXPECT_NEAR((left + right) / 2.0, 160, 3);  // the middle of the rectangle, not Right / 2
    EXPECT_EQ(CountInRow(b, 10, clWhite, 0, 120), 120);
}

TEST(RzCommonProgress, GradientBarPaintsBarAndRest)
{
    PixelBoard b(40, 6, kNames);
    DrawGradientProgressBar(b.C(), Rect(0, 0, 40, 6), orHorizontal, clRed, clRed, clBlue, clBlue, gdVerticalEnd, 25,
                            false, false);
    EXPECT_EQ(b.Row(2), std::string(10, 'r') + std::string(30, 'b'));
    PixelBoard clear(40, 6, kNames);
    DrawGradientProgressBar(clear.C(), Rect(0, 0, 40, 6), orHorizontal, clRed, clRed, clBlue, clBlue, gdVerticalEnd,
                            25, false, true);
    EXPECT_EQ(clear.Row(2), std::string(10, 'r') + std::string(30, '.'));
}
