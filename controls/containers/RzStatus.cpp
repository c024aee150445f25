#include "controls/containers/RzStatus.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonServices.h"
#include "controls/base/RzStatusBar.h"
#include "platform/classes/ChangeValue.h"
#include "platform/controls/ActnList.h"

#include "platform/system/ModulePaths.h"
#include "platform/system/VersionInfo.h"
#include "platform/text/AnsiStrings.h"

#include <cstdlib>

TRzCustomStatusPane::TRzCustomStatusPane(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(Left(), Top(), 100, 20);
    SetParentColor(true);
    fillColor_ = Color();
    controlStyle_.Exclude(csOpaque);
    AcquireBlinkingControlsList().AddControl(this);
}

TRzCustomStatusPane::~TRzCustomStatusPane()
{
    if (frameController_)
        frameController_->RemoveControl(this);
    if (auto* list = BlinkingControlsList())
        list->RemoveControl(this);
    ReleaseBlinkingControlsList();
}


void TRzCustomStatusPane::SetAlignment(TAlignment value)
{
    if (ChangeValue(alignment_, value))
        Invalidate();
}

void TRzCustomStatusPane::SetAutoSize(bool value)
{
    if (ChangeValue(autoSize_, value))
        AdjustSize();
}

void TRzCustomStatusPane::SetDefaultWidth(int value)
{
    if (ChangeValue(defaultWidth_, value))
        AdjustSize();
}

void TRzCustomStatusPane::SetBlinkColor(TColor value)
{
    if (ChangeValue(blinkColor_, value))
        Invalidate();
}

void TRzCustomStatusPane::SetBlinking(bool value)
{
    if (!ChangeValue(blinking_, value) || value)
        return;
    textColor_ = savedFontColor_;
    Repaint();
}

int TRzCustomStatusPane::BlinkIntervalOff() const { return BlinkingControlsList()->BlinkIntervalOff; }
void TRzCustomStatusPane::SetBlinkIntervalOff(int value)
{
    BlinkingControlsList()->BlinkIntervalOff = static_cast<uint16_t>(value);
}
int TRzCustomStatusPane::BlinkIntervalOn() const { return BlinkingControlsList()->BlinkIntervalOn; }
void TRzCustomStatusPane::SetBlinkIntervalOn(int value)
{
    BlinkingControlsList()->BlinkIntervalOn = static_cast<uint16_t>(value);
}

// An auto-sized pane keeps its width until its caption, font, offset or size rule changes.
void TRzCustomStatusPane::SetBorderWidth(int value)
{
    if (ChangeValue(borderWidth_, std::max(value, 0)))
        Invalidate();
}

void TRzCustomStatusPane::SetPaneCaption(const AnsiString& value)
{
    if (ChangeValue(caption_, value))
        Perform(CM_TEXTCHANGED);
}

void TRzCustomStatusPane::SetCaptionOffset(int value)
{
    if (!ChangeValue(captionOffset_, value))
        return;
    Invalidate();
    AdjustSize();
}

void TRzCustomStatusPane::SetFillColor(TColor value)
{
    if (!ChangeValue(fillColor_, value))
        return;
    parentFillColor_ = false;
    Invalidate();
}

void TRzCustomStatusPane::SetParentFillColor(bool value)
{
    if (ChangeValue(parentFillColor_, value) && Parent() && !HasState(csReading))
        Perform(CM_PARENTCOLORCHANGED);
}

void TRzCustomStatusPane::SetFlatColor(TColor value)
{
    if (ChangeValue(flatColor_, value))
        Invalidate();
}

void TRzCustomStatusPane::SetFlatColorAdjustment(int value)
{
    if (ChangeValue(flatColorAdjustment_, value))
        Invalidate();
}

void TRzCustomStatusPane::SetFrameStyle(TFrameStyle value)
{
    if (ChangeValue(frameStyle_, value))
        Invalidate();
}

void TRzCustomStatusPane::SetTransparent(bool value)
{
    if (!ChangeValue(transparent_, value))
        return;
    if (value)
        controlStyle_.Exclude(csOpaque);
    else
        controlStyle_.Include(csOpaque);
    Invalidate();
}

void TRzCustomStatusPane::SetFrameController(TRzFrameController* value)
{
    ReplaceFrameController(frameController_, value, this);
}

bool TRzCustomStatusPane::ExecuteAction(TBasicAction* action)
{
    auto* hint = dynamic_cast<THintAction*>(action);
    if (!autoHint_ || !hint)
        return TGraphicControl::ExecuteAction(action);
    SetPaneCaption(hint->Hint());
    return true;
}

void TRzCustomStatusPane::Loaded()
{
    TGraphicControl::Loaded();
    if (!ParentColor())
        transparent_ = false;
    savedFontColor_ = textColor_ = Font()->Color();
    AdjustSize();
}

void TRzCustomStatusPane::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == frameController_)
        frameController_ = nullptr;
}

int TRzCustomStatusPane::AutoSizeWidth()
{
    if (caption_.empty())
        return defaultWidth_;
    // The whole caption is measured, however long.
    TCanvas* canvas = Canvas();
    canvas->SetFont(*Font());
    TRect r = ClientRect();
    canvas->DrawText(caption_, r, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    return 2 * borderWidth_ + r.Width() + captionOffset_ + 6;
}

void TRzCustomStatusPane::AdjustSize()
{
    if (HasState(csReading) || !autoSize_)
        return;
    const int width = AutoSizeWidth();
    // A pane aligned to the right grows to the left: its right edge is its place among the
    // panes aligned beside it, which would change order when it grew past a neighbour.
    if (Align() == alRight)
        SetBounds(Left() + Width() - width, Top(), width, Height());
    else
        SetWidth(width);
}

int TRzCustomStatusPane::FrameInset() const
{
    switch (frameStyle_) {
    case fsNone: return 0;
    case fsFlat:
    case fsStatus:
    case fsPopup: return 1;
    default: return 2;
    }
}

void TRzCustomStatusPane::GetCaptionRect(TRect& rect)
{
    const int k = borderWidth_ + FrameInset();
    rect = InflateRect(ClientRect(), -k, -k);
}

void TRzCustomStatusPane::DrawPaneFrame()
{
    TCanvas& c = *Canvas();
    TRect r = Rect(0, 0, Width(), Height());
    if (!transparent_) {
        c.Brush()->SetColor(Color());
        c.FillRect(r);
    }
    c.Pen()->SetWidth(1);
    r = InflateRect(r, -borderWidth_, -borderWidth_);
    if (auto* bar = dynamic_cast<TRzStatusBar*>(Parent()); bar && bar->VisualStyle() == vsGradient) {
        // On a gradient bar panes are separated by a line in the bar's frame colour; the
        // first pane needs none. The platform's panel has no padding, so the border alone counts.
        if (bar->BorderWidth() >= Left())
            return;
        TColor start, stop, frame;
        GetXPGroupBarColors(bar->GradientColorStyle(), start, stop, frame);
        c.Pen()->SetColor(frame);
        c.MoveTo(r.Left, r.Top + 1);
        c.LineTo(r.Left, r.Bottom - 1);
        return;
    }
    if (frameStyle_ == fsFlat) {
        c.Pen()->SetColor(AdjustColor(flatColor_, flatColorAdjustment_));
        c.MoveTo(r.Left, r.Top + 1);
        c.LineTo(r.Left, r.Bottom - 1);
        c.MoveTo(r.Left + 1, r.Top);
        c.LineTo(r.Right - 1, r.Top);
        c.MoveTo(r.Right - 1, r.Top + 1);
        c.LineTo(r.Right - 1, r.Bottom - 1);
        c.MoveTo(r.Left + 1, r.Bottom - 1);
        c.LineTo(r.Right - 1, r.Bottom - 1);
        return;
    }
    DrawFrame(c, r, frameStyle_);
}

void TRzCustomStatusPane::DrawCaption(const AnsiString& text)
{
    TCanvas& c = *Canvas();
    c.SetFont(*Font());
    c.Font()->SetColor(textColor_);
    TRect r;
    GetCaptionRect(r);
    int x = r.Left + captionOffset_ + 1;
    unsigned align = TA_LEFT;
    if (alignment_ == taRightJustify) {
        x = r.Right - captionOffset_ - 1;
        align = TA_RIGHT;
    } else if (alignment_ == taCenter) {
        x = r.Left + (r.Right - r.Left) / 2;
        align = TA_CENTER;
    }
    c.SetTextAlign(align);
    const int y = r.Top + (r.Bottom - r.Top - c.TextHeight("Pp")) / 2;
    if (transparent_) {
        c.Brush()->SetStyle(bsClear);
    } else {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(fillColor_);
    }
    if (!Enabled())
        c.Font()->SetColor(clGrayText);
    c.TextRect(r, x, y, text);
    c.SetTextAlign(TA_LEFT);
    c.Brush()->SetStyle(bsSolid);
}

void TRzCustomStatusPane::Paint()
{
    DrawPaneFrame();
    DrawCaption(caption_);
}

void TRzCustomStatusPane::CustomFramingChanged()
{
    if (!frameController_ || !frameController_->FrameVisible())
        return;
    auto on = [this](TRzFrameControllerProperty p) { return (notifications_ >> p) & 1; };
    if (on(fcpFrameStyle))
        SetFrameStyle(frameController_->FrameStyle());
    if (on(fcpFrameColor)) {
        flatColor_ = frameController_->FrameColor();
        flatColorAdjustment_ = 0;
    }
    if (on(fcpColor))
        SetFillColor(frameController_->Color());
    if (on(fcpParentColor))
        SetParentColor(frameController_->ParentColor());
    Invalidate();
}

void TRzCustomStatusPane::BlinkPhaseChanged(bool phase)
{
    textColor_ = phase ? blinkColor_ : savedFontColor_;
    Repaint();
}

bool TRzCustomStatusPane::TouchesSizeGrip(const TRect& rect) const
{
    auto* bar = dynamic_cast<TRzStatusBar*>(Parent());
    if (!bar || !bar->ShowSizeGrip())
        return false;
    const int right = ClientToScreen({rect.Right, 0}).X;
    return right >= bar->ClientToScreen({bar->ClientRect().Right, 0}).X;
}

void TRzCustomStatusPane::ColorChanged()
{
    if (parentFillColor_)
        fillColor_ = Color();
    Invalidate();
}

void TRzCustomStatusPane::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CM_BLINKQUERY: message.Result = blinking_ ? 1 : 0; return;
    case CM_BLINKPHASE:
        if (blinking_)
            BlinkPhaseChanged(message.WParam != 0);
        return;
    case CM_FONTCHANGED:
        TGraphicControl::Dispatch(message);
        if (!HasState(csLoading)) {
            savedFontColor_ = Font()->Color();
            if (!blinking_)
                textColor_ = savedFontColor_;
            AdjustSize();
        }
        return;
    case CM_TEXTCHANGED:
        Invalidate();
        AdjustSize();
        return;
    case CM_COLORCHANGED:
    case CM_PARENTCOLORCHANGED:
        TGraphicControl::Dispatch(message);
        ColorChanged();
        return;
    case CM_MOUSEENTER:
        if (!HasState(csDesigning))
            TGraphicControl::Dispatch(message);
        return;
    case CM_HITTEST: {
        TGraphicControl::Dispatch(message);
        // Points over the bar's size grip fall through to the bar.
        if (TouchesSizeGrip(ClientRect())) {
            auto* bar = static_cast<TRzStatusBar*>(Parent());
            const TPoint corner = ScreenToClient(bar->ClientToScreen(bar->ClientRect().BottomRight()));
            const TRect band = Rect(corner.X - 12, 0, corner.X, ClientHeight());
            if (PtInRect(band, {message.XPos(), message.YPos()}))
                message.Result = 0;
        }
        return;
    }
    default: TGraphicControl::Dispatch(message); return;
    }
}

TRzCustomGlyphStatus::TRzCustomGlyphStatus(TComponent* owner)
    : TRzCustomStatusPane(owner), imageChangeLink_(std::make_unique<TChangeLink>())
{
    imageChangeLink_->OnChange = TNotifyEvent(this, &TRzCustomGlyphStatus::ImageListChange);
}

TRzCustomGlyphStatus::~TRzCustomGlyphStatus()
{
    if (images_)
        images_->UnRegisterChanges(imageChangeLink_.get());
}

void TRzCustomGlyphStatus::SetGlyph(const TBitmap& value)
{
    glyph_.Assign(value);
    GlyphChanged();
}

void TRzCustomGlyphStatus::GlyphChanged()
{
    if (glyph_.Height() != 0 && glyph_.Width() % glyph_.Height() == 0) {
        int n = glyph_.Width() / glyph_.Height();
        if (n > 4)
            n = 1;
        SetNumGlyphs(n);
    }
    Invalidate();
    AdjustSize();
}

void TRzCustomGlyphStatus::SetGlyphAlignment(TGlyphAlignment value)
{
    if (ChangeValue(glyphAlignment_, value))
        Invalidate();
}

void TRzCustomGlyphStatus::SetNumGlyphs(int value)
{
    if (ChangeValue(numGlyphs_, std::clamp(value, 1, 4)))
        Invalidate();
}

void TRzCustomGlyphStatus::SetImageIndex(int value)
{
    if (ChangeValue(imageIndex_, value))
        Invalidate();
}

void TRzCustomGlyphStatus::SetDisabledIndex(int value)
{
    if (ChangeValue(disabledIndex_, value))
        Invalidate();
}

void TRzCustomGlyphStatus::SetGlyphOffset(int value)
{
    if (!ChangeValue(glyphOffset_, value))
        return;
    Invalidate();
    AdjustSize();
}

void TRzCustomGlyphStatus::SetShowGlyph(bool value)
{
    if (!ChangeValue(showGlyph_, value))
        return;
    Invalidate();
    AdjustSize();
}

void TRzCustomGlyphStatus::SetImages(TCustomImageList* value)
{
    if (images_)
        images_->UnRegisterChanges(imageChangeLink_.get());
    images_ = value;
    if (images_) {
        images_->RegisterChanges(imageChangeLink_.get());
        images_->FreeNotification(this);
    }
    Invalidate();
}

void TRzCustomGlyphStatus::Notification(TComponent* component, TOperation operation)
{
    TRzCustomStatusPane::Notification(component, operation);
    // A freed image list is dropped, so the pane never draws from it again.
    if (operation == opRemove && component == images_) {
        images_ = nullptr;
        Invalidate();
    }
}

void TRzCustomGlyphStatus::ImageListChange(TObject* sender)
{
    if (sender == images_)
        Update();
}

int TRzCustomGlyphStatus::ImageWidth() const
{
    return UsesImageList() ? images_->Width() : glyph_.Width() / numGlyphs_;
}

int TRzCustomGlyphStatus::AutoSizeWidth()
{
    int w = TRzCustomStatusPane::AutoSizeWidth() + glyphOffset_;
    if (showGlyph_)
        w += ImageWidth();
    return w;
}

void TRzCustomGlyphStatus::GetCaptionRect(TRect& rect)
{
    TRzCustomStatusPane::GetCaptionRect(rect);
    if (!showGlyph_)
        return;
    const int share = ImageWidth() + glyphOffset_;
    if (glyphAlignment_ == gaLeft)
        rect.Left += share;
    else
        rect.Right -= share;
}

void TRzCustomGlyphStatus::Paint()
{
    TRzCustomStatusPane::Paint();
    if (!showGlyph_)
        return;
    TCanvas& c = *Canvas();
    c.SetFont(*Font());
    TRect tr;
    GetCaptionRect(tr);
    const int gw = ImageWidth();
    int gh = UsesImageList() ? images_->Height() : glyph_.Height();
    gh = std::min(gh, tr.Height());
    int x = glyphAlignment_ == gaLeft ? glyphOffset_ + BorderWidth()
                                      : Width() - (glyphOffset_ + gw + BorderWidth() + 2);
    x += FrameInset();
    const int dy = std::abs(Height() - gh - BorderWidth() - 1) / 2 + BorderWidth();
    const TRect gr = Rect(x, dy, x + gw, dy + gh);
    if (!Transparent()) {
        TRect band;
        TRzCustomStatusPane::GetCaptionRect(band);
        band.Right = tr.Left;
        if (band.Right > band.Left) {
            c.Brush()->SetColor(FillColor());
            c.FillRect(band);
        }
    }
    if (UsesImageList())
        DrawImageListGlyph(gr);
    else if (!glyph_.Empty())
        DrawGlyphBitmap(gr);
}

void TRzCustomGlyphStatus::DrawImageListGlyph(const TRect& rect)
{
    if (!images_)
        return;
    if (disabledIndex_ != -1) {
        const int index = Enabled() ? imageIndex_ : disabledIndex_;
        if (index != -1)
            images_->Draw(Canvas(), rect.Left, rect.Top, index, true);
    } else if (imageIndex_ != -1) {
        images_->Draw(Canvas(), rect.Left, rect.Top, imageIndex_, Enabled());
    }
}

void TRzCustomGlyphStatus::DrawGlyphBitmap(const TRect& rect)
{
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    const TRect source = numGlyphs_ > 1 && !Enabled() ? Rect(w, 0, 2 * w, h) : Rect(0, 0, w, h);
    TBitmap temp(w, h);
    temp.Canvas()->Brush()->SetColor(FillColor());
    temp.Canvas()->FillRect(Rect(0, 0, w, h));
    DrawBitmapTransparent(*temp.Canvas(), glyph_, Rect(0, 0, w, h), source, glyph_.TransparentColor());
    Canvas()->Draw(rect.Left, rect.Top, temp);
}

namespace {

const char* const versionKeys[10] = {"CompanyName",     "FileDescription",  "FileVersion", "InternalName",
                                     "LegalCopyright",  "LegalTrademarks",  "OriginalFilename",
                                     "ProductName",     "ProductVersion",   "Comments"};

}  // namespace

TRzVersionInfo::TRzVersionInfo(TComponent* owner) : TComponent(owner)
{
    if (!HasState(csDesigning))
        ReadVersionInfo();
}

void TRzVersionInfo::Loaded()
{
    TComponent::Loaded();
    if (!HasState(csDesigning))
        ReadVersionInfo();
}

void TRzVersionInfo::SetFilePath(const AnsiString& value)
{
    if (value == filePath_)
        return;
    filePath_ = value;
    if (!HasState(csDesigning) && !HasState(csLoading))
        ReadVersionInfo();
}

AnsiString TRzVersionInfo::GetValue(int index) const { return values_.Get(index); }

void TRzVersionInfo::ReadVersionInfo()
{
    if (filePath_.empty())
        filePath_ = GetModuleName();
    values_.Clear();
    const auto resource = GetFileVersionInfo(filePath_);
    if (!resource) {
        for (int i = 0; i < 10; ++i)
            values_.Add(NotAvailable);
        return;
    }
    AnsiString prefix = "StringFileInfo\\";
    uint32_t translation = 0;
    if (VerQueryTranslation(*resource, translation))
        prefix += LowerCase(IntToHex(translation & 0xFFFF, 4) + IntToHex(translation >> 16, 4));
    prefix += "\\";
    for (const char* key : versionKeys) {
        AnsiString value;
        VerQueryString(*resource, prefix + key, value);
        values_.Add(value);
    }
}
