// The control classes: TControl (bounds, alignment, look, mouse and key virtuals, messages),
// TWinControl (one QWidget each, children in z-order, alignment of the children, focus),
// TCustomControl (paints itself on its canvas) and TGraphicControl (no widget of its own:
// painted and hit-tested by its parent). Every event of the widget reaches the control as
// a window message through WindowProc, so derived classes handle the messages they know.
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Keys.h"
#include "platform/controls/Messages.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Types.h"

#include <memory>
#include <vector>

class QWidget;
class TBasicAction;
class TControlActionLink;
class TWinControl;
class TCustomForm;
class TPopupMenu;
class TWidgetBridge;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TControlStyleFlag {
    csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
    csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
    csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents, csNeedsBorderPaint,
    csParentBackground, csPannable, csAlignWithMargins, csGestures, csPaintBlackOpaqueOnGlass,
    csOverrideStylePaint
};
using TControlStyle = TSet<TControlStyleFlag>;

enum TControlStateFlag {
    csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
    csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking, csDesignerHide, csPanning,
    csRecreating, csAligning, csGlassPaint, csPrintClient
};
using TControlState = TSet<TControlStateFlag>;


enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TMouseEvent = TMethodPtr<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TMethodPtr<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = TMethodPtr<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = TMethodPtr<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = TMethodPtr<void(TObject* Sender, char& Key)>;
using TContextPopupEvent = TMethodPtr<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragOverEvent = TMethodPtr<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TMethodPtr<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = TMethodPtr<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TWndMethod = TMethodPtr<void(TMessage& Message)>;

// The part of a hint before "|" (shown in the tip) and after it (the long hint).
AnsiString GetShortHint(const AnsiString& hint);
AnsiString GetLongHint(const AnsiString& hint);

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // Messages. Perform runs the message through WindowProc at once and answers its Result.
    intptr_t Perform(unsigned msg, intptr_t wParam = 0, intptr_t lParam = 0);
    // Replaceable, so that a control can be hooked; WndProc by default.
    TWndMethod WindowProc;
    virtual void WndProc(TMessage& message);
    // Routes a message to the handler of its number; each class handles its messages and
    // passes the rest to its base class's Dispatch, and the root to DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form that holds this control (itself for a form), or none.
    TCustomForm* ParentForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientSize(int width, int height);
    void SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
    void SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }
    // The client origin in screen coordinates.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    // Asks the parents to show the control (a page control brings its page forward), then
    // makes it visible.
    void Show();
    void Hide() { SetVisible(false); }
    // Visible here and in every parent up to a shown window.
    virtual bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);

    virtual AnsiString Text() const { return text_; }
    virtual void SetText(const AnsiString& text);
    AnsiString Caption() const { return Text(); }
    void SetCaption(const AnsiString& caption) { SetText(caption); }

    const AnsiString& Hint() const { return hint_; }
    // The hint for a point of the control (a status pane's own hint); Hint by default.
    virtual AnsiString HintAt(TPoint) const { return hint_; }
    void SetHint(const AnsiString& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);
    TCursor Cursor() const { return cursor_; }
    virtual void SetCursor(TCursor cursor);
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle style) { controlStyle_ = style; }
    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState state) { controlState_ = state; }
    bool IsRightToLeft() const { return false; }
    bool UseRightToLeftAlignment() const { return false; }

    // Painting: Invalidate asks for a repaint, Repaint paints now, Update paints what is pending.
    virtual void Invalidate();
    virtual void Repaint();
    virtual void Update();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    // Dragging: at once, or after the mouse moved Threshold pixels (-1: the system's 5).
    void BeginDrag(bool immediate, int threshold = -1);
    bool Dragging() const;
    void EndDrag(bool drop);
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DragDrop(TObject* source, int x, int y);
    virtual void DoEndDrag(TObject* target, int x, int y);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TContextPopupEvent OnContextPopup;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TNotifyEvent OnStartDrag;

    // The action the control follows (caption, hint, enabled, visible, and what the subclass
    // takes besides) and that its click runs.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    TControlActionLink* ActionLink() const { return actionLink_.get(); }
    // Takes the action's values; CheckDefaults (an action still loading) keeps those the
    // control has set already.
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    // An action sent to the windows (CM_ACTIONEXECUTE); answers whether the control took it.
    virtual bool ExecuteAction(TBasicAction* action);

    void Notification(TComponent* component, TOperation operation) override;

protected:
    // OnClick; or, when it is unset or is the action's own OnExecute, the action.
    virtual void Click();
    // The link the control's subclass needs (a checked state, an image index).
    virtual std::unique_ptr<TControlActionLink> CreateActionLink();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
    virtual void DoContextPopup(TPoint mousePos, bool& handled);
    virtual void Resize();
    // The control asks its parent to lay the aligned children out again.
    virtual void RequestAlign();
    // Stores new bounds without touching a widget; TWinControl moves its widget.
    virtual void UpdateBounds(int left, int top, int width, int height);
    // Shows the popup menu at a screen point; answers whether one was shown.
    bool ShowPopupMenu(TPoint screenPoint);

    TControlStyle controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState controlState_;

private:
    friend class TWinControl;
    friend class TCustomForm;
    friend class TWidgetBridge;
    void FontChanged(TObject* sender);
    void MouseButtonDown(TMessage& m, TMouseButton button, bool isDouble);
    void MouseButtonUp(TMessage& m, TMouseButton button);
    void NoteMouseInside(bool inside);
    void ParentFontChanged();
    void ParentColorChanged();

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_ = {akLeft, akTop};
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = false;
    TFont font_;
    bool parentFont_ = true;
    bool takingParentFont_ = false;
    AnsiString text_;
    AnsiString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TPopupMenu* popupMenu_ = nullptr;
    TCursor cursor_ = crDefault;
    TDragMode dragMode_ = dmManual;
    std::unique_ptr<TControlActionLink> actionLink_;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;
    // Controls are kept in z-order, the last one on top.
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // The child under P (client coordinates), topmost first; windowed children only when asked.
    TControl* ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls = false) const;
    bool ContainsControl(const TControl* control) const;

    // Lays the aligned children out in Rect: top, bottom, left, right, then client.
    virtual void AlignControls(TControl* control, TRect& rect);
    // The part of the client area that the children are aligned in.
    virtual void AdjustClientRect(TRect& rect) const;
    void DisableAlign() { ++alignDisabled_; }
    void EnableAlign();
    bool AlignDisabled() const { return alignDisabled_ > 0; }
    void Realign();
    // Sends a message to every child control.
    void Broadcast(TMessage& message);
    void NotifyControls(unsigned msg);

    // Focus.
    void SetFocus();
    bool Focused() const;
    virtual bool CanFocus() const;
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    int TabOrder() const;
    void SetTabOrder(int order);
    void SelectFirst();
    // A child asks to be shown: each parent up the chain asks its own parent in turn, so
    // that a container that hides its children (a page, a pane) can bring it into view.
    virtual void ShowControl(TControl* control);

    // The widget, created on first need.
    QWidget* Handle();
    bool HandleAllocated() const { return widget_ != nullptr; }
    void HandleNeeded() { Handle(); }
    void RecreateWnd();

    bool Showing() const override;
    TPoint ClientOrigin() const override;
    void Invalidate() override;
    void Repaint() override;
    void Update() override;
    void SetCursor(TCursor cursor) override;
    // Invalidates a part of the client area.
    void InvalidateRect(const TRect& r);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    void Dispatch(TMessage& message) override;
    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;

protected:
    // A child's bounds, alignment or visibility changed: the aligned and anchored ones are
    // laid out again; a scrolling window also updates its ranges.
    virtual void AlignControl(TControl* control);
    // Makes the widget; the default is a widget that the control paints itself.
    virtual QWidget* CreateWidget();
    // Called once the widget exists: connect its signals here.
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // Paints the control's own face; TCustomControl calls Paint.
    virtual void PaintWindow(TCanvas* canvas);
    // Paints the graphic children onto this control's canvas.
    void PaintControls(TCanvas* canvas);
    virtual void KeyDown(uint16_t& key, TShiftState shift);
    virtual void KeyUp(uint16_t& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void DoEnter();
    virtual void DoExit();
    void UpdateBounds(int left, int top, int width, int height) override;
    // True for widgets of Qt that paint themselves (edits, lists, trees).
    bool paintsItself_ = false;
    // A self-painting widget whose control paints the border around its face: once Qt has
    // painted, WM_NCPAINT hands the control a canvas over the whole window.
    bool paintsNonClient_ = false;

private:
    friend class TControl;
    friend class TCustomForm;
    friend class TWidgetBridge;
    void ApplyWidgetFont();
    void ApplyWidgetVisibility();
    void AlignChildren();
    TControl* MouseTarget(TMessage& m);

    std::vector<TControl*> controls_;
    QWidget* widget_ = nullptr;
    std::unique_ptr<TWidgetBridge> bridge_;
    int alignDisabled_ = 0;
    bool aligning_ = false;
    bool tabStop_ = false;
    TControl* captureControl_ = nullptr;
    TControl* mouseControl_ = nullptr;
};

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    // Valid for drawing while the control paints; measures text at any time.
    TCanvas* Canvas() { return canvas_.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(TCanvas* canvas) override;

private:
    std::unique_ptr<TPainterCanvas> canvas_;
};

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    TCanvas* Canvas() { return canvas_.get(); }
    void Dispatch(TMessage& message) override;

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TPainterCanvas> canvas_;
};

// The control that owns Widget, or none.
TWinControl* FindControl(const QWidget* widget);
// Posts a message to Control through the event queue; it is dropped if the control is gone.
void PostMessage(TWinControl* control, unsigned msg, intptr_t wParam = 0, intptr_t lParam = 0);
// The shift state of the keyboard and mouse buttons now.
TShiftState KeyboardShiftState();
