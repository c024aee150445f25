// The 13 x 13 glyphs of the check box and radio button in their hot-tracking flat look,
// painted pixel by pixel so that they come out the same on every display.
#pragma once

#include "controls/base/RzCommonColors.h"

#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Canvas.h"

// DrawState of the painters.
enum TRzGlyphDrawState { gdsNormal = 0, gdsPressed = 1, gdsHot = 2, gdsDisabled = 3 };

struct TRzGlyphColors {
    TRzButtonHotTrackStyle HotTrackStyle = htsInterior;
    TColor FrameColor = clBtnShadow;
    TColor HighlightColor = clHighlight;
    TColor FillColor = clWindow;
    TColor FocusColor = clWindow;
    TColor DisabledColor = clBtnFace;
    TColor HotColorLight = clWhite;
    TColor HotColorDark = clBlack;
    bool ReadOnly = false;
    bool ReadOnlyColorOnFocus = false;
    TColor ReadOnlyColor = clInfoBk;

    // The glyph's interior for a draw state.
    TColor Interior(TRzGlyphDrawState state, bool focused) const;
    // The check mark and radio dot.
    TColor Mark(TRzGlyphDrawState state) const { return state == gdsDisabled ? clBtnShadow : HighlightColor; }
};

void DrawCheckBoxGlyph(TCanvas& canvas, const TRect& rect, TCheckBoxState state, TRzGlyphDrawState drawState,
                       bool focused, const TRzGlyphColors& colors);
// Color is the control's face, shown in the corners outside the ring unless Transparent.
void DrawRadioButtonGlyph(TCanvas& canvas, const TRect& rect, bool checked, TRzGlyphDrawState drawState, bool focused,
                          const TRzGlyphColors& colors, TColor color, bool transparent, TColor transparentColor);
