// The edit's and memo's frame in the border around the text, grabbed from shown widgets.
#include "controls/base/RzEdit.h"

#include "platform/controls/Forms.h"
#include "platform/system/ThemeServices.h"

#include "WidgetPicture.h"

#include <gtest/gtest.h>

namespace {

template <class Box>
struct Framed {
    TForm form{nullptr};
    Box* box = new Box(&form);
    Framed()
    {
        form.SetBounds(0, 0, 100, 60);
        box->SetParent(&form);
        box->SetBounds(4, 4, 8, 6);
        box->SetColor(clLime);
        box->SetFrameColor(clRed);
        box->SetFrameHotColor(clBlue);
        form.Show();
    }
};

const std::map<TColor, char> kNames = {{clLime, 'g'}, {clRed, 'r'}, {clBlue, 'b'}};
const std::map<TColor, char> kEdge = {
    {clLime, 'g'}, {clBtnShadow, 's'}, {clBtnHighlight, 'h'}, {cl3DDkShadow, 'd'}, {cl3DLight, 'l'}};

// The platform's sunken edge, two pixels deep.
const char* const kSunken =
    "sssssssh\n"
    "sdddddlh\n"
    "sdgggglh\n"
    "sdgggglh\n"
    "sllllllh\n"
    "hhhhhhhh\n";

}  // namespace

TEST(RzEditFrame, HiddenFrameLeavesThePlatformsSunkenEdge)
{
    Framed<TRzEdit> t;
    EXPECT_EQ(Picture(t.box, kEdge), kSunken);
}

TEST(RzEditFrame, VisibleFrameTakesTheBorderOnTheSidesAsked)
{
    Framed<TRzEdit> t;
    t.box->SetFrameVisible(true);
    EXPECT_EQ(Picture(t.box, kNames),
              "rrrrrrrr\n"
              "rggggggr\n"
              "rggggggr\n"
              "rggggggr\n"
              "rggggggr\n"
              "rrrrrrrr\n");
    t.box->SetFrameSides(sdLeftSide | sdTopSide);
    EXPECT_EQ(Picture(t.box, kNames),
              "rrrrrrrr\n"
              "rggggggg\n"
              "rggggggg\n"
              "rggggggg\n"
              "rggggggg\n"
              "rggggggg\n");
}

TEST(RzEditFrame, HotTrackingFramesInTheHotStyleWhileFocusedOrUnderTheMouse)
{
    Framed<TRzMemo> t;
    t.box->SetFrameSides(sdLeftSide);
    t.box->SetFrameHotTrack(true);  // shows the frame on all four sides
    EXPECT_TRUE(t.box->FrameVisible());
    const char* const rest =
        "rrrrrrrr\n"
        "rggggggr\n"
        "rggggggr\n"
        "rggggggr\n"
        "rggggggr\n"
        "rrrrrrrr\n";
    const char* const hot =
        "bbbbbbbb\n"
        "bbbbbbbb\n"
        "bbggggbb\n"
        "bbggggbb\n"
        "bbbbbbbb\n"
        "bbbbbbbb\n";
    EXPECT_EQ(Picture(t.box, kNames), rest);
    t.box->Perform(CM_MOUSEENTER);
    EXPECT_EQ(Picture(t.box, kNames), hot);
    t.box->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(Picture(t.box, kNames), rest);
    t.box->Perform(CM_ENTER);
    EXPECT_EQ(Picture(t.box, kNames), hot);
}

TEST(RzEditFrame, ThemesFrameTheBoxUnlessCustomFramingIsPreferred)
{
    TRecordingThemeServices themes;
    Framed<TRzEdit> t;
    t.box->SetFrameVisible(true);
    EXPECT_EQ(Picture(t.box, kEdge), kSunken);
    t.box->SetFramingPreference(fpCustomFraming);
    EXPECT_EQ(Picture(t.box, kNames).substr(0, 9), "rrrrrrrr\n");
}
