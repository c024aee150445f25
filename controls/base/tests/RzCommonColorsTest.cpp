#include "controls/base/RzCommonColors.h"

#include "platform/system/Registry.h"
#include "platform/system/ThemeServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

struct Hls {
    int h, s, l;
    bool operator==(const Hls&) const = default;
};

Hls ToHls(TColor c)
{
    uint8_t h, s, l;
    ColorToHLS(c, h, s, l);
    return {h, s, l};
}

// Sets the display settings for one test and puts them back.
struct DisplaySettings {
    bool highColor = HighColorDisplay;
    uint8_t scheme = XPColorScheme;
    DisplaySettings(bool high, uint8_t xpScheme)
    {
        HighColorDisplay = high;
        XPColorScheme = xpScheme;
    }
    ~DisplaySettings()
    {
        HighColorDisplay = highColor;
        XPColorScheme = scheme;
    }
};

}  // namespace

TEST(RzCommonColors, ColorToHLSOnTheScaleOf240)
{
    struct Case {
        TColor color;
        Hls hls;
    };
    const Case cases[] = {
        {clRed, {0, 240, 120}},
        {clLime, {80, 240, 120}},
        {clBlue, {160, 240, 120}},
        {clGray, {0, 0, 120}},      // greys have no hue and no saturation
        {clBtnFace, {27, 29, 194}}, // system colours are resolved first: (212, 208, 200)
        {clBlack, {0, 0, 0}},
        {clWhite, {0, 0, 240}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHls(c.color), c.hls) << std::hex << c.color;
}

TEST(RzCommonColors, ArithmeticOnLuminanceHueAndChannels)
{
    struct Case {
        const char* what;
        TColor result, expected;
    };
    const Case cases[] = {
        {"red at luminance 60, 127.5 rounds to even", DarkerColor(clRed, 60), RGB(128, 0, 0)},
        {"red at luminance 180", LighterColor(clRed, 60), RGB(255, 128, 128)},
        {"black stays black", DarkerColor(clBlack, 50), clBlack},
        {"240 makes white", LighterColor(RGB(10, 20, 30), 240), clWhite},
        {"past 240 is still white", LighterColor(clNavy, 250), clWhite},
        {"hue divided by 239: green comes back bluish", HLSToColor(80, 240, 120), RGB(0, 255, 2)},
        {"complement of a grey is hue 120", ComplementaryColor(clGray, 120), HLSToColor(120, 240, 120)},
        {"complement of blue turns back", ComplementaryColor(clBlue, 120), HLSToColor(40, 240, 120)},
        {"blend by weight of the first", BlendColors(RGB(100, 0, 0), RGB(0, 0, 200), 51), RGB(20, 0, 160)},
        {"full weight", BlendColors(clWhite, clBlack, 255), clWhite},
        {"system colours resolved", BlendColors(clBtnShadow, clBtnShadow, 9), RGB(128, 128, 128)},
        {"adjust darker", AdjustColor(clRed, -60), DarkerColor(clRed, 60)},
        {"adjust lighter", AdjustColor(clRed, 60), LighterColor(clRed, 60)},
        {"adjust by 0 leaves a system colour as it is", AdjustColor(clBtnFace, 0), clBtnFace},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    EXPECT_NE(HLSToColor(80, 240, 120), clLime);
}

TEST(RzCommonColors, ColorsTooCloseNeedsNearHueAndNearLuminance)
{
    EXPECT_TRUE(ColorsTooClose(clWhite, RGB(250, 250, 250)));
    EXPECT_TRUE(ColorsTooClose(clBlack, RGB(63, 63, 63)));  // luminance 59 apart is close...
    EXPECT_FALSE(ColorsTooClose(clBlack, cl3DDkShadow));    // ...60 is not: (64, 64, 64)
    EXPECT_FALSE(ColorsTooClose(clRed, RGB(0, 255, 2)));
}

TEST(RzCommonColors, XPColorSchemeFromTheRegistry)
{
    const std::string file = (std::filesystem::temp_directory_path() / "rzcommon_registry.reg").string();
    std::remove(file.c_str());
    SetRegistryStoreFileName(file);
    EXPECT_EQ(GetXPColorScheme(), 0);  // no key at all
    struct Case {
        const char* name;
        int scheme;
    };
    const Case cases[] = {{"HomeStead", 1}, {"metallic", 2}, {"NormalColor", 0}, {"", 0}};
    for (const Case& c : cases) {
        TRegIniFile("\\Software\\Microsoft\\Windows\\CurrentVersion").WriteString("ThemeManager", "ColorName", c.name);
        EXPECT_EQ(GetXPColorScheme(), c.scheme) << c.name;
    }
    SetRegistryStoreFileName("");
    std::remove(file.c_str());
}

TEST(RzCommonColors, StartUpReadsTheDisplayOnce)
{
    DisplaySettings keep(false, 2);
    RzCommonInitialize();
    EXPECT_TRUE(HighColorDisplay);  // the offscreen screen has 32 bits
    HighColorDisplay = false;
    RzCommonInitialize();           // a second start-up only counts
    EXPECT_FALSE(HighColorDisplay);
    RzCommonFinalize();
    RzCommonFinalize();
}

TEST(RzCommonColors, SchemeColorsOnlyForMSOfficeUnderThemes)
{
    DisplaySettings olive(true, 1);
    const TColor systemFrame = LighterColor(clBtnShadow, 30);
    EXPECT_EQ(GetXPPanelFrameColor(gcsMSOffice), systemFrame);  // themes off
    TRecordingThemeServices themes;
    EXPECT_EQ(GetXPPanelFrameColor(gcsMSOffice), 0x77A17F);
    EXPECT_EQ(GetXPPanelFrameColor(gcsSystem), systemFrame);
    EXPECT_EQ(GetXPPanelFrameColor(gcsCustom), systemFrame);

    TColor start, stop, frame;
    GetXPGroupBarColors(gcsMSOffice, start, stop, frame);
    EXPECT_EQ(start, 0x92C7B8);  // the panel pair reversed, framed in the start colour
    EXPECT_EQ(stop, 0xEDFFFF);
    EXPECT_EQ(frame, 0x92C7B8);
    GetXPGroupBarGradientColors(gcsMSOffice, start, stop);
    EXPECT_EQ(start, 0xADD9CC);
    EXPECT_EQ(stop, 0x84BDA5);
    GetXPPanelGradientColors(gcsSystem, start, stop);
    EXPECT_EQ(start, clWindow);
    EXPECT_EQ(stop, DarkerColor(clBtnFace, 10));
}

TEST(RzCommonColors, SelectionIsFlatOnA256ColourDisplay)
{
    TColor frame, start, stop;
    {
        DisplaySettings high(true, 0);
        GetXPSelectionColors(gcsSystem, frame, start, stop);
        EXPECT_EQ(frame, clHighlight);
        EXPECT_EQ(stop, BlendColors(clHighlight, clWindow, 77));
        EXPECT_EQ(start, LighterColor(stop, 20));
    }
    DisplaySettings low(false, 0);
    GetXPSelectionColors(gcsSystem, frame, start, stop);
    EXPECT_EQ(start, stop);
    TRecordingThemeServices themes;
    GetXPSelectionColors(gcsMSOffice, frame, start, stop);
    EXPECT_EQ(frame, 0x800000);
    EXPECT_EQ(start, 0xA0D9FF);
    EXPECT_EQ(stop, 0xA0D9FF);
}

TEST(RzCommonColors, ThemeColorsByIndex)
{
    EXPECT_EQ(GetXPThemeColor(0), clBtnFace);
    EXPECT_EQ(GetXPThemeColor(7), clBtnFace);
    TRecordingThemeServices themes;
    themes.ColorAnswer = RGB(1, 2, 3);
    EXPECT_EQ(GetXPThemeColor(7), clWhite);
    EXPECT_EQ(GetXPThemeColor(0), RGB(1, 2, 3));
    EXPECT_EQ(GetXPThemeColor(6), RGB(1, 2, 3));
    const std::vector<TRecordingThemeServices::TColorQuery> asked = {
        {"EDIT", 0, 2, TMT_BORDERCOLOR}, {"BUTTON", BP_GROUPBOX, 1, TMT_TEXTCOLOR}};
    EXPECT_EQ(themes.ColorQueries, asked);
}
