// The combo box's frame and flat drop-down button, painted over the platform's box and
// grabbed from a shown widget.
#include "controls/base/RzComboBox.h"

#include "platform/controls/Forms.h"
#include "platform/system/ThemeServices.h"

#include "WidgetPicture.h"

#include <gtest/gtest.h>

namespace {

struct FramedCombo {
    TForm form{nullptr};
    TRzComboBox* box = new TRzComboBox(&form);
    FramedCombo()
    {
        form.SetBounds(0, 0, 100, 60);
        box->SetParent(&form);
        box->SetBounds(4, 4, 30, 12);
        box->SetColor(clLime);
        box->SetFrameColor(clRed);
        box->SetFrameHotColor(clBlue);
        form.Show();
    }
    // The text area is Qt's.
    std::string Shown() { return Picture(box, kNames, Rect(2, 2, 11, 10)); }
    static inline const std::map<TColor, char> kNames = {{clLime, 'g'}, {clRed, 'r'}, {clBlue, 'b'}, {clBlack, 'k'},
        {clBtnFace, 'f'}, {clBtnShadow, 's'}, {clBtnHighlight, 'h'}, {clYellow, 'y'}};
};

}  // namespace

TEST(RzComboBoxFrame, VisibleFrameCoversThePlatformsBorderOnTheSidesAsked)
{
    FramedCombo t;
    t.box->SetFrameVisible(true);
    t.box->SetFrameSides(sdLeftSide | sdTopSide);
    const std::string shown = t.Shown();
    EXPECT_EQ(shown.substr(0, 2 * 31),
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
              "rggggggggggggggggggggggggggggg\n");
    EXPECT_EQ(shown.substr(10 * 31), "rggggggggggggggggggggggggggggg\n"
                                     "rggggggggggggggggggggggggggggg\n");

    // Hot tracking: the hot style and colour while the box has the focus, on all four sides.
    t.box->SetFrameHotTrack(true);
    EXPECT_EQ(t.box->FrameSides(), sdAllSides);
    t.box->Perform(CM_ENTER);
    EXPECT_EQ(t.Shown().substr(0, 3 * 31), "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n"
                                           "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n"
                                           "bb         ?????????????????bb\n");
}

TEST(RzComboBoxFrame, FlatButtonLightsUpUnderTheMouseAndHidesWhenReadOnly)
{
    FramedCombo t;
    t.box->SetFrameVisible(true);
    t.box->SetFlatButtons(true);
    EXPECT_EQ(t.Shown(), "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
                         "rggggggggggggggggggggggggggggr\n"
                         "rg         ggggggggggggggggggr\n"
                         "rg         ggggggggggggggggggr\n"
                         "rg         gggggkkkkkkkggggggr\n"
                         "rg         ggggggkkkkkgggggggr\n"
                         "rg         gggggggkkkggggggggr\n"
                         "rg         ggggggggkgggggggggr\n"
                         "rg         ggggggggggggggggggr\n"
                         "rg         ggggggggggggggggggr\n"
                         "rggggggggggggggggggggggggggggr\n"
                         "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n");
    t.box->Perform(CM_MOUSEENTER);
    EXPECT_EQ(t.Shown(), "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
                         "rggggggggggggggggggggggggggggr\n"
                         "rg         hhhhhhhhhhhhhhhhsgr\n"
                         "rg         hfffffffffffffffsgr\n"
                         "rg         hffffkkkkkkkffffsgr\n"
                         "rg         hfffffkkkkkfffffsgr\n"
                         "rg         hffffffkkkffffffsgr\n"
                         "rg         hfffffffkfffffffsgr\n"
                         "rg         hfffffffffffffffsgr\n"
                         "rg         sssssssssssssssssgr\n"
                         "rggggggggggggggggggggggggggggr\n"
                         "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n");
    t.box->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(t.Shown().substr(4 * 31, 31), "rg         gggggkkkkkkkggggggr\n");

    // Read-only: no button at all, in the read-only colour.
    t.box->SetReadOnlyColor(clLime);
    t.box->SetReadOnly(true);
    t.box->Perform(CM_MOUSEENTER);
    EXPECT_EQ(t.Shown().substr(2 * 31, 3 * 31), "rg         ggggggggggggggggggr\n"
                                                "rg         ggggggggggggggggggr\n"
                                                "rg         ggggggggggggggggggr\n");
}

TEST(RzComboBoxFrame, ThemesFrameTheBoxUnlessCustomFramingIsPreferred)
{
    TRecordingThemeServices themes;
    FramedCombo t;
    t.box->SetFrameVisible(true);
    EXPECT_NE(t.Shown().substr(0, 31), "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n");
    t.box->SetFramingPreference(fpCustomFraming);
    EXPECT_EQ(t.Shown().substr(0, 31), "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n");
}
