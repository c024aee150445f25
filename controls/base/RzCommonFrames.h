// Frames and borders of the control set: one-pixel sides and bevels, the two-line 3-D
// borders, the frame styles in system colours or in shades of one colour, the composite
// panel border and the edit-control frame. Every routine draws with the canvas pen (the end
// point of a line is not painted, the pen colour stays set) and returns the rectangle left
// inside what it drew, so callers chain them. A side not in the mask is neither drawn nor
// shrunk; a colour of clNone leaves its sides undrawn but still shrinks them.
#pragma once

#include "controls/base/RzCommonColors.h"

#include "platform/graphics/Canvas.h"

TRect DrawSides(TCanvas& canvas, TRect rect, TColor ulColor, TColor lrColor, TSides sides);
TRect DrawBevel(TCanvas& canvas, TRect rect, TColor ulColor, TColor lrColor, int width, TSides sides);
TRect DrawBox(TCanvas& canvas, TRect rect, TColor color);
// Only the four corner brackets, each arm CornerSize pixels long.
TRect DrawRoundedBox(TCanvas& canvas, TRect rect, TColor color, int cornerSize);
// Black dots on every second pixel, whatever the pen, brush and pixels under them.
TRect DrawDottedBox(TCanvas& canvas, TRect rect);
void DrawDottedLineH(TCanvas& canvas, int x1, int x2, int y);
void DrawDottedLineV(TCanvas& canvas, int x, int y1, int y2);
// The fsFlatRounded frame: sides shortened by two at drawn corners, one pixel set inside.
TRect DrawRoundedSides(TCanvas& canvas, TRect rect, TColor color, TSides sides);

// Style 0 raised, 1 lowered (the low 7 bits count).
TRect DrawBorder3D(TCanvas& canvas, TRect rect, int style, TSides sides);
TRect DrawButtonBorder(TCanvas& canvas, TRect rect, bool down, TSides sides);
TRect DrawButtonBorderBox(TCanvas& canvas, TRect rect, bool down);
TRect DrawColorBorder(TCanvas& canvas, TRect rect, TColor color, bool down, TSides sides);
TRect DrawColorBorderBox(TCanvas& canvas, TRect rect, TColor color, bool down);

// fsNone..fsFlatBold; fsFlatRounded is drawn only by DrawBorder and DrawRoundedSides.
TRect DrawFrameSides(TCanvas& canvas, TRect rect, TFrameStyle frameStyle, TSides sides);
TRect DrawFrame(TCanvas& canvas, TRect rect, TFrameStyle frameStyle);
TRect DrawColorFrameSides(TCanvas& canvas, TRect rect, TColor color, TFrameStyle frameStyle, TSides sides);
TRect DrawColorFrame(TCanvas& canvas, TRect rect, TColor color, TFrameStyle frameStyle);

// The panel's border: outer style, a band of BorderWidth in BorderColor, inner style; answers
// the client rectangle. ParentColor fills the cut corners of a rounded frame.
TRect DrawBorder(TCanvas& canvas, TRect rect, TFrameStyleEx borderOuter, TFrameStyleEx borderInner, int borderWidth,
                 TSides borderSides, int bevelWidth, TColor borderColor, TColor borderHighlight, TColor borderShadow,
                 TColor flatColor, int flatColorAdjustment, TColor color, TColor parentColor, bool transparent,
                 bool roundInnerFlat);

// The frame of an edit-like control over (0, 0, Width, Height) of its non-client canvas.
void DrawEditFrame(TCanvas& canvas, int width, int height, TFrameStyle frameStyle, TColor color, TColor frameColor,
                   TSides frameSides, bool skipClear);
