// The text drawer: style fonts shared per base font, cell measuring, and output on the cell
// grid (double-byte characters take two cells) on real bitmaps.
#include "editor/view/SynTextDrawer.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FontMetrics.h"
#include "platform/text/Cp950.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TFont FontOf(const char* name, int height, TFontStyles style = {})
{
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    font.SetStyle(style);
    return font;
}

// Fixed metrics: every font 7 pixels a cell, 14 high.
struct FixedMetrics {
    FixedMetrics()
    {
        SetFontMetricsFactory([](const TFont&) { return std::make_shared<TFixedFontMetrics>(7, 14); });
    }
    ~FixedMetrics() { SetFontMetricsFactory({}); }
};

}  // namespace

TEST(SynTextDrawer, EditorsShareOneRecordPerBaseFont)
{
    FixedMetrics metrics;
    TheFontsInfoManager& manager = TheFontsInfoManager::SharedFontsManager();
    const int before = manager.Count();
    const TFont mono = FontOf("DejaVu Sans Mono", -13);
    {
        TheTextDrawer a(0, mono), b(0, mono);
        EXPECT_EQ(manager.Count(), before + 1);
        EXPECT_EQ(a.FontStock().FontsInfo(), b.FontStock().FontsInfo());
        EXPECT_EQ(a.FontStock().FontsInfo()->RefCount, 2);

        // Italic is a variant of the same record; bold weight and another size are not.
        const TFont italic = FontOf("DejaVu Sans Mono", -13, TFontStyles{fsItalic});
        TheTextDrawer c(0, italic);
        EXPECT_EQ(c.FontStock().FontsInfo(), a.FontStock().FontsInfo());
        TheTextDrawer d(0, FontOf("DejaVu Sans Mono", -13, TFontStyles{fsBold}));
        EXPECT_NE(d.FontStock().FontsInfo(), a.FontStock().FontsInfo());
        EXPECT_EQ(manager.Count(), before + 2);

        const TFont larger = FontOf("DejaVu Sans Mono", -16);
        b.SetBaseFont(&larger);
        EXPECT_EQ(manager.Count(), before + 3);
        EXPECT_EQ(a.FontStock().FontsInfo()->RefCount, 2) << "a and c";

        // The style handles live while a stock holds its lock; the measures stay after.
        const TheSharedFontsInfo* shared = a.FontStock().FontsInfo();
        EXPECT_NE(shared->StyleEntries[2].Handle, nullptr);  // c's italic
        a.FreeTemporaryHandles();
        c.FreeTemporaryHandles();
        EXPECT_EQ(shared->StyleEntries[2].Handle, nullptr);
        EXPECT_EQ(shared->StyleEntries[2].CellWidth, 7);
        a.SetStyle(2);
        EXPECT_NE(shared->StyleEntries[2].Handle, nullptr) << "made again on demand";
    }
    EXPECT_EQ(manager.Count(), before);
}

TEST(SynTextDrawer, MeasuresCellsAndGrowsItsAdvancesInStepsOf64)
{
    FixedMetrics metrics;
    const TFont mono = FontOf("DejaVu Sans Mono", -13);
    TheTextDrawer drawer(0, mono);
    EXPECT_EQ(drawer.GetCharWidth(), 7);
    EXPECT_EQ(drawer.GetCharHeight(), 14);
    drawer.SetCharExtra(1);
    EXPECT_EQ(drawer.GetCharWidth(), 8);
    EXPECT_EQ(drawer.FontStock().CurrentDoubleCellWidth(), INT_MAX) << "not determined for Big5";

    TBitmap target(1200, 20);
    drawer.BeginDrawing(*target.Canvas());
    drawer.BeginDrawing(*target.Canvas());  // nested on the same canvas
    drawer.ExtTextOut(0, 0, 0, {0, 0, 1200, 20}, std::string(70, 'x'));
    EXPECT_EQ(drawer.AdvanceCount(), 128u);
    drawer.ExtTextOut(0, 0, 0, {0, 0, 1200, 20}, std::string(100, 'x'));
    EXPECT_EQ(drawer.AdvanceCount(), 128u);
    TBitmap other(10, 10);
    EXPECT_THROW(drawer.BeginDrawing(*other.Canvas()), EAssertionFailed);
    drawer.EndDrawing();
    drawer.EndDrawing();
    EXPECT_THROW(drawer.EndDrawing(), EAssertionFailed);

    try {
        drawer.SetBaseFont(nullptr);
        FAIL() << "a missing font is refused";
    } catch (const EheTextDrawerException& e) {
        EXPECT_STREQ(e.what(), "SetBaseFont: 'Value' must be specified.");
    }
    EXPECT_EQ(drawer.GetCharWidth(), 8) << "nothing changed";
}

// A double-byte character takes exactly two cells: what follows it stands where it would
// after two single-byte characters, whatever the width of the glyph in its font.
TEST(SynTextDrawer, DoubleByteCharactersTakeTwoCells)
{
    const TFont mono = FontOf("DejaVu Sans Mono", -13);
    TheTextDrawer drawer(0, mono);
    drawer.SetCharExtra(12 - drawer.GetCharWidth());  // cells of 12 pixels
    drawer.SetForeColor(clBlack);
    drawer.SetBackColor(clWhite);
    const auto draw = [&drawer](std::string_view text) {
        TBitmap b(80, 20);
        drawer.BeginDrawing(*b.Canvas());
        drawer.ExtTextOut(0, 0, ETO_OPAQUE, {0, 0, 80, 20}, text);
        drawer.EndDrawing();
        return b.Image().copy(24, 0, 12, 20);  // the third cell
    };
    const QImage afterChinese = draw(Utf8ToAnsi("許") + "b");
    const QImage afterLetters = draw("xxb");
    EXPECT_EQ(afterChinese, afterLetters);
    EXPECT_NE(afterLetters, draw("xx "));
}
