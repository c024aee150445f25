// The progress bar: a windowless control that shows a percentage as a solid bar with the
// figure across it, a row of segments, or a two-colour gradient, inside the control set's
// border. The value is set as Percent or derived from PartsComplete out of TotalParts.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonFrameController.h"

#include "platform/controls/Controls.h"

#include <cstdint>

using TProgressChangeEvent = TMethodPtr<void(TObject* Sender, int Percent)>;

class TRzCustomProgressBar : public TGraphicControl,
                             public IRzFrameControllerNotifications,
                             public IRzCustomFramingNotification {
public:
    explicit TRzCustomProgressBar(TComponent* owner);
    ~TRzCustomProgressBar() override;

    TColor BackColor() const { return backColor_; }
    virtual void SetBackColor(TColor value);
    TColor BackColorStop() const { return backColorStop_; }
    void SetBackColorStop(TColor value);
    TColor BarColor() const { return barColor_; }
    virtual void SetBarColor(TColor value);
    TColor BarColorStop() const { return barColorStop_; }
    void SetBarColorStop(TColor value);
    TBarStyle BarStyle() const { return barStyle_; }
    virtual void SetBarStyle(TBarStyle value);
    int BevelWidth() const { return bevelWidth_; }
    virtual void SetBevelWidth(int value);
    TColor BorderColor() const { return borderColor_; }
    virtual void SetBorderColor(TColor value);
    TFrameStyleEx BorderInner() const { return borderInner_; }
    virtual void SetBorderInner(TFrameStyleEx value);
    TFrameStyleEx BorderOuter() const { return borderOuter_; }
    virtual void SetBorderOuter(TFrameStyleEx value);
    int BorderWidth() const { return borderWidth_; }
    virtual void SetBorderWidth(int value);
    TColor FlatColor() const { return flatColor_; }
    virtual void SetFlatColor(TColor value);
    int FlatColorAdjustment() const { return flatColorAdjustment_; }
    virtual void SetFlatColorAdjustment(int value);
    TGradientDirection GradientDirection() const { return gradientDirection_; }
    void SetGradientDirection(TGradientDirection value);
    uint8_t InteriorOffset() const { return interiorOffset_; }
    virtual void SetInteriorOffset(uint8_t value);
    uint8_t NumSegments() const { return numSegments_; }
    virtual void SetNumSegments(uint8_t value);
    TOrientation Orientation() const { return orientation_; }
    virtual void SetOrientation(TOrientation value);
    uint32_t PartsComplete() const { return partsComplete_; }
    virtual void SetPartsComplete(uint32_t value);
    uint16_t Percent() const { return percent_; }
    virtual void SetPercent(uint16_t value);
    bool ShowPercent() const { return showPercent_; }
    virtual void SetShowPercent(bool value);
    uint32_t TotalParts() const { return totalParts_; }
    virtual void SetTotalParts(uint32_t value);
    bool ThemeAware() const { return themeAware_; }
    virtual void SetThemeAware(bool value);
    TRzFrameController* FrameController() const { return frameController_; }
    virtual void SetFrameController(TRzFrameController* value);
    TRzFrameControllerNotifications FrameControllerNotifications() const override { return notifications_; }
    void SetFrameControllerNotifications(TRzFrameControllerNotifications value) { notifications_ = value; }
    TProgressChangeEvent OnChange;

    void CustomFramingChanged() override;
    void SetBounds(int left, int top, int width, int height) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    virtual void DoChange();

private:
    TColor backColor_ = clWhite;
    TColor backColorStop_ = clBtnFace;
    TColor barColor_ = clHighlight;
    TColor barColorStop_ = clHotLight;
    TBarStyle barStyle_ = bsTraditional;
    int bevelWidth_ = 1;
    TColor borderColor_ = clBtnFace;
    TFrameStyleEx borderInner_ = fsNone;
    TFrameStyleEx borderOuter_ = fsLowered;
    int borderWidth_ = 0;
    TColor flatColor_ = clBtnShadow;
    int flatColorAdjustment_ = 30;
    TGradientDirection gradientDirection_ = gdHorizontalCenter;
    uint8_t interiorOffset_ = 0;
    uint8_t numSegments_ = 20;
    TOrientation orientation_ = orHorizontal;
    uint32_t partsComplete_ = 0;
    uint16_t percent_ = 0;
    bool showPercent_ = true;
    uint32_t totalParts_ = 0;
    bool themeAware_ = true;
    TRzFrameController* frameController_ = nullptr;
    TRzFrameControllerNotifications notifications_ = fccAll;
};

class TRzProgressBar : public TRzCustomProgressBar {
public:
    using TRzCustomProgressBar::TRzCustomProgressBar;
};
