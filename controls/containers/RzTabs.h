// TRzCustomTabControl: the owner-drawn tab strip with a card below it, on which the page
// control is built. The control keeps the tab list and the published properties; the layout
// lives in TRzTabGeometry (Qt-free), painting in RzTabsPaint.cpp, mouse and keys in
// RzTabsInput.cpp and the strip buttons in RzTabButtons.*. The geometry is rebuilt once after
// any number of changes, out of the paint, so painting never fires events nor moves tabs.
#pragma once

#include "controls/containers/RzTabData.h"
#include "controls/containers/RzTabGeometry.h"

#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Region.h"
#include "platform/text/Exceptions.h"

#include <list>
#include <memory>

VESK_DECLARE_EXCEPTION(ERzTabControlError, Exception)

class TRzCustomTabControl;
class TRzTabScroller;
class TRzTabCloseButton;
class TRzTabMenuButton;
class TTimer;

class TRzTabColors : public TPersistent {
public:
    explicit TRzTabColors(TRzCustomTabControl* owner = nullptr) : owner_(owner) {}
    TColor HighlightBar() const { return highlightBar_; }
    TColor Shadow() const { return shadow_; }
    TColor Unselected() const { return unselected_; }
    void SetHighlightBar(TColor value) { Set(highlightBar_, value); }
    void SetShadow(TColor value) { Set(shadow_, value); }
    void SetUnselected(TColor value) { Set(unselected_, value); }
    void Assign(const TPersistent* source) override;

private:
    void Set(TColor& field, TColor value);
    TRzCustomTabControl* owner_;
    TColor highlightBar_ = clHighlight;
    TColor shadow_ = clBtnFace;
    TColor unselected_ = clWindow;
};

class TRzTextColors : public TPersistent {
public:
    explicit TRzTextColors(TRzCustomTabControl* owner = nullptr) : owner_(owner) {}
    TColor Disabled() const { return disabled_; }
    TColor Selected() const { return selected_; }
    TColor Unselected() const { return unselected_; }
    void SetDisabled(TColor value) { Set(disabled_, value); }
    void SetSelected(TColor value) { Set(selected_, value); }
    void SetUnselected(TColor value) { Set(unselected_, value); }
    void Assign(const TPersistent* source) override;

private:
    void Set(TColor& field, TColor value);
    TRzCustomTabControl* owner_;
    TColor disabled_ = clGrayText;
    TColor selected_ = clBtnText;
    TColor unselected_ = clBtnText;
};

// Hit-test regions by client rectangle, most recently used first; the cache owns them.
class TRzTabRegionCache {
public:
    int Capacity() const { return capacity_; }
    // -1 keeps every region; below 1 otherwise is refused.
    void SetCapacity(int value);
    int Count() const { return static_cast<int>(items_.size()); }
    const TRegion* Find(const TRect& rect) const;
    const TRegion* Add(const TRect& rect, TRegion region);
    void Clear() { items_.clear(); }

private:
    void Trim();
    std::list<std::pair<TRect, TRegion>> items_;
    int capacity_ = 1;
};

using TRzTabChangingEvent = TMethodPtr<void(TObject* Sender, int NewIndex, bool& AllowChange)>;
using TRzTabCloseEvent = TMethodPtr<void(TObject* Sender, bool& AllowClose)>;
using TRzTabOrderChangeEvent = TMethodPtr<void(TObject* Sender, int OldIndex, int NewIndex)>;
using TRzPaintBackgroundEvent = TMethodPtr<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool& Handled)>;
using TRzPaintCardBackgroundEvent =
    TMethodPtr<void(TObject* Sender, TCanvas* ACanvas, int ARow, TRect ARect, bool& Handled)>;
using TRzPaintTabBackgroundEvent =
    TMethodPtr<void(TObject* Sender, TCanvas* ACanvas, int ATabIndex, TRect ARect, bool& Handled)>;
using TRzGetTabTextColorEvent =
    TMethodPtr<void(TObject* Sender, int ATabIndex, TRzTextStyle AStyle, TColor& AColor, bool& Handled)>;

class TRzCustomTabControl : public TCustomControl {
public:
    explicit TRzCustomTabControl(TComponent* owner);
    ~TRzCustomTabControl() override;

    TRzTabDataList& Tabs() { return tabs_; }
    const TRzTabDataList& Tabs() const { return tabs_; }

    // Layout properties: a change marks the geometry dirty.
    bool AlignTabs() const { return opt_.AlignTabs; }
    void SetAlignTabs(bool v);
    bool BoldCurrentTab() const { return opt_.BoldCurrentTab; }
    void SetBoldCurrentTab(bool v) { SetLayout(opt_.BoldCurrentTab, v); }
    int CutCornerSize() const { return opt_.CutCornerSize; }
    void SetCutCornerSize(int v);
    TRzHorizontalAlignment ImageAlignment() const { return imageAlignment_; }
    void SetImageAlignment(TRzHorizontalAlignment v) { SetLayout(imageAlignment_, v); }
    TRzVerticalAlignment ImageAlignmentVertical() const { return imageAlignmentVertical_; }
    void SetImageAlignmentVertical(TRzVerticalAlignment v) { SetLayout(imageAlignmentVertical_, v); }
    int ImageMargin() const { return opt_.ImageMargin; }
    void SetImageMargin(int v) { if (v >= 0) SetLayout(opt_.ImageMargin, v); }
    TRzImagePosition ImagePosition() const { return opt_.ImagePosition; }
    void SetImagePosition(TRzImagePosition v) { SetLayout(opt_.ImagePosition, v); }
    int Margin() const { return opt_.Margin; }
    void SetMargin(int v) { if (v >= 0) SetLayout(opt_.Margin, v); }
    bool MultiLine() const { return opt_.MultiLine; }
    void SetMultiLine(bool v) { SetLayout(opt_.MultiLine, v); }
    int RowIndent() const { return opt_.RowIndent; }
    void SetRowIndent(int v) { if (v >= 0) SetLayout(opt_.RowIndent, v); }
    int RowOverlap() const { return opt_.RowOverlap; }
    void SetRowOverlap(int v) { if (v >= 0) SetLayout(opt_.RowOverlap, v); }
    bool ShowCard() const { return opt_.ShowCard; }
    void SetShowCard(bool v) { SetLayout(opt_.ShowCard, v); }
    bool ShowCardFrame() const { return opt_.ShowCardFrame; }
    void SetShowCardFrame(bool v) { SetLayout(opt_.ShowCardFrame, v); }
    bool ShowFullFrame() const { return opt_.ShowFullFrame; }
    void SetShowFullFrame(bool v);
    bool ShowShadow() const { return opt_.ShowShadow; }
    void SetShowShadow(bool v);
    bool ShowCloseButton() const { return opt_.ShowCloseButton; }
    void SetShowCloseButton(bool v);
    bool ShowMenuButton() const { return opt_.ShowMenuButton; }
    void SetShowMenuButton(bool v);
    bool SoftCorners() const { return opt_.SoftCorners; }
    void SetSoftCorners(bool v) { SetLayout(opt_.SoftCorners, v); }
    int TabHeight() const { return opt_.TabHeight; }
    void SetTabHeight(int v) { if (v >= 0) SetLayout(opt_.TabHeight, v); }
    int TabWidth() const { return opt_.TabWidth; }
    void SetTabWidth(int v) { if (v >= 0) SetLayout(opt_.TabWidth, v); }
    TRzTabOrientation TabOrientation() const { return opt_.TabOrientation; }
    void SetTabOrientation(TRzTabOrientation v);
    int TabOverlap() const { return opt_.TabOverlap; }
    void SetTabOverlap(int v) { SetLayout(opt_.TabOverlap, v); }
    TRzTabSequence TabSequence() const { return opt_.TabSequence; }
    void SetTabSequence(TRzTabSequence v) { SetLayout(opt_.TabSequence, v); }
    TRzTabStyle TabStyle() const { return opt_.TabStyle; }
    void SetTabStyle(TRzTabStyle v) { SetLayout(opt_.TabStyle, v); }
    TRzHorizontalAlignment TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(TRzHorizontalAlignment v) { SetLayout(textAlignment_, v); }
    TRzVerticalAlignment TextAlignmentVertical() const { return textAlignmentVertical_; }
    void SetTextAlignmentVertical(TRzVerticalAlignment v) { SetLayout(textAlignmentVertical_, v); }
    TOrientation TextOrientation() const { return opt_.TextOrientation; }
    void SetTextOrientation(TOrientation v);
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

    // Look properties: a change repaints the tabs.
    bool AllowTabDragging() const { return allowTabDragging_; }
    void SetAllowTabDragging(bool v) { allowTabDragging_ = v; }
    TColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor v);
    bool ParentBackgroundColor() const { return parentBackgroundColor_; }
    void SetParentBackgroundColor(bool v);
    TColor FlatColor() const { return flatColor_; }
    void SetFlatColor(TColor v);
    int FlatColorAdjustment() const { return flatColorAdjustment_; }
    void SetFlatColorAdjustment(int v);
    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool v);
    TColor HotTrackColor() const { return hotTrackColor_; }
    void SetHotTrackColor(TColor v) { SetLook(hotTrackColor_, v); }
    TRzHotTrackColorType HotTrackColorType() const { return hotTrackColorType_; }
    void SetHotTrackColorType(TRzHotTrackColorType v) { SetLook(hotTrackColorType_, v); }
    TRzTabHotTrackStyle HotTrackStyle() const { return hotTrackStyle_; }
    void SetHotTrackStyle(TRzTabHotTrackStyle v) { SetLook(hotTrackStyle_, v); }
    bool ShowFocusRect() const { return showFocusRect_; }
    void SetShowFocusRect(bool v);
    bool TabHints() const { return tabHints_; }
    void SetTabHints(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { SetLook(transparent_, v); }
    bool UseColoredTabs() const { return useColoredTabs_; }
    virtual void SetUseColoredTabs(bool v) { SetLook(useColoredTabs_, v); }
    bool UseGradients() const { return useGradients_; }
    void SetUseGradients(bool v) { SetLook(useGradients_, v); }
    TRzTabColors* TabColors() { return &tabColors_; }
    void SetTabColors(const TRzTabColors& v) { tabColors_.Assign(&v); }
    TRzTextColors* TextColors() { return &textColors_; }
    void SetTextColors(const TRzTextColors& v) { textColors_.Assign(&v); }
    int RegionCacheCapacity() const { return regionCache_.Capacity(); }
    void SetRegionCacheCapacity(int v);

    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int value);
    int HotTab() const { return hotTab_; }
    int RowCount() const { return geo_.RowCount; }
    int FixedDimension() const { return geo_.FixedDimension; }
    void SetFixedDimension(int v) { geo_.FixedDimension = v; }
    int FirstShownTab() const { return geo_.FirstShownTab; }
    bool ScrollNeeded() const { return geo_.ScrollNeeded; }
    int ButtonSize() const { return geo_.ButtonSize; }
    const TRzTabGeometry& Geometry() const { return geo_; }

    // The set or the look of the tabs changed: the geometry is rebuilt before the next paint.
    virtual void TabsChanged();
    void SetGeometryDirty(bool value);
    bool GeometryDirty() const { return geometryDirty_; }
    // Rebuilds the geometry now when it is dirty (the deferred rebuild runs it).
    void UpdateTabGeometry();
    virtual void InvalidateTabs();

    int TabAtPos(int x, int y);
    bool PtInTab(int index, TPoint p);
    TRect GetTabRect(int index) const;
    const TRegion* GetTabRegion(int index, const TRect& rect);
    bool IsTabShown(int tab) const { return geo_.IsTabShown(tab); }
    void ScrollTabs(bool forward);
    TRect DisplayRect() const;
    TRect TabStripRect() const { return geo_.TabStripRect(); }
    bool CanChange(int index);
    void CloseActiveTab();
    bool CanClose();

    // The strip buttons (none until first needed).
    TRzTabScroller* Scroller() const { return scroller_; }
    TRzTabCloseButton* CloseButton() const { return closeButton_; }
    TRzTabMenuButton* MenuButton() const { return menuButton_; }
    // The menu's items for the visible tabs, rebuilt before each showing.
    void BuildTabMenu(class TPopupMenu* menu);

    // Toggles the drop mark at a client rectangle.
    virtual void DrawDropMark(const TRect& rect);
    bool DropMarkShown() const { return dropMarkShown_; }
    TRect DropMarkRect(int target) const;

    TRzTabChangingEvent OnChanging;
    TNotifyEvent OnChange;
    TNotifyEvent OnPageChange;
    TNotifyEvent OnTabClick;
    TRzTabCloseEvent OnClose;
    TRzTabOrderChangeEvent OnTabOrderChange;
    TNotifyEvent OnScrolledTabs;
    TRzGetTabTextColorEvent OnGetTextColor;
    TRzPaintBackgroundEvent OnPaintBackground;
    TRzPaintCardBackgroundEvent OnPaintCardBackground;
    TRzPaintTabBackgroundEvent OnPaintTabBackground;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void AdjustClientRect(TRect& rect) const override;
    void AlignControls(TControl* control, TRect& rect) override;
    void Dispatch(TMessage& message) override;
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, int x, int y) override;

protected:
    virtual void DoChanging(int newIndex, bool& allowChange);
    virtual void DoChange();
    virtual void DoPageChange();
    virtual void DoTabClick();
    virtual void DoTabOrderChange(int oldIndex, int newIndex);
    virtual void DoGetTextColor(int index, TRzTextStyle style, TColor& color, bool& handled);
    virtual void DoPaintBackground(TCanvas* canvas, const TRect& rect, bool& handled);
    virtual void DoPaintCardBackground(TCanvas* canvas, int row, const TRect& rect, bool& handled);
    virtual void DoPaintTabBackground(TCanvas* canvas, int index, const TRect& rect, bool& handled);
    virtual void RemoveActiveTab() {}
    virtual void MoveActiveTab(int /*newIndex*/) {}

    void Paint() override;
    void PaintWindow(TCanvas* canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;

    bool loadingFlag() const { return HasState(csLoading) || ControlState().Contains(csReadingState); }
    bool internalChange_ = false;

private:
    template <class T>
    void SetLayout(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        TabsChanged();
    }
    template <class T>
    void SetLook(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        InvalidateTabs();
    }
    TRzTabMeasure Measure();
    void PlaceStripButtons();
    void EnsureButtons();
    void UpdateButtonFrames();
    TColor FrameColor() const;

    // Painting (RzTabsPaint.cpp).
    void PaintTabs(TCanvas& c);
    void PaintCard(TCanvas& c, int row);
    void PaintTab(TCanvas& c, int index);
    void PaintTabBackground(TCanvas& c, int index, const TRect& r);
    void PaintTabContents(TCanvas& c, int index, const TRect& r, const TRegion* region);
    void PaintCaption(TCanvas& c, int index, const TRect& textRect, TColor color);
    void AddCardFrame(int row);
    void AddTabOutline(int index);
    void RunOutline(TCanvas& c);
    std::unique_ptr<TBitmap> ParentImage(const TRect& area);

    // Input (RzTabsInput.cpp).
    void StartHotTrack();
    void EndHotTrack();
    void HotTrackTick();
    void SelectByKey(int index);
    void DragScrollTick();
    void RemoveDropMark();
    void PaintDropMark(TCanvas& c, const TRect& rect);

    TRzTabDataList tabs_;
    TRzTabOptions opt_;
    TRzTabGeometry geo_{tabs_, opt_};
    TRzTabRegionCache regionCache_;
    TRzTabColors tabColors_{this};
    TRzTextColors textColors_{this};
    TCustomImageList* images_ = nullptr;
    TChangeLink imageLink_;
    std::vector<int> outline_;

    TRzHorizontalAlignment imageAlignment_ = haCenter;
    TRzVerticalAlignment imageAlignmentVertical_ = vaCenter;
    TRzHorizontalAlignment textAlignment_ = haCenter;
    TRzVerticalAlignment textAlignmentVertical_ = vaCenter;
    bool allowTabDragging_ = false;
    TColor backgroundColor_ = clBtnFace;
    bool parentBackgroundColor_ = true;
    TColor flatColor_ = clBtnShadow;
    int flatColorAdjustment_ = 0;
    bool hotTrack_ = true;
    TColor hotTrackColor_ = static_cast<TColor>(0x149BF0);
    TRzHotTrackColorType hotTrackColorType_ = htctActual;
    TRzTabHotTrackStyle hotTrackStyle_ = htsTab;
    bool showFocusRect_ = true;
    bool tabHints_ = false;
    bool transparent_ = false;
    bool useColoredTabs_ = false;
    bool useGradients_ = true;

    bool geometryDirty_ = false;
    bool layoutPosted_ = false;
    bool paintedOnce_ = false;
    bool painting_ = false;
    int tabIndex_ = -1;
    int hotTab_ = -1;
    AnsiString savedHint_;
    TRect lastDisplayRect_ = Rect(-1, -1, -1, -1);
    int hotTrackTimer_ = 0;
    bool hotStripRepaint_ = false;
    int downTab_ = -1;
    bool dragBegun_ = false;
    TRect dropMarkRect_;
    int dropTab_ = -1;
    bool dropMarkShown_ = false;
    TColor frameColorNow_ = clBtnShadow;
    TColor lastTabBackground_ = clBtnFace;

    TRzTabScroller* scroller_ = nullptr;
    TRzTabCloseButton* closeButton_ = nullptr;
    TRzTabMenuButton* menuButton_ = nullptr;
    TTimer* dragTimer_ = nullptr;
};
