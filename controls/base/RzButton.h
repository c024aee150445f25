// The owner-drawn push buttons of the control set. TRzCustomButton holds the mouse, focus and
// hot-tracking state and the caption's text effects; TRzButton is the dialog button (default
// and cancel, modal result, optional toggling in a group; a themed, a hot-track and a classic
// look); TRzBitBtn adds a glyph: a bitmap of up to four cells, an image-list image, or the
// stock glyph and caption of a Kind.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzToolbar.h"

#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"

#include <memory>

class TRzCustomButton : public TCustomControl {
public:
    explicit TRzCustomButton(TComponent* owner);

    TAlignmentVertical AlignmentVertical() const { return alignmentVertical_; }
    void SetAlignmentVertical(TAlignmentVertical value) { Change(alignmentVertical_, value); }
    bool HotTrack() const { return hotTrack_; }
    virtual void SetHotTrack(bool value) { Change(hotTrack_, value); }
    TColor HotTrackColor = static_cast<TColor>(0x00149BF0);
    TRzHotTrackColorType HotTrackColorType = htctActual;
    TColor HighlightColor() const { return highlightColor_; }
    void SetHighlightColor(TColor value) { Change(highlightColor_, value); }
    bool LightTextStyle() const { return lightTextStyle_; }
    void SetLightTextStyle(bool value) { Change(lightTextStyle_, value); }
    TTextStyle TextStyle() const { return textStyle_; }
    void SetTextStyle(TTextStyle value) { Change(textStyle_, value); }
    TColor TextHighlightColor() const { return textHighlightColor_; }
    void SetTextHighlightColor(TColor value) { Change(textHighlightColor_, value); }
    TColor TextShadowColor() const { return textShadowColor_; }
    void SetTextShadowColor(TColor value) { Change(textShadowColor_, value); }
    int TextShadowDepth() const { return textShadowDepth_; }
    void SetTextShadowDepth(int value) { Change(textShadowDepth_, value); }
    bool ThemeAware() const { return themeAware_; }
    void SetThemeAware(bool value) { Change(themeAware_, value); }

    bool Pressed() const { return pressed_; }
    bool MouseInside() const { return mouseInside_; }
    void Dispatch(TMessage& message) override;

    // Draws Caption in Rect with its text style (shared with the check box and radio button).
    virtual void DrawCaption(TCanvas& canvas, TRect rect, unsigned flags);

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void PaintWindow(TCanvas* canvas) override;
    virtual void PaintTransparentBackground(TCanvas&) {}
    virtual void UpdateDisplay() {}
    virtual void UpdateFocus() { Invalidate(); }
    virtual void GetHotTrackRect(TRect& rect) { rect = ClientRect(); }
    virtual void ButtonClick() = 0;
    bool Themed() const;
    void SetTransparentFace(bool value) { Change(transparent_, value); }
    template <class V>
    void Change(V& field, V value)
    {
        if (field != value) {
            field = value;
            Invalidate();
        }
    }

    bool pressed_ = false;
    bool mouseInside_ = false;

private:
    TAlignmentVertical alignmentVertical_ = avCenter;
    bool hotTrack_ = false;
    TColor highlightColor_ = clHighlight;
    bool lightTextStyle_ = false;
    TTextStyle textStyle_ = tsNormal;
    TColor textHighlightColor_ = clBtnHighlight;
    TColor textShadowColor_ = clBtnShadow;
    int textShadowDepth_ = 2;
    bool captured_ = false;
    bool transparent_ = false;
    bool themeAware_ = true;
};

class TRzButton : public TRzCustomButton {
public:
    // Sent to the parent's controls when a grouped button goes down.
    static constexpr unsigned CM_RZBUTTONPRESSED = 0x2421;

    explicit TRzButton(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value) { Change(alignment_, value); }
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel = false;
    TModalResult ModalResult = mrNone;
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    bool Down() const { return down_; }
    void SetDown(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    bool ShowDownPattern() const { return showDownPattern_; }
    void SetShowDownPattern(bool value) { Change(showDownPattern_, value); }
    bool ShowFocusRect() const { return showFocusRect_; }
    void SetShowFocusRect(bool value) { Change(showFocusRect_, value); }
    // Kept and read from form files; it has no effect here.
    bool DropDownOnEnter = true;
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor value) { Change(frameColor_, value); }
    void SetHotTrack(bool value) override;

    // This button acts as the form's default button now.
    bool IsActive() const { return active_; }
    void Click() override;
    void Dispatch(TMessage& message) override;
    virtual void GetCaptionRect(TRect& rect);

protected:
    void CreateWnd() override;
    void Paint() override;
    void PaintTransparentBackground(TCanvas& canvas) override;
    void UpdateDisplay() override { Invalidate(); }
    void ButtonClick() override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyUp(uint16_t& key, TShiftState shift) override;
    virtual void DrawCaptionArea();
    void DrawFace(TCanvas& canvas, const TRect& rect);
    bool InGroup() const { return groupIndex_ != 0; }

private:
    void TellGroup();
    void PaintHotTrack(TCanvas& canvas, TRect& rect);
    void PaintClassic(TCanvas& canvas, TRect& rect);

    TAlignment alignment_ = taCenter;
    bool keyboardClick_ = false;
    bool default_ = false;
    bool active_ = false;
    bool spacePressed_ = false;
    bool allowAllUp_ = false;
    bool down_ = false;
    int groupIndex_ = 0;
    bool showDownPattern_ = true;
    bool showFocusRect_ = true;
    TColor frameColor_ = cl3DDkShadow;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// The stock glyph of a kind (two cells: enabled, disabled), drawn once and shared; empty for bkCustom.
const TBitmap& StockGlyph(TBitBtnKind kind);
AnsiString KindCaption(TBitBtnKind kind);
TModalResult KindModalResult(TBitBtnKind kind);

class TRzBitBtn : public TRzButton {
public:
    explicit TRzBitBtn(TComponent* owner);
    ~TRzBitBtn() override;

    TBitmap& Glyph() { return glyph_; }
    void SetGlyph(const TBitmap& value);
    TBitBtnKind Kind();
    void SetKind(TBitBtnKind value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout value) { Change(layout_, value); }
    int Margin() const { return margin_; }
    void SetMargin(int value);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value) { Change(spacing_, value); }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value) { Change(imageIndex_, value); }
    int DisabledIndex() const { return disabledIndex_; }
    void SetDisabledIndex(int value) { Change(disabledIndex_, value); }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);

    void Notification(TComponent* component, TOperation operation) override;
    // ImageIndex follows the action too, unless loading over an image of its own.
    void ActionChange(TObject* sender, bool checkDefaults) override;
    void GetCaptionRect(TRect& rect) override;
    TSize GetGlyphSize() const;
    void GetGlyphRect(TRect& rect);

protected:
    void DrawCaptionArea() override;
    void DrawImage(const TRect& rect);
    void DrawGlyph(const TRect& rect);

private:
    bool HasPicture() const;
    int CaptionHeight();
    void GlyphChanged();

    TBitmap glyph_;
    TBitBtnKind kind_ = bkCustom;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = 2;
    int numGlyphs_ = 1;
    int spacing_ = 4;
    bool glyphModified_ = false;
    int imageIndex_ = -1, disabledIndex_ = -1;
    TCustomImageList* images_ = nullptr;
    std::unique_ptr<TChangeLink> imagesLink_;
};
