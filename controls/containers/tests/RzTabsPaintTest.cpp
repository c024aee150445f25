// The page control's face in pixels where it is fixed: the card's shaded band taken from the
// parent, the highlight bar of the current tab, the card in the page's colour and the frame
// around the current tab left open toward its page.
#include "controls/containers/RzPageControl.h"

#include "controls/base/RzCommonColors.h"

#include "platform/controls/Forms.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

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

}  // namespace
