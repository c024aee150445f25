// Gradients of the control set: the ten directions of TGradientDirection painted into an
// off-screen bitmap and drawn once, the two-pixel gradient rim, and the group-bar background.
// Colours run in 16.16 fixed point and each run of equal colour is one fill, so a gradient
// costs a fill per colour, not per pixel; linear gradients paint only what the canvas's clip
// shows, one fill across per band; box gradients paint one quarter and mirror it.
#pragma once

#include "controls/base/RzCommonColors.h"

#include "platform/graphics/Canvas.h"

// Every caller passes Steps = 1: each change of colour starts a new band.
void PaintGradient(TCanvas& canvas, const TRect& rect, TGradientDirection direction, TColor startColor,
                   TColor stopColor, int steps = 1);
// A gradient rim two pixels wide; nothing on a display of 256 colours or fewer.
void PaintGradientFrame(TCanvas& canvas, const TRect& rect, TGradientDirection direction, TColor startColor,
                        TColor stopColor);
// Draws nothing for vsClassic (or vsGradient on a low-colour display): the caller fills then.
void DrawGroupBarBackground(TCanvas& canvas, const TRect& rect, TRzVisualStyle visualStyle,
                            TRzGradientColorStyle gradientColorStyle, TRzGroupBarGradientPath gradientPath,
                            TColor startColor, TColor stopColor);
