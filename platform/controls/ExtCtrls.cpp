#include "platform/controls/ExtCtrls.h"

#include "platform/classes/ChangeValue.h"

void Frame3D(TCanvas* canvas, TRect& r, TColor topLeft, TColor bottomRight, int width)
{
    canvas->Pen()->SetWidth(1);
    --r.Bottom;
    --r.Right;
    for (int i = 0; i < width; ++i) {
        canvas->Pen()->SetColor(topLeft);
        const TPoint tl[] = {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}};
        canvas->Polyline(tl);
        canvas->Pen()->SetColor(bottomRight);
        const TPoint br[] = {{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left - 1, r.Bottom}};
        canvas->Polyline(br);
        r = InflateRect(r, -1, -1);
    }
    ++r.Bottom;
    ++r.Right;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks};
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

VESK_CHANGE_SETTER(TCustomPanel, BevelOuter, TBevelCut, bevelOuter_, { Realign(); Invalidate(); })
VESK_CHANGE_SETTER(TCustomPanel, BevelInner, TBevelCut, bevelInner_, { Realign(); Invalidate(); })
VESK_CHANGE_SETTER(TCustomPanel, BevelWidth, int, bevelWidth_, { Realign(); Invalidate(); })
VESK_CHANGE_SETTER(TCustomPanel, BorderWidth, int, borderWidth_, { Realign(); Invalidate(); })
VESK_CHANGE_SETTER(TCustomPanel, Alignment, TAlignment, alignment_, { Realign(); Invalidate(); })

void TCustomPanel::AdjustClientRect(TRect& rect) const
{
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone)
        inset += bevelWidth_;
    if (bevelInner_ != bvNone)
        inset += bevelWidth_;
    rect = InflateRect(rect, -inset, -inset);
}

void TCustomPanel::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        const TColor light = cut == bvLowered ? clBtnShadow : clBtnHighlight;
        const TColor dark = cut == bvLowered ? clBtnHighlight : clBtnShadow;
        if (cut == bvSpace)
            Frame3D(c, r, Color(), Color(), bevelWidth_);
        else
            Frame3D(c, r, light, dark, bevelWidth_);
    };
    bevel(bevelOuter_);
    Frame3D(c, r, Color(), Color(), borderWidth_);
    bevel(bevelInner_);
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(r);
    if (!Caption().empty()) {
        static const unsigned horizontal[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
        c->Brush()->SetStyle(bsClear);
        c->SetFont(*Font());
        if (!Enabled())
            c->Font()->SetColor(clGrayText);
        c->DrawText(Caption(), r, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | horizontal[alignment_]);
    }
}

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner)
{
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
    SetParentColor(true);
}

void TSplitter::Paint()
{
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

TControl* TSplitter::FindControl() const
{
    if (!Parent() || Align() == alNone)
        return nullptr;
    // The neighbour touches the splitter's edge on the side it is aligned to.
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        switch (Align()) {
        case alLeft:
            if (c->Left() + c->Width() == Left())
                return c;
            break;
        case alRight:
            if (c->Left() == Left() + Width())
                return c;
            break;
        case alTop:
            if (c->Top() + c->Height() == Top())
                return c;
            break;
        case alBottom:
            if (c->Top() == Top() + Height())
                return c;
            break;
        default: break;
        }
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    control_ = FindControl();
    downAt_ = ClientToScreen({x, y});
    startSize_ = control_ ? ((Align() == alLeft || Align() == alRight) ? control_->Width() : control_->Height()) : 0;
}

void TSplitter::MouseMove(TShiftState shift, int x, int y)
{
    TGraphicControl::MouseMove(shift, x, y);
    if (!control_ || !shift.Contains(ssLeft))
        return;
    const TPoint now = ClientToScreen({x, y});
    int delta = (Align() == alLeft || Align() == alRight) ? now.X - downAt_.X : now.Y - downAt_.Y;
    if (Align() == alRight || Align() == alBottom)
        delta = -delta;
    int size = std::max(MinSize, startSize_ + delta);
    bool accept = true;
    if (OnCanResize)
        OnCanResize(this, size, accept);
    if (!accept)
        return;
    if (Align() == alLeft || Align() == alRight)
        control_->SetWidth(size);
    else
        control_->SetHeight(size);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    if (control_ && button == mbLeft) {
        control_ = nullptr;
        if (OnMoved)
            OnMoved(this);
    }
}
