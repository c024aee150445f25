// The panes that stand side by side on a status bar: a text pane that can size itself to its
// caption, blink its text and match the bar's visual style, and the same pane with a small
// image beside the caption taken from a bitmap strip or an image list. Also the reader of a
// file's version resource into its ten named strings.
#pragma once

#include "controls/base/RzCommonFrameController.h"
#include "controls/base/RzCommonColors.h"

#include "platform/classes/Alignment.h"
#include "platform/classes/Component.h"
#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/text/Strings.h"

#include <memory>

enum TGlyphAlignment { gaLeft, gaRight };

class TRzCustomStatusPane : public TGraphicControl,
                            public IRzFrameControllerNotifications,
                            public IRzCustomFramingNotification {
public:
    explicit TRzCustomStatusPane(TComponent* owner);
    ~TRzCustomStatusPane() override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // The caption takes the application's current hint.
    bool AutoHint() const { return autoHint_; }
    void SetAutoHint(bool value) { autoHint_ = value; }
    int DefaultWidth() const { return defaultWidth_; }
    void SetDefaultWidth(int value);
    TColor BlinkColor() const { return blinkColor_; }
    void SetBlinkColor(TColor value);
    bool Blinking() const { return blinking_; }
    void SetBlinking(bool value);
    // Shared by every pane: they are the blinking list's own intervals.
    int BlinkIntervalOff() const;
    void SetBlinkIntervalOff(int value);
    int BlinkIntervalOn() const;
    void SetBlinkIntervalOn(int value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);
    // The pane keeps its own caption; setting it tells the pane its text changed.
    const AnsiString& PaneCaption() const { return caption_; }
    void SetPaneCaption(const AnsiString& value);
    AnsiString Text() const override { return caption_; }
    void SetText(const AnsiString& text) override { SetPaneCaption(text); }
    int CaptionOffset() const { return captionOffset_; }
    void SetCaptionOffset(int value);
    bool ParentFillColor() const { return parentFillColor_; }
    void SetParentFillColor(bool value);
    TColor FillColor() const { return fillColor_; }
    void SetFillColor(TColor value);
    TColor FlatColor() const { return flatColor_; }
    void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return flatColorAdjustment_; }
    void SetFlatColorAdjustment(int value);
    TFrameStyle FrameStyle() const { return frameStyle_; }
    void SetFrameStyle(TFrameStyle value);
    TRzFrameController* FrameController() const { return frameController_; }
    void SetFrameController(TRzFrameController* value);
    TRzFrameControllerNotifications FrameControllerNotifications() const override { return notifications_; }
    void SetFrameControllerNotifications(TRzFrameControllerNotifications value) { notifications_ = value; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    // The colour the caption is drawn in now (the font colour, or BlinkColor in the on phase).
    TColor TextColor() const { return textColor_; }

    // The width AdjustSize gives an auto-sized pane.
    virtual int AutoSizeWidth();
    virtual void GetCaptionRect(TRect& rect);
    void CustomFramingChanged() override;
    virtual void BlinkPhaseChanged(bool phase);
    virtual void AdjustSize();

    // With AutoHint, a THintAction's hint becomes the caption.
    bool ExecuteAction(TBasicAction* action) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    virtual void DrawCaption(const AnsiString& text);
    virtual void DrawPaneFrame();
    // The frame's share of each edge inside the border band.
    int FrameInset() const;
    // The right edge of Rect is at or beyond the status bar's size grip.
    bool TouchesSizeGrip(const TRect& rect) const;

private:
    void ColorChanged();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = false;
    bool autoHint_ = false;
    int defaultWidth_ = 40;
    TColor blinkColor_ = clHighlight;
    bool blinking_ = false;
    TColor savedFontColor_ = clWindowText;
    int borderWidth_ = 1;
    AnsiString caption_;
    int captionOffset_ = 2;
    bool parentFillColor_ = true;
    TColor fillColor_;
    TColor flatColor_ = clBtnShadow;
    int flatColorAdjustment_ = 30;
    TFrameStyle frameStyle_ = fsFlat;
    TRzFrameController* frameController_ = nullptr;
    TRzFrameControllerNotifications notifications_ = fccAll;
    bool transparent_ = true;
    TColor textColor_ = clWindowText;
};

class TRzStatusPane : public TRzCustomStatusPane {
public:
    using TRzCustomStatusPane::TRzCustomStatusPane;
};

class TRzCustomGlyphStatus : public TRzCustomStatusPane {
public:
    explicit TRzCustomGlyphStatus(TComponent* owner);
    ~TRzCustomGlyphStatus() override;

    TBitmap* Glyph() { return &glyph_; }
    void SetGlyph(const TBitmap& value);
    TGlyphAlignment GlyphAlignment() const { return glyphAlignment_; }
    void SetGlyphAlignment(TGlyphAlignment value);
    int GlyphOffset() const { return glyphOffset_; }
    void SetGlyphOffset(int value);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int value);
    bool ShowGlyph() const { return showGlyph_; }
    void SetShowGlyph(bool value);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    int DisabledIndex() const { return disabledIndex_; }
    void SetDisabledIndex(int value);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* value);

    int AutoSizeWidth() override;
    void GetCaptionRect(TRect& rect) override;
    // The glyph's change notice: a strip whose width is a whole multiple of its height holds
    // that many images (up to 4).
    void GlyphChanged();
    void Notification(TComponent* component, TOperation operation) override;

protected:
    void Paint() override;
    virtual void DrawGlyphBitmap(const TRect& rect);
    virtual void DrawImageListGlyph(const TRect& rect);

private:
    bool UsesImageList() const { return images_ && imageIndex_ != -1; }
    int ImageWidth() const;
    void ImageListChange(TObject* sender);

    TBitmap glyph_;
    TGlyphAlignment glyphAlignment_ = gaLeft;
    int glyphOffset_ = 2;
    int numGlyphs_ = 1;
    bool showGlyph_ = true;
    int imageIndex_ = -1;
    int disabledIndex_ = -1;
    TCustomImageList* images_ = nullptr;
    std::unique_ptr<TChangeLink> imageChangeLink_;
};

class TRzGlyphStatus : public TRzCustomGlyphStatus {
public:
    using TRzCustomGlyphStatus::TRzCustomGlyphStatus;
};

// The ten strings of a file's version resource, by index: CompanyName, FileDescription,
// FileVersion, InternalName, LegalCopyright, LegalTrademarks, OriginalFilename, ProductName,
// ProductVersion, Comments. An empty FilePath reads the program's own file.
class TRzVersionInfo : public TComponent {
public:
    static constexpr const char* NotAvailable = "Value Not Available";

    explicit TRzVersionInfo(TComponent* owner = nullptr);
    const AnsiString& FilePath() const { return filePath_; }
    virtual void SetFilePath(const AnsiString& value);
    // Raises the list's index error outside 0..9.
    AnsiString GetValue(int index) const;
    void Loaded() override;

private:
    void ReadVersionInfo();

    AnsiString filePath_;
    TStringList values_;
};
