// Check boxes and radio buttons that draw their own 13 x 13 glyph: the flat hot-tracking look
// of RzCheckGlyphs or a custom glyph strip. TRzCustomGlyphButton holds what the two share
// (glyph placement, colours, read-only, Space as a press); TRzRadioButton checks exclusively
// among its siblings; TRzCustomCheckBox adds the three-state State.
#pragma once

#include "controls/base/RzButton.h"
#include "controls/base/RzCheckGlyphs.h"

#include "platform/controls/ActnList.h"
#include "platform/graphics/Bitmap.h"

class TRzCustomGlyphButton;

// Links an action's Checked to the button while the two agree; a change it brings does not
// click the button.
class TRzCheckedActionLink : public TControlActionLink {
public:
    explicit TRzCheckedActionLink(TRzCustomGlyphButton* client);
    bool IsCheckedLinked() const override;
    void SetChecked(bool value) override;

private:
    TRzCustomGlyphButton* button_;
};

class TRzCustomGlyphButton : public TRzCustomButton {
public:
    explicit TRzCustomGlyphButton(TComponent* owner, int numGlyphs);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value) { Change(alignment_, value); }
    TColor FrameColor() const { return colors_.FrameColor; }
    void SetFrameColor(TColor value) { Change(colors_.FrameColor, value); }
    TColor FillColor() const { return colors_.FillColor; }
    void SetFillColor(TColor value) { Change(colors_.FillColor, value); }
    TColor FocusColor() const { return colors_.FocusColor; }
    void SetFocusColor(TColor value) { Change(colors_.FocusColor, value); }
    TColor DisabledColor() const { return colors_.DisabledColor; }
    void SetDisabledColor(TColor value) { Change(colors_.DisabledColor, value); }
    TColor ReadOnlyColor() const { return colors_.ReadOnlyColor; }
    void SetReadOnlyColor(TColor value) { Change(colors_.ReadOnlyColor, value); }
    bool ReadOnlyColorOnFocus() const { return colors_.ReadOnlyColorOnFocus; }
    void SetReadOnlyColorOnFocus(bool value) { Change(colors_.ReadOnlyColorOnFocus, value); }
    bool ReadOnly() const { return colors_.ReadOnly; }
    virtual void SetReadOnly(bool value) { Change(colors_.ReadOnly, value); }
    TRzButtonHotTrackStyle HotTrackStyle() const { return colors_.HotTrackStyle; }
    void SetHotTrackStyle(TRzButtonHotTrackStyle value) { Change(colors_.HotTrackStyle, value); }
    TColor TransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor value) { Change(transparentColor_, value); }
    TColor WinMaskColor() const { return winMaskColor_; }
    void SetWinMaskColor(TColor value) { Change(winMaskColor_, value); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool TabOnEnter = false;

    // A strip of NumGlyphs frames; loading a non-empty one turns UseCustomGlyphs on.
    const TBitmap& CustomGlyphs() const { return customGlyphs_; }
    void SetCustomGlyphs(const TBitmap& value);
    bool UseCustomGlyphs() const { return useCustomGlyphs_; }
    void SetUseCustomGlyphs(bool value);
    int NumGlyphs() const { return numGlyphs_; }
    int GlyphWidth() const { return glyphWidth_; }
    int GlyphHeight() const { return glyphHeight_; }

    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool) {}
    // Checked follows the action too (not while loading over a box checked already).
    void ActionChange(TObject* sender, bool checkDefaults) override;
    // Where the glyph sits in the client area.
    TRect GlyphRect() const;
    void Dispatch(TMessage& message) override;

protected:
    friend class TRzCheckedActionLink;
    std::unique_ptr<TControlActionLink> CreateActionLink() override;
    // Sets Checked without a click.
    void SetCheckedQuietly(bool value);
    void Paint() override;
    void UpdateDisplay() override { Invalidate(); }
    void GetHotTrackRect(TRect& rect) override { rect = GlyphRect(); }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyUp(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoExit() override;
    TRzGlyphDrawState DrawState() const;
    // Fills the GlyphWidth x GlyphHeight bitmap with the glyph of the present state.
    virtual void DrawGlyph(TBitmap& bitmap) = 0;
    // The Index-th frame of the custom strip.
    void ExtractGlyph(int index, TBitmap& dest) const;
    // The hot colours of the flat look, from HotTrackColor and its type.
    TRzGlyphColors GlyphColors() const;

    bool clicksDisabled_ = false;
    bool mousePressing_ = false;
    bool spaceDown_ = false;

private:
    void DrawGlyphOn(TCanvas& canvas);

    TAlignment alignment_ = taRightJustify;
    TRzGlyphColors colors_;
    TColor transparentColor_ = static_cast<TColor>(0x008080);
    TColor winMaskColor_ = static_cast<TColor>(0x00FF00);
    bool transparent_ = false;
    TBitmap customGlyphs_;
    bool useCustomGlyphs_ = false;
    int numGlyphs_;
    int glyphWidth_ = 13, glyphHeight_ = 13;
};

class TRzRadioButton : public TRzCustomGlyphButton {
public:
    explicit TRzRadioButton(TComponent* owner);

    bool Checked() const override { return checked_; }
    // Checking unchecks every other radio button of the parent and fires Click.
    void SetChecked(bool value) override;
    // Read-only is shared with the parent's other radio buttons.
    void SetReadOnly(bool value) override;
    void Dispatch(TMessage& message) override;

protected:
    void ButtonClick() override;
    void DrawGlyph(TBitmap& bitmap) override;

private:
    bool checked_ = false;
};

class TRzCustomCheckBox : public TRzCustomGlyphButton {
public:
    explicit TRzCustomCheckBox(TComponent* owner);

    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState value);
    bool Checked() const override { return state_ == cbChecked; }
    void SetChecked(bool value) override { SetState(value ? cbChecked : cbUnchecked); }
    // Unchecked, (grayed,) checked, unchecked.
    void Toggle();
    void Dispatch(TMessage& message) override;

protected:
    void ButtonClick() override { Toggle(); }
    void DrawGlyph(TBitmap& bitmap) override;

private:
    bool allowGrayed_ = false;
    TCheckBoxState state_ = cbUnchecked;
};

class TRzCheckBox : public TRzCustomCheckBox {
public:
    using TRzCustomCheckBox::TRzCustomCheckBox;
};
