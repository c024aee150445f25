// The hint window: a frameless top-level window of our own painting that the application
// shows over the control under the mouse. Its class can be swapped (balloon hints), so the
// application makes it through a class reference and talks to it only through ActivateHint
// and CalcHintRect. Around its client area lies a one-pixel non-client border that a derived
// window may take back through WM_NCCALCSIZE.
#pragma once

#include "platform/controls/Controls.h"

class THintWindow;
class TRegion;

// A class reference for hint windows: makes one of the class with an owner.
using THintWindowClass = THintWindow* (*)(TComponent* owner);

template <class Window>
THintWindow* HintWindowClassOf(TComponent* owner)
{
    return new Window(owner);
}

// What the application knows about the hint about to be shown; CM_HINTSHOW (LParam) and
// OnShowHint may change it.
struct THintInfo {
    TControl* HintControl = nullptr;
    THintWindowClass HintWindowClass = nullptr;
    TPoint HintPos;          // screen coordinates of the hint's top-left
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect;        // moving out of it (control coordinates) shows the hint anew
    TPoint CursorPos;        // control coordinates
    int ReshowTimeout = 0;
    int HideTimeout = 0;
    AnsiString HintStr;
    void* HintData = nullptr;
};

// Rect (screen coordinates) moved the least distance that puts it inside Area; a rectangle
// larger than the area keeps its top-left corner at the area's.
TRect FitHintRect(const TRect& rect, const TRect& area);

class THintWindow : public TCustomControl {
public:
    explicit THintWindow(TComponent* owner);
    ~THintWindow() override;

    // Shows Hint at Rect (screen coordinates, the whole window) without taking the focus.
    virtual void ActivateHint(const TRect& rect, const AnsiString& hint);
    // The window rectangle (at 0, 0) that shows Hint wrapped within MaxWidth.
    virtual TRect CalcHintRect(int maxWidth, const AnsiString& hint, void* data);
    void ReleaseHandle();
    bool Active() const;

    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    void Dispatch(TMessage& message) override;
    void WndProc(TMessage& message) override;

protected:
    QWidget* CreateWidget() override;
    void PaintWindow(TCanvas* canvas) override;
    void Paint() override;
    // Places the window at screen bounds and shows it above all others, not activated.
    void ShowAt(const TRect& bounds);
    // Shapes the window; none gives back the full rectangle.
    void SetWindowRegion(const TRegion* region);
    // The client rectangle inside the window (window coordinates), as WM_NCCALCSIZE settles it.
    TRect ClientBounds() const;
};
