#include "platform/controls/ComCtrls.h"

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_ = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    SetColor(clBtnFace);
    SetAlign(alBottom);
    SetBounds(0, 0, 150, 19);
}

TStatusBar::~TStatusBar() { Destroying(); }

TStatusPanel* TStatusBar::Panels(int index) const
{
    if (index < 0 || index >= PanelCount())
        throw EListError(Format("List index out of bounds (%d)", index));
    return panels_[static_cast<size_t>(index)].get();
}

TStatusPanel* TStatusBar::AddPanel()
{
    panels_.push_back(std::make_unique<TStatusPanel>());
    Invalidate();
    return panels_.back().get();
}

void TStatusBar::ClearPanels()
{
    panels_.clear();
    Invalidate();
}

void TStatusBar::SetSimplePanel(bool value)
{
    simplePanel_ = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const AnsiString& text)
{
    simpleText_ = text;
    Invalidate();
}

void TStatusBar::SetImages(TCustomImageList* images)
{
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = images;
    if (images)
        images->FreeNotification(this);
    Invalidate();
}

void TStatusBar::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == images_)
        images_ = nullptr;
}

TRect TStatusBar::PanelRect(int index) const
{
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += panels_[static_cast<size_t>(i)]->Width;
    const int right = index == PanelCount() - 1 ? Width() : x + Panels(index)->Width;
    return Rect(x, 0, std::max(x, right), Height());
}

AnsiString TStatusBar::HintAt(TPoint p) const
{
    if (!simplePanel_)
        for (int i = 0; i < PanelCount(); ++i)
            if (PtInRect(PanelRect(i), p) && !panels_[static_cast<size_t>(i)]->Hint.empty())
                return panels_[static_cast<size_t>(i)]->Hint;
    return Hint();
}

void TStatusBar::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(ClientRect());
    c->SetFont(*Font());
    auto drawPane = [&](TRect r, const AnsiString& text, TAlignment alignment, TStatusPanelBevel bevel, int image) {
        r.Right -= 2;
        if (bevel != pbNone) {
            TRect frame = r;
            const bool lowered = bevel == pbLowered;
            Frame3D(c, frame, lowered ? clBtnShadow : clBtnHighlight, lowered ? clBtnHighlight : clBtnShadow, 1);
        }
        TRect inner = InflateRect(r, -2, -1);
        if (images_ && image >= 0 && image < images_->Count()) {
            images_->Draw(c, inner.Left, inner.Top + (inner.Height() - images_->Height()) / 2, image);
            inner.Left += images_->Width() + 2;
        }
        static const unsigned horizontal[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
        c->Brush()->SetStyle(bsClear);
        c->DrawText(text, inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | horizontal[alignment]);
    };
    if (simplePanel_) {
        drawPane(ClientRect(), simpleText_, taLeftJustify, pbNone, -1);
        return;
    }
    for (int i = 0; i < PanelCount(); ++i) {
        const TStatusPanel& p = *panels_[static_cast<size_t>(i)];
        drawPane(PanelRect(i), p.Text, p.Alignment, p.Bevel, p.ImageIndex);
    }
}

TProgressBar::TProgressBar(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::SetMin(int value)
{
    min_ = value;
    SetPosition(position_);
    Invalidate();
}

void TProgressBar::SetMax(int value)
{
    max_ = value;
    SetPosition(position_);
    Invalidate();
}

void TProgressBar::SetPosition(int value)
{
    value = std::clamp(value, min_, std::max(min_, max_));
    if (value == position_)
        return;
    position_ = value;
    Invalidate();
}

void TProgressBar::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    if (max_ <= min_)
        return;
    const int filled = static_cast<int>(static_cast<int64_t>(r.Width()) * (position_ - min_) / (max_ - min_));
    c->Brush()->SetColor(clHighlight);
    c->FillRect(Rect(r.Left, r.Top, r.Left + filled, r.Bottom));
}
