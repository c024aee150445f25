#include "controls/base/RzStatusBar.h"
#include "controls/containers/RzPrgres.h"
#include "controls/containers/RzStatus.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/FontMetrics.h"
#include "platform/system/VersionInfo.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Every character 6 pixels wide, lines 12 high.
struct FixedMetrics {
    FixedMetrics()
    {
        SetFontMetricsFactory([](const TFont&) { return std::make_shared<TFixedFontMetrics>(6, 12); });
    }
    ~FixedMetrics() { SetFontMetricsFactory({}); }
};

TBitmap Strip(int w, int h)
{
    TBitmap b(w, h);
    return b;
}

}  // namespace

TEST(RzStatusPane, AutoSizeMeasuresTheWholeCaption)
{
    FixedMetrics metrics;
    TRzStatusPane pane(nullptr);
    pane.SetAutoSize(true);
    EXPECT_EQ(pane.Width(), 40);
    struct Case {
        AnsiString caption;
        int width;
    } cases[] = {
        {"Row", 3 * 6 + 10},
        {AnsiString(300, 'x'), 300 * 6 + 10},  // longer than any fixed buffer
        {"", 40},
    };
    for (const Case& c : cases) {
        pane.SetText(c.caption);
        EXPECT_EQ(pane.Width(), c.width) << c.caption.size();
    }
    // A new border width waits for the next caption change.
    pane.SetText("ab");
    pane.SetBorderWidth(5);
    EXPECT_EQ(pane.Width(), 12 + 10);
    pane.SetText("abc");
    EXPECT_EQ(pane.Width(), 18 + 10 + 8);
}

TEST(RzStatusPane, FillColorFollowsColorUntilSetByHand)
{
    TRzStatusPane pane(nullptr);
    pane.SetColor(clRed);
    EXPECT_EQ(pane.FillColor(), clRed);
    pane.SetFillColor(clBlue);
    EXPECT_FALSE(pane.ParentFillColor());
    pane.SetColor(clGreen);
    EXPECT_EQ(pane.FillColor(), clBlue);
}

TEST(RzStatusPane, BlinkIntervalsAreSharedAndTurningBlinkingOffRestoresTheFontColour)
{
    TRzStatusPane a(nullptr), b(nullptr);
    a.SetBlinkIntervalOn(250);
    EXPECT_EQ(b.BlinkIntervalOn(), 250);
    a.SetBlinkIntervalOn(500);

    a.Font()->SetColor(clMaroon);
    a.SetBlinking(true);
    EXPECT_EQ(a.Perform(CM_BLINKQUERY), 1);
    EXPECT_EQ(b.Perform(CM_BLINKQUERY), 0);
    a.Perform(CM_BLINKPHASE, 1);
    EXPECT_EQ(a.TextColor(), clHighlight);
    a.SetBlinking(false);
    EXPECT_EQ(a.TextColor(), clMaroon);
}

TEST(RzGlyphStatus, GlyphStripShapeSetsTheImageCount)
{
    struct Case {
        int width, height, numGlyphs;
    } cases[] = {{64, 16, 4}, {80, 16, 1}, {32, 16, 2}, {40, 16, 2}};
    TRzGlyphStatus pane(nullptr);
    for (const Case& c : cases) {
        pane.SetGlyph(Strip(c.width, c.height));
        EXPECT_EQ(pane.NumGlyphs(), c.numGlyphs) << c.width;
    }
}

TEST(RzGlyphStatus, DropsItsImageListWhenTheListIsFreed)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 50);
    auto* pane = new TRzGlyphStatus(&form);
    pane->SetParent(&form);
    auto* images = new TImageList(nullptr);
    pane->SetImages(images);
    pane->SetImageIndex(0);
    delete images;
    EXPECT_EQ(pane->Images(), nullptr);
    form.Show();
    form.Repaint();  // paints without the freed list
}

TEST(RzStatusPane, OnAGradientBarOnlyPanesAfterTheFirstDrawASeparator)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto* bar = new TRzStatusBar(&form);
    bar->SetParent(&form);
    bar->SetVisualStyle(vsGradient);
    auto* first = new TRzStatusPane(bar);
    first->SetParent(bar);
    first->SetBounds(0, 0, 100, 19);
    auto* second = new TRzStatusPane(bar);
    second->SetParent(bar);
    second->SetBounds(100, 0, 100, 19);
    form.Show();
    const QImage img = bar->Handle()->grab().toImage();
    TColor start, stop, frame;
    GetXPGroupBarColors(bar->GradientColorStyle(), start, stop, frame);
    const TColor f = ColorToRGB(frame);
    const QColor expected(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF);
    EXPECT_EQ(img.pixelColor(101, 9), expected);
    EXPECT_NE(img.pixelColor(1, 9), expected);
}

TEST(RzVersionInfo, ReadsTheProgramsTenValuesOrReportsThemNotAvailable)
{
    TRzVersionInfo own(nullptr);
    EXPECT_EQ(own.GetValue(2), "1.0.0.0");
    EXPECT_THROW(own.GetValue(10), Exception);

    TVersionResource resource;
    resource.StringTables.push_back({0x04B00409, {{"FileVersion", "2.5"}, {"CompanyName", "Vesk"}}});
    SetFileVersionInfoReader([&](std::string_view name) -> std::optional<TVersionResource> {
        if (name == "with.so")
            return resource;
        return std::nullopt;
    });
    TRzVersionInfo info(nullptr);
    info.SetFilePath("with.so");
    EXPECT_EQ(info.GetValue(0), "Vesk");
    EXPECT_EQ(info.GetValue(2), "2.5");
    EXPECT_EQ(info.GetValue(9), "");
    info.SetFilePath("without.so");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(info.GetValue(i), "Value Not Available");
    SetFileVersionInfoReader({});
}

TEST(RzProgressBar, PartsGivePercentRoundedHalfToEvenAndTotalResets)
{
    TRzProgressBar bar(nullptr);
    struct Recorder {
        int changes = 0;
        void Changed(TObject*, int) { ++changes; }
    } rec;
    bar.OnChange = TProgressChangeEvent(&rec, &Recorder::Changed);
    bar.SetPartsComplete(5);
    EXPECT_EQ(bar.PartsComplete(), 0u);
    EXPECT_EQ(bar.Percent(), 0);
    bar.SetTotalParts(3);
    struct Case {
        uint32_t parts, stored;
        uint16_t percent;
    } cases[] = {{1, 1, 33}, {2, 2, 67}, {5, 3, 100}};
    for (const Case& c : cases) {
        bar.SetPartsComplete(c.parts);
        EXPECT_EQ(bar.PartsComplete(), c.stored);
        EXPECT_EQ(bar.Percent(), c.percent);
    }
    const int before = rec.changes;
    bar.SetPercent(100);
    EXPECT_EQ(rec.changes, before);
    bar.SetTotalParts(8);
    EXPECT_EQ(bar.Percent(), 0);
    EXPECT_EQ(bar.PartsComplete(), 0u);
    EXPECT_EQ(rec.changes, before + 1);
}

TEST(RzProgressBar, StyleSetsPercentTextAndOffsetAndShapeSetsOrientation)
{
    TRzProgressBar bar(nullptr);
    bar.SetBarStyle(bsLED);
    EXPECT_FALSE(bar.ShowPercent());
    EXPECT_EQ(bar.InteriorOffset(), 1);
    bar.SetBarStyle(bsGradient);
    EXPECT_TRUE(bar.ShowPercent());
    EXPECT_EQ(bar.InteriorOffset(), 0);

    bar.SetBounds(0, 0, 20, 100);
    EXPECT_EQ(bar.Orientation(), orVertical);
    bar.SetBounds(0, 0, 50, 50);
    EXPECT_EQ(bar.Orientation(), orHorizontal);
}

TEST(RzProgressBar, DefaultsPaintALoweredFrameWithTheBarDirectlyInside)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto* bar = new TRzProgressBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 100, 24);
    bar->SetShowPercent(false);
    bar->SetPercent(50);
    form.Show();
    const QImage img = form.Handle()->grab().toImage();
    auto q = [](TColor c) {
        c = ColorToRGB(c);
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    EXPECT_EQ(img.pixelColor(0, 0), q(clBtnShadow));
    EXPECT_EQ(img.pixelColor(99, 23), q(clBtnHighlight));
    EXPECT_EQ(img.pixelColor(3, 12), q(clHighlight));
    EXPECT_EQ(img.pixelColor(90, 12), q(clWhite));
}
