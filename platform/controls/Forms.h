// Forms and frames, the application object and the screen. A form is a top-level window;
// ShowModal runs a nested message loop until ModalResult is set; Close asks OnCloseQuery,
// then OnClose decides what happens to the window (hide, free, nothing).
#pragma once

#include "platform/controls/Controls.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/MethodTable.h"

#include <exception>
#include <vector>

class QApplication;
class TBasicAction;
class TMainMenu;

using TModalResult = int;
enum : TModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateFlag>;

using TCloseEvent = TMethodPtr<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TMethodPtr<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl, public TMethodTable {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    void SetVisible(bool visible) override;
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Shows the form and runs messages until ModalResult is set; answers it.
    virtual TModalResult ShowModal();
    void Close();
    // Frees the form once the messages pending now have been handled.
    void Release();
    bool CloseQuery();

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    TFormState FormState() const { return formState_; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    // Lets the window system size the window by an edge (WMSZ_*) while the mouse button is
    // down, as WM_SYSCOMMAND's SC_SIZE asks; false where no window system does so.
    bool StartSystemResize(unsigned edge);
    // Keeps the window above all others, or lets it go back among them.
    void SetTopMost(bool topMost);
    bool TopMost() const;
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool value) { keyPreview_ = value; }
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    bool Active() const;
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void Dispatch(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;
    void AdjustClientRect(TRect& rect) const override;
    // An action sent to the window: the active control, the form, then every visible control
    // in turn may take it; answers whether one did.
    bool HandleActionExecute(TBasicAction* action);
    using TWinControl::KeyDown;
    using TWinControl::KeyPress;
    using TWinControl::KeyUp;

protected:
    virtual void DoClose(TCloseAction& action);
    virtual void DoShow();
    virtual void DoHide();
    void UpdateWindowFlags();
    void PlaceOnFirstShow();

private:
    friend class TWinControl;
    TModalResult modalResult_ = mrNone;
    TFormState formState_;
    TFormStyle formStyle_ = fsNormal;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    bool topMost_ = false;
    bool placed_ = false;
    TWinControl* activeControl_ = nullptr;
    TMainMenu* menu_ = nullptr;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// A frame: a reusable panel with its own components and handler methods, placed on forms.
class TFrame : public TCustomControl, public TMethodTable {
public:
    explicit TFrame(TComponent* owner);
};

struct TMonitor {
    int MonitorNum = 0;
    bool Primary = false;
    TRect BoundsRect;
    TRect WorkareaRect;
};

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* owner = nullptr);
    int Width() const;
    int Height() const;
    int PixelsPerInch() const { return ::PixelsPerInch; }
    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const { return forms_.at(static_cast<size_t>(index)); }
    TCustomForm* ActiveForm() const;
    TCursor Cursor() const { return cursor_; }
    // A cursor for the whole program (crHourGlass while working); crDefault lets controls choose.
    void SetCursor(TCursor cursor);
    int MonitorCount() const;
    TMonitor Monitors(int index) const;
    TMonitor MonitorFromPoint(TPoint p) const;
    TRect WorkAreaRect() const { return Monitors(0).WorkareaRect; }
    TPoint CursorPos() const;

private:
    friend class TCustomForm;
    std::vector<TCustomForm*> forms_;
    TCursor cursor_ = crDefault;
};

using TExceptionEvent = TMethodPtr<void(TObject* Sender, const std::exception& E)>;
using TIdleEvent = TMethodPtr<void(TObject* Sender, bool& Done)>;
using TShowHintEvent = TMethodPtr<void(AnsiString& HintStr, bool& CanShow, THintInfo& HintInfo)>;

class TApplication : public TComponent {
public:
    // Uses the running QApplication, or makes one from the command line.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Installs the Qt dialogs; the program calls it first.
    void Initialize();
    // Makes a form owned by the application; the first one becomes the main form.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = new Form(this);
        if (!mainForm_)
            mainForm_ = reference;
    }
    // Shows the main form and runs messages until Terminate.
    void Run();
    // Handles the messages pending now, without waiting.
    void ProcessMessages();
    // Waits for a message, handles it, and runs the idle work when the queue is empty.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return terminated_; }
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* form) { mainForm_ = form; }
    bool Active() const;

    const AnsiString& Title() const { return title_; }
    void SetTitle(const AnsiString& title) { title_ = title; }
    AnsiString ExeName() const;
    // Hints. Turning them on makes a hint window of HintWindowClass at once; turning them off
    // frees it, which is how a new class takes over.
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    THintWindowClass HintWindowClass() const { return hintWindowClass_; }
    void SetHintWindowClass(THintWindowClass windowClass) { hintWindowClass_ = windowClass; }
    THintWindow* HintWindow() const { return hintWindow_; }
    TControl* HintControl() const { return hintControl_; }
    // Milliseconds the mouse rests before the first hint, before the next one while hints are
    // showing, and how long a hint stays.
    int HintPause = 500;
    int HintShortPause = 50;
    int HintHidePause = 2500;
    TColor HintColor = clInfoBk;
    TShowHintEvent OnShowHint;
    // Every mouse message a control receives passes here, so the hint follows the mouse.
    void HintMouseMessage(TControl* control, const TMessage& message);
    // The mouse left Control's window.
    void HintMouseLeave(TControl* control);
    // Shows the hint of the control at a screen point now, as the hint pause ending does.
    void ActivateHint(TPoint cursorPos);
    // Hides the hint and forgets its control: the next hint waits the full pause.
    void CancelHint();
    void HideHint();
    // The long hint of the control under the mouse. A change goes to OnHint when set, and
    // otherwise to the windows as a THintAction (a status pane with AutoHint shows it).
    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& value);
    TNotifyEvent OnHint;
    // Offers an action to the active form, then to the main form; an action that neither
    // takes is disabled when it asks to be (DisableIfNoHandler).
    bool DispatchAction(unsigned msg, TBasicAction* action);

    // Shows an exception in a message box (silent for EAbort), or hands it to OnException.
    void HandleException(const std::exception& e);
    void ShowException(const std::exception& e);
    // A message box owned by the main form, through the dialog service.
    int MessageBox(const AnsiString& text, const AnsiString& caption, unsigned flags);

    TExceptionEvent OnException;
    TIdleEvent OnIdle;

    void Notification(TComponent* component, TOperation operation) override;

private:
    QApplication* ownApp_ = nullptr;
    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool showHint_ = true;
    AnsiString title_;
    AnsiString hint_;
    void StartHintTimer(int ms);
    void StopHintTimer();
    void HintTimerExpired();
    void ReleaseHintWindow();
    THintWindowClass hintWindowClass_ = &HintWindowClassOf<THintWindow>;
    THintWindow* hintWindow_ = nullptr;
    TControl* hintControl_ = nullptr;
    THintInfo hintInfo_;
    TPoint hintCursor_;
    bool hintShowing_ = false;
    // A hint was shown and the mouse has not left the hinted controls since: the short pause.
    bool hintActive_ = false;
    int hintTimer_ = 0;
    enum class HintTimerKind { Show, Hide } hintTimerKind_ = HintTimerKind::Show;
};

// The application and screen objects of the program: made by the program's start (or a
// test's), there once and for all after.
extern TApplication* Application;
extern TScreen* Screen;
