#include "controls/base/RzCommonColors.h"
#include "controls/base/RzPanel.h"

#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TRect Adjusted(TRzCustomPanel& panel)
{
    TRect r = Rect(0, 0, 100, 50);
    panel.AdjustBorderRect(r, false);
    return r;
}

}  // namespace

TEST(RzPanel, BorderRectShrinksByTheFrameWidthsOnTheChosenSides)
{
    struct Case {
        TFrameStyleEx outer, inner;
        int bevelWidth;
        TSides sides;
        TRect expected;
    } cases[] = {
        {fsRaised, fsNone, 1, sdAllSides, Rect(2, 2, 98, 48)},
        {fsStatus, fsNone, 3, sdAllSides, Rect(3, 3, 97, 47)},
        {fsRaised, fsNone, 1, sdTopSide, Rect(0, 2, 100, 50)},
        {fsFlat, fsLowered, 1, sdLeftSide | sdBottomSide, Rect(3, 0, 100, 47)},
        {fsNone, fsNone, 1, sdAllSides, Rect(0, 0, 100, 50)},
    };
    for (const Case& c : cases) {
        TRzPanel panel(nullptr);
        panel.SetBorderOuter(c.outer);
        panel.SetBorderInner(c.inner);
        panel.SetBevelWidth(c.bevelWidth);
        panel.SetBorderSides(c.sides);
        EXPECT_EQ(Adjusted(panel), c.expected) << c.outer << "/" << c.inner;
    }
}

TEST(RzPanel, BottomAlignedPanelKeepsItsBottomEdgeAndChildrenAlignInsideTheFrame)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    auto* panel = new TRzPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 100, 200, 40);
    panel->SetAlign(alBottom);
    const int bottom = panel->Top() + panel->Height();
    panel->SetHeight(60);
    EXPECT_EQ(panel->Top() + panel->Height(), bottom);

    auto* child = new TRzPanel(&form);
    child->SetParent(panel);
    child->SetAlign(alClient);
    EXPECT_EQ(child->BoundsRect(), Rect(2, 2, 198, 58));
}

TEST(RzPanel, ReEnablingRestoresWhatEachChildWasAndEnablesNewcomers)
{
    TRzPanel panel(nullptr);
    TRzPanel* kids[3];
    for (auto*& k : kids) {
        k = new TRzPanel(&panel);
        k->SetParent(&panel);
    }
    kids[1]->SetEnabled(false);
    panel.SetEnabled(false);
    for (auto* k : kids)
        EXPECT_FALSE(k->Enabled());
    auto* late = new TRzPanel(&panel);
    late->SetParent(&panel);
    late->SetEnabled(false);
    panel.SetEnabled(true);
    EXPECT_TRUE(kids[0]->Enabled());
    EXPECT_FALSE(kids[1]->Enabled());
    EXPECT_TRUE(kids[2]->Enabled());
    EXPECT_TRUE(late->Enabled());
}

TEST(RzPanel, PaintsItsFrameFillAndGridInPixels)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 100);
    auto* panel = new TRzPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 20, 12);
    panel->SetBorderOuter(fsFlat);
    panel->SetFlatColorAdjustment(0);
    panel->SetFlatColor(clRed);
    panel->SetColor(clWhite);
    panel->SetShowGrid(true);
    panel->SetGridColor(clBlue);
    panel->SetGridXSize(4);
    panel->SetGridYSize(5);
    form.Show();
    const QImage shot = panel->Handle()->grab().toImage();
    std::string picture;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            const QColor c(shot.pixel(x, y));
            picture += c == QColor(Qt::red) ? 'R' : c == QColor(Qt::blue) ? 'B' : c == QColor(Qt::white) ? '.' : '?';
        }
        picture += '\n';
    }
    // A one-pixel flat frame; dots every 4 across and 5 down, from the interior's corner.
    EXPECT_EQ(picture,
              "RRRRRRRRRRRRRRRRRRRR\n"
              "R..................R\n"
              "R..................R\n"
              "R..................R\n"
              "R..................R\n"
              "R...B...B...B...B..R\n"
              "R..................R\n"
              "R..................R\n"
              "R..................R\n"
              "R..................R\n"
              "R...B...B...B...B..R\n"
              "RRRRRRRRRRRRRRRRRRRR\n");
    panel->SetGridXSize(0);  // no grid, and no division by the step
    panel->Handle()->grab();
    form.Hide();
}

TEST(RzPanel, FlatGroupBoxOutlineHasCutCornersAndTheCaptionCoversIt)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 100, 100);
    auto* box = new TRzGroupBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 40, 30);
    box->SetColor(clWhite);
    box->SetFlatColor(clRed);
    box->SetFlatColorAdjustment(0);
    form.Show();
    QImage shot = box->Handle()->grab().toImage();
    const int top = box->Canvas()->TextHeight("Pp") / 2 - 1;
    auto red = [&](int x, int y) { return QColor(shot.pixel(x, y)) == QColor(Qt::red); };
    EXPECT_FALSE(red(0, top));      // the cut corner
    EXPECT_TRUE(red(1, top + 1));   // its inner pixel
    EXPECT_TRUE(red(2, top));       // the top line starts two in
    EXPECT_TRUE(red(10, top));      // no caption: no gap
    EXPECT_TRUE(red(0, top + 2));
    box->SetCaption("Ab");
    shot = box->Handle()->grab().toImage();
    EXPECT_TRUE(red(7, top));
    EXPECT_FALSE(red(8, top));      // the caption's area is painted over the line from x = 8
    form.Hide();
}

TEST(RzPanel, OldFormPropertiesAreMappedOrDropped)
{
    RzCommonInitialize();
    TForm form(nullptr);
    TFormReader::ReadForm(&form,
                          "object F: TForm\n"
                          "  object P: TRzPanel\n"
                          "    UseGradients = True\n"
                          "    FrameSides = [sdLeft, sdTop]\n"
                          "    ThemeAware = False\n"
                          "    BorderOuter = fsFlatRounded\n"
                          "  end\n"
                          "  object G: TRzGroupBox\n"
                          "    GroupStyle = gsBanner\n"
                          "  end\n"
                          "end\n");
    auto* p = dynamic_cast<TRzPanel*>(form.FindComponent("P"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->VisualStyle(), vsGradient);
    EXPECT_EQ(p->BorderOuter(), fsFlatRounded);
    EXPECT_EQ(p->BorderSides(), sdAllSides);
    EXPECT_EQ(dynamic_cast<TRzGroupBox*>(form.FindComponent("G"))->GroupStyle(), gsBanner);
    RzCommonFinalize();
}
