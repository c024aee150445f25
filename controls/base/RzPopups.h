// A panel of controls shown as a drop-down window under another control. The controls placed
// on a TRzPopupPanel move into a borderless TRzPopup window for one popup run and back
// afterwards; the run is a local event loop that ends on Escape, on a click outside (which is
// eaten), on loss of focus, on deactivation of the application, or on Close.
#pragma once

#include "controls/base/RzPanel.h"

#include <memory>

class TRzPopupPanel;

class TRzCustomPopup : public TRzCustomPanel {
public:
    explicit TRzCustomPopup(TComponent* owner);
    void AdjustClientRect(TRect& rect) const override;
};

// Where a popup of Size opens for a control at ControlRect (screen coordinates): below it,
// lined up by Alignment, or at (X, Y) from its top-left corner; kept inside WorkArea, and
// above the control when it does not fit below.
TPoint PlacePopup(const TRect& controlRect, TAlignment alignment, int x, int y, TSize size, const TRect& workArea);

class TRzPopup : public TRzCustomPopup {
public:
    TRzPopup(TRzPopupPanel* panel);
    ~TRzPopup() override;
    TRzPopupPanel* PopupPanel() const { return panel_; }
    TWinControl* ActiveChild() const { return activeChild_; }
    bool Cancelled() const { return cancelled_; }
    // Runs the popup; answers whether it ended by an accepting close.
    bool Popup(TControl* control, TAlignment alignment, int x, int y);
    // Ends the run; Accept tells a Close from a cancel.
    void EndRun(bool accept);

protected:
    QWidget* CreateWidget() override;

private:
    class TEventWatch;
    void MoveControlsBack();

    TRzPopupPanel* panel_;
    TWinControl* activeChild_ = nullptr;
    bool cancelled_ = true;
    bool ended_ = false;
    std::vector<TControl*> moved_;
    std::unique_ptr<TEventWatch> watch_;
};

class TRzPopupPanel : public TRzCustomPopup {
public:
    explicit TRzPopupPanel(TComponent* owner);
    ~TRzPopupPanel() override;

    TControl* Control() const { return control_; }
    TRzPopup* Popup() const { return popup_.get(); }
    // The panel wraps its visible controls and its border when a popup run starts.
    bool AutoSize = true;
    TNotifyEvent OnClose;
    TNotifyEvent OnPopup;

    bool Popup(TControl* control) { return PopupAt(control, -1, -1); }
    // False at once while a run is in progress; otherwise the run's result.
    bool PopupAt(TControl* control, int x, int y);
    // Ends the run in progress as accepted.
    void Close();

private:
    void FitToControls();

    TControl* control_ = nullptr;
    std::unique_ptr<TRzPopup> popup_;
};
