// The scrolling container: a window whose children may reach past its edges, with a
// horizontal and a vertical scroll bar that bring them into view. As on the original
// platform, scrolling moves the children themselves: a child's Left and Top stay relative to
// the visible client area, so a position in the scrolled content is Left + the horizontal
// position (Top + the vertical one). With AutoScroll the ranges follow the children: the
// right and bottom edges of the unaligned visible ones, in content pixels.
#pragma once

#include "platform/classes/ScrollStyle.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"

class QScrollBar;
class TScrollingWinControl;

class TControlScrollBar {
public:
    TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind) : control_(control), kind_(kind) {}

    TScrollBarKind Kind() const { return kind_; }
    // Scrolls so that the content's Position-th pixel is at the client edge; limited to
    // 0 .. Range - the client extent.
    int Position() const { return position_; }
    void SetPosition(int value);
    // The content extent; with AutoScroll the children's, else as set.
    int Range() const;
    void SetRange(int value);
    // Pixels a click on the bar's arrows scrolls.
    int Increment = 8;
    // Space kept beyond the farthest child.
    int Margin = 0;
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Shown: allowed, and the content does not fit the client area.
    bool IsScrollBarVisible() const;

private:
    friend class TScrollingWinControl;
    TScrollingWinControl* control_;
    TScrollBarKind kind_;
    int position_ = 0;
    int range_ = 0;
    bool visible_ = true;
};

class TScrollingWinControl : public TWinControl {
public:
    explicit TScrollingWinControl(TComponent* owner);
    ~TScrollingWinControl() override;

    TControlScrollBar* HorzScrollBar() { return &horz_; }
    const TControlScrollBar* HorzScrollBar() const { return &horz_; }
    TControlScrollBar* VertScrollBar() { return &vert_; }
    const TControlScrollBar* VertScrollBar() const { return &vert_; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    // Moves every child by (DX, DY) and repaints: what a change of position does.
    void ScrollBy(int dx, int dy);
    // Scrolls as little as needed to show the whole of Control (its top-left when it is
    // larger than the client area).
    void ScrollInView(TControl* control);

    // The visible part: the window without the scroll bars shown. A border is drawn inside
    // it, as a panel's bevels are, and only the aligned children keep clear of it.
    TRect ClientRect() const override;
    void Dispatch(TMessage& message) override;

protected:
    // Lays out the aligned children over the whole content, then updates the scroll bars.
    void AlignControls(TControl* control, TRect& rect) override;
    void AlignControl(TControl* control) override;
    void CreateWnd() override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void Resize() override;
    // Puts the scroll bars where they are shown, with their ranges and positions.
    void UpdateScrollBars();

private:
    friend class TControlScrollBar;
    // The content extent of the children along one axis.
    int AutoRange(TScrollBarKind kind) const;
    // Which bars the content needs at the current size.
    void BarsShown(bool& horz, bool& vert) const;
    int ClientExtent(TScrollBarKind kind) const;
    void BarMoved(TScrollBarKind kind, int value);

    TControlScrollBar horz_{this, sbHorizontal};
    TControlScrollBar vert_{this, sbVertical};
    bool autoScroll_ = true;
    bool syncingBars_ = false;
    QScrollBar* horzBar_ = nullptr;
    QScrollBar* vertBar_ = nullptr;
    QWidget* corner_ = nullptr;
};

class TScrollBox : public TScrollingWinControl {
public:
    explicit TScrollBox(TComponent* owner);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    // bsSingle draws the sunken two-pixel frame; any other style none.
    void SetBorderStyle(TFormBorderStyle value);

protected:
    void PaintWindow(TCanvas* canvas) override;
    void AdjustClientRect(TRect& rect) const override;

private:
    TFormBorderStyle borderStyle_ = bsSingle;
};

// The width of a scroll bar, and the height of a horizontal one.
inline constexpr int ScrollBarSize = 16;
