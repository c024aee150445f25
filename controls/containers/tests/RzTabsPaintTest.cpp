// The page control's face in pixels where it is fixed: the card's shaded band taken from the
// parent, the highlight bar of the current tab, the card in the page's colour, the frame
// around the current tab left open toward its page, and whole strips as ASCII pictures.
#include "controls/containers/RzPageControl.h"

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonWindows.h"
#include "controls/base/RzPanel.h"

#include "platform/controls/Forms.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Face {
    TForm form{nullptr};
    TRzPageControl* pc;
    QImage image;
    static constexpr TColor Parent = static_cast<TColor>(0x00C8A078);

    Face()
    {
        form.SetBounds(0, 0, 300, 160);
        form.SetColor(Parent);
        pc = new TRzPageControl(&form);
        pc->SetParent(&form);
        pc->SetBounds(10, 10, 200, 120);
        pc->SetTabStyle(tsRoundCorners);
        pc->SetTransparent(true);  // as the main window has it
        form.Show();
        for (const char* caption : {"One", "Two"}) {
            auto* sheet = new TRzTabSheet(&form);
            sheet->SetCaption(caption);
            sheet->SetPageControl(pc);
        }
        pc->SetTabIndex(1);
        Application->ProcessMessages();
        Grab();
    }
    void Grab() { image = pc->Handle()->grab().toImage(); }
    TColor At(int x, int y) const
    {
        const QColor c = image.pixelColor(x, y);
        return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
};

TEST(RzTabsPaint, TheCardCastsAShadowOfTwoDarkenedParentPixels)
{
    Face f;
    const int w = f.pc->Width(), h = f.pc->Height();
    const TColor inner = BlendColors(clBlack, Face::Parent, 30);
    const TColor outer = BlendColors(clBlack, Face::Parent, 15);
    const int y = h / 2;
    EXPECT_EQ(f.At(w - 1, y), outer);
    EXPECT_EQ(f.At(w - 2, y), inner);
    EXPECT_EQ(f.At(w / 2, h - 1), outer);
    EXPECT_EQ(f.At(w / 2, h - 2), inner);
    // Inside: the frame, then the page's face.
    EXPECT_EQ(f.At(w - 3, y), ColorToRGB(clBtnShadow));
    EXPECT_EQ(f.At(w / 2, y), ColorToRGB(clBtnFace));
}

TEST(RzTabsPaint, TheCurrentTabCarriesTheHighlightBarAndOpensOntoItsPage)
{
    Face f;
    const TRect r = f.pc->GetTabRect(1);
    int x = r.Left + 6;  // clear of the caption
    EXPECT_EQ(f.At(x, r.Top + 2), ColorToRGB(clHighlight));
    // Six rows deep from one above the top; its last row carries the focused tab's dotted frame.
    EXPECT_EQ(f.At(x, r.Top + 3), ColorToRGB(clHighlight));
    ASSERT_TRUE(f.pc->Focused());
    EXPECT_EQ(f.At(x, r.Top + 4), ColorToRGB(clHighlight) ^ 0xFFFFFF);
    EXPECT_NE(f.At(x, r.Top + 5), ColorToRGB(clHighlight));
    // The card's top edge runs under the other tab but not under the current one.
    const int cardTop = f.pc->Geometry().CardRect(0).Top;
    x = (r.Left + r.Right) / 2;
    EXPECT_EQ(f.At(x, cardTop), ColorToRGB(clBtnFace));
    const TRect other = f.pc->GetTabRect(0);
    EXPECT_EQ(f.At((other.Left + other.Right) / 2, cardTop), ColorToRGB(clBtnShadow));
    EXPECT_NE(f.At((other.Left + other.Right) / 2, other.Top + 3), ColorToRGB(clHighlight));
}

TEST(RzTabsPaint, AHandledCardBackgroundKeepsItsFrame)
{
    Face f;
    f.pc->OnPaintCardBackground = TRzPaintCardBackgroundEvent([](TObject*, TCanvas* c, int, TRect r, bool& handled) {
        c->Brush()->SetColor(clLime);
        c->FillRect(r);
        handled = true;
    });
    f.pc->ActivePage()->SetColor(clRed);  // covered by the page itself; the card shows at its edge
    f.pc->Repaint();
    f.Grab();
    const TRect card = f.pc->Geometry().CardRect(0);
    const int y = (card.Top + card.Bottom) / 2;
    EXPECT_EQ(f.At(card.Left, y), ColorToRGB(clBtnShadow));
}

// Two captionless tabs of a fixed size, the second current and focused, so the picture
// holds no glyphs; the parent is a panel, as the main window's page control sits on one.
struct Strip {
    static constexpr TColor Parent = static_cast<TColor>(0x00C8A078);
    TForm form{nullptr};
    TRzPanel* panel;
    TRzPageControl* pc;

    Strip(TRzTabStyle style, TColor parentColor, bool transparent)
    {
        form.SetBounds(0, 0, 140, 60);
        panel = new TRzPanel(&form);
        panel->SetParent(&form);
        panel->SetBorderOuter(fsNone);
        panel->SetColor(parentColor);
        panel->SetAlign(alClient);
        pc = new TRzPageControl(&form);
        pc->SetParent(panel);
        pc->SetBounds(0, 0, 120, 40);
        pc->SetTabStyle(style);
        pc->SetTransparent(transparent);
        pc->SetTabWidth(28);
        pc->SetTabHeight(14);
        pc->SetUseGradients(false);
        form.Show();
        for (int i = 0; i < 2; ++i)
            (new TRzTabSheet(&form))->SetPageControl(pc);
        pc->SetTabIndex(1);
        pc->SetFocus();
        Application->ProcessMessages();
    }
    // The first rows of the strip's left end: parent 'p', face '.', frame '#', unselected tab
    // 'w', highlight bar 'h', the focus frame over the face 'f' and over the bar 'F'.
    std::string Picture(int rows)
    {
        const std::map<TColor, char> legend = {
            {ColorToRGB(Parent), 'p'},
            {ColorToRGB(clBtnFace), '.'},
            {ColorToRGB(clBtnShadow), '#'},
            {ColorToRGB(clWindow), 'w'},
            {ColorToRGB(clHighlight), 'h'},
            {ColorToRGB(clBtnFace) ^ 0xFFFFFF, 'f'},
            {ColorToRGB(clHighlight) ^ 0xFFFFFF, 'F'},
        };
        const QImage image = pc->Handle()->grab().toImage();
        std::string s;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < 64; ++x) {
                const QColor c = image.pixelColor(x, y);
                const auto it = legend.find(static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16)));
                s += it == legend.end() ? '?' : it->second;
            }
            s += "\n";
        }
        return s;
    }
};

TEST(RzTabsPaint, SlantedTabsKeepBarAndFocusInsideTheCurrentOutline)
{
    // The connection dialog's look: single slant on a face-coloured group.
    Strip s(tsSingleSlant, clBtnFace, false);
    ASSERT_TRUE(s.pc->Focused());
    EXPECT_EQ(s.Picture(16),
              "..#############.........#############...........................\n"
              ".#wwwwwwwwwwwww#.......#hhhhhhhhhhhhh#..........................\n"
              "#wwwwwwwwwwwwwww#.....#hhhhhhhhhhhhhhh#.........................\n"
              "#wwwwwwwwwwwwwwww#....#hhhhhhhhhhhhhhhh#........................\n"
              "#wwwwwwwwwwwwwwwww#...#hhhFhFhFhFhFhhhhh#.......................\n"
              "#wwwwwwwwwwwwwwwwww#..#............f.....#......................\n"
              "#wwwwwwwwwwwwwwwwwww#.#...f...............#.....................\n"
              "#wwwwwwwwwwwwwwwwwwww##............f.......#....................\n"
              "#wwwwwwwwwwwwwwwwwwwww#...f.................#...................\n"
              "#wwwwwwwwwwwwwwwwwwwww#............f.........#..................\n"
              "#wwwwwwwwwwwwwwwwwwwww#...f...................#.................\n"
              "#wwwwwwwwwwwwwwwwwwwww#............f...........#................\n"
              "#wwwwwwwwwwwwwwwwwwwww#...f.f.f.f.f.............#...............\n"
              "#wwwwwwwwwwwwwwwwwwwww#..........................#..............\n"
              "#######################...........................##############\n"
              "#...............................................................\n");
}

TEST(RzTabsPaint, RoundTabsStandOnTheParentsFace)
{
    // The main window's look: round corners over a transparent strip.
    Strip s(tsRoundCorners, Strip::Parent, true);
    EXPECT_EQ(s.Picture(19),
              "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp\n"
              "pppppppppppppppppppppppppppppppp#############################ppp\n"
              "ppppppppppppppppppppppppppppppp#hhhhhhhhhhhhhhhhhhhhhhhhhhhhh#pp\n"
              "pppp#########################p#hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh#p\n"
              "ppp#wwwwwwwwwwwwwwwwwwwwwwwww##hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#hhhhFhFhFhFhFhFhFhFhFhFhFhFhhhh#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#...f...........................#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#..........................f....#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#...f...........................#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#..........................f....#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#...f...........................#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#..........................f....#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#...f...........................#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#..........................f....#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#...f.f.f.f.f.f.f.f.f.f.f.f.....#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#...............................#p\n"
              "pp#wwwwwwwwwwwwwwwwwwwwwwwwwww#...............................#p\n"
              "###############################...............................##\n"
              "#...............................................................\n");
}

// The shadow blends the parent's pixel right behind each shaded point: checked against the
// parent's whole face painted at once, as the strip once did, over a diagonal gradient so that a pixel read from
// the wrong place shows, for strips of several sizes and places.
TEST(RzTabsPaint, TheShadowDarkensTheParentPixelBehindEachPoint)
{
    struct Case {
        int left, top, width, height;
    };
    for (const Case& k : {Case{10, 10, 200, 120}, Case{3, 17, 97, 61}, Case{0, 0, 280, 150}, Case{41, 5, 150, 40}}) {
        SCOPED_TRACE(testing::Message() << k.left << "," << k.top << " " << k.width << "x" << k.height);
        TForm form{nullptr};
        form.SetBounds(0, 0, 300, 160);
        auto* panel = new TRzPanel(&form);
        panel->SetParent(&form);
        panel->SetAlign(alClient);
        panel->SetBorderOuter(fsNone);
        panel->SetVisualStyle(vsGradient);
        panel->SetGradientColorStyle(gcsCustom);
        panel->SetGradientColorStart(static_cast<TColor>(0x00102030));
        panel->SetGradientColorStop(static_cast<TColor>(0x00F0D0B0));
        panel->SetGradientDirection(gdDiagonalDown);
        auto* pc = new TRzPageControl(&form);
        pc->SetParent(panel);
        pc->SetBounds(k.left, k.top, k.width, k.height);
        for (const char* caption : {"One", "Two"}) {
            auto* sheet = new TRzTabSheet(&form);
            sheet->SetCaption(caption);
            sheet->SetPageControl(pc);
        }
        form.Show();
        Application->ProcessMessages();
        const QImage strip = pc->Handle()->grab().toImage();
        QImage behind(k.width, k.height, QImage::Format_RGB32);
        {
            QPainter painter(&behind);
            TPainterCanvas canvas;
            canvas.Attach(&painter, Rect(0, 0, k.width, k.height));
            DrawParentImage(pc, canvas, false);
            canvas.Detach();
        }
        auto rgb = [](const QImage& image, int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
        };
        const int w = pc->Width(), h = pc->Height();
        const int top = pc->GetTabRect(0).Bottom + 3;  // clear of the tab row
        int checked = 0;
        for (int y = top; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int fromRight = w - 1 - x, fromBottom = h - 1 - y;
                const int band = std::min(fromRight, fromBottom);
                if (band > 1 || (fromRight > 1 && x < 2) || (fromBottom > 1 && y < top + 2))
                    continue;
                const uint8_t weight = band == 0 ? 15 : 30;
                ASSERT_EQ(rgb(strip, x, y), BlendColors(clBlack, rgb(behind, x, y), weight)) << x << "," << y;
                ++checked;
            }
        EXPECT_GT(checked, w + h);
    }
}

// The drop mark is inverted onto the strip's face: its triangles leave the face, the rest
// of its box turns the face's complement against the button shadow; drawn again at the same
// place it leaves the strip as it was, every time.
TEST(RzTabsPaint, TheDropMarkInvertsTheFaceAndDrawnAgainRemovesIt)
{
    Face f;
    const QImage clean = f.image;
    const TRect mark = f.pc->DropMarkRect(0);
    ASSERT_FALSE(IsRectEmpty(mark));
    const TColor shadow = ColorToRGB(clBtnShadow);
    const QRgb flip = qRgb(shadow & 0xFF, (shadow >> 8) & 0xFF, (shadow >> 16) & 0xFF) & 0xFFFFFF;
    for (int round = 0; round < 3; ++round) {
        f.pc->DrawDropMark(mark);
        Application->ProcessMessages();
        f.Grab();
        ASSERT_TRUE(f.pc->DropMarkShown());
        int kept = 0, inverted = 0;
        for (int y = 0; y < clean.height(); ++y)
            for (int x = 0; x < clean.width(); ++x) {
                const QRgb was = clean.pixel(x, y) & 0xFFFFFF, is = f.image.pixel(x, y) & 0xFFFFFF;
                if (!PtInRect(mark, Point(x, y))) {
                    ASSERT_EQ(is, was) << x << "," << y;
                    continue;
                }
                ASSERT_TRUE(is == was || is == (was ^ flip)) << x << "," << y;
                ++(is == was ? kept : inverted);
            }
        EXPECT_GT(kept, 0);
        EXPECT_GT(inverted, 0);
        f.pc->DrawDropMark(mark);
        Application->ProcessMessages();
        f.Grab();
        EXPECT_FALSE(f.pc->DropMarkShown());
        EXPECT_EQ(f.image, clean);
    }
}

}  // namespace
