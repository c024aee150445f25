#include "controls/containers/RzPrgres.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonProgress.h"
#include "controls/base/RzStatusBar.h"
#include "platform/classes/ChangeValue.h"

#include "platform/graphics/Bitmap.h"

#include <cmath>

TRzCustomProgressBar::TRzCustomProgressBar(TComponent* owner) : TGraphicControl(owner)
{
    controlStyle_.Include(csOpaque);
    SetBounds(Left(), Top(), 200, 24);
}

TRzCustomProgressBar::~TRzCustomProgressBar()
{
    if (frameController_)
        frameController_->RemoveControl(this);
}

// Each repaints at once, so frequent changes show without waiting for the event loop.
void TRzCustomProgressBar::SetBackColor(TColor value) { if (ChangeValue(backColor_, value)) Repaint(); }
void TRzCustomProgressBar::SetBackColorStop(TColor value) { if (ChangeValue(backColorStop_, value)) Repaint(); }
void TRzCustomProgressBar::SetBarColorStop(TColor value) { if (ChangeValue(barColorStop_, value)) Repaint(); }
void TRzCustomProgressBar::SetBevelWidth(int value) { if (ChangeValue(bevelWidth_, std::max(value, 1))) Repaint(); }
void TRzCustomProgressBar::SetBorderColor(TColor value) { if (ChangeValue(borderColor_, value)) Repaint(); }
void TRzCustomProgressBar::SetBorderInner(TFrameStyleEx value) { if (ChangeValue(borderInner_, value)) Repaint(); }
void TRzCustomProgressBar::SetBorderOuter(TFrameStyleEx value) { if (ChangeValue(borderOuter_, value)) Repaint(); }
void TRzCustomProgressBar::SetBorderWidth(int value) { if (ChangeValue(borderWidth_, std::max(value, 0))) Repaint(); }
void TRzCustomProgressBar::SetGradientDirection(TGradientDirection value) { if (ChangeValue(gradientDirection_, value)) Repaint(); }
void TRzCustomProgressBar::SetInteriorOffset(uint8_t value) { if (ChangeValue(interiorOffset_, value)) Repaint(); }
void TRzCustomProgressBar::SetNumSegments(uint8_t value) { if (ChangeValue(numSegments_, std::clamp<uint8_t>(value, 1, 100))) Repaint(); }
void TRzCustomProgressBar::SetOrientation(TOrientation value) { if (ChangeValue(orientation_, value)) Repaint(); }
void TRzCustomProgressBar::SetShowPercent(bool value) { if (ChangeValue(showPercent_, value)) Repaint(); }
void TRzCustomProgressBar::SetFlatColor(TColor value) { if (ChangeValue(flatColor_, value)) Invalidate(); }
void TRzCustomProgressBar::SetFlatColorAdjustment(int value) { if (ChangeValue(flatColorAdjustment_, value)) Invalidate(); }
void TRzCustomProgressBar::SetThemeAware(bool value) { if (ChangeValue(themeAware_, value)) Invalidate(); }

void TRzCustomProgressBar::SetBarColor(TColor value)
{
    if (!ChangeValue(barColor_, value))
        return;
    Font()->SetColor(value);
    Repaint();
}

void TRzCustomProgressBar::SetBarStyle(TBarStyle value)
{
    if (!ChangeValue(barStyle_, value))
        return;
    showPercent_ = value == bsTraditional || value == bsGradient;
    interiorOffset_ = value == bsLED ? 1 : 0;
    Repaint();
}

void TRzCustomProgressBar::SetPercent(uint16_t value)
{
    if (!ChangeValue(percent_, value))
        return;
    DoChange();
    Repaint();
}

void TRzCustomProgressBar::SetPartsComplete(uint32_t value)
{
    if (value == partsComplete_)
        return;
    partsComplete_ = std::min(value, totalParts_);
    if (!HasState(csLoading) && totalParts_ != 0)
        SetPercent(static_cast<uint16_t>(std::nearbyint(static_cast<double>(partsComplete_) / totalParts_ * 100)));
}

void TRzCustomProgressBar::SetTotalParts(uint32_t value)
{
    if (!ChangeValue(totalParts_, value) || HasState(csLoading))
        return;
    partsComplete_ = 0;
    SetPercent(0);
}

void TRzCustomProgressBar::SetFrameController(TRzFrameController* value)
{
    ReplaceFrameController(frameController_, value, this);
}

void TRzCustomProgressBar::DoChange()
{
    if (OnChange)
        OnChange(this, percent_);
}

void TRzCustomProgressBar::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == frameController_)
        frameController_ = nullptr;
}

void TRzCustomProgressBar::CustomFramingChanged()
{
    if (!frameController_ || !frameController_->FrameVisible())
        return;
    auto on = [this](TRzFrameControllerProperty p) { return (notifications_ >> p) & 1; };
    if (on(fcpFrameStyle))
        borderOuter_ = frameController_->FrameStyle();
    if (on(fcpFrameColor)) {
        flatColor_ = frameController_->FrameColor();
        flatColorAdjustment_ = 0;
    }
    if (on(fcpColor))
        SetBackColor(frameController_->Color());
    if (on(fcpParentColor))
        SetParentColor(frameController_->ParentColor());
    Invalidate();
}

void TRzCustomProgressBar::SetBounds(int left, int top, int width, int height)
{
    TGraphicControl::SetBounds(left, top, width, height);
    SetOrientation(Height() > Width() ? orVertical : orHorizontal);
}

void TRzCustomProgressBar::Dispatch(TMessage& message)
{
    TGraphicControl::Dispatch(message);
    // The right-most pixels on a status bar belong to the bar's size grip.
    if (message.Msg == CM_HITTEST && dynamic_cast<TRzStatusBar*>(Parent())) {
        TRect band = ClientRect();
        band.Left = band.Right - 12;
        if (PtInRect(band, {message.XPos(), message.YPos()}))
            message.Result = 0;
    }
}

// Themes are off on this platform, so the classic border is always the frame.
void TRzCustomProgressBar::Paint()
{
    if (Width() <= 0 || Height() <= 0)
        return;
    TBitmap image(Width(), Height());
    TCanvas& c = *image.Canvas();
    c.SetFont(*Font());
    TRect r = Rect(0, 0, Width(), Height());
    c.Brush()->SetColor(borderColor_);
    c.FillRect(r);
    const TColor parentColor = Parent() ? Parent()->Color() : clBtnFace;
    r = DrawBorder(c, r, borderOuter_, borderInner_, borderWidth_, sdAllSides, bevelWidth_, borderColor_,
                   clBtnHighlight, clBtnShadow, flatColor_, flatColorAdjustment_, backColor_, parentColor, false,
                   true);
    if (interiorOffset_ > 0) {
        c.Brush()->SetStyle(bsClear);
        c.Pen()->SetColor(backColor_);
        c.Pen()->SetStyle(psInsideFrame);
        c.Pen()->SetWidth(interiorOffset_);
        c.Rectangle(r);
        c.Pen()->SetWidth(1);
        c.Pen()->SetStyle(psSolid);
        c.Brush()->SetStyle(bsSolid);
    }
    r = InflateRect(r, -interiorOffset_, -interiorOffset_);
    switch (barStyle_) {
    case bsTraditional:
        DrawTraditionalProgressBar(c, r, orientation_, barColor_, backColor_, percent_, showPercent_, false);
        break;
    case bsLED:
        DrawLEDProgressBar(c, r, orientation_, barColor_, backColor_, numSegments_, percent_, themeAware_, false);
        break;
    case bsGradient:
        DrawGradientProgressBar(c, r, orientation_, barColor_, barColorStop_, backColor_, backColorStop_,
                                gradientDirection_, percent_, showPercent_, false);
        break;
    }
    Canvas()->Draw(0, 0, image);
}
