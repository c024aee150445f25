#include "controls/containers/RzTabs.h"

#include "controls/base/RzCommonGlyphs.h"
#include "controls/base/RzCommonServices.h"
#include "controls/containers/RzTabButtons.h"

#include "platform/controls/Timers.h"
#include "platform/graphics/FontMetrics.h"

#include <cstdlib>

namespace {

// Posted to the control when its geometry turned dirty: the rebuild, which may ask
// OnChanging about the current tab, runs from the message loop and never inside a paint.
constexpr unsigned CM_TABLAYOUT = WM_USER + 0x7A1;

}  // namespace

void TRzTabColors::Set(TColor& field, TColor value)
{
    if (field == value)
        return;
    field = value;
    if (owner_)
        owner_->InvalidateTabs();
}

void TRzTabColors::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TRzTabColors*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetHighlightBar(other->highlightBar_);
    SetShadow(other->shadow_);
    SetUnselected(other->unselected_);
}

void TRzTextColors::Set(TColor& field, TColor value)
{
    if (field == value)
        return;
    field = value;
    if (owner_)
        owner_->InvalidateTabs();
}

void TRzTextColors::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TRzTextColors*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetDisabled(other->disabled_);
    SetSelected(other->selected_);
    SetUnselected(other->unselected_);
}

void TRzTabRegionCache::SetCapacity(int value)
{
    if (value != -1 && value < 1)
        throw ERzTabControlError("Capacity must be -1 (to cache all regions) or > 0");
    capacity_ = value;
    Trim();
}

void TRzTabRegionCache::Trim()
{
    while (capacity_ != -1 && static_cast<int>(items_.size()) > capacity_)
        items_.pop_back();
}

const TRegion* TRzTabRegionCache::Find(const TRect& rect) const
{
    for (const auto& item : items_)
        if (item.first == rect)
            return &item.second;
    return nullptr;
}

const TRegion* TRzTabRegionCache::Add(const TRect& rect, TRegion region)
{
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.first == rect; });
    if (it != items_.end())
        items_.splice(items_.begin(), items_, it);
    else
        items_.emplace_front(rect, std::move(region));
    Trim();
    return &items_.front().second;
}

TRzCustomTabControl::TRzCustomTabControl(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
    SetBounds(Left(), Top(), 300, 100);
    SetTabStop(true);
    imageLink_.OnChange = [this](TObject*) { InvalidateTabs(); };
    regionCache_.SetCapacity(1);
    frameColorNow_ = FrameColor();
    SetGeometryDirty(true);
}

TRzCustomTabControl::~TRzCustomTabControl()
{
    Destroying();
    if (hotTrackTimer_)
        TimerService().KillTimer(hotTrackTimer_);
    if (images_)
        images_->UnRegisterChanges(&imageLink_);
}

TColor TRzCustomTabControl::FrameColor() const { return AdjustColor(flatColor_, flatColorAdjustment_); }

void TRzCustomTabControl::SetAlignTabs(bool v)
{
    if (opt_.AlignTabs == v)
        return;
    opt_.AlignTabs = v;
    if (opt_.MultiLine)
        TabsChanged();
}

void TRzCustomTabControl::SetCutCornerSize(int v)
{
    if (v < 0 || v == opt_.CutCornerSize)
        return;
    opt_.CutCornerSize = v;
    if (opt_.TabStyle == tsCutCorner)
        TabsChanged();
}

void TRzCustomTabControl::SetShowFullFrame(bool v)
{
    if (!v)
        opt_.ShowShadow = false;
    SetLayout(opt_.ShowFullFrame, v);
}

void TRzCustomTabControl::SetShowShadow(bool v)
{
    if (v)
        opt_.ShowFullFrame = true;
    SetLayout(opt_.ShowShadow, v);
}

void TRzCustomTabControl::SetShowCloseButton(bool v)
{
    if (opt_.ShowCloseButton == v)
        return;
    opt_.ShowCloseButton = v;
    EnsureButtons();
    TabsChanged();
}

void TRzCustomTabControl::SetShowMenuButton(bool v)
{
    if (opt_.ShowMenuButton == v)
        return;
    opt_.ShowMenuButton = v;
    EnsureButtons();
    TabsChanged();
}

void TRzCustomTabControl::SetTabOrientation(TRzTabOrientation v)
{
    if (opt_.TabOrientation == v)
        return;
    opt_.TabOrientation = v;
    if (!loadingFlag())
        TabsChanged();
}

void TRzCustomTabControl::SetTextOrientation(TOrientation v)
{
    if (opt_.TextOrientation == v)
        return;
    opt_.TextOrientation = v;
    // Turned text needs an outline font.
    if (!HasState(csLoading) && !IsTrueTypeFont(*Font()))
        Font()->SetName("Verdana");
    TabsChanged();
}

void TRzCustomTabControl::SetImages(TCustomImageList* images)
{
    if (ReplaceImageList(images_, images, this, &imageLink_))
        TabsChanged();
}

void TRzCustomTabControl::SetBackgroundColor(TColor v)
{
    parentBackgroundColor_ = false;
    SetLook(backgroundColor_, v);
}

void TRzCustomTabControl::SetParentBackgroundColor(bool v)
{
    parentBackgroundColor_ = v;
    if (v && Parent())
        Perform(CM_PARENTCOLORCHANGED);
}

void TRzCustomTabControl::UpdateButtonFrames()
{
    frameColorNow_ = FrameColor();
    if (scroller_)
        scroller_->SetFrameColor(frameColorNow_);
    if (closeButton_)
        closeButton_->SetFrameColor(frameColorNow_);
    if (menuButton_)
        menuButton_->SetFrameColor(frameColorNow_);
    InvalidateTabs();
}

void TRzCustomTabControl::SetFlatColor(TColor v)
{
    flatColor_ = v;
    UpdateButtonFrames();
}

void TRzCustomTabControl::SetFlatColorAdjustment(int v)
{
    flatColorAdjustment_ = v;
    UpdateButtonFrames();
}

void TRzCustomTabControl::SetHotTrack(bool v)
{
    hotTrack_ = v;
    if (!hotTrack_ && !tabHints_ && hotTrackTimer_)
        EndHotTrack();
}

void TRzCustomTabControl::SetTabHints(bool v)
{
    tabHints_ = v;
    if (!hotTrack_ && !tabHints_ && hotTrackTimer_)
        EndHotTrack();
}

void TRzCustomTabControl::SetShowFocusRect(bool v)
{
    if (showFocusRect_ == v)
        return;
    showFocusRect_ = v;
    Invalidate();
}

void TRzCustomTabControl::SetRegionCacheCapacity(int v)
{
    if (v != regionCache_.Capacity())
        regionCache_.SetCapacity(v);
}

void TRzCustomTabControl::TabsChanged() { SetGeometryDirty(true); }

void TRzCustomTabControl::SetGeometryDirty(bool value)
{
    if (geometryDirty_ == value)
        return;
    geometryDirty_ = value;
    if (!value)
        return;
    InvalidateTabs();
    if (!layoutPosted_ && !HasState(csDestroying)) {
        layoutPosted_ = true;
        PostMessage(this, CM_TABLAYOUT);
    }
}

void TRzCustomTabControl::InvalidateTabs()
{
    hotStripRepaint_ = false;
    Invalidate();
}

TRzTabMeasure TRzCustomTabControl::Measure()
{
    TFont font;
    font.Assign(*Font());
    const auto plain = FontMetricsFor(font);
    if (opt_.BoldCurrentTab) {
        TFontStyles style = font.Style();
        style.Include(fsBold);
        font.SetStyle(style);
    }
    std::shared_ptr<const TFontMetrics> metrics = FontMetricsFor(font);
    TRzTabMeasure m;
    m.LineExtent = [metrics](std::string_view line) { return metrics->TextExtent(line); };
    m.FontHeight = std::abs(font.Height());
    m.ButtonTextHeight = plain->TextExtent("A").cy;
    m.HasImages = images_ != nullptr;
    if (images_) {
        m.ImageWidth = images_->Width();
        m.ImageHeight = images_->Height();
    }
    return m;
}

void TRzCustomTabControl::UpdateTabGeometry()
{
    if (!geometryDirty_)
        return;
    geometryDirty_ = false;
    geo_.Width = Width();
    geo_.Height = Height();
    geo_.MeasureTabs(Measure());
    regionCache_.Clear();
    geo_.UpdateScrolling();
    if (geo_.FirstVisibleTab() >= 0 && tabIndex_ >= 0) {
        const int count = tabs_.Count();
        int chosen = -1;
        for (int i = tabIndex_; i < count && chosen < 0; ++i)
            if (CanChange(i))
                chosen = i;
        for (int i = std::min(tabIndex_, count - 1); i >= 0 && chosen < 0; --i)
            if (CanChange(i))
                chosen = i;
        if (chosen >= 0 && chosen != tabIndex_) {
            internalChange_ = true;
            SetTabIndex(chosen);
            internalChange_ = false;
        }
    }
    // A tab chosen before the strip was laid out (a page just added) is scrolled to as well.
    if (!geo_.ScrollNeeded)
        geo_.BringRowToFront(tabIndex_);
    else if (tabIndex_ >= 0)
        geo_.ScrollIntoView(tabIndex_);
    // Made here, never while the children are being aligned.
    if (geo_.ScrollNeeded && !scroller_) {
        scroller_ = new TRzTabScroller(this);
        scroller_->SetFrameColor(frameColorNow_);
    }
    PlaceStripButtons();
    if (DisplayRect() != lastDisplayRect_)
        Realign();
    InvalidateTabs();
}

void TRzCustomTabControl::SetTabIndex(int value)
{
    if (loadingFlag()) {
        tabIndex_ = value;
        return;
    }
    if (value < 0 || value >= tabs_.Count()) {
        tabIndex_ = -1;
        InvalidateTabs();
    } else {
        const bool allowed = value == tabIndex_ || internalChange_ || CanChange(value);
        if (!allowed)
            return;
        const bool changed = value != tabIndex_;
        tabIndex_ = value;
        bool scrolled = false;
        if (!geo_.ScrollNeeded)
            geo_.BringRowToFront(value);
        else
            scrolled = geo_.ScrollIntoView(value);
        if (scrolled || changed) {
            InvalidateTabs();
            if (scroller_)
                scroller_->Invalidate();
        }
        if (changed) {
            DoChange();
            DoPageChange();
        }
    }
    if (closeButton_ && opt_.ShowCloseButton)
        closeButton_->Invalidate();
    if (menuButton_ && opt_.ShowMenuButton)
        menuButton_->Invalidate();
}

bool TRzCustomTabControl::CanChange(int index)
{
    if (tabs_.Count() == 0 || index < 0 || index >= tabs_.Count())
        return false;
    const TRzTabData& tab = *tabs_.Items(index);
    if (!tab.Visible || !(tab.Enabled || HasState(csDesigning)))
        return false;
    bool allow = true;
    if (index != tabIndex_)
        DoChanging(index, allow);
    return allow;
}

void TRzCustomTabControl::DoChanging(int newIndex, bool& allowChange)
{
    if (OnChanging)
        OnChanging(this, newIndex, allowChange);
}

void TRzCustomTabControl::DoChange()
{
    if (OnChange)
        OnChange(this);
}

void TRzCustomTabControl::DoPageChange()
{
    if (OnPageChange)
        OnPageChange(this);
}

void TRzCustomTabControl::DoTabClick()
{
    if (OnTabClick)
        OnTabClick(this);
}

void TRzCustomTabControl::DoTabOrderChange(int oldIndex, int newIndex)
{
    if (OnTabOrderChange)
        OnTabOrderChange(this, oldIndex, newIndex);
}

void TRzCustomTabControl::CloseActiveTab()
{
    if (tabIndex_ != -1 && CanClose())
        RemoveActiveTab();
}

bool TRzCustomTabControl::CanClose()
{
    bool allowClose = false;
    if (OnClose)
        OnClose(this, allowClose);
    return allowClose;
}

TRect TRzCustomTabControl::GetTabRect(int index) const { return geo_.GetTabRect(index, tabIndex_); }

const TRegion* TRzCustomTabControl::GetTabRegion(int index, const TRect& rect)
{
    if (const TRegion* cached = regionCache_.Find(rect))
        return cached;
    const std::vector<TPoint> points = geo_.ClientTabPoints(index, tabIndex_);
    if (points.size() < 3)
        return nullptr;
    return regionCache_.Add(rect, TRegion(points, ALTERNATE));
}

bool TRzCustomTabControl::PtInTab(int index, TPoint p)
{
    if (!geo_.IsTabShown(index))
        return false;
    const TRect r = GetTabRect(index);
    if (!PtInRect(r, p))
        return false;
    const TRegion* region = GetTabRegion(index, r);
    return region && region->Contains(p);
}

int TRzCustomTabControl::TabAtPos(int x, int y)
{
    const int count = tabs_.Count();
    const int first = geo_.FirstShownTab;
    if (count == 0 || first < 0)
        return -1;
    const TPoint p = Point(x, y);
    if (tabIndex_ >= 0 && PtInTab(tabIndex_, p))
        return tabIndex_;
    int i = first;
    do {
        if (i != tabIndex_ && PtInTab(i, p))
            return i;
        i = (i + 1) % count;
    } while (i != first);
    return -1;
}

void TRzCustomTabControl::ScrollTabs(bool forward)
{
    if (geo_.ScrollTabs(forward))
        InvalidateTabs();
    if (scroller_)
        scroller_->Invalidate();
    if (OnScrolledTabs)
        OnScrolledTabs(this);
}

TRect TRzCustomTabControl::DisplayRect() const { return geo_.DisplayRect(); }

void TRzCustomTabControl::AdjustClientRect(TRect& rect) const { rect = DisplayRect(); }

void TRzCustomTabControl::EnsureButtons()
{
    if (opt_.ShowCloseButton && !closeButton_) {
        closeButton_ = new TRzTabCloseButton(this);
        closeButton_->OnClose = TNotifyEvent([this](TObject*) { CloseActiveTab(); });
    }
    if (opt_.ShowMenuButton && !menuButton_)
        menuButton_ = new TRzTabMenuButton(this);
    if (closeButton_)
        closeButton_->SetVisible(opt_.ShowCloseButton);
    if (menuButton_)
        menuButton_->SetVisible(opt_.ShowMenuButton);
    UpdateButtonFrames();
}

void TRzCustomTabControl::PlaceStripButtons()
{
    if (loadingFlag())
        return;
    if (closeButton_ && opt_.ShowCloseButton)
        closeButton_->SetBoundsRect(geo_.StripButtonRect(0));
    if (menuButton_ && opt_.ShowMenuButton)
        menuButton_->SetBoundsRect(geo_.StripButtonRect(1));
    if (!scroller_)
        return;
    scroller_->SetOrientation(opt_.Vertical() ? orVertical : orHorizontal);
    if (geo_.ScrollNeeded) {
        scroller_->SetBoundsRect(geo_.StripButtonRect(2));
        scroller_->SetVisible(true);
    } else {
        scroller_->SetBounds(-1 - scroller_->Width(), -1 - scroller_->Height(), scroller_->Width(), scroller_->Height());
    }
}

void TRzCustomTabControl::AlignControls(TControl* control, TRect& rect)
{
    PlaceStripButtons();
    lastDisplayRect_ = DisplayRect();
    TCustomControl::AlignControls(control, rect);
}

void TRzCustomTabControl::Loaded()
{
    TCustomControl::Loaded();
    savedHint_ = Hint();
    SetGeometryDirty(true);
    if (opt_.VerticalText() && !IsTrueTypeFont(*Font()))
        Font()->SetName("Verdana");
    tabIndex_ = 0;
    SetTabIndex(0);
}

void TRzCustomTabControl::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == images_)
        SetImages(nullptr);
}

void TRzCustomTabControl::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_TABLAYOUT:
        layoutPosted_ = false;
        UpdateTabGeometry();
        return;
    case WM_ERASEBKGND:
        m.Result = 1;
        return;
    case WM_SIZE:
        TCustomControl::Dispatch(m);
        geo_.Width = Width();
        geo_.Height = Height();
        TabsChanged();
        return;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(m);
        TabsChanged();
        return;
    case WM_GETDLGCODE:
        m.Result = DLGC_WANTARROWS;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateTabs();
        TCustomControl::Dispatch(m);
        return;
    case CM_PARENTCOLORCHANGED:
        TCustomControl::Dispatch(m);
        if (parentBackgroundColor_ && Parent()) {
            backgroundColor_ = Parent()->Color();
            InvalidateTabs();
        }
        return;
    case CM_DIALOGCHAR:
        if (CanFocus()) {
            for (int i = 0; i < tabs_.Count(); ++i) {
                const TRzTabData& tab = *tabs_.Items(i);
                if (tab.Enabled && tab.Visible && IsAccelerator(m.WParam, tab.Caption)) {
                    m.Result = 1;
                    SetFocus();
                    if (Focused()) {
                        SetTabIndex(i);
                        if (tabIndex_ == i)
                            DoTabClick();
                    }
                    return;
                }
            }
        }
        TCustomControl::Dispatch(m);
        return;
    default:
        TCustomControl::Dispatch(m);
    }
}
