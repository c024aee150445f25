#include "controls/base/RzRadGrp.h"
#include "controls/base/RzFormClasses.h"
#include "controls/base/tests/PixelBoard.h"

#include "platform/classes/Keys.h"
#include "platform/controls/Forms.h"
#include "platform/forms/FormReader.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

struct Dialog {
    TForm form{nullptr};
    Dialog()
    {
        form.SetBounds(0, 0, 300, 200);
        form.Show();
        QApplication::setActiveWindow(form.Handle());
    }
    ~Dialog() { form.Hide(); }
    template <class B>
    B* Add(int top)
    {
        auto* b = new B(&form);
        b->SetParent(&form);
        b->SetBounds(10, top, 120, 17);
        return b;
    }
    static void ClickOn(TControl* b)
    {
        b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
        b->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
    }
};

}  // namespace

TEST(RzRadioButton, CheckingOneUnchecksItsSiblingsAndClicksOnce)
{
    Dialog d;
    auto* a = d.Add<TRzRadioButton>(10);
    auto* b = d.Add<TRzRadioButton>(30);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    Dialog::ClickOn(a);
    EXPECT_TRUE(a->Checked());
    EXPECT_TRUE(a->TabStop());
    Dialog::ClickOn(b);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(a->TabStop());
    Dialog::ClickOn(b);  // already checked: nothing
    EXPECT_EQ(clicks, 1);
    // Read-only spreads to the siblings and stops clicks.
    a->SetReadOnly(true);
    EXPECT_TRUE(b->ReadOnly());
    Dialog::ClickOn(a);
    EXPECT_FALSE(a->Checked());
}

TEST(RzCheckBox, SpaceAndClicksCycleTheStates)
{
    Dialog d;
    auto* c = d.Add<TRzCheckBox>(10);
    c->SetFocus();
    auto space = [c](bool escape) {
        c->Perform(WM_KEYDOWN, VK_SPACE);
        if (escape)
            c->Perform(WM_KEYDOWN, VK_ESCAPE);
        c->Perform(WM_KEYUP, VK_SPACE);
    };
    space(false);
    EXPECT_EQ(c->State(), cbChecked);
    space(true);  // Esc before the release cancels it
    EXPECT_EQ(c->State(), cbChecked);
    c->SetAllowGrayed(true);
    c->SetState(cbUnchecked);
    const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked};
    for (TCheckBoxState expected : cycle) {
        Dialog::ClickOn(c);
        EXPECT_EQ(c->State(), expected);
    }
    c->SetReadOnly(true);
    space(false);
    Dialog::ClickOn(c);
    EXPECT_EQ(c->State(), cbUnchecked);
}

TEST(RzCheckBox, GlyphPaintsTheCheckMarkAndFrame)
{
    PixelBoard p(13, 13, {{clBlack, '#'}, {clRed, 'x'}, {clWindow, '.'}});
    TRzGlyphColors colors;
    colors.FrameColor = clBlack;
    colors.HighlightColor = clRed;
    DrawCheckBoxGlyph(p.C(), Rect(0, 0, 13, 13), cbChecked, gdsNormal, false, colors);
    EXPECT_EQ(p.Picture(),
              "#############\n"
              "#...........#\n"
              "#...........#\n"
              "#........x..#\n"
              "#.......xx..#\n"
              "#..x...xxx..#\n"
              "#..xx.xxx...#\n"
              "#..xxxxx....#\n"
              "#...xxx.....#\n"
              "#....x......#\n"
              "#...........#\n"
              "#...........#\n"
              "#############\n");
}

TEST(RzRadioGroup, LaysOutColumnsAndClampsItemIndex)
{
    Dialog d;
    auto* g = new TRzRadioGroup(&d.form);
    g->SetParent(&d.form);
    g->SetBounds(0, 0, 280, 150);
    EXPECT_EQ(g->ButtonCount(), 0);  // no items, no buttons
    g->SetColumns(0);
    EXPECT_EQ(g->Columns(), 1);
    g->SetColumns(20);
    EXPECT_EQ(g->Columns(), 16);
    g->SetColumns(3);
    for (const char* s : {"a", "b", "c", "d", "e", "f", "g"})
        g->Items().Add(s);
    ASSERT_EQ(g->ButtonCount(), 7);
    // Three rows: columns of 3, 3 and 1.
    EXPECT_EQ(g->Buttons(3)->Top(), g->Buttons(0)->Top());
    EXPECT_GT(g->Buttons(3)->Left(), g->Buttons(0)->Left());
    EXPECT_EQ(g->Buttons(6)->Top(), g->Buttons(0)->Top());
    EXPECT_GT(g->Buttons(6)->Left(), g->Buttons(3)->Left());
    g->SetItemIndex(50);
    EXPECT_EQ(g->ItemIndex(), 6);
    g->SetItemIndex(-5);
    EXPECT_EQ(g->ItemIndex(), -1);
    g->SetItemIndex(6);
    g->Items().Delete(6);
    EXPECT_EQ(g->ItemIndex(), 5);
    // A refused change keeps the previous item.
    g->OnChanging = [](TObject*, int, bool& allow) { allow = false; };
    Dialog::ClickOn(g->Buttons(1));
    EXPECT_EQ(g->ItemIndex(), 5);
    EXPECT_TRUE(g->Buttons(5)->Checked());
    EXPECT_FALSE(g->Buttons(1)->Checked());
    g->SetEnabled(false);
    EXPECT_FALSE(g->Buttons(0)->Enabled());
}

TEST(RzRadioGroup, ItemIndexReadFromAFormIsClampedToItsItems)
{
    RzRegisterFormClasses();
    TForm form{nullptr};
    TFormReader::ReadForm(&form,
                 "object F: TForm\n"
                 "  object G: TRzRadioGroup\n"
                 "    Width = 200\n"
                 "    Height = 100\n"
                 "    ItemIndex = 5\n"
                 "    Items.Strings = (\n"
                 "      'one'\n"
                 "      'two'\n"
                 "      'three')\n"
                 "    Flat = True\n"
                 "  end\n"
                 "end\n");
    auto* g = dynamic_cast<TRzRadioGroup*>(form.Controls(0));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ItemIndex(), 2);
    EXPECT_TRUE(g->Buttons(2)->Checked());
    EXPECT_TRUE(g->ItemHotTrack());
}

TEST(RzRadioGroup, ButtonsTakeTheItemFontWhichFollowsFontUntilSetOnItsOwn)
{
    Dialog d;
    auto* g = new TRzRadioGroup(&d.form);
    g->SetParent(&d.form);
    g->SetBounds(0, 0, 280, 150);
    g->SetColumns(2);
    for (const char* s : {"alpha", "beta", "gamma", "delta"})
        g->Items().Add(s);
    const int narrowColumn = g->Buttons(2)->Left();
    // Following Font: a bigger group font widens the measured columns.
    g->Font()->SetHeight(-20);
    EXPECT_FALSE(g->ItemFontChanged());
    EXPECT_EQ(g->ItemFont()->Height(), -20);
    EXPECT_EQ(g->Buttons(0)->Font()->Height(), -20);
    EXPECT_GT(g->Buttons(2)->Left(), narrowColumn);
    // Set on its own: the buttons keep it whatever Font does next.
    g->ItemFont()->SetHeight(-11);
    g->ItemFont()->SetStyle(TFontStyles{fsBold});
    EXPECT_TRUE(g->ItemFontChanged());
    g->Font()->SetHeight(-30);
    EXPECT_EQ(g->ItemFont()->Height(), -11);
    for (int i = 0; i < g->ButtonCount(); ++i) {
        EXPECT_EQ(g->Buttons(i)->Font()->Height(), -11);
        EXPECT_TRUE(g->Buttons(i)->Font()->Style().Contains(fsBold));
    }
}

TEST(RzRadioGroup, ItemFontReadFromAFormReachesTheButtonsAndNotTheCaption)
{
    RzRegisterFormClasses();
    TForm form{nullptr};
    TFormReader::ReadForm(&form,
                          "object F: TForm\n"
                          "  object G: TRzRadioGroup\n"
                          "    Width = 200\n"
                          "    Height = 100\n"
                          "    Caption = '\xe9\x81\xb8\xe9\xa0\x85'\n"
                          "    Font.Height = -12\n"
                          "    Font.Name = 'Tahoma'\n"
                          "    ItemFont.Charset = DEFAULT_CHARSET\n"
                          "    ItemFont.Color = clNavy\n"
                          "    ItemFont.Height = -15\n"
                          "    ItemFont.Name = 'DejaVu Sans'\n"
                          "    ItemFont.Style = [fsItalic]\n"
                          "    Items.Strings = (\n"
                          "      'one'\n"
                          "      'two')\n"
                          "    ParentFont = False\n"
                          "  end\n"
                          "end\n");
    auto* g = dynamic_cast<TRzRadioGroup*>(form.Controls(0));
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->ItemFontChanged());
    EXPECT_EQ(g->Font()->Height(), -12);
    EXPECT_EQ(g->Font()->Name(), "Tahoma");
    ASSERT_EQ(g->ButtonCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const TFont* f = g->Buttons(i)->Font();
        EXPECT_EQ(f->Name(), "DejaVu Sans");
        EXPECT_EQ(f->Height(), -15);
        EXPECT_EQ(f->Color(), clNavy);
        EXPECT_TRUE(f->Style().Contains(fsItalic));
    }
}
