#include "platform/controls/ScrollBox.h"

#include "platform/controls/ExtCtrls.h"

#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <utility>

// ---- scroll bar ----

void TControlScrollBar::SetPosition(int value)
{
    const int limit = std::max(0, Range() - control_->ClientExtent(kind_));
    value = IsScrollBarVisible() ? std::clamp(value, 0, limit) : 0;
    if (value == position_)
        return;
    const int delta = position_ - value;
    position_ = value;
    if (kind_ == sbHorizontal)
        control_->ScrollBy(delta, 0);
    else
        control_->ScrollBy(0, delta);
    control_->UpdateScrollBars();
}

int TControlScrollBar::Range() const { return control_->autoScroll_ ? control_->AutoRange(kind_) : range_; }

void TControlScrollBar::SetRange(int value)
{
    range_ = std::max(0, value);
    control_->autoScroll_ = false;
    control_->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool value)
{
    visible_ = value;
    control_->UpdateScrollBars();
}

bool TControlScrollBar::IsScrollBarVisible() const
{
    bool horz, vert;
    control_->BarsShown(horz, vert);
    return kind_ == sbHorizontal ? horz : vert;
}

// ---- scrolling window ----

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner)
{
    controlStyle_.Include(csAcceptsControls);
}

TScrollingWinControl::~TScrollingWinControl() { Destroying(); }

void TScrollingWinControl::SetAutoScroll(bool value)
{
    autoScroll_ = value;
    UpdateScrollBars();
}

int TScrollingWinControl::AutoRange(TScrollBarKind kind) const
{
    const bool horizontal = kind == sbHorizontal;
    const TControlScrollBar& bar = horizontal ? horz_ : vert_;
    int range = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->Visible() || c->Align() != alNone)
            continue;
        const int edge = horizontal ? c->Left() + c->Width() : c->Top() + c->Height();
        range = std::max(range, edge + bar.position_);
    }
    return range > 0 ? range + bar.Margin : 0;
}

void TScrollingWinControl::BarsShown(bool& horz, bool& vert) const
{
    const int hRange = horz_.Range(), vRange = vert_.Range();
    horz = vert = false;
    // A bar taken by one axis narrows the other, which may then need its bar too.
    for (int pass = 0; pass < 2; ++pass) {
        horz = horz_.visible_ && hRange > Width() - (vert ? ScrollBarSize : 0);
        vert = vert_.visible_ && vRange > Height() - (horz ? ScrollBarSize : 0);
    }
}

TRect TScrollingWinControl::ClientRect() const
{
    bool horz, vert;
    BarsShown(horz, vert);
    return Rect(0, 0, std::max(0, Width() - (vert ? ScrollBarSize : 0)), std::max(0, Height() - (horz ? ScrollBarSize : 0)));
}

int TScrollingWinControl::ClientExtent(TScrollBarKind kind) const
{
    const TRect r = ClientRect();
    return kind == sbHorizontal ? r.Width() : r.Height();
}

void TScrollingWinControl::ScrollBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Halfway through, the children disagree on the content's extent: no range is taken
    // from them until all have moved.
    const bool syncing = std::exchange(syncingBars_, true);
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
    syncingBars_ = syncing;
    EnableAlign();
    Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* control)
{
    if (!control || control->Parent() != this)
        return;
    const TRect client = ClientRect();
    auto bring = [](TControlScrollBar& bar, int start, int size, int extent) {
        if (start < 0)
            bar.SetPosition(bar.Position() + start);
        else if (start + size > extent)
            bar.SetPosition(bar.Position() + std::min(start, start + size - extent));
    };
    bring(horz_, control->Left(), control->Width(), client.Width());
    bring(vert_, control->Top(), control->Height(), client.Height());
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect)
{
    // Aligned children cover the whole content, scrolled with the rest.
    rect = Rect(rect.Left - horz_.position_, rect.Top - vert_.position_,
                rect.Left - horz_.position_ + std::max(rect.Width(), horz_.Range()),
                rect.Top - vert_.position_ + std::max(rect.Height(), vert_.Range()));
    TWinControl::AlignControls(control, rect);
    UpdateScrollBars();
}

void TScrollingWinControl::AlignControl(TControl* control)
{
    TWinControl::AlignControl(control);
    UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars()
{
    if (syncingBars_ || HasState(csDestroying))
        return;
    syncingBars_ = true;
    // A range that shrank below the position scrolls back; a bar no longer shown goes to 0.
    for (TControlScrollBar* bar : {&horz_, &vert_}) {
        const int limit = bar->IsScrollBarVisible() ? std::max(0, bar->Range() - ClientExtent(bar->kind_)) : 0;
        if (bar->position_ > limit) {
            const int delta = bar->position_ - limit;
            bar->position_ = limit;
            ScrollBy(bar->kind_ == sbHorizontal ? delta : 0, bar->kind_ == sbVertical ? delta : 0);
        }
    }
    if (horzBar_) {
        bool horz, vert;
        BarsShown(horz, vert);
        const TRect client = ClientRect();
        for (TControlScrollBar* bar : {&horz_, &vert_}) {
            QScrollBar* q = bar == &horz_ ? horzBar_ : vertBar_;
            const int extent = ClientExtent(bar->kind_);
            q->setRange(0, std::max(0, bar->Range() - extent));
            q->setPageStep(std::max(1, extent));
            q->setSingleStep(std::max(1, bar->Increment));
            q->setValue(bar->position_);
        }
        horzBar_->setGeometry(0, client.Height(), client.Width(), ScrollBarSize);
        vertBar_->setGeometry(client.Width(), 0, ScrollBarSize, client.Height());
        corner_->setGeometry(client.Width(), client.Height(), ScrollBarSize, ScrollBarSize);
        horzBar_->setVisible(horz);
        vertBar_->setVisible(vert);
        corner_->setVisible(horz && vert);
        // Above the children, which scroll beneath them.
        for (QWidget* w : {static_cast<QWidget*>(horzBar_), static_cast<QWidget*>(vertBar_), corner_})
            w->raise();
    }
    syncingBars_ = false;
}

void TScrollingWinControl::BarMoved(TScrollBarKind kind, int value)
{
    if (!syncingBars_)
        (kind == sbHorizontal ? horz_ : vert_).SetPosition(value);
}

void TScrollingWinControl::CreateWnd()
{
    TWinControl::CreateWnd();
    QWidget* w = Handle();
    horzBar_ = new QScrollBar(Qt::Horizontal, w);
    vertBar_ = new QScrollBar(Qt::Vertical, w);
    corner_ = new QWidget(w);
    corner_->setAutoFillBackground(true);
    for (QScrollBar* bar : {horzBar_, vertBar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        const TScrollBarKind kind = bar == horzBar_ ? sbHorizontal : sbVertical;
        QObject::connect(bar, &QScrollBar::valueChanged, w, [this, kind](int value) { BarMoved(kind, value); });
    }
    corner_->hide();
    UpdateScrollBars();
}

bool TScrollingWinControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    if (TWinControl::DoMouseWheel(shift, wheelDelta, mousePos))
        return true;
    // Three steps a notch; with Shift the wheel scrolls sideways.
    TControlScrollBar& bar = shift.Contains(ssShift) ? horz_ : vert_;
    if (!bar.IsScrollBarVisible())
        return false;
    bar.SetPosition(bar.Position() - wheelDelta * 3 * bar.Increment / 120);
    return true;
}

void TScrollingWinControl::Resize()
{
    UpdateScrollBars();
    TWinControl::Resize();
}

void TScrollingWinControl::Dispatch(TMessage& m)
{
    TWinControl::Dispatch(m);
    if (m.Msg == CM_CONTROLCHANGE)
        UpdateScrollBars();
}

// ---- scroll box ----

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) { SetBounds(0, 0, 185, 41); }

void TScrollBox::SetBorderStyle(TFormBorderStyle value)
{
    borderStyle_ = value;
    Realign();
    Invalidate();
}

void TScrollBox::AdjustClientRect(TRect& rect) const
{
    if (borderStyle_ == bsSingle)
        rect = InflateRect(rect, -2, -2);
}

void TScrollBox::PaintWindow(TCanvas* canvas)
{
    if (borderStyle_ != bsSingle)
        return;
    TRect r = Rect(0, 0, Width(), Height());
    Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
}
