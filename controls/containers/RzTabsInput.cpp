// What the tab control does with the mouse and the keys: selecting tabs, hot tracking with
// its timer and the tabs' hints, dragging a tab to a new place with a drop mark and a timer
// that scrolls the strip, and the menu of the tabs. Points are client points throughout: the
// timers turn the cursor's screen position into client coordinates before any hit test.
#include "controls/containers/RzTabs.h"

#include "controls/containers/RzTabButtons.h"

#include "platform/controls/DragManager.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Timers.h"

namespace {

constexpr int HotTrackInterval = 60;
constexpr int DragScrollFirstInterval = 400;
constexpr int DragScrollInterval = 300;

}  // namespace

void TRzCustomTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    dragBegun_ = false;
    const bool designing = HasState(csDesigning);
    if (designing ? button != mbLeft : !Enabled())
        return;
    const int t = TabAtPos(x, y);
    if (t >= 0 && tabs_.Items(t)->Enabled) {
        if (TabStop() && t == tabIndex_ && !designing) {
            SetFocus();
            if (!Focused()) {
                downTab_ = t;
                return;
            }
        }
        SetTabIndex(t);
        if (tabIndex_ == t)
            DoTabClick();
    }
    downTab_ = t;
}

void TRzCustomTabControl::MouseMove(TShiftState shift, int x, int y)
{
    if (!HasState(csDesigning) && (hotTrack_ || tabHints_)) {
        const int h = TabAtPos(x, y);
        if (h < 0) {
            TRect strip = TabStripRect();
            strip = Rect(std::min(strip.Left, strip.Right), std::min(strip.Top, strip.Bottom),
                         std::max(strip.Left, strip.Right), std::max(strip.Top, strip.Bottom));
            const bool inStrip = PtInRect(strip, Point(x, y));
            // Over the strip's empty part no hint shows; off the strip the control's own returns.
            const AnsiString aside = savedHint_;
            if (tabHints_ && inStrip)
                savedHint_.clear();
            if (hotTab_ >= 0 || hotTrackTimer_ || Hint() != savedHint_)
                EndHotTrack();
            if (tabHints_ && inStrip)
                savedHint_ = aside;
        } else if (h != hotTab_) {
            hotTab_ = h;
            if (hotTrack_) {
                hotStripRepaint_ = true;
                InvalidateRect(TabStripRect());
            }
            if (tabHints_)
                SetHint(tabs_.Items(h)->Hint);
            StartHotTrack();
        }
    }
    TCustomControl::MouseMove(shift, x, y);
    if (allowTabDragging_ && shift.Contains(ssLeft) && downTab_ >= 0 && downTab_ < tabs_.Count() &&
        tabs_.Items(downTab_)->Enabled && !dragBegun_) {
        // Once per press: the drag waits for the pointer to pass its threshold.
        dragBegun_ = true;
        BeginDrag(false);
    }
}

void TRzCustomTabControl::StartHotTrack()
{
    if (hotTrackTimer_)
        return;
    hotTrackTimer_ = TimerService().SetTimer(HotTrackInterval, [this] { HotTrackTick(); });
}

void TRzCustomTabControl::HotTrackTick()
{
    const TPoint p = ScreenToClient(Screen->CursorPos());
    if (TabAtPos(p.X, p.Y) < 0)
        EndHotTrack();
}

void TRzCustomTabControl::EndHotTrack()
{
    if (hotTrackTimer_)
        TimerService().KillTimer(hotTrackTimer_);
    hotTrackTimer_ = 0;
    hotTab_ = -1;
    hotStripRepaint_ = true;
    InvalidateRect(TabStripRect());
    SetHint(savedHint_);
}

void TRzCustomTabControl::SelectByKey(int index)
{
    internalChange_ = true;
    SetTabIndex(index);
    internalChange_ = false;
    DoTabClick();
}

void TRzCustomTabControl::KeyDown(uint16_t& key, TShiftState shift)
{
    TCustomControl::KeyDown(key, shift);
    const int count = tabs_.Count();
    if (count == 0)
        return;
    const bool left = opt_.TabOrientation == toLeft;
    const bool swap = (left && !opt_.Reverse()) || (!left && opt_.Reverse());
    if (key == VK_HOME || key == VK_END) {
        const bool fromFirst = (key == VK_HOME) != swap;
        for (int i = fromFirst ? 0 : count - 1; i >= 0 && i < count && i != tabIndex_; i += fromFirst ? 1 : -1)
            if (CanChange(i)) {
                SelectByKey(i);
                return;
            }
        return;
    }
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)
        return;
    const bool rightOrDown = key == VK_RIGHT || key == VK_DOWN;
    const bool next = left ? rightOrDown == opt_.Reverse() : rightOrDown != opt_.Reverse();
    int i = tabIndex_;
    for (int steps = 0; steps < count; ++steps) {
        i = next ? (i + 1 >= count ? 0 : i + 1) : (i <= 0 ? count - 1 : i - 1);
        if (i == tabIndex_)
            return;
        if (CanChange(i)) {
            SelectByKey(i);
            return;
        }
    }
}

TRect TRzCustomTabControl::DropMarkRect(int target) const
{
    const TRect r = GetTabRect(target);
    const int fd = geo_.FixedDimension;
    const TRzTabStyle s = opt_.TabStyle;
    const bool before = opt_.Reverse() ? target > tabIndex_ : target < tabIndex_;
    const bool slantStart = s == tsDoubleSlant || s == tsBackSlant;
    const bool slantEnd = s == tsSingleSlant || s == tsDoubleSlant;
    const bool squared = s == tsCutCorner || s == tsRoundCorners;
    TRect m;
    switch (opt_.TabOrientation) {
    case toTop:
    case toBottom:
        if (opt_.TabOrientation == toTop)
            m.Top = r.Top - 2, m.Bottom = m.Top + 8;
        else
            m.Bottom = r.Bottom + 2, m.Top = m.Bottom - 8;
        if (before) {
            m.Left = r.Left - 8, m.Right = m.Left + 15;
            if (slantStart)
                m = OffsetRect(m, fd / 2, 0);
        } else {
            m.Right = r.Right + 8, m.Left = m.Right - 15;
            if (slantEnd)
                m = OffsetRect(m, (-fd) / 2, 0);
            else if (squared)
                m = OffsetRect(m, 1, 0);
        }
        break;
    case toLeft:
        m.Left = r.Left - 2, m.Right = m.Left + 8;
        if (before) {
            m.Bottom = r.Bottom + 8, m.Top = m.Bottom - 15;
            if (slantStart)
                m = OffsetRect(m, 0, (-fd) / 2);
            else if (squared)
                m = OffsetRect(m, 0, 1);
        } else {
            m.Top = r.Top - 8, m.Bottom = m.Top + 15;
            if (slantEnd)
                m = OffsetRect(m, 0, fd / 2);
        }
        break;
    case toRight:
        m.Right = r.Right + 3, m.Left = m.Right - 8;
        if (before) {
            m.Top = r.Top - 8, m.Bottom = m.Top + 15;
            if (slantStart)
                m = OffsetRect(m, 0, fd / 2 + 1);
        } else {
            m.Bottom = r.Bottom + 8, m.Top = m.Bottom - 15;
            if (slantEnd)
                m = OffsetRect(m, 0, (-fd) / 2);
            else if (squared)
                m = OffsetRect(m, 0, 1);
        }
        break;
    }
    return m;
}

// The mark is inverted onto the strip's face, so it shows on any tab colour.
void TRzCustomTabControl::PaintDropMark(TCanvas& c, const TRect& rect)
{
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    TBitmap mark(w, h);
    TCanvas& m = *mark.Canvas();
    m.Brush()->SetColor(clBtnShadow);
    m.FillRect(Rect(0, 0, w, h));
    m.Pen()->SetStyle(psClear);
    m.Brush()->SetColor(clBlack);
    static const TPoint triangles[4][6] = {
        {{0, 0}, {8, 8}, {0, 8}, {7, 8}, {15, 0}, {15, 8}},
        {{1, 0}, {8, 0}, {8, 8}, {-1, 15}, {8, 7}, {8, 15}},
        {{-1, 8}, {-1, -1}, {8, -1}, {7, -1}, {15, 0}, {15, 8}},
        {{0, 0}, {7, 0}, {0, 7}, {0, 7}, {8, 15}, {0, 15}},
    };
    const TPoint* t = triangles[opt_.TabOrientation];
    m.Polygon(std::span<const TPoint>(t, 3));
    m.Polygon(std::span<const TPoint>(t + 3, 3));
    const TCopyMode mode = c.CopyMode();
    c.SetCopyMode(cmSrcInvert);
    c.CopyRect(rect, m, Rect(0, 0, w, h));
    c.SetCopyMode(mode);
}

// Drawing the mark a second time at the same place removes it: the next paint shows the
// strip without it.
void TRzCustomTabControl::DrawDropMark(const TRect& rect)
{
    if (dropMarkShown_)
        InvalidateRect(InflateRect(dropMarkRect_, 1, 1));
    dropMarkShown_ = !dropMarkShown_;
    dropMarkRect_ = rect;
    InvalidateRect(InflateRect(rect, 1, 1));
}

void TRzCustomTabControl::RemoveDropMark()
{
    if (dropMarkShown_)
        DrawDropMark(dropMarkRect_);
}

void TRzCustomTabControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    TCustomControl::DragOver(source, x, y, state, accept);
    if (source != this)
        return;
    if (state == dsDragLeave) {
        RemoveDropMark();
        dropTab_ = -1;
        accept = false;
        return;
    }
    const int t = TabAtPos(x, y);
    if (t == -1) {
        if (!dragTimer_) {
            dragTimer_ = new TTimer(this);
            dragTimer_->OnTimer = TNotifyEvent([this](TObject*) { DragScrollTick(); });
        }
        dragTimer_->SetInterval(DragScrollFirstInterval);
        dragTimer_->SetEnabled(true);
    }
    accept = t >= 0 && t != tabIndex_;
    if (t == dropTab_)
        return;
    dropTab_ = t;
    RemoveDropMark();
    if (accept)
        DrawDropMark(DropMarkRect(t));
}

void TRzCustomTabControl::DragScrollTick()
{
    dragTimer_->SetInterval(DragScrollInterval);
    if (!Dragging())
        return;
    const TPoint p = ScreenToClient(Screen->CursorPos());
    int direction = 0;
    switch (opt_.TabOrientation) {
    case toTop:
    case toBottom: direction = p.X > Width() ? 1 : p.X < 0 ? -1 : 0; break;
    case toLeft: direction = p.Y < 0 ? 1 : p.Y > Height() ? -1 : 0; break;
    case toRight: direction = p.Y > Height() ? 1 : p.Y < 0 ? -1 : 0; break;
    }
    if (opt_.Reverse())
        direction = -direction;
    if (direction != 0)
        ScrollTabs(direction > 0);
}

void TRzCustomTabControl::DragDrop(TObject* source, int x, int y)
{
    if (source == this) {
        if (dragTimer_)
            dragTimer_->SetEnabled(false);
        RemoveDropMark();
        dropTab_ = -1;
        const int t = TabAtPos(x, y);
        if (t >= 0 && t != tabIndex_)
            MoveActiveTab(t);
    }
    TCustomControl::DragDrop(source, x, y);
}

void TRzCustomTabControl::BuildTabMenu(TPopupMenu* menu)
{
    menu->Items()->Clear();
    menu->SetImages(images_);
    for (int i = 0; i < tabs_.Count(); ++i) {
        const TRzTabData& tab = *tabs_.Items(i);
        if (!tab.Visible)
            continue;
        auto* item = new TMenuItem(menu);
        item->SetCaption(tab.Caption);
        item->SetEnabled(tab.Enabled);
        item->SetChecked(i == tabIndex_);
        item->SetImageIndex(!tab.Enabled && tab.DisabledIndex != -1 ? tab.DisabledIndex : tab.ImageIndex);
        item->Tag = i;
        item->OnClick = TNotifyEvent([this](TObject* sender) { SetTabIndex(static_cast<TMenuItem*>(sender)->Tag); });
        menu->Items()->Add(item);
    }
}
