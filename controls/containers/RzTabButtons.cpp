#include "controls/containers/RzTabButtons.h"

#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonGradients.h"
#include "controls/containers/RzTabs.h"

#include "platform/controls/Menus.h"
#include "platform/controls/Timers.h"

TRzTabStripButton::TRzTabStripButton(TRzCustomTabControl* owner) : TCustomControl(owner), owner_(owner)
{
    controlStyle_.Include(csNoDesignVisible);
    SetParent(owner);
    SetBounds(0, 0, 15, 15);
}

void TRzTabStripButton::SetFrameColor(TColor value)
{
    if (frameColor_ == value)
        return;
    frameColor_ = value;
    Invalidate();
}

void TRzTabStripButton::Dispatch(TMessage& m)
{
    if (m.Msg == WM_ERASEBKGND) {
        m.Result = 1;
        return;
    }
    TCustomControl::Dispatch(m);
}

void TRzTabStripButton::DrawFrame(TCanvas& c, const TRect& r, bool down)
{
    TRzTabColors& colors = *owner_->TabColors();
    if (owner_->UseGradients()) {
        const TColor from = down ? colors.Shadow() : colors.Unselected();
        const TColor to = down ? colors.Unselected() : colors.Shadow();
        PaintGradient(c, InflateRect(r, -1, -1), gdHorizontalEnd, from, to);
        c.Brush()->SetStyle(bsClear);
        c.Pen()->SetColor(frameColor_);
        c.Rectangle(r);
        c.Brush()->SetStyle(bsSolid);
    } else {
        c.Pen()->SetColor(frameColor_);
        c.Brush()->SetColor(colors.Unselected());
        c.Rectangle(r);
    }
}

bool TRzTabStripButton::InPressZone(int x, int y) const { return PtInRect(ClientRect(), Point(x, y)); }

void TRzTabStripButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    mouseDown_ = true;
    pressed_ = true;
    Invalidate();
    SetMouseCapture(true);
}

void TRzTabStripButton::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (!mouseDown_)
        return;
    const bool inside = InPressZone(x, y);
    if (inside != pressed_) {
        pressed_ = inside;
        Invalidate();
    }
}

void TRzTabStripButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    SetMouseCapture(false);
    mouseDown_ = false;
    if (!pressed_)
        return;
    pressed_ = false;
    Released();
    Invalidate();
}

TRzTabScroller::TRzTabScroller(TRzCustomTabControl* owner) : TRzTabStripButton(owner)
{
    auto* tabs = owner;
    OnUpRightClick = TNotifyEvent([tabs](TObject*) {
        const bool rightSide = tabs->TabOrientation() == toRight;
        const bool reverse = tabs->TabSequence() == tsReverse;
        tabs->ScrollTabs((rightSide && reverse) || (!rightSide && !reverse));
    });
    OnDownLeftClick = TNotifyEvent([tabs](TObject*) {
        const bool rightSide = tabs->TabOrientation() == toRight;
        const bool reverse = tabs->TabSequence() == tsReverse;
        tabs->ScrollTabs(!((rightSide && reverse) || (!rightSide && !reverse)));
    });
}

void TRzTabScroller::SetOrientation(TOrientation value)
{
    if (orientation_ == value)
        return;
    orientation_ = value;
    Invalidate();
}

TRect TRzTabScroller::HalfRect(int half) const
{
    const TRect r = ClientRect();
    if (orientation_ == orHorizontal)
        return half == 0 ? Rect(r.Left, r.Top, r.Left + Width() / 2 + 1, r.Bottom)
                         : Rect(r.Right - Width() / 2 - 1, r.Top, r.Right, r.Bottom);
    return half == 0 ? Rect(r.Left, r.Bottom - Height() / 2 - 1, r.Right, r.Bottom)
                     : Rect(r.Left, r.Top, r.Right, r.Top + Height() / 2 + 1);
}

bool TRzTabScroller::HalfAtEnd(int half) const
{
    const TRzTabGeometry& g = owner_->Geometry();
    const bool atStart = g.FirstShownTab == 0;
    const bool atFinish = g.IsTabShown(g.LastVisibleTab());
    bool swap = owner_->TabSequence() == tsReverse;
    if (owner_->TabOrientation() == toRight)
        swap = !swap;
    const bool downLeftEnd = swap ? atFinish : atStart;
    const bool upRightEnd = swap ? atStart : atFinish;
    return half == 0 ? downLeftEnd : upRightEnd;
}

void TRzTabScroller::Paint()
{
    TCanvas& c = *Canvas();
    for (int half = 0; half < 2; ++half) {
        const TRect r = HalfRect(half);
        const bool down = half == heldHalf_ && pressed_;
        DrawFrame(c, r, down);
        const int direction = orientation_ == orHorizontal ? (half == 0 ? adLeft : adRight) : (half == 0 ? adDown : adUp);
        DrawArrowGlyph(c, r, 0, direction, down, !HalfAtEnd(half));
    }
}

bool TRzTabScroller::InPressZone(int x, int y) const { return PtInRect(HalfRect(heldHalf_), Point(x, y)); }

void TRzTabScroller::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    heldHalf_ = orientation_ == orHorizontal ? (x >= Width() / 2 ? 1 : 0) : (y <= Height() / 2 ? 1 : 0);
    TRzTabStripButton::MouseDown(button, shift, x, y);
    if (!timer_) {
        timer_ = new TTimer(this);
        timer_->OnTimer = TNotifyEvent([this](TObject*) { Tick(); });
    }
    timer_->SetEnabled(false);
    timer_->SetInterval(FirstInterval);
    timer_->SetEnabled(true);
}

void TRzTabScroller::Tick()
{
    timer_->SetInterval(RepeatInterval);
    // A windowed control keeps the mouse while its button is down.
    if (pressed_ && mouseDown_)
        FireHeld();
}

void TRzTabScroller::FireHeld()
{
    TNotifyEvent& event = heldHalf_ == 0 ? OnDownLeftClick : OnUpRightClick;
    if (event)
        event(this);
}

void TRzTabScroller::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (timer_)
        timer_->SetEnabled(false);
    TRzTabStripButton::MouseUp(button, shift, x, y);
}

TRzTabCloseButton::TRzTabCloseButton(TRzCustomTabControl* owner) : TRzTabStripButton(owner) {}

void TRzTabCloseButton::Paint()
{
    TCanvas& c = *Canvas();
    DrawFrame(c, ClientRect(), pressed_);
    DrawCloseGlyph(c, ClientRect(), 0, pressed_, true);
}

void TRzTabCloseButton::Released()
{
    if (OnClose)
        OnClose(this);
}

TRzTabMenuButton::TRzTabMenuButton(TRzCustomTabControl* owner) : TRzTabStripButton(owner), menu_(new TPopupMenu(this)) {}

int TRzTabMenuButton::ArrowDirection() const
{
    switch (owner_->TabOrientation()) {
    case toTop: return adDown;
    case toBottom: return adUp;
    case toLeft: return adRight;
    case toRight: return adLeft;
    }
    return adDown;
}

void TRzTabMenuButton::Paint()
{
    TCanvas& c = *Canvas();
    DrawFrame(c, ClientRect(), pressed_);
    DrawArrowGlyph(c, ClientRect(), 0, ArrowDirection(), pressed_, true);
}

void TRzTabMenuButton::Released()
{
    const bool reverse = owner_->TabSequence() == tsReverse;
    TPoint corner;
    bool alignRight = false;
    switch (owner_->TabOrientation()) {
    case toTop:
        corner = reverse ? Point(0, Height()) : Point(Width(), Height());
        alignRight = !reverse;
        break;
    case toLeft:
        corner = Point(Width(), 0);
        break;
    case toBottom:
        corner = reverse ? Point(0, 0) : Point(Width(), 0);
        alignRight = !reverse;
        break;
    case toRight:
        corner = Point(0, 0);
        alignRight = true;
        break;
    }
    owner_->BuildTabMenu(menu_);
    menu_->SetAlignment(alignRight ? paRight : paLeft);
    menu_->Popup(ClientToScreen(corner).X, ClientToScreen(corner).Y);
}
