// The three progress-bar painters: traditional (the percentage split in two colours at the
// bar's edge), LED segments, and gradient. Each paints into Rect, the interior the caller's
// border leaves; horizontal bars fill from the left, vertical ones from the bottom. A
// percentage above 100 paints as 100.
#pragma once

#include "controls/base/RzCommonColors.h"

#include "platform/graphics/Canvas.h"

#include <cstdint>

void DrawTraditionalProgressBar(TCanvas& canvas, const TRect& rect, TOrientation orientation, TColor barColor,
                                TColor backColor, uint16_t percent, bool showPercent, bool transparent);
void DrawLEDProgressBar(TCanvas& canvas, const TRect& rect, TOrientation orientation, TColor barColor,
                        TColor backColor, uint8_t numSegments, uint16_t percent, bool themeAware, bool transparent);
void DrawGradientProgressBar(TCanvas& canvas, const TRect& rect, TOrientation orientation, TColor barColor,
                             TColor barColorStop, TColor backColor, TColor backColorStop,
                             TGradientDirection gradientDirection, uint16_t percent, bool showPercent,
                             bool transparent);
