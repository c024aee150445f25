// The splitter: two panes side by side (orHorizontal) or stacked (orVertical) with a bar
// between them that the user drags, and an optional hot spot on the bar that collapses one
// pane with a click and restores it with the next. The position is kept in pixels from the
// start of the client area to the bar, or as a percentage of the splitter's size; the fixed
// pane keeps its size when the splitter is resized, and a pane squeezed by a smaller window
// returns to its dragged size when the window grows again.
#pragma once

#include "controls/base/RzPanel.h"

#include <cstdint>
#include <memory>
#include <vector>

enum TFixedPane { fpUpperLeft, fpLowerRight };
enum TSelectedPane { spUpperLeft, spLowerRight };
enum TSplitterStyle { ssStandard, ssGroove, ssBump, ssGroupBar };
enum THotSpotDirection { hsdMin, hsdMax, hsdBoth };

using TPositionChangingEvent = TMethodPtr<void(TObject* Sender, int NewPos, bool& AllowChange)>;

class TRzSplitter;

class TRzSplitterPane : public TRzCustomPanel {
public:
    explicit TRzSplitterPane(TComponent* owner, TRzSplitter* splitter = nullptr);
    TRzSplitter* Splitter() const { return splitter_; }
    void SetVisible(bool visible) override;

private:
    friend class TRzSplitter;
    TRzSplitter* splitter_;
};

// What form files set as sub-properties of UpperLeft and LowerRight; each value lives in the pane.
class TRzPaneData : public TPersistent {
public:
    explicit TRzPaneData(TRzSplitterPane* pane) : pane_(pane) {}
    TRzSplitterPane* Pane() const { return pane_; }
    bool Visible() const { return pane_->Visible(); }
    void SetVisible(bool value) { pane_->SetVisible(value); }
    TColor Color() const { return pane_->Color(); }
    void SetColor(TColor value) { pane_->SetColor(value); }

private:
    TRzSplitterPane* pane_;
};

class TRzSplitter : public TRzCustomPanel {
public:
    explicit TRzSplitter(TComponent* owner);
    ~TRzSplitter() override;

    TOrientation Orientation() const { return orientation_; }
    virtual void SetOrientation(TOrientation value);
    int Position() const { return position_; }
    virtual void SetPosition(int value);
    // Moves the bar as a drag would: the new position also becomes the preferred size.
    virtual void MoveBar(int value);
    int MarginMin() const { return marginMin_; }
    virtual void SetMarginMin(int value);
    int MarginMax() const { return marginMax_; }
    virtual void SetMarginMax(int value);
    bool UsePercent() const { return usePercent_; }
    virtual void SetUsePercent(bool value);
    int Percent() const { return percent_; }
    virtual void SetPercent(int value);
    int PercentMin() const { return percentMin_; }
    virtual void SetPercentMin(int value);
    int PercentMax() const { return percentMax_; }
    virtual void SetPercentMax(int value);
    TFixedPane FixedPane() const { return fixedPane_; }
    virtual void SetFixedPane(TFixedPane value);
    TSelectedPane SelectedPane() const { return selectedPane_; }
    virtual void SetSelectedPane(TSelectedPane value) { selectedPane_ = value; }
    virtual TRzSplitterPane* GetSelectedPaneControl() const;
    int SplitterWidth() const { return splitterWidth_; }
    virtual void SetSplitterWidth(int value);
    TSplitterStyle SplitterStyle() const { return splitterStyle_; }
    virtual void SetSplitterStyle(TSplitterStyle value);
    bool RealTimeDrag = false;
    bool LockBar = false;

    bool HotSpotVisible() const { return hotSpotVisible_; }
    virtual void SetHotSpotVisible(bool value);
    TColor HotSpotColor() const { return hotSpotColor_; }
    void SetHotSpotColor(TColor value);
    TColor HotSpotDotColor() const { return hotSpotDotColor_; }
    void SetHotSpotDotColor(TColor value);
    TColor HotSpotFrameColor() const { return hotSpotFrameColor_; }
    void SetHotSpotFrameColor(TColor value);
    TColor HotSpotHighlight() const { return hotSpotHighlight_; }
    virtual void SetHotSpotHighlight(TColor value);
    THotSpotDirection HotSpotDirection() const { return hotSpotDirection_; }
    virtual void SetHotSpotDirection(THotSpotDirection value);
    int HotSpotSizePercent() const { return hotSpotSizePercent_; }
    virtual void SetHotSpotSizePercent(int value);
    bool HotSpotIgnoreMargins = true;
    bool HotSpotClosed() const { return hotSpotClosed_; }
    bool HotSpotClosedToMin() const { return hotSpotClosedToMin_; }
    bool HotSpotClosedToMax() const { return hotSpotClosedToMax_; }
    int HotSpotPosition() const { return hotSpotPosition_; }
    // The collapsed state as a form file stores it.
    void SetHotSpotState(bool closed, bool toMin, bool toMax, int position);
    virtual void ResetHotSpot();
    TRzGroupBarGradientPath GradientPath() const { return gradientPath_; }
    virtual void SetGradientPath(TRzGroupBarGradientPath value);

    TRzPaneData* UpperLeft() const { return paneData_[0].get(); }
    TRzPaneData* LowerRight() const { return paneData_[1].get(); }
    // Index 1 upper-left, 2 lower-right.
    virtual TRzPaneData* GetPaneData(int index) const;
    // Whole-object assignment goes to the pane data, which accepts no source.
    virtual void SetPaneData(int index, const TPersistent* value);
    TRzSplitterPane* UpperLeftPane() const { return panes_[0]; }
    TRzSplitterPane* LowerRightPane() const { return panes_[1]; }

    TRect BarRect() const { return barRect_; }
    // The bar as a form file stores it; the hot spot follows.
    void SetBarRect(const TRect& rect);
    TRect HotSpotRect() const { return hotSpotRect_; }
    // The line a non-real-time drag shows, or none.
    TControl* DragLineControl() const;
    // The names of each pane's child controls, read from a form file and resolved by Loaded.
    void SetPaneControlNames(int index, std::vector<AnsiString> names);

    // Lays both panes and the bar out (not while loading).
    virtual void UpdatePanes();
    // Frames' share of each edge: the border width plus the outer and inner frame widths.
    virtual int BorderSize() const;

    TNotifyEvent OnChange;
    TPositionChangingEvent OnChanging;
    TNotifyEvent OnHotSpotClick;

    void Loaded() override;
    void AlignControls(TControl* control, TRect& rect) override;
    void SetBorderInner(TFrameStyleEx value) override;
    void SetBorderOuter(TFrameStyleEx value) override;
    void SetBorderSides(TSides value) override;
    // A hidden pane asked to show (a control in it was shown) becomes visible.
    void ShowControl(TControl* control) override;
    void Dispatch(TMessage& message) override;
    // The panel's client rectangle less the border (a dock site keeps its own).
    TRect SplitterClientRect() const;

protected:
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;

    virtual void StoreFixedPaneSize();
    virtual void StoreDragFixedSize(int position);
    virtual void ConstrainPosition(int64_t& value) const;
    virtual void UpdateHotSpotRect();
    virtual void PaintBar();
    virtual void PaintHotSpot(bool highlight, TPoint cursor);
    virtual void DoChange();
    virtual bool CanChange(int newPos);
    virtual void DoHotSpotClick();

private:
    friend class TRzSplitterPane;
    int Size() const;
    int Base() const;
    bool BothPanesVisible() const;
    int PercentOf(int percent) const;
    void ApplyPercentMargins();
    void PlaceAtPercent(int position);
    void HotSpotClick(TPoint p);
    void BeginDragLine();
    void DrawDragLine(int p);
    void EndDragLine();
    void EndDrag();
    void TrackHotSpot(TPoint p);
    void UpdateCursor(TPoint p);

    TOrientation orientation_ = orHorizontal;
    std::unique_ptr<TRzPaneData> paneData_[2];
    TRzSplitterPane* panes_[2] = {nullptr, nullptr};
    std::vector<AnsiString> paneControlNames_[2];
    TSelectedPane selectedPane_ = spUpperLeft;
    int position_ = 100;
    int marginMin_ = 0, marginMax_ = 0;
    bool usePercent_ = false;
    int percent_ = 50, percentMin_ = 0, percentMax_ = 100;
    TFixedPane fixedPane_ = fpUpperLeft;
    int fixedPaneSize_ = 0;
    bool resizing_ = false;
    // Set while the bar is placed from Percent (a resize, a new orientation, the Percent
    // setter): Percent is the user's share and stays, so a splitter squeezed too small to
    // honour it comes back to the same split.
    bool followingPercent_ = false;
    int splitterWidth_ = 4;
    TSplitterStyle splitterStyle_ = ssStandard;
    TRect barRect_;
    int dragStart_ = 0;
    bool dragging_ = false;
    int dragOffset_ = 0;
    int preferredSize_ = 0;
    int dragLinePosition_ = 0;
    // The line that shows where the bar will land while a drag is not real-time.
    TControl* dragLine_ = nullptr;
    bool hotSpotHot_ = false;
    TPoint hotSpotCursor_;
    bool hotSpotVisible_ = false;
    TColor hotSpotHighlight_ = clWindow;
    TColor hotSpotColor_ = clBtnFace;
    TColor hotSpotDotColor_ = clHighlight;
    TColor hotSpotFrameColor_ = clBtnShadow;
    TRect hotSpotRect_;
    THotSpotDirection hotSpotDirection_ = hsdMin;
    bool hotSpotClosed_ = false, hotSpotClosedToMin_ = false, hotSpotClosedToMax_ = false;
    bool pressedOnHotSpot_ = false;
    int hotSpotPosition_ = 0;
    int hotSpotSizePercent_ = 40;
    TRzGroupBarGradientPath gradientPath_ = gpTopToBottom;
};
