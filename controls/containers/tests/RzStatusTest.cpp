#include "controls/base/RzStatusBar.h"
#include "controls/containers/RzPrgres.h"
#include "controls/containers/RzStatus.h"

#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"
#include "platform/graphics/FontMetrics.h"
#include "platform/system/VersionInfo.h"
#include "platform/text/Cp950.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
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

TEST(RzStatusPane, AutoHintShowsTheLongHintOfTheControlUnderTheMouse)
{
    TForm form{nullptr};
    TFormReader::ReadForm(&form,
                          "object F: TForm\n"
                          "  Left = 40\n  Top = 40\n  Width = 400\n  Height = 200\n"
                          "  object Tool: TRzPanel\n"
                          "    Left = 0\n    Top = 0\n    Width = 100\n    Height = 50\n"
                          "    Hint = 'Run|\xe5\x9f\xb7\xe8\xa1\x8c\xe6\x9c\xac\xe9\xa0\x81'\n"
                          "  end\n"
                          "  object Plain: TRzPanel\n"
                          "    Left = 150\n    Top = 0\n    Width = 100\n    Height = 50\n"
                          "  end\n"
                          "  object Bar: TRzStatusBar\n"
                          "    object Message: TRzStatusPane\n"
                          "      Width = 200\n"
                          "      Align = alLeft\n"
                          "      AutoHint = True\n"
                          "    end\n"
                          "    object Other: TRzStatusPane\n"
                          "      Caption = 'kept'\n"
                          "      Align = alClient\n"
                          "      AutoHint = True\n"
                          "    end\n"
                          "  end\n"
                          "end\n");
    auto* message = dynamic_cast<TRzStatusPane*>(form.FindComponent("Message"));
    auto* other = dynamic_cast<TRzStatusPane*>(form.FindComponent("Other"));
    auto* tool = dynamic_cast<TWinControl*>(form.FindComponent("Tool"));
    auto* plain = dynamic_cast<TWinControl*>(form.FindComponent("Plain"));
    ASSERT_TRUE(message && other && tool && plain);
    EXPECT_TRUE(message->AutoHint());
    form.Show();
    QApplication::setActiveWindow(form.Handle());
    Application->ProcessMessages();
    auto move = [](TWinControl* c) {
        QWidget* w = c->Handle();
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    for (int pass = 0; pass < 2; ++pass) {
        move(tool);
        EXPECT_EQ(message->Caption(), Ansi("執行本頁"));
        move(plain);
        EXPECT_EQ(message->Caption(), "");
    }
    // The first pane that takes the hint ends the search.
    EXPECT_EQ(other->Caption(), "kept");
    // Without AutoHint the pane keeps its caption.
    message->SetAutoHint(false);
    message->SetCaption("mine");
    move(tool);
    EXPECT_EQ(message->Caption(), "mine");
    EXPECT_EQ(other->Caption(), Ansi("執行本頁"));
    Application->SetHint("");
    form.Hide();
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
