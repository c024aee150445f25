#include "controls/base/RzCommonColors.h"

#include "controls/base/RzFormClasses.h"

#include "platform/graphics/DisplayInfo.h"
#include "platform/system/Registry.h"
#include "platform/system/ThemeServices.h"
#include "platform/text/AnsiStrings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool HighColorDisplay = true;
uint8_t XPColorScheme = 0;

namespace {

int gInitCount = 0;

// Rounds to the nearest integer, halves to even, as the colour arithmetic is defined.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

bool SchemeApplies(TRzGradientColorStyle style)
{
    return style == gcsMSOffice && ThemeServices().ThemesEnabled();
}

const TColor* SchemeRow() { return XPSchemeColors[std::min<int>(XPColorScheme, 2)]; }

}  // namespace

void RzCommonInitialize()
{
    if (gInitCount++ > 0)
        return;
    RzRegisterFormClasses();
    HighColorDisplay = IsHighColorDisplay();
    XPColorScheme = GetXPColorScheme();
}

void RzCommonFinalize()
{
    if (gInitCount > 0)
        --gInitCount;
}

bool IsHighColorDisplay() { return ScreenColorDepth() > 8; }

uint8_t GetXPColorScheme()
{
    TRegIniFile reg("\\Software\\Microsoft\\Windows\\CurrentVersion");
    const AnsiString name = UpperCase(reg.ReadString("ThemeManager", "ColorName", ""));
    if (name == "HOMESTEAD")
        return 1;
    if (name == "METALLIC")
        return 2;
    return 0;
}

const TColor FrameStyleTopLeftColors[FrameStyleCount] = {
    clWindow, cl3DDkShadow, clBtnShadow, clBtnHighlight, clBtnShadow, clNone,
    cl3DDkShadow, clNone, clBtnShadow, clBtnHighlight, clBtnShadow};
const TColor FrameStyleBottomRightColors[FrameStyleCount] = {
    clWindow, cl3DDkShadow, clBtnHighlight, clBtnShadow, clBtnHighlight, clNone,
    clBtnFace, clNone, clBtnHighlight, clBtnShadow, clBtnShadow};

// Written as $BBGGRR, as TColor holds them.
const TColor XPSchemeColors[3][8] = {
    {0x800000, 0xC2EEFF, 0xA0D9FF, 0xFFEFE3, 0xEABB99, 0xBF7F57, 0xE7A27B, 0xD67563},  // blue
    {0x385D3F, 0xC2EEFF, 0xA0D9FF, 0xEDFFFF, 0x92C7B8, 0x77A17F, 0xADD9CC, 0x84BDA5},  // olive
    {0x6F4B4B, 0xC2EEFF, 0xA0D9FF, 0xFFF9F9, 0xD0BCBD, 0xB19F9F, 0xD4C8C4, 0xC8B3B1},  // silver
};

void ColorToHLS(TColor color, uint8_t& hue, uint8_t& saturation, uint8_t& luminance)
{
    const TColor c = ColorToRGB(color);
    const double r = GetRValue(c) / 255.0, g = GetGValue(c) / 255.0, b = GetBValue(c) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2;
    double h = 0, s = 0;
    if (mx != mn) {
        const double d = mx - mn;
        s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        if (r == mx)
            h = (g - b) / d;
        else if (g == mx)
            h = 2 + (b - r) / d;
        else
            h = 4 + (r - g) / d;
        h /= 6;
        if (h < 0)
            h += 1;
    }
    hue = static_cast<uint8_t>(RoundHalfEven(240 * h));
    saturation = static_cast<uint8_t>(RoundHalfEven(240 * s));
    luminance = static_cast<uint8_t>(RoundHalfEven(240 * l));
}

uint8_t GetHue(TColor color)
{
    uint8_t h, s, l;
    ColorToHLS(color, h, s, l);
    return h;
}

TColor HLSToColor(uint8_t hue, uint8_t saturation, uint8_t luminance)
{
    // The hue is divided by 239, not 240: a round trip through ColorToHLS may move a colour.
    const double h = hue / 239.0, s = saturation / 240.0, l = luminance / 240.0;
    const double m2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
    if (m2 <= 0)
        return clBlack;
    const double m1 = 2 * l - m2;
    const int sextant = static_cast<int>(6 * h);
    const double f = 6 * h - sextant;
    const double rise = m1 + (m2 - m1) * f, fall = m2 - (m2 - m1) * f;
    double r, g, b;
    switch (sextant) {
    case 0: r = m2; g = rise; b = m1; break;
    case 1: r = fall; g = m2; b = m1; break;
    case 2: r = m1; g = m2; b = rise; break;
    case 3: r = m1; g = fall; b = m2; break;
    case 4: r = rise; g = m1; b = m2; break;
    default: r = m2; g = m1; b = fall; break;
    }
    auto channel = [](double v) { return RoundHalfEven(255 * std::clamp(v, 0.0, 1.0)); };
    return RGB(channel(r), channel(g), channel(b));
}

TColor DarkerColor(TColor color, uint8_t amount)
{
    uint8_t h, s, l;
    ColorToHLS(color, h, s, l);
    return HLSToColor(h, s, static_cast<uint8_t>(std::max(l - amount, 0)));
}

TColor LighterColor(TColor color, uint8_t amount)
{
    // Capped at 255, not 240: every luminance from 240 up is white.
    uint8_t h, s, l;
    ColorToHLS(color, h, s, l);
    return HLSToColor(h, s, static_cast<uint8_t>(std::min(l + amount, 255)));
}

TColor AdjustColor(TColor color, int delta)
{
    if (delta < 0)
        return DarkerColor(color, static_cast<uint8_t>(std::min(-delta, 255)));
    if (delta > 0)
        return LighterColor(color, static_cast<uint8_t>(std::min(delta, 255)));
    return color;
}

TColor BlendColors(TColor color1, TColor color2, uint8_t weight)
{
    const TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
    const double w = weight / 255.0;
    auto mix = [w](int a, int b) { return RoundHalfEven(a * w + b * (1 - w)); };
    return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)), mix(GetBValue(c1), GetBValue(c2)));
}

bool ColorsTooClose(TColor color1, TColor color2)
{
    uint8_t h1, s1, l1, h2, s2, l2;
    ColorToHLS(color1, h1, s1, l1);
    ColorToHLS(color2, h2, s2, l2);
    return std::abs(h1 - h2) < 20 && std::abs(l1 - l2) < 60;
}

TColor ComplementaryColor(TColor color, uint8_t luminance)
{
    const int hue = GetHue(color);
    return HLSToColor(static_cast<uint8_t>(hue < 120 ? hue + 120 : hue - 120), 240, luminance);
}

void GetXPSelectionColors(TRzGradientColorStyle style, TColor& frameColor, TColor& startColor, TColor& stopColor)
{
    if (SchemeApplies(style)) {
        frameColor = SchemeRow()[xpSelectionFrame];
        startColor = SchemeRow()[xpSelectionStart];
        stopColor = SchemeRow()[xpSelectionStop];
    } else {
        frameColor = clHighlight;
        stopColor = BlendColors(clHighlight, clWindow, 77);
        startColor = LighterColor(stopColor, 20);
    }
    // Without a gradient the selection is one flat colour.
    if (!HighColorDisplay)
        startColor = stopColor;
}

void GetXPPanelGradientColors(TRzGradientColorStyle style, TColor& startColor, TColor& stopColor)
{
    if (SchemeApplies(style)) {
        startColor = SchemeRow()[xpPanelStart];
        stopColor = SchemeRow()[xpPanelStop];
    } else {
        startColor = clWindow;
        stopColor = DarkerColor(clBtnFace, 10);
    }
}

TColor GetXPPanelFrameColor(TRzGradientColorStyle style)
{
    return SchemeApplies(style) ? SchemeRow()[xpPanelFrame] : LighterColor(clBtnShadow, 30);
}

void GetXPGroupBarColors(TRzGradientColorStyle style, TColor& startColor, TColor& stopColor, TColor& frameColor)
{
    if (SchemeApplies(style)) {
        // The panel pair reversed; the frame is the start colour.
        startColor = SchemeRow()[xpPanelStop];
        stopColor = SchemeRow()[xpPanelStart];
        frameColor = SchemeRow()[xpPanelStop];
    } else {
        startColor = DarkerColor(clBtnFace, 20);
        stopColor = clWindow;
        frameColor = DarkerColor(clBtnFace, 40);
    }
}

void GetXPGroupBarGradientColors(TRzGradientColorStyle style, TColor& startColor, TColor& stopColor)
{
    if (SchemeApplies(style)) {
        startColor = SchemeRow()[xpGroupBarStart];
        stopColor = SchemeRow()[xpGroupBarStop];
    } else {
        startColor = BlendColors(clBlack, clBtnFace, 40);
        stopColor = BlendColors(clBlack, clBtnFace, 80);
    }
}

TColor GetXPThemeColor(uint8_t index)
{
    if (!ThemeServices().ThemesEnabled())
        return clBtnFace;
    struct TThemeColorSource {
        const char* themeClass;
        int part, state, propId;
    };
    static constexpr TThemeColorSource sources[] = {
        {"EDIT", 0, 2, TMT_BORDERCOLOR},
        {"EXPLORERBAR", EBP_NORMALGROUPBACKGROUND, 1, TMT_TEXTCOLOR},
        {"EXPLORERBAR", EBP_SPECIALGROUPBACKGROUND, 1, TMT_TEXTCOLOR},
        {"EXPLORERBAR", EBP_NORMALGROUPBACKGROUND, 1, TMT_FILLCOLOR},
        {"EXPLORERBAR", 0, 2, TMT_GRADIENTCOLOR1},
        {"EXPLORERBAR", EBP_SPECIALGROUPHEAD, 1, TMT_FILLCOLOR},
        {"BUTTON", BP_GROUPBOX, 1, TMT_TEXTCOLOR},
    };
    if (index >= std::size(sources))
        return clWhite;
    const TThemeColorSource& s = sources[index];
    return ThemeServices().GetThemeColor(s.themeClass, s.part, s.state, s.propId);
}
