// The application's hint machinery. The mouse messages of every control pass through
// HintMouseMessage; resting on a control with a hint for HintPause shows it (HintShortPause
// while hints are already showing), and it goes after HintHidePause, when the mouse moves to
// a control without one, or leaves the window. The pauses run on the timer service, so tests
// drive them by hand.
#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"


#include <algorithm>

namespace {

// The hint sits this far below the mouse, clear of the arrow cursor.
constexpr int kCursorHeight = 20;

bool IsButtonDown(unsigned msg)
{
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
           msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

// The control whose hint the mouse at P (Control's coordinates) asks for: the nearest one,
// itself or a parent, that shows hints and has one there.
TControl* HintControlAt(TControl* control, TPoint p)
{
    for (TControl* c = control; c; c = c->Parent()) {
        const TPoint local = c->ScreenToClient(control->ClientToScreen(p));
        if (c->ShowHint() && !GetShortHint(c->HintAt(local)).empty())
            return c;
        if (!c->Hint().empty())
            return nullptr;
    }
    return nullptr;
}

// The hint of the control, or of the nearest parent that has one.
AnsiString InheritedHint(const TControl* control)
{
    for (const TControl* c = control; c; c = c->Parent())
        if (!c->Hint().empty())
            return c->Hint();
    return {};
}

}  // namespace

void TApplication::SetShowHint(bool value)
{
    if (showHint_ == value)
        return;
    showHint_ = value;
    if (value) {
        if (!hintWindow_ && hintWindowClass_) {
            hintWindow_ = hintWindowClass_(this);
            hintWindow_->FreeNotification(this);
        }
    } else {
        CancelHint();
        ReleaseHintWindow();
    }
}

void TApplication::ReleaseHintWindow()
{
    THintWindow* window = hintWindow_;
    hintWindow_ = nullptr;
    delete window;
}

void TApplication::HintMouseMessage(TControl* control, const TMessage& m)
{
    if (HasState(csDestroying))
        return;
    if (IsButtonDown(m.Msg) || m.Msg == WM_MOUSEWHEEL) {
        CancelHint();
        return;
    }
    if (m.Msg != WM_MOUSEMOVE)
        return;
    SetHint(GetLongHint(InheritedHint(control)));
    const TPoint local{m.XPos(), m.YPos()};
    hintCursor_ = control->ClientToScreen(local);
    TControl* target = showHint_ ? HintControlAt(control, local) : nullptr;
    if (!target) {
        CancelHint();
        return;
    }
    if (target != hintControl_) {
        const bool quick = hintActive_;
        HideHint();
        if (hintControl_)
            hintControl_->RemoveFreeNotification(this);
        hintControl_ = target;
        hintControl_->FreeNotification(this);
        StartHintTimer(quick ? HintShortPause : HintPause);
        return;
    }
    if (!hintShowing_)
        return;
    // Over the same control: a hint of another part of it (a tab, a pane) is shown anew.
    const TPoint inTarget = target->ScreenToClient(hintCursor_);
    if (!PtInRect(hintInfo_.CursorRect, inTarget) ||
        GetShortHint(target->HintAt(inTarget)) != GetShortHint(hintInfo_.HintControl->HintAt(hintInfo_.CursorPos))) {
        HideHint();
        StartHintTimer(HintShortPause);
    }
}

void TApplication::HintMouseLeave(TControl* control)
{
    if (HasState(csDestroying))
        return;
    // Out of the window: no control's hint applies any more.
    if (!control->Parent())
        SetHint("");
    if (!hintControl_)
        return;
    if (control != hintControl_ && !(dynamic_cast<TWinControl*>(control) &&
                                     static_cast<TWinControl*>(control)->ContainsControl(hintControl_)))
        return;
    // A hint window coming up under the mouse takes it from the control: that is no leaving.
    if (hintWindow_ && hintWindow_->Active() && PtInRect(hintWindow_->BoundsRect(), Screen->CursorPos()))
        return;
    CancelHint();
}

void TApplication::StartHintTimer(int ms)
{
    StopHintTimer();
    hintTimerKind_ = HintTimerKind::Show;
    hintTimer_ = TimerService().SetTimer(std::max(1, ms), [this] { HintTimerExpired(); });
}

void TApplication::StopHintTimer()
{
    if (hintTimer_)
        TimerService().KillTimer(hintTimer_);
    hintTimer_ = 0;
}

void TApplication::HintTimerExpired()
{
    const HintTimerKind kind = hintTimerKind_;
    StopHintTimer();
    if (kind == HintTimerKind::Show) {
        ActivateHint(hintCursor_);
        return;
    }
    // The hint has had its time: it stays away until the mouse moves to another control.
    HideHint();
    hintActive_ = false;
}

void TApplication::ActivateHint(TPoint cursorPos)
{
    StopHintTimer();
    hintCursor_ = cursorPos;
    if (!showHint_ || !hintControl_)
        return;
    TControl* control = hintControl_;
    THintInfo info;
    info.HintControl = control;
    info.HintWindowClass = hintWindowClass_;
    info.CursorPos = control->ScreenToClient(cursorPos);
    info.HintPos = {cursorPos.X, cursorPos.Y + kCursorHeight};
    info.HintMaxWidth = Screen ? Screen->Width() : 1024;
    info.HintColor = HintColor;
    info.CursorRect = control->ClientRect();
    info.HideTimeout = HintHidePause;
    info.HintStr = GetShortHint(control->HintAt(info.CursorPos));
    // The control may change the hint or refuse it (a nonzero answer).
    if (control->Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&info)) != 0 || !hintControl_)
        return;
    bool canShow = true;
    AnsiString hint = info.HintStr;
    if (OnShowHint)
        OnShowHint(hint, canShow, info);
    if (!canShow || hint.empty() || !hintControl_) {
        HideHint();
        return;
    }
    if (!hintWindow_ && hintWindowClass_) {
        hintWindow_ = hintWindowClass_(this);
        hintWindow_->FreeNotification(this);
    }
    if (!hintWindow_)
        return;
    hintWindow_->SetColor(info.HintColor);
    const TRect size = hintWindow_->CalcHintRect(info.HintMaxWidth, hint, info.HintData);
    hintInfo_ = info;
    // Below the mouse where it fits; otherwise above it, and always inside the work area.
    TRect rect = OffsetRect(size, info.HintPos.X, info.HintPos.Y);
    const TRect area = Screen ? Screen->MonitorFromPoint(cursorPos).WorkareaRect : rect;
    if (rect.Bottom > area.Bottom)
        rect = OffsetRect(rect, 0, cursorPos.Y - rect.Height() - rect.Top);
    hintWindow_->ActivateHint(FitHintRect(rect, area), hint);
    hintShowing_ = true;
    hintActive_ = true;
    if (info.HideTimeout > 0) {
        hintTimerKind_ = HintTimerKind::Hide;
        hintTimer_ = TimerService().SetTimer(info.HideTimeout, [this] { HintTimerExpired(); });
    }
}

void TApplication::HideHint()
{
    StopHintTimer();
    hintShowing_ = false;
    if (hintWindow_)
        hintWindow_->ReleaseHandle();
}

void TApplication::CancelHint()
{
    HideHint();
    hintActive_ = false;
    if (hintControl_)
        hintControl_->RemoveFreeNotification(this);
    hintControl_ = nullptr;
}
