#include "platform/controls/Forms.h"

#include "platform/controls/Menus.h"
#include "platform/controls/QtDialogs.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/graphics/QtBridge.h"
#include "platform/system/Dialogs.h"
#include "platform/system/QtClipboard.h"
#include "platform/system/VectorState.h"
#include "platform/text/Cp950.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <clocale>

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

constexpr int WarmFontsAfterMs = 250;

}  // namespace

void HandleApplicationException(const std::exception& e)
{
    if (Application)
        Application->HandleException(e);
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner)
{
    visible_ = false;
    SetBounds(0, 0, 320, 240);
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    Font()->SetName("MS Sans Serif");
    if (Screen)
        Screen->forms_.push_back(this);
    HandleNeeded();
}

TCustomForm::~TCustomForm()
{
    Destroying();
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (const std::exception& e) {
            HandleApplicationException(e);
        }
    }
    if (Screen)
        std::erase(Screen->forms_, this);
    if (Application && Application->MainForm() == this)
        Application->SetMainForm(nullptr);
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    UpdateWindowFlags();
    Realign();
}

void TCustomForm::SetVisible(bool visible)
{
    if (visible == visible_ && (Handle()->isVisible() == visible))
        return;
    visible_ = visible;
    QWidget* w = Handle();
    if (visible) {
        PlaceOnFirstShow();
        if (windowState_ == wsMaximized)
            w->showMaximized();
        else if (windowState_ == wsMinimized)
            w->showMinimized();
        else
            w->show();
        w->raise();
        w->activateWindow();
        formState_.Include(fsVisible);
        DoShow();
        if (activeControl_ && activeControl_->CanFocus())
            activeControl_->SetFocus();
    } else {
        w->hide();
        formState_.Exclude(fsVisible);
        DoHide();
    }
}

void TCustomForm::PlaceOnFirstShow()
{
    if (placed_)
        return;
    placed_ = true;
    TRect area = Screen ? Screen->WorkAreaRect() : Rect(0, 0, 1024, 768);
    TCustomForm* centreOn = nullptr;
    if (position_ == poMainFormCenter && Application && Application->MainForm() != this)
        centreOn = Application->MainForm();
    if (position_ == poOwnerFormCenter)
        centreOn = dynamic_cast<TCustomForm*>(Owner());
    if (centreOn && centreOn->Visible())
        area = centreOn->BoundsRect();
    if (position_ == poScreenCenter || position_ == poDesktopCenter || centreOn)
        SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
    Handle()->move(Left(), Top());
}

void TCustomForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

TModalResult TCustomForm::ShowModal()
{
    if (Visible() || formState_.Contains(fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    formState_.Include(fsModal);
    modalResult_ = mrNone;
    QWidget* w = Handle();
    w->setWindowModality(Qt::ApplicationModal);
    Show();
    try {
        while (true) {
            if (Application && Application->Terminated())
                modalResult_ = mrCancel;
            if (modalResult_ != mrNone) {
                // Closing a modal form asks the same questions as closing any form.
                TCloseAction action = caHide;
                if (CloseQuery())
                    DoClose(action);
                else
                    action = caNone;
                if (action != caNone || (Application && Application->Terminated()))
                    break;
                modalResult_ = mrNone;
            }
            if (Application)
                Application->HandleMessage();
            else
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    } catch (...) {
        formState_.Exclude(fsModal);
        w->setWindowModality(Qt::NonModal);
        Hide();
        throw;
    }
    formState_.Exclude(fsModal);
    Hide();
    w->setWindowModality(Qt::NonModal);
    return modalResult_;
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action)
{
    if (OnClose)
        OnClose(this, action);
}

void TCustomForm::Close()
{
    if (formState_.Contains(fsModal)) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
        if (action == caFree)
            Release();
        else
            Hide();
        return;
    }
    switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree:
        Hide();
        Release();
        break;
    default: break;
    }
}

bool TCustomForm::StartSystemResize(unsigned edge)
{
    // By WMSZ_* edge, from WMSZ_LEFT.
    static constexpr Qt::Edges Edges[] = {
        Qt::LeftEdge,
        Qt::RightEdge,
        Qt::TopEdge,
        Qt::TopEdge | Qt::LeftEdge,
        Qt::TopEdge | Qt::RightEdge,
        Qt::BottomEdge,
        Qt::BottomEdge | Qt::LeftEdge,
        Qt::BottomEdge | Qt::RightEdge,
    };
    QWindow* window = Handle()->windowHandle();
    if (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT || !window || !Handle()->isVisible())
        return false;
    return window->startSystemResize(Edges[edge - WMSZ_LEFT]);
}

void TCustomForm::Release() { PostMessage(this, CM_RELEASE); }

void TCustomForm::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_RELEASE: delete this; return;
    case WM_CLOSE: Close(); return;
    case CM_ACTIONEXECUTE: m.Result = HandleActionExecute(reinterpret_cast<TBasicAction*>(m.LParam)); return;
    case CM_TEXTCHANGED:
        Handle()->setWindowTitle(ToQString(Text()));
        return;
    case WM_SYSCOMMAND:
        m.Result = (m.WParam & 0xFFF0) == SC_SIZE && StartSystemResize(static_cast<unsigned>(m.WParam & 0xF));
        return;
    case WM_SIZE:
        // The window manager may maximize, restore or minimize a shown window by itself: the
        // state that a saved layout or a size grip reads is the window's own. A hidden form
        // keeps the state it will be shown in.
        if (Handle()->isVisible()) {
            const Qt::WindowStates state = Handle()->windowState();
            windowState_ = state & Qt::WindowMinimized                            ? wsMinimized
                           : state & (Qt::WindowMaximized | Qt::WindowFullScreen) ? wsMaximized
                                                                                  : wsNormal;
        }
        TWinControl::Dispatch(m);
        return;
    case WM_ACTIVATE:
        if (m.WParam) {
            formState_.Include(fsActivated);
            if (OnActivate)
                OnActivate(this);
        } else if (OnDeactivate) {
            OnDeactivate(this);
        }
        return;
    default: TWinControl::Dispatch(m); return;
    }
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (activeControl_ == control)
        return;
    if (activeControl_)
        activeControl_->RemoveFreeNotification(this);
    activeControl_ = control;
    if (control)
        control->FreeNotification(this);
    // Buttons that follow the focus (the default button's look) hear of it.
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr_t>(control));
}

void TCustomForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == activeControl_)
        activeControl_ = nullptr;
    if (component == menu_)
        SetMenu(nullptr);
}

bool TCustomForm::Active() const { return widget_ && widget_->isActiveWindow(); }

void TCustomForm::SetFormStyle(TFormStyle style)
{
    if (formStyle_ == style)
        return;
    formStyle_ = style;
    UpdateWindowFlags();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style)
{
    if (borderStyle_ == style)
        return;
    borderStyle_ = style;
    UpdateWindowFlags();
}

void TCustomForm::SetTopMost(bool topMost)
{
    topMost_ = topMost;
    UpdateWindowFlags();
}

bool TCustomForm::TopMost() const { return topMost_ || formStyle_ == fsStayOnTop; }

void TCustomForm::UpdateWindowFlags()
{
    QWidget* w = Handle();
    const bool shown = w->isVisible();
    Qt::WindowFlags flags = Qt::Window;
    switch (borderStyle_) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool; break;
    default: break;
    }
    if (TopMost())
        flags |= Qt::WindowStaysOnTopHint;
    if (w->windowFlags() != flags) {
        w->setWindowFlags(flags);
        if (shown)
            w->show();
    }
    const bool fixed = borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow;
    if (fixed)
        w->setFixedSize(Width(), Height());
    else
        w->setMinimumSize(0, 0), w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TCustomForm::SetWindowState(TWindowState state)
{
    windowState_ = state;
    if (!Visible())
        return;
    QWidget* w = Handle();
    if (state == wsMaximized)
        w->showMaximized();
    else if (state == wsMinimized)
        w->showMinimized();
    else
        w->showNormal();
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    if (menu_ == menu)
        return;
    if (menu_)
        menu_->Detach(this);
    menu_ = menu;
    if (menu) {
        menu->FreeNotification(this);
        menu->AttachTo(this);
    }
    Realign();
}

void TCustomForm::AdjustClientRect(TRect& rect) const
{
    if (menu_)
        rect.Top += menu_->BarHeight();
}

TFrame::TFrame(TComponent* owner) : TCustomControl(owner)
{
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetBounds(0, 0, 320, 240);
}

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

int TScreen::Width() const { return Monitors(0).BoundsRect.Width(); }
int TScreen::Height() const { return Monitors(0).BoundsRect.Height(); }

TCustomForm* TScreen::ActiveForm() const
{
    for (TCustomForm* f : forms_)
        if (f->Active())
            return f;
    return nullptr;
}

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor_ == cursor)
        return;
    if (cursor_ != crDefault)
        QApplication::restoreOverrideCursor();
    cursor_ = cursor;
    if (cursor != crDefault)
        QApplication::setOverrideCursor(ToQtCursor(cursor));
}

int TScreen::MonitorCount() const { return std::max<int>(1, static_cast<int>(QGuiApplication::screens().size())); }

TMonitor TScreen::Monitors(int index) const
{
    const auto screens = QGuiApplication::screens();
    TMonitor m;
    m.MonitorNum = index;
    if (index < 0 || index >= screens.size()) {
        m.BoundsRect = m.WorkareaRect = Rect(0, 0, 1024, 768);
        m.Primary = index == 0;
        return m;
    }
    QScreen* s = screens[index];
    m.Primary = s == QGuiApplication::primaryScreen();
    m.BoundsRect = FromQRect(s->geometry());
    m.WorkareaRect = FromQRect(s->availableGeometry());
    return m;
}

TMonitor TScreen::MonitorFromPoint(TPoint p) const
{
    for (int i = 0; i < MonitorCount(); ++i)
        if (PtInRect(Monitors(i).BoundsRect, p))
            return Monitors(i);
    return Monitors(0);
}

TPoint TScreen::CursorPos() const { return FromQPoint(QCursor::pos()); }

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr)
{
    if (!QApplication::instance())
        ownApp_ = new QApplication(argc, argv);
    // Qt takes the whole locale from the environment; numbers keep the C conventions, so the
    // C library and the database drivers read and write "1.25" under a comma-decimal locale.
    std::setlocale(LC_NUMERIC, "C");
    Application = this;
    if (!Screen)
        Screen = new TScreen(this);
}

TApplication::~TApplication()
{
    Destroying();
    StopHintTimer();
    DestroyComponents();
    Screen = nullptr;
    Application = nullptr;
    delete ownApp_;
}

void TApplication::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == mainForm_)
        mainForm_ = nullptr;
    if (component == hintWindow_) {
        hintWindow_ = nullptr;
        CancelHint();
    }
    if (component == hintControl_) {
        StopHintTimer();
        hintControl_ = nullptr;
        hintShowing_ = false;
        if (hintWindow_)
            hintWindow_->ReleaseHandle();
    }
}

void TApplication::Initialize()
{
    InstallQtDialogs();
    // The system's clipboard, which other programs share: text copied in the program reaches
    // them, and theirs is pasted (tests keep the memory clipboard).
    static TQtClipboard clipboard;
    SetClipboardService(&clipboard);
}

void TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    // Once the main window has had time to paint, while its user reads it.
    QTimer::singleShot(WarmFontsAfterMs, WarmFonts);
    while (!terminated_) {
        try {
            HandleMessage();
        } catch (const std::exception& e) {
            HandleException(e);
        }
    }
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The caller's work goes on after the pump: without the vector state the loop left.
    ClearUpperVectorState();
}

void TApplication::HandleMessage()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    if (OnIdle) {
        bool done = true;
        OnIdle(this, done);
    }
}

void TApplication::Terminate()
{
    terminated_ = true;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

bool TApplication::Active() const { return QApplication::activeWindow() != nullptr; }

AnsiString TApplication::ExeName() const { return FromQString(QCoreApplication::applicationFilePath()); }

void TApplication::HandleException(const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    if (OnException)
        OnException(this, e);
    else
        ShowException(e);
}

void TApplication::ShowException(const std::exception& e)
{
    AnsiString text = e.what();
    // A full stop after a closing ASCII character only: a trail byte such as 0x5C is the
    // end of a Chinese character, which takes none.
    if (!text.empty() && text.back() != '.' && static_cast<unsigned char>(text.back()) < 0x80 &&
        ByteType(text, text.size() - 1) != mbTrailByte)
        text += '.';
    MessageBox(text, title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags)
{
    TMessageBoxRecord box;
    box.Text = text;
    box.Caption = caption;
    box.Flags = flags;
    return Dialogs().MessageBox(box);
}
