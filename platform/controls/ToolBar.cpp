#include "platform/controls/ComCtrls.h"

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 23, 22);
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetImageIndex(int index)
{
    if (imageIndex_ == index)
        return;
    imageIndex_ = index;
    Invalidate();
}

void TToolButton::SetStyle(TToolButtonStyle style)
{
    if (style_ == style)
        return;
    style_ = style;
    if (Parent())
        Parent()->Realign();
    Invalidate();
}

void TToolButton::SetDown(bool value)
{
    if (down_ == value)
        return;
    down_ = value;
    // A grouped check button that goes down lets the others of its group up.
    if (value && Grouped && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TToolButton*>(Parent()->Controls(i)); b && b != this && b->Grouped)
                b->SetDown(false);
    Invalidate();
}

void TToolButton::Click()
{
    if (style_ == tbsSeparator || style_ == tbsDivider)
        return;
    if (style_ == tbsCheck)
        SetDown(Grouped ? true : !down_);
    TGraphicControl::Click();
}

void TToolButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
        hot_ = true;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        hot_ = false;
        Invalidate();
        break;
    default: break;
    }
    TGraphicControl::Dispatch(m);
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && Enabled()) {
        pressed_ = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (pressed_) {
        pressed_ = false;
        Invalidate();
    }
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TToolButton::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    TToolBar* bar = ToolBar();
    c->Brush()->SetColor(bar ? bar->Color() : clBtnFace);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(r);
    if (style_ == tbsSeparator || style_ == tbsDivider) {
        if (style_ == tbsDivider) {
            const int x = r.Width() / 2 - 1;
            c->Pen()->SetColor(clBtnShadow);
            c->MoveTo(x, r.Top + 2);
            c->LineTo(x, r.Bottom - 2);
            c->Pen()->SetColor(clBtnHighlight);
            c->MoveTo(x + 1, r.Top + 2);
            c->LineTo(x + 1, r.Bottom - 2);
        }
        return;
    }
    const bool sunken = down_ || (pressed_ && hot_);
    if (sunken || (hot_ && Enabled()) || (bar && !bar->Flat)) {
        TRect frame = r;
        Frame3D(c, frame, sunken ? clBtnShadow : clBtnHighlight, sunken ? clBtnHighlight : clBtnShadow, 1);
    }
    const int shift = sunken ? 1 : 0;
    TCustomImageList* images = bar ? bar->Images() : nullptr;
    const bool captions = bar && bar->ShowCaptions();
    int glyphBottom = r.Top;
    if (images && imageIndex_ >= 0 && imageIndex_ < images->Count()) {
        const int x = (r.Width() - images->Width()) / 2 + shift;
        const int y = captions ? 3 + shift : (r.Height() - images->Height()) / 2 + shift;
        images->Draw(c, x, y, imageIndex_, Enabled());
        glyphBottom = y + images->Height();
    }
    if (captions && !Caption().empty()) {
        c->SetFont(*Font());
        c->Brush()->SetStyle(bsClear);
        if (!Enabled())
            c->Font()->SetColor(clGrayText);
        TRect text = Rect(r.Left + shift, glyphBottom + 1 + shift, r.Right + shift, r.Bottom + shift);
        c->DrawText(Caption(), text, DT_CENTER | DT_SINGLELINE | DT_TOP);
    }
}

TToolBar::TToolBar(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    SetColor(clBtnFace);
    SetAlign(alTop);
    SetBounds(0, 0, 150, 29);
    imageLink_.OnChange = [this](TObject*) { Invalidate(); };
}

TToolBar::~TToolBar() { Destroying(); }

void TToolBar::SetImages(TCustomImageList* images)
{
    if (images_)
        images_->RemoveFreeNotification(this);
    images_ = images;
    if (images) {
        images->FreeNotification(this);
        images->RegisterChanges(&imageLink_);
    } else if (imageLink_.Sender()) {
        imageLink_.Sender()->UnRegisterChanges(&imageLink_);
    }
    Invalidate();
}

void TToolBar::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == images_)
        images_ = nullptr;
}

void TToolBar::SetButtonWidth(int value)
{
    buttonWidth_ = value;
    Realign();
}

void TToolBar::SetButtonHeight(int value)
{
    buttonHeight_ = value;
    Realign();
}

void TToolBar::SetShowCaptions(bool value)
{
    showCaptions_ = value;
    Realign();
    Invalidate();
}

int TToolBar::ButtonCount() const
{
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        n += dynamic_cast<TToolButton*>(Controls(i)) != nullptr;
    return n;
}

TToolButton* TToolBar::Buttons(int index) const
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(i)); b && index-- == 0)
            return b;
    throw EListError(Format("List index out of bounds (%d)", index));
}

void TToolBar::AlignControls(TControl* control, TRect& rect)
{
    TCustomControl::AlignControls(control, rect);
    // Buttons stand in a row in the order of their places; separators are narrower.
    std::vector<TControl*> row;
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Visible() && Controls(i)->Align() == alNone)
            row.push_back(Controls(i));
    std::stable_sort(row.begin(), row.end(), [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
    int x = rect.Left;
    for (TControl* c : row) {
        auto* b = dynamic_cast<TToolButton*>(c);
        int w = c->Width();
        int h = c->Height();
        if (b) {
            w = b->Style() == tbsSeparator || b->Style() == tbsDivider ? std::max(6, std::min(w, 8)) : buttonWidth_;
            h = buttonHeight_;
        }
        c->SetBounds(x, rect.Top + 2, w, h);
        x += w;
    }
}

void TToolBar::Loaded()
{
    TCustomControl::Loaded();
    Realign();
}

void TToolBar::Paint()
{
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}
