// The framed container of the control set and its captioned group box. A panel draws its
// own border (outer style, a BorderWidth band, inner style, on chosen sides), fills its
// interior plainly or with a gradient, optionally draws a grid, and places its caption
// vertically as well as horizontally. The toolbar, the status bar and the popup panel derive
// from it, so AdjustBorderRect and the painting order are shared contract.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonFrameController.h"
#include "controls/base/RzCommonWindows.h"

#include "platform/controls/ExtCtrls.h"

#include <utility>
#include <vector>

enum TRzGridStyle { gsDots, gsDottedLines, gsSolidLines };

class TRzCustomPanel : public TCustomPanel,
                       public IRzTransparent,
                       public IRzFrameControllerNotifications,
                       public IRzCustomFramingNotification {
public:
    explicit TRzCustomPanel(TComponent* owner);
    ~TRzCustomPanel() override;

    TAlignmentVertical AlignmentVertical() const { return alignmentVertical_; }
    void SetAlignmentVertical(TAlignmentVertical value);
    TFrameStyleEx BorderInner() const { return borderInner_; }
    virtual void SetBorderInner(TFrameStyleEx value);
    TFrameStyleEx BorderOuter() const { return borderOuter_; }
    virtual void SetBorderOuter(TFrameStyleEx value);
    TSides BorderSides() const { return borderSides_; }
    virtual void SetBorderSides(TSides value);
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor value);
    TColor BorderHighlight() const { return borderHighlight_; }
    void SetBorderHighlight(TColor value);
    TColor BorderShadow() const { return borderShadow_; }
    void SetBorderShadow(TColor value);
    TColor FlatColor() const { return flatColor_; }
    void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return flatColorAdjustment_; }
    void SetFlatColorAdjustment(int value);
    bool PaintClientArea() const { return paintClientArea_; }
    void SetPaintClientArea(bool value);
    TRzVisualStyle VisualStyle() const { return visualStyle_; }
    virtual void SetVisualStyle(TRzVisualStyle value);
    TRzGradientColorStyle GradientColorStyle() const { return gradientColorStyle_; }
    virtual void SetGradientColorStyle(TRzGradientColorStyle value);
    TColor GradientColorStart() const { return gradientColorStart_; }
    void SetGradientColorStart(TColor value);
    TColor GradientColorStop() const { return gradientColorStop_; }
    void SetGradientColorStop(TColor value);
    TGradientDirection GradientDirection() const { return gradientDirection_; }
    void SetGradientDirection(TGradientDirection value);
    TColor GridColor() const { return gridColor_; }
    void SetGridColor(TColor value);
    TRzGridStyle GridStyle() const { return gridStyle_; }
    void SetGridStyle(TRzGridStyle value);
    uint16_t GridXSize() const { return gridXSize_; }
    void SetGridXSize(uint16_t value);
    uint16_t GridYSize() const { return gridYSize_; }
    void SetGridYSize(uint16_t value);
    bool ShowGrid() const { return showGrid_; }
    void SetShowGrid(bool value);
    bool Transparent() const override { return transparent_; }
    void SetTransparent(bool value);
    int TextMargin() const { return textMargin_; }
    void SetTextMargin(int value);
    int TextMarginVertical() const { return textMarginVertical_; }
    void SetTextMarginVertical(int value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool ShowDockClientCaptions = true;
    // A dock site insets its client area by the frames too.
    bool DockSite = false;
    TRzFrameController* FrameController() const { return frameController_; }
    void SetFrameController(TRzFrameController* value);
    TRzFrameControllerNotifications FrameControllerNotifications() const override { return notifications_; }
    void SetFrameControllerNotifications(TRzFrameControllerNotifications value) { notifications_ = value; }
    TNotifyEvent OnPaint;

    // Moves each edge in BorderSides inwards by the outer and inner frame widths (after the
    // BorderWidth band when asked).
    virtual void AdjustBorderRect(TRect& rect, bool shrinkByBorderWidth) const;
    virtual TRect GetControlRect() const { return Rect(0, 0, Width(), Height()); }
    virtual void GetGradientColors(TColor& startColor, TColor& stopColor) const;
    virtual void GetFlatColors(TColor& flatColor, int& adjustment) const;
    virtual void ApplyFrameController();
    void CustomFramingChanged() override { ApplyFrameController(); }

    void SetBounds(int left, int top, int width, int height) override;
    void AlignControls(TControl* control, TRect& rect) override;
    void AdjustClientRect(TRect& rect) const override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    // The right and bottom strips repainted after a resize of a captionless panel.
    virtual TPoint GetRepaintMargins() const { return {1, 1}; }
    virtual void DrawCaption(TRect rect);
    virtual void DrawGrid(const TRect& rect);
    // The width that a frame style takes from each side it is drawn on.
    int FrameWidth(TFrameStyleEx style) const;
    // Stores the border fields without the setters' re-alignment (frame controller, auto styles).
    void StoreBorders(TFrameStyleEx inner, TFrameStyleEx outer, TSides sides);

private:
    void EnabledChanged();
    void WindowPosChanged(int oldWidth, int oldHeight);
    template <class V>
    void Change(V& field, V value, bool realign = false);

    TAlignmentVertical alignmentVertical_ = avCenter;
    TFrameStyleEx borderInner_ = fsNone;
    TFrameStyleEx borderOuter_ = fsRaised;
    TSides borderSides_ = sdAllSides;
    TColor borderColor_ = clBtnFace;
    TColor borderHighlight_ = clBtnHighlight;
    TColor borderShadow_ = clBtnShadow;
    TColor flatColor_ = clBtnShadow;
    int flatColorAdjustment_ = 30;
    bool paintClientArea_ = true;
    TRzVisualStyle visualStyle_ = vsWinXP;
    TRzGradientColorStyle gradientColorStyle_ = gcsSystem;
    TColor gradientColorStart_ = clWhite;
    TColor gradientColorStop_ = clBtnFace;
    TGradientDirection gradientDirection_ = gdHorizontalEnd;
    TColor gridColor_ = clBtnShadow;
    TRzGridStyle gridStyle_ = gsDots;
    uint16_t gridXSize_ = 8;
    uint16_t gridYSize_ = 8;
    bool showGrid_ = false;
    bool transparent_ = false;
    int textMargin_ = 0;
    int textMarginVertical_ = 0;
    bool wordWrap_ = true;
    // Each child's enabled state when the panel was last disabled.
    std::vector<std::pair<TControl*, bool>> enabledList_;
    TRzFrameController* frameController_ = nullptr;
    TRzFrameControllerNotifications notifications_ = fccAll;
    int boundsWidth_ = 0, boundsHeight_ = 0;
};

class TRzPanel : public TRzCustomPanel {
public:
    using TRzCustomPanel::TRzCustomPanel;
};

enum TRzGroupBoxStyle { gsStandard, gsCustom, gsTopLine, gsFlat, gsBanner, gsUnderline };

class TRzCustomGroupBox : public TRzCustomPanel {
public:
    explicit TRzCustomGroupBox(TComponent* owner);
    TRzGroupBoxStyle GroupStyle() const { return groupStyle_; }
    virtual void SetGroupStyle(TRzGroupBoxStyle value);
    void AdjustClientRect(TRect& rect) const override;
    void ApplyFrameController() override;
    void Dispatch(TMessage& message) override;
    // The caption's rectangle in this style (empty without a caption and for gsCustom).
    TRect CaptionRect();

protected:
    void Paint() override;

private:
    TRzGroupBoxStyle groupStyle_ = gsFlat;
};

class TRzGroupBox : public TRzCustomGroupBox {
public:
    using TRzCustomGroupBox::TRzCustomGroupBox;
};
