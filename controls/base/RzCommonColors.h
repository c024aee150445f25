// What every control of the control set shares about colour: the enumerations of frame
// styles, gradients and visual styles, the two start-up settings that describe the display,
// the frame-style and XP-scheme colour tables, a colour arithmetic in the Windows
// hue/luminance/saturation scale (0..240), and the colours a gradient colour style stands
// for. Nothing here draws.
#pragma once

#include "platform/graphics/Colors.h"

#include <cstdint>

enum TFrameStyleEx {
    fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup,
    fsFlatBold, fsFlatRounded
};
// The styles that have single-line colours; fsFlatRounded is drawn only by the border routines.
using TFrameStyle = TFrameStyleEx;
inline constexpr int FrameStyleCount = fsFlatBold + 1;

enum TSide { sdLeft, sdTop, sdRight, sdBottom };
// A 4-bit mask: 1 left, 2 top, 4 right, 8 bottom.
using TSides = uint8_t;
inline constexpr TSides sdLeftSide = 1, sdTopSide = 2, sdRightSide = 4, sdBottomSide = 8;
inline constexpr TSides sdAllSides = 15;
inline constexpr bool HasSide(TSides sides, TSide side) { return (sides >> side) & 1; }

enum TGradientDirection {
    gdDiagonalUp, gdDiagonalDown, gdHorizontalEnd, gdHorizontalCenter, gdHorizontalBox, gdVerticalEnd,
    gdVerticalCenter, gdVerticalBox, gdSquareBox, gdBigSquareBox
};
enum TRzGradientColorStyle { gcsSystem, gcsMSOffice, gcsCustom };
enum TRzVisualStyle { vsClassic, vsWinXP, vsGradient };
enum TRzGroupBarGradientPath { gpTopToBottom, gpBottomToTop };
enum TOrientation { orHorizontal, orVertical };
enum TBarStyle { bsTraditional, bsLED, bsGradient };
enum TFramingPreference { fpCustomFraming, fpXPThemes };
enum TRzHotTrackColorType { htctComplement, htctActual };
enum TRzButtonHotTrackStyle { htsInterior, htsFrame };
enum TAlignmentVertical { avTop, avCenter, avBottom };
enum TTextStyle { tsNormal, tsRaised, tsRecessed, tsShadow };

// True when the screen shows more than 256 colours; gradients are painted only then.
extern bool HighColorDisplay;
// The XP colour scheme in use: 0 blue, 1 olive, 2 silver (the row of XPSchemeColors).
extern uint8_t XPColorScheme;

// Sets both settings once for the process; the program calls it before its first window.
// A second call only counts; RzCommonFinalize counts back.
void RzCommonInitialize();
void RzCommonFinalize();

bool IsHighColorDisplay();
// The scheme named by the registry's ThemeManager "ColorName": 1 "HOMESTEAD", 2 "METALLIC", else 0.
uint8_t GetXPColorScheme();

// The colour of the left and top lines and of the right and bottom lines of each style.
extern const TColor FrameStyleTopLeftColors[FrameStyleCount];
extern const TColor FrameStyleBottomRightColors[FrameStyleCount];

// Roles of an XPSchemeColors row.
enum : int {
    xpSelectionFrame, xpSelectionStart, xpSelectionStop, xpPanelStart, xpPanelStop, xpPanelFrame,
    xpGroupBarStart, xpGroupBarStop
};
extern const TColor XPSchemeColors[3][8];

void ColorToHLS(TColor color, uint8_t& hue, uint8_t& saturation, uint8_t& luminance);
uint8_t GetHue(TColor color);
TColor HLSToColor(uint8_t hue, uint8_t saturation, uint8_t luminance);
TColor DarkerColor(TColor color, uint8_t amount);
TColor LighterColor(TColor color, uint8_t amount);
// Delta 0 answers Color itself, unconverted (a system colour stays one).
TColor AdjustColor(TColor color, int delta);
// Weight 255 gives Color1, 0 gives Color2.
TColor BlendColors(TColor color1, TColor color2, uint8_t weight);
bool ColorsTooClose(TColor color1, TColor color2);
TColor ComplementaryColor(TColor color, uint8_t luminance);

// The colours of a gradient colour style: the scheme row only for gcsMSOffice under themes,
// the system colours otherwise (gcsCustom included: callers use their own colours first).
void GetXPSelectionColors(TRzGradientColorStyle style, TColor& frameColor, TColor& startColor, TColor& stopColor);
void GetXPPanelGradientColors(TRzGradientColorStyle style, TColor& startColor, TColor& stopColor);
TColor GetXPPanelFrameColor(TRzGradientColorStyle style);
void GetXPGroupBarColors(TRzGradientColorStyle style, TColor& startColor, TColor& stopColor, TColor& frameColor);
void GetXPGroupBarGradientColors(TRzGradientColorStyle style, TColor& startColor, TColor& stopColor);
// A colour of the active visual style (index 0..6); clBtnFace without themes.
TColor GetXPThemeColor(uint8_t index);
