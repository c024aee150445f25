#include "controls/containers/RzSplit.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGradients.h"
#include "controls/containers/RzSplitCursors.h"

#include "platform/controls/Forms.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// While any splitter of a form is being loaded no splitter aligns its children: the panes
// and their contents arrive in an order the panes' layout cannot follow.
int loadingSplitters = 0;

int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The halftone block that shows where a non-real-time drag will leave the bar.
class TDragLine : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override
    {
        TCanvas* c = Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(Rect(0, 0, Width(), Height()));
        for (int y = 0; y < Height(); ++y)
            for (int x = (y & 1); x < Width(); x += 2)
                c->SetPixel(x, y, clBlack);
    }
};

}  // namespace

TRzSplitterPane::TRzSplitterPane(TComponent* owner, TRzSplitter* splitter)
    : TRzCustomPanel(owner), splitter_(splitter)
{
    SetBorderOuter(fsNone);
    SetTabStop(false);
    controlStyle_.Include(csAcceptsControls);
}

void TRzSplitterPane::SetVisible(bool visible)
{
    if (visible == Visible())
        return;
    TRzCustomPanel::SetVisible(visible);
    if (splitter_)
        splitter_->UpdatePanes();
}

void TRzSplitter::ShowControl(TControl* control)
{
    auto* pane = dynamic_cast<TRzSplitterPane*>(control);
    if (pane && pane->Splitter() == this && !pane->Visible() && !HasState(csLoading)) {
        TCustomForm* form = ParentForm();
        if (form && form->ActiveControl() && ContainsControl(form->ActiveControl()))
            form->SetActiveControl(this);
        pane->SetVisible(true);
    }
    TRzCustomPanel::ShowControl(control);
}

TRzSplitter::TRzSplitter(TComponent* owner) : TRzCustomPanel(owner)
{
    controlStyle_.Include(csCaptureMouse);
    controlStyle_.Include(csOpaque);
    controlStyle_.Include(csDisplayDragImage);
    SetBorderOuter(fsNone);
    SetTabStop(false);
    SetParentColor(false);
    SetBounds(Left(), Top(), 200, 100);
    RegisterSplitterCursors();
    for (int i = 0; i < 2; ++i) {
        panes_[i] = new TRzSplitterPane(this, this);
        panes_[i]->SetParent(this);
        paneData_[i] = std::make_unique<TRzPaneData>(panes_[i]);
    }
    UpdatePanes();
}

TRzSplitter::~TRzSplitter()
{
    for (auto* pane : panes_)
        pane->splitter_ = nullptr;
}

int TRzSplitter::Size() const { return orientation_ == orHorizontal ? Width() : Height(); }

int TRzSplitter::Base() const { return Size() - splitterWidth_ / 2; }

bool TRzSplitter::BothPanesVisible() const { return panes_[0]->Visible() && panes_[1]->Visible(); }

int TRzSplitter::PercentOf(int percent) const { return RoundEven(percent / 100.0 * Base()); }

TRect TRzSplitter::SplitterClientRect() const
{
    TRect r = Rect(0, 0, Width(), Height());
    if (!DockSite)
        AdjustBorderRect(r, true);
    return r;
}

int TRzSplitter::BorderSize() const
{
    auto width = [this](TFrameStyleEx style) {
        switch (style) {
        case fsFlat: return 1;
        case fsStatus:
        case fsPopup: return BevelWidth();
        case fsNone:
        case fsFlatBold:
        case fsFlatRounded: return 0;
        default: return 2;
        }
    };
    int size = BorderWidth();
    for (TFrameStyleEx style : {BorderOuter(), BorderInner()})
        size += width(style) * (HasSide(BorderSides(), sdLeft) + HasSide(BorderSides(), sdTop));
    return size;
}

void TRzSplitter::UpdatePanes()
{
    if (HasState(csLoading) || !panes_[1])
        return;
    const TRect r = SplitterClientRect();
    const int64_t w = r.Width(), h = r.Height(), p = position_, s = splitterWidth_;
    // Widths are computed in 64 bits and never negative, whatever the position.
    auto len = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX)); };
    DisableAlign();
    if (BothPanesVisible()) {
        if (orientation_ == orHorizontal) {
            panes_[0]->SetBounds(r.Left, r.Top, len(p), len(h));
            barRect_ = Bounds(r.Left + len(p), r.Top, len(s), len(h));
            panes_[1]->SetBounds(r.Left + len(p + s), r.Top, len(w - p - s), len(h));
        } else {
            panes_[0]->SetBounds(r.Left, r.Top, len(w), len(p));
            barRect_ = Bounds(r.Left, r.Top + len(p), len(w), len(s));
            panes_[1]->SetBounds(r.Left, r.Top + len(p + s), len(w), len(h - p - s));
        }
    } else {
        TRzSplitterPane* shown = panes_[0]->Visible() ? panes_[0] : panes_[1];
        TRzSplitterPane* hidden = shown == panes_[0] ? panes_[1] : panes_[0];
        shown->SetBounds(r.Left, r.Top, len(w), len(h));
        if (orientation_ == orHorizontal)
            hidden->SetBounds(r.Left, r.Top, 0, len(h));
        else
            hidden->SetBounds(r.Left, r.Top, len(w), 0);
        barRect_ = Rect(r.Left, r.Top, r.Left, r.Top);
    }
    UpdateHotSpotRect();
    for (auto* pane : panes_)
        for (int i = 0; i < pane->ControlCount(); ++i)
            if (auto* inner = dynamic_cast<TRzSplitter*>(pane->Controls(i)))
                inner->UpdatePanes();
    EnableAlign();
    PaintBar();
}

void TRzSplitter::UpdateHotSpotRect()
{
    const TRect& b = barRect_;
    if (orientation_ == orHorizontal) {
        const int m = b.Top + (b.Bottom - b.Top) / 2;
        const int k = RoundEven(hotSpotSizePercent_ / 100.0 * (b.Bottom - b.Top)) / 2;
        hotSpotRect_ = Rect(b.Left, m - k, b.Right, m + k);
    } else {
        const int m = b.Left + (b.Right - b.Left) / 2;
        const int k = RoundEven(hotSpotSizePercent_ / 100.0 * (b.Right - b.Left)) / 2;
        hotSpotRect_ = Rect(m - k, b.Top, m + k, b.Bottom);
    }
}

void TRzSplitter::ConstrainPosition(int64_t& value) const
{
    const int64_t limit = int64_t{Size()} - splitterWidth_ - 2 * int64_t{BorderSize()};
    if (!BothPanesVisible()) {
        // A lone pane fills the splitter; the position only has to stay within it.
        value = std::clamp<int64_t>(value, 0, std::max<int64_t>(limit, 0));
        return;
    }
    const bool ignore = hotSpotClosed_ && HotSpotIgnoreMargins;
    const int64_t mn = ignore ? 0 : marginMin_, mx = ignore ? 0 : marginMax_;
    value = std::max(value, mn);
    value = std::min(value, limit - mx);
    // Squeezed below its bar and margins, the splitter still keeps the bar within the room
    // it has: no pane is given a negative size.
    value = std::clamp<int64_t>(value, 0, std::max<int64_t>(limit, 0));
}

void TRzSplitter::SetPosition(int value)
{
    if (value == position_ && !resizing_)
        return;
    int64_t v = value;
    ConstrainPosition(v);
    v = std::clamp<int64_t>(v, INT_MIN, INT_MAX);
    if (!CanChange(static_cast<int>(v)))
        return;
    position_ = static_cast<int>(v);
    const int base = Base();
    if (!followingPercent_)
        percent_ = base == 0 ? 0 : RoundEven(static_cast<double>(position_) / base * 100);
    UpdatePanes();
    StoreFixedPaneSize();
    DoChange();
}

void TRzSplitter::MoveBar(int value)
{
    if (value == position_)
        return;
    SetPosition(value);
    StoreDragFixedSize(position_);
}

void TRzSplitter::StoreFixedPaneSize()
{
    fixedPaneSize_ = fixedPane_ == fpUpperLeft ? position_ : Size() - position_;
}

void TRzSplitter::StoreDragFixedSize(int position)
{
    preferredSize_ = fixedPane_ == fpUpperLeft ? position : Size() - position;
}

void TRzSplitter::SetPercent(int value)
{
    if (value == percent_)
        return;
    percent_ = value;
    if (HasState(csLoading))
        return;
    usePercent_ = true;
    PlaceAtPercent(PercentOf(percent_));
}

void TRzSplitter::PlaceAtPercent(int position)
{
    followingPercent_ = true;
    SetPosition(position);
    followingPercent_ = false;
}

void TRzSplitter::SetPercentMin(int value)
{
    percentMin_ = std::max(value, 0);
    if (!HasState(csLoading) && usePercent_)
        SetMarginMin(PercentOf(percentMin_));
}

void TRzSplitter::SetPercentMax(int value)
{
    percentMax_ = std::min(value, 100);
    if (!HasState(csLoading) && usePercent_)
        SetMarginMax(Base() - PercentOf(percentMax_));
}

void TRzSplitter::ApplyPercentMargins()
{
    SetPercentMin(percentMin_);
    SetPercentMax(percentMax_);
}

void TRzSplitter::SetUsePercent(bool value)
{
    if (value != usePercent_) {
        usePercent_ = value;
        if (value) {
            fixedPane_ = fpUpperLeft;
            ApplyPercentMargins();
        }
    }
    resizing_ = true;
    SetPosition(position_);
    resizing_ = false;
}

void TRzSplitter::SetFixedPane(TFixedPane value)
{
    if (value == fixedPane_)
        return;
    fixedPane_ = value;
    if (value == fpLowerRight)
        usePercent_ = false;
    StoreDragFixedSize(position_);
    StoreFixedPaneSize();
}

void TRzSplitter::SetMarginMin(int value)
{
    marginMin_ = std::clamp(value, 0, std::max(0, Size() - marginMax_));
}

void TRzSplitter::SetMarginMax(int value)
{
    marginMax_ = std::clamp(value, 0, std::max(0, Size() - marginMin_));
}

void TRzSplitter::SetOrientation(TOrientation value)
{
    if (value == orientation_)
        return;
    orientation_ = value;
    if (usePercent_) {
        ApplyPercentMargins();
        resizing_ = true;
        PlaceAtPercent(PercentOf(percent_));
        resizing_ = false;
    } else {
        UpdatePanes();
    }
    Invalidate();
}

TRzSplitterPane* TRzSplitter::GetSelectedPaneControl() const
{
    return selectedPane_ == spLowerRight ? panes_[1] : panes_[0];
}

TRzPaneData* TRzSplitter::GetPaneData(int index) const { return paneData_[index == 2 ? 1 : 0].get(); }

void TRzSplitter::SetPaneData(int index, const TPersistent* value) { GetPaneData(index)->TPersistent::Assign(value); }

void TRzSplitter::SetSplitterWidth(int value)
{
    value = std::max(value, 0);  // a negative bar would lay the panes over each other
    if (value == splitterWidth_)
        return;
    splitterWidth_ = value;
    if (orientation_ == orHorizontal)
        barRect_.Right = barRect_.Left + value;
    else
        barRect_.Bottom = barRect_.Top + value;
    UpdatePanes();
    Invalidate();
}

void TRzSplitter::SetSplitterStyle(TSplitterStyle value)
{
    if (value == splitterStyle_)
        return;
    splitterStyle_ = value;
    if (value != ssStandard && splitterWidth_ < 6)
        SetSplitterWidth(6);
    Invalidate();
}

void TRzSplitter::SetHotSpotVisible(bool value)
{
    if (value == hotSpotVisible_)
        return;
    hotSpotVisible_ = value;
    if (value && splitterWidth_ < 7)
        SetSplitterWidth(7);
    Invalidate();
}

void TRzSplitter::SetHotSpotSizePercent(int value)
{
    if (value == hotSpotSizePercent_)
        return;
    hotSpotSizePercent_ = value;
    UpdateHotSpotRect();
    Invalidate();
}

template <class V>
static void Store(TRzSplitter* s, V& field, V value)
{
    if (field == value)
        return;
    field = value;
    s->Invalidate();
}

void TRzSplitter::SetHotSpotColor(TColor value) { Store(this, hotSpotColor_, value); }
void TRzSplitter::SetHotSpotDotColor(TColor value) { Store(this, hotSpotDotColor_, value); }
void TRzSplitter::SetHotSpotFrameColor(TColor value) { Store(this, hotSpotFrameColor_, value); }
void TRzSplitter::SetHotSpotHighlight(TColor value) { Store(this, hotSpotHighlight_, value); }
void TRzSplitter::SetHotSpotDirection(THotSpotDirection value) { Store(this, hotSpotDirection_, value); }
void TRzSplitter::SetGradientPath(TRzGroupBarGradientPath value) { Store(this, gradientPath_, value); }

void TRzSplitter::SetHotSpotState(bool closed, bool toMin, bool toMax, int position)
{
    hotSpotClosed_ = closed;
    hotSpotClosedToMin_ = toMin;
    hotSpotClosedToMax_ = toMax;
    hotSpotPosition_ = position;
}

void TRzSplitter::ResetHotSpot() { hotSpotClosed_ = hotSpotClosedToMin_ = hotSpotClosedToMax_ = false; }

void TRzSplitter::SetBarRect(const TRect& rect)
{
    barRect_ = rect;
    UpdateHotSpotRect();
}

void TRzSplitter::SetPaneControlNames(int index, std::vector<AnsiString> names)
{
    paneControlNames_[index == 2 ? 1 : 0] = std::move(names);
}

void TRzSplitter::SetBorderInner(TFrameStyleEx value)
{
    TRzCustomPanel::SetBorderInner(value);
    UpdatePanes();
}

void TRzSplitter::SetBorderOuter(TFrameStyleEx value)
{
    TRzCustomPanel::SetBorderOuter(value);
    UpdatePanes();
}

void TRzSplitter::SetBorderSides(TSides value)
{
    TRzCustomPanel::SetBorderSides(value);
    UpdatePanes();
}

void TRzSplitter::DoChange()
{
    if (OnChange)
        OnChange(this);
}

bool TRzSplitter::CanChange(int newPos)
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, newPos, allow);
    return allow;
}

void TRzSplitter::DoHotSpotClick()
{
    if (OnHotSpotClick)
        OnHotSpotClick(this);
}

void TRzSplitter::AlignControls(TControl* control, TRect& rect)
{
    if (loadingSplitters > 0 || HasState(csLoading))
        return;
    TRzCustomPanel::AlignControls(control, rect);
}

void TRzSplitter::Loaded()
{
    ++loadingSplitters;
    TRzCustomPanel::Loaded();
    StoreDragFixedSize(position_);
    UpdatePanes();
    DisableAlign();
    for (int i = 0; i < 2; ++i)
        for (const AnsiString& name : paneControlNames_[i])
            if (auto* control = dynamic_cast<TControl*>(Owner() ? Owner()->FindComponent(name) : nullptr))
                control->SetParent(panes_[i]);
    EnableAlign();
    --loadingSplitters;
    for (auto* pane : panes_)
        pane->Realign();
}

void TRzSplitter::Resize()
{
    TRzCustomPanel::Resize();
    if (HasState(csDestroying) || HasState(csLoading) || !panes_[1])
        return;
    resizing_ = true;
    const int size = Size();
    if (fixedPane_ == fpLowerRight && !usePercent_) {
        SetPosition(size - fixedPaneSize_);
        if (!hotSpotClosed_ && preferredSize_ > size - position_)
            SetPosition(size - preferredSize_);
        else if (hotSpotClosed_)
            hotSpotPosition_ = size - preferredSize_;
    } else if (usePercent_) {
        ApplyPercentMargins();
        PlaceAtPercent(hotSpotClosedToMin_ ? 0 : hotSpotClosedToMax_ ? Base() : PercentOf(percent_));
    } else {
        SetPosition(hotSpotClosedToMin_ ? 0 : hotSpotClosedToMax_ ? INT_MAX : position_);
        if (!hotSpotClosed_ && preferredSize_ > position_)
            SetPosition(preferredSize_);
    }
    resizing_ = false;
}

void TRzSplitter::HotSpotClick(TPoint p)
{
    hotSpotClosed_ = !hotSpotClosed_;
    if (hotSpotClosed_) {
        hotSpotPosition_ = position_;
        bool toMin = hotSpotDirection_ == hsdMin;
        if (hotSpotDirection_ == hsdBoth) {
            const TRect& h = hotSpotRect_;
            toMin = orientation_ == orVertical ? p.X < h.Left + h.Width() / 2 : p.Y < h.Top + h.Height() / 2;
        }
        if (toMin) {
            hotSpotClosedToMin_ = true;
            SetPosition(0);
        } else {
            hotSpotClosedToMax_ = true;
            SetPosition(INT_MAX);
        }
    } else {
        hotSpotClosedToMin_ = hotSpotClosedToMax_ = false;
        SetPosition(hotSpotPosition_);
        StoreDragFixedSize(position_);
    }
    Invalidate();
    DoHotSpotClick();
}

void TRzSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TRzCustomPanel::MouseDown(button, shift, x, y);
    const TPoint p{x, y};
    if (button != mbLeft || !PtInRect(barRect_, p))
        return;
    const bool onHotSpot = hotSpotVisible_ && PtInRect(hotSpotRect_, p);
    if (!onHotSpot && LockBar)
        return;
    if (!HasState(csDesigning) && !RealTimeDrag && CanFocus())
        SetFocus();
    SetMouseCapture(true);
    dragging_ = true;
    pressedOnHotSpot_ = onHotSpot;
    dragOffset_ = orientation_ == orHorizontal ? x - Width() / 2 : y - Height() / 2;
    BeginDragLine();
    dragStart_ = position_;
    DrawDragLine(position_);
    dragLinePosition_ = position_;
}

void TRzSplitter::MouseMove(TShiftState shift, int x, int y)
{
    TRzCustomPanel::MouseMove(shift, x, y);
    if (!dragging_) {
        TrackHotSpot({x, y});
        UpdateCursor({x, y});
        return;
    }
    if (pressedOnHotSpot_ && LockBar)
        return;
    const int along = orientation_ == orHorizontal ? x : y;
    const int half = (orientation_ == orHorizontal ? Width() : Height()) / 2;
    int64_t p = int64_t{along} + dragStart_ - half - dragOffset_;
    ConstrainPosition(p);
    const int np = static_cast<int>(std::clamp<int64_t>(p, INT_MIN, INT_MAX));
    if (np == dragLinePosition_ || !CanChange(np))
        return;
    hotSpotClosed_ = hotSpotClosedToMin_ = hotSpotClosedToMax_ = pressedOnHotSpot_ = false;
    DrawDragLine(np);
    if (RealTimeDrag) {
        SetPosition(np);
        StoreDragFixedSize(np);
    }
    dragLinePosition_ = np;
}

void TRzSplitter::EndDrag()
{
    dragging_ = false;
    SetMouseCapture(false);
}

void TRzSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && (dragging_ || pressedOnHotSpot_)) {
        EndDrag();
        if (!RealTimeDrag) {
            EndDragLine();
            SetPosition(dragLinePosition_);
            StoreDragFixedSize(dragLinePosition_);
        }
        if (pressedOnHotSpot_ && PtInRect(hotSpotRect_, TPoint{x, y}))
            HotSpotClick({x, y});
        pressedOnHotSpot_ = false;
        EndDragLine();
    }
    TRzCustomPanel::MouseUp(button, shift, x, y);
}

void TRzSplitter::KeyDown(uint16_t& key, TShiftState shift)
{
    TRzCustomPanel::KeyDown(key, shift);
    if (key != VK_ESCAPE || !dragging_)
        return;
    EndDrag();
    pressedOnHotSpot_ = false;
    if (!RealTimeDrag)
        StoreDragFixedSize(position_);
    EndDragLine();
}

void TRzSplitter::BeginDragLine()
{
    if (RealTimeDrag || dragLine_)
        return;
    dragLine_ = new TDragLine(nullptr);
    dragLine_->SetVisible(false);
    dragLine_->SetParent(this);
}

void TRzSplitter::DrawDragLine(int p)
{
    if (!dragLine_)
        return;
    const int b = BorderSize();
    const int w = barRect_.Width(), h = barRect_.Height();
    if (orientation_ == orHorizontal)
        dragLine_->SetBounds(b + p, b, w, h);
    else
        dragLine_->SetBounds(b, b + p, w, h);
    dragLine_->BringToFront();
    dragLine_->SetVisible(true);
}

void TRzSplitter::EndDragLine()
{
    delete dragLine_;
    dragLine_ = nullptr;
}

TControl* TRzSplitter::DragLineControl() const { return dragLine_; }

void TRzSplitter::TrackHotSpot(TPoint p)
{
    if (!hotSpotVisible_)
        return;
    const bool hot = PtInRect(hotSpotRect_, p);
    if (hot != hotSpotHot_ || (hot && hotSpotDirection_ == hsdBoth)) {
        hotSpotHot_ = hot;
        hotSpotCursor_ = p;
        InvalidateRect(hotSpotRect_);
    }
}

void TRzSplitter::UpdateCursor(TPoint p)
{
    TCursor cursor = crDefault;
    if (!LockBar && PtInRect(barRect_, p)) {
        const bool hot = hotSpotVisible_ && PtInRect(hotSpotRect_, p);
        if (orientation_ == orHorizontal)
            cursor = hot ? crRzSplitHorzHotSpot : crRzSplitHorz;
        else
            cursor = hot ? crRzSplitVertHotSpot : crRzSplitVert;
    }
    if (cursor != Cursor())
        SetCursor(cursor);
}

void TRzSplitter::Dispatch(TMessage& message)
{
    TRzCustomPanel::Dispatch(message);
    if (message.Msg == CM_MOUSELEAVE && hotSpotHot_) {
        hotSpotHot_ = false;
        InvalidateRect(hotSpotRect_);
    }
}

void TRzSplitter::Paint()
{
    TRzCustomPanel::Paint();
    TCanvas& c = *Canvas();
    const TRect& b = barRect_;
    if ((b.Width() <= 0 || b.Height() <= 0))
        return;
    if (splitterStyle_ == ssGroove || splitterStyle_ == ssBump) {
        const TFrameStyle style = splitterStyle_ == ssGroove ? fsStatus : fsPopup;
        c.Pen()->SetStyle(psClear);
        c.Brush()->SetColor(Color());
        c.Rectangle(Rect(b.Left, b.Top, b.Right + 1, b.Bottom + 1));
        c.Pen()->SetStyle(psSolid);
        if (orientation_ == orHorizontal) {
            const int m = b.Left + b.Width() / 2;
            DrawFrame(c, Rect(m - 3, b.Top, m, b.Bottom), style);
            DrawFrame(c, Rect(m, b.Top, m + 3, b.Bottom), style);
        } else {
            const int m = b.Top + b.Height() / 2;
            DrawFrame(c, Rect(b.Left, m - 3, b.Right, m), style);
            DrawFrame(c, Rect(b.Left, m, b.Right, m + 3), style);
        }
    } else if (splitterStyle_ == ssGroupBar && VisualStyle() != vsClassic) {
        TColor start, stop;
        GetGradientColors(start, stop);
        DrawGroupBarBackground(c, b, VisualStyle(), GradientColorStyle(), gradientPath_, GradientColorStart(),
                               GradientColorStop());
    }
    if (hotSpotVisible_)
        PaintHotSpot(hotSpotHot_, hotSpotCursor_);
}

void TRzSplitter::PaintBar() { InvalidateRect(barRect_); }

namespace {

enum TArrow { arLeft, arRight, arUp, arDown };

void DrawArrow(TCanvas& c, int x, int y, TArrow arrow)
{
    std::array<TPoint, 3> pts;
    switch (arrow) {
    case arLeft: pts = {TPoint{x + 1, y - 2}, TPoint{x - 1, y}, TPoint{x + 1, y + 2}}; break;
    case arRight: pts = {TPoint{x - 1, y - 2}, TPoint{x + 1, y}, TPoint{x - 1, y + 2}}; break;
    case arUp: pts = {TPoint{x - 2, y + 1}, TPoint{x, y - 1}, TPoint{x + 2, y + 1}}; break;
    case arDown: pts = {TPoint{x - 2, y - 1}, TPoint{x, y + 1}, TPoint{x + 2, y - 1}}; break;
    }
    c.Polygon(pts);
}

}  // namespace

void TRzSplitter::PaintHotSpot(bool highlight, TPoint cursor)
{
    TCanvas& c = *Canvas();
    const TRect hs = hotSpotRect_;
    if ((hs.Width() <= 0 || hs.Height() <= 0))
        return;
    const bool horz = orientation_ == orHorizontal;
    const int mx = hs.Left + hs.Width() / 2, my = hs.Top + hs.Height() / 2;
    const TRect inner = DrawSides(c, hs, hotSpotFrameColor_, hotSpotFrameColor_, sdAllSides);
    c.Pen()->SetStyle(psClear);
    const bool split = hotSpotDirection_ == hsdBoth && !hotSpotClosed_;
    c.Brush()->SetColor(highlight && !split ? hotSpotHighlight_ : hotSpotColor_);
    c.FillRect(inner);
    if (split) {
        if (highlight) {
            TRect half = inner;
            const bool first = horz ? cursor.Y < my : cursor.X < mx;
            if (horz)
                (first ? half.Bottom : half.Top) = my;
            else
                (first ? half.Right : half.Left) = mx;
            c.Brush()->SetColor(hotSpotHighlight_);
            c.FillRect(half);
        }
        c.Pen()->SetStyle(psSolid);
        c.Pen()->SetColor(hotSpotFrameColor_);
        if (horz) {
            c.MoveTo(inner.Left, my);
            c.LineTo(inner.Right, my);
        } else {
            c.MoveTo(mx, inner.Top);
            c.LineTo(mx, inner.Bottom);
        }
    }

    // Arrows: toward the minimum is left or up, toward the maximum right or down.
    const TArrow toMin = horz ? arLeft : arUp, toMax = horz ? arRight : arDown;
    TArrow first = toMin, second = toMin;
    switch (hotSpotDirection_) {
    case hsdMin: first = second = hotSpotClosed_ ? toMax : toMin; break;
    case hsdMax: first = second = hotSpotClosed_ ? toMin : toMax; break;
    case hsdBoth:
        if (hotSpotClosedToMin_)
            first = second = toMax;
        else if (hotSpotClosedToMax_)
            first = second = toMin;
        else
            first = toMin, second = toMax;
        break;
    }
    c.Pen()->SetStyle(psSolid);
    c.Pen()->SetColor(hotSpotDotColor_);
    c.Brush()->SetColor(hotSpotDotColor_);
    if (horz) {
        DrawArrow(c, mx, hs.Top + 8, first);
        DrawArrow(c, mx, hs.Bottom - 8, second);
    } else {
        DrawArrow(c, hs.Left + 8, my, first);
        DrawArrow(c, hs.Right - 8, my, second);
    }

    const int length = horz ? hs.Height() : hs.Width();
    const int n = (length - 32) / 3;
    for (int k = 0; n >= 0 && k <= n; ++k) {
        const int at = 15 + 3 * k;
        if (split && std::abs((horz ? hs.Top + at : hs.Left + at) - (horz ? my : mx)) < 4)
            continue;
        if (horz)
            c.SetPixel(mx, hs.Top + at, hotSpotDotColor_);
        else
            c.SetPixel(hs.Left + at, my, hotSpotDotColor_);
    }
}
