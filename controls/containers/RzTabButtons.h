// The tab strip's own buttons, children of the tab control: the scroller (two halves that
// scroll a single-line strip, repeating while held), the close button (closes the current
// tab) and the menu button (a popup listing the tabs). All three share the press-and-release
// behaviour of a push button that fires only when released over itself.
#pragma once

#include "controls/base/RzCommonColors.h"

#include "platform/controls/Controls.h"

class TRzCustomTabControl;
class TTimer;
class TPopupMenu;

class TRzTabStripButton : public TCustomControl {
public:
    TRzTabStripButton(TRzCustomTabControl* owner);
    TColor FrameColor() const { return frameColor_; }
    void SetFrameColor(TColor value);
    bool Pressed() const { return pressed_; }
    void Dispatch(TMessage& message) override;

protected:
    // The classic frame: a gradient from the unselected to the shadow tab colour.
    void DrawFrame(TCanvas& canvas, const TRect& rect, bool down);
    // Where the press counts (the whole button; a scroller half for the scroller).
    virtual bool InPressZone(int x, int y) const;
    virtual void Released() {}
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TRzCustomTabControl* owner_;
    TColor frameColor_ = clBtnShadow;
    bool mouseDown_ = false;
    bool pressed_ = false;
};

class TRzTabScroller : public TRzTabStripButton {
public:
    explicit TRzTabScroller(TRzCustomTabControl* owner);
    TOrientation Orientation() const { return orientation_; }
    void SetOrientation(TOrientation value);
    // Half 0 is the down-or-left half, 1 the up-or-right one.
    TRect HalfRect(int half) const;
    bool HalfAtEnd(int half) const;
    int HeldHalf() const { return heldHalf_; }
    TNotifyEvent OnUpRightClick;
    TNotifyEvent OnDownLeftClick;

    static constexpr int FirstInterval = 400;
    static constexpr int RepeatInterval = 100;

protected:
    void Paint() override;
    bool InPressZone(int x, int y) const override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Released() override { FireHeld(); }

private:
    void Tick();
    void FireHeld();
    TOrientation orientation_ = orHorizontal;
    int heldHalf_ = 0;
    TTimer* timer_ = nullptr;
};

class TRzTabCloseButton : public TRzTabStripButton {
public:
    explicit TRzTabCloseButton(TRzCustomTabControl* owner);
    TNotifyEvent OnClose;

protected:
    void Paint() override;
    void Released() override;
};

class TRzTabMenuButton : public TRzTabStripButton {
public:
    explicit TRzTabMenuButton(TRzCustomTabControl* owner);
    TPopupMenu* Menu() const { return menu_; }
    // The arrow's direction: toward the card.
    int ArrowDirection() const;

protected:
    void Paint() override;
    void Released() override;

private:
    TPopupMenu* menu_;
};
