// The speed button: a windowless button with a glyph of up to four cells (up, disabled, down,
// held down) and a caption; a push button, or a toggle in an exclusive group of its parent's
// buttons. Flat buttons show their frame only under the mouse or while down.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmap.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public TGraphicControl {
public:
    enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

    explicit TSpeedButton(TComponent* owner);

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    bool Down() const { return down_; }
    void SetDown(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    TBitmap* Glyph() { return &glyph_; }
    void SetGlyph(const TBitmap& value);
    int NumGlyphs() const { return numGlyphs_; }
    // 1 to 4; other values are taken as 1.
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    // The gap between the edge and the glyph; -1 centres glyph and caption.
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    TButtonState State() const { return state_; }
    bool MouseInControl() const { return mouseInControl_; }
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // The glyph cell drawn in the current state.
    int GlyphCell() const;

private:
    void TellGroup();
    void GlyphChanged(TObject* sender);
    void CalcLayout(TRect& glyphRect, TRect& textRect);
    bool InClient(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

    bool allowAllUp_ = false;
    bool down_ = false;
    bool flat_ = false;
    int groupIndex_ = 0;
    TBitmap glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool transparent_ = true;
    bool dragging_ = false;
    bool mouseInControl_ = false;
    TButtonState state_ = bsUp;
};
