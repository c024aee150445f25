#include "platform/controls/Controls.h"

#include "platform/controls/ActnList.h"
#include "platform/controls/DragManager.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/text/Cp950.h"

namespace {

// A mouse message's own keys say which buttons and modifiers were held when it was made;
// Alt, which they do not carry, comes from the keyboard.
TShiftState MouseShiftState(intptr_t keys)
{
    TShiftState s;
    if (KeyboardShiftState().Contains(ssAlt))
        s.Include(ssAlt);
    if (keys & MK_SHIFT)
        s.Include(ssShift);
    if (keys & MK_CONTROL)
        s.Include(ssCtrl);
    if (keys & MK_LBUTTON)
        s.Include(ssLeft);
    if (keys & MK_RBUTTON)
        s.Include(ssRight);
    if (keys & MK_MBUTTON)
        s.Include(ssMiddle);
    return s;
}

}  // namespace

AnsiString GetShortHint(const AnsiString& hint)
{
    size_t bar = FindAnsiCharOf(hint, "|");
    return bar == AnsiString::npos ? hint : hint.substr(0, bar);
}

AnsiString GetLongHint(const AnsiString& hint)
{
    size_t bar = FindAnsiCharOf(hint, "|");
    return bar == AnsiString::npos ? hint : hint.substr(bar + 1);
}

TControl::TControl(TComponent* owner) : TComponent(owner)
{
    WindowProc = TWndMethod(this, &TControl::WndProc);
    font_.OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

TControl::~TControl()
{
    Destroying();
    CancelDragOf(this);
    if (parent_)
        parent_->RemoveControl(this);
}

intptr_t TControl::Perform(unsigned msg, intptr_t wParam, intptr_t lParam)
{
    TMessage m{msg, wParam, lParam, 0};
    WindowProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& m)
{
    // Only the control that finally takes a mouse message (a graphic child, not its parent)
    // gets here with it, so the hint follows the control under the mouse.
    if (Application && m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST)
        Application->HintMouseMessage(this, m);
    else if (Application && m.Msg == CM_MOUSELEAVE)
        Application->HintMouseLeave(this);
    if (m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE)
        NoteMouseInside(m.Msg == CM_MOUSEENTER);
    Dispatch(m);
}

void TControl::NoteMouseInside(bool inside)
{
    // A graphic child may learn that the mouse is over it from outside its parent's moves, as
    // a button does after a modal window kept every move from the parent: the parent records
    // it all the same, so that its next move elsewhere or its own leave reaches the child.
    if (!parent_ || dynamic_cast<TWinControl*>(this))
        return;
    if (inside)
        parent_->mouseControl_ = this;
    else if (parent_->mouseControl_ == this)
        parent_->mouseControl_ = nullptr;
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::Show()
{
    if (parent_)
        parent_->ShowControl(this);
    SetVisible(true);
}

void TControl::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN: MouseButtonDown(m, mbLeft, false); return;
    case WM_LBUTTONDBLCLK: MouseButtonDown(m, mbLeft, true); return;
    case WM_RBUTTONDOWN: MouseButtonDown(m, mbRight, false); return;
    case WM_RBUTTONDBLCLK: MouseButtonDown(m, mbRight, true); return;
    case WM_MBUTTONDOWN: MouseButtonDown(m, mbMiddle, false); return;
    case WM_MBUTTONDBLCLK: MouseButtonDown(m, mbMiddle, true); return;
    case WM_LBUTTONUP: MouseButtonUp(m, mbLeft); return;
    case WM_RBUTTONUP: MouseButtonUp(m, mbRight); return;
    case WM_MBUTTONUP: MouseButtonUp(m, mbMiddle); return;
    case WM_MOUSEMOVE:
        DefaultHandler(m);
        MouseMove(MouseShiftState(m.WParam), m.XPos(), m.YPos());
        return;
    case WM_MOUSEWHEEL:
        m.Result = DoMouseWheel(KeyboardShiftState(), static_cast<int16_t>(m.WParam >> 16), {m.XPos(), m.YPos()});
        if (!m.Result)
            DefaultHandler(m);
        return;
    case WM_CONTEXTMENU: {
        TPoint screen{m.XPos(), m.YPos()};
        bool handled = false;
        DoContextPopup(ScreenToClient(screen), handled);
        m.Result = handled || ShowPopupMenu(screen);
        if (!m.Result)
            DefaultHandler(m);
        return;
    }
    case CM_MOUSEENTER:
        if (OnMouseEnter)
            OnMouseEnter(this);
        return;
    case CM_MOUSELEAVE:
        if (OnMouseLeave)
            OnMouseLeave(this);
        return;
    case CM_PARENTFONTCHANGED: ParentFontChanged(); return;
    case CM_PARENTCOLORCHANGED: ParentColorChanged(); return;
    case CM_PARENTSHOWHINTCHANGED:
        if (parentShowHint_ && parent_)
            showHint_ = parent_->showHint_;
        return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        Invalidate();
        DefaultHandler(m);
        return;
    case CM_VISIBLECHANGED:
        if (parent_)
            parent_->InvalidateRect(BoundsRect());
        DefaultHandler(m);
        return;
    case CM_HITTEST: m.Result = HTCLIENT; return;
    case CM_DESIGNHITTEST: m.Result = 0; return;
    case WM_SIZE:
        Resize();
        return;
    default: DefaultHandler(m); return;
    }
}

void TControl::MouseButtonDown(TMessage& m, TMouseButton button, bool isDouble)
{
    TShiftState shift = MouseShiftState(m.WParam);
    if (isDouble)
        shift.Include(ssDouble);
    if (button == mbLeft) {
        if (controlStyle_.Contains(csCaptureMouse))
            SetMouseCapture(true);
        if (isDouble) {
            if (controlStyle_.Contains(csDoubleClicks))
                DblClick();
        } else if (controlStyle_.Contains(csClickEvents)) {
            controlState_.Include(csClicked);
        }
        if (!isDouble && dragMode_ == dmAutomatic) {
            BeginDrag(false);
        }
    }
    DefaultHandler(m);
    MouseDown(button, shift, m.XPos(), m.YPos());
}

void TControl::MouseButtonUp(TMessage& m, TMouseButton button)
{
    DefaultHandler(m);
    if (button == mbLeft) {
        if (controlStyle_.Contains(csCaptureMouse))
            SetMouseCapture(false);
        if (controlState_.Contains(csClicked)) {
            controlState_.Exclude(csClicked);
            if (PtInRect(ClientRect(), {m.XPos(), m.YPos()}))
                Click();
        }
    }
    MouseUp(button, MouseShiftState(m.WParam), m.XPos(), m.YPos());
}

void TControl::Click()
{
    TBasicAction* action = Action();
    if (OnClick && (!action || !(OnClick == action->OnExecute)))
        OnClick(this);
    else if (actionLink_ && !HasState(csDesigning))
        actionLink_->Execute(this);
    else if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    return handled;
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled)
{
    if (OnContextPopup)
        OnContextPopup(this, mousePos, handled);
}

bool TControl::ShowPopupMenu(TPoint screenPoint)
{
    if (!popupMenu_ || !popupMenu_->AutoPopup())
        return false;
    popupMenu_->SetPopupComponent(this);
    popupMenu_->Popup(screenPoint.X, screenPoint.Y);
    return true;
}

void TControl::Resize()
{
    // A control sized while its form is read tells no one: the form's handlers and the
    // members they use are bound only once it is read.
    if (OnResize && !HasState(csLoading))
        OnResize(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent_ == parent)
        return;
    if (parent == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    if (parent_)
        parent_->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
}

TCustomForm* TControl::ParentForm() const
{
    const TControl* c = this;
    while (c->parent_)
        c = c->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::UpdateBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    const bool resized = width != width_ || height != height_;
    if (parent_ && !dynamic_cast<TWinControl*>(this))
        parent_->InvalidateRect(BoundsRect());
    UpdateBounds(left, top, width, height);
    if (parent_ && !dynamic_cast<TWinControl*>(this))
        parent_->InvalidateRect(BoundsRect());
    Perform(WM_WINDOWPOSCHANGED);
    if (resized)
        Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(width, height));
    RequestAlign();
}

void TControl::SetClientSize(int width, int height)
{
    const TRect client = ClientRect();
    SetBounds(left_, top_, width_ + width - client.Width(), height_ + height - client.Height());
}

TPoint TControl::ClientOrigin() const
{
    if (!parent_)
        return {left_, top_};
    TPoint p = parent_->ClientOrigin();
    return {p.X + left_, p.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

void TControl::RequestAlign()
{
    if (parent_)
        parent_->AlignControl(this);
}

void TControl::SetAlign(TAlign align)
{
    if (align_ == align)
        return;
    const TAlign old = align_;
    align_ = align;
    // Leaving an alignment keeps the size the control had in it.
    if (old != alNone || align != alNone)
        RequestAlign();
    if (align == alNone && parent_)
        parent_->Realign();
}

void TControl::SetAnchors(TAnchors anchors) { anchors_ = anchors; }

bool TControl::Showing() const { return visible_ && (!parent_ || parent_->Showing()); }

void TControl::SetVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    Perform(CM_VISIBLECHANGED, visible);
    RequestAlign();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor color)
{
    if (color_ == color && !parentColor_)
        return;
    color_ = color;
    parentColor_ = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value)
{
    if (parentColor_ == value)
        return;
    parentColor_ = value;
    if (value && parent_)
        ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    if (!parentColor_ || !parent_)
        return;
    if (color_ != parent_->color_) {
        color_ = parent_->color_;
        Perform(CM_COLORCHANGED);
    }
}

void TControl::FontChanged(TObject*)
{
    if (!takingParentFont_)
        parentFont_ = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool value)
{
    if (parentFont_ == value)
        return;
    parentFont_ = value;
    if (value && parent_)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!parentFont_ || !parent_ || font_ == parent_->font_)
        return;
    takingParentFont_ = true;
    font_.Assign(parent_->font_);
    takingParentFont_ = false;
}

void TControl::SetText(const AnsiString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetShowHint(bool value)
{
    showHint_ = value;
    parentShowHint_ = false;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool value)
{
    parentShowHint_ = value;
    if (value && parent_)
        showHint_ = parent_->showHint_;
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    if (popupMenu_ == menu)
        return;
    if (popupMenu_)
        popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (menu)
        menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_)
        popupMenu_ = nullptr;
    // A freed action has let go of its links already.
    if (operation == opRemove && actionLink_ && (!actionLink_->Action() || actionLink_->Action() == component))
        actionLink_.reset();
}

TBasicAction* TControl::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TControl::SetAction(TBasicAction* action)
{
    if (action == Action())
        return;
    if (TBasicAction* old = Action())
        old->RemoveFreeNotification(this);
    if (!action) {
        actionLink_.reset();
        return;
    }
    if (!actionLink_)
        actionLink_ = CreateActionLink();
    actionLink_->SetAction(action);
    ActionChange(action, action->HasState(csLoading));
    action->FreeNotification(this);
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink() { return std::make_unique<TControlActionLink>(this); }

void TControl::ActionChange(TObject* sender, bool checkDefaults)
{
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action)
        return;
    if (!checkDefaults || Caption().empty() || Caption() == Name())
        SetCaption(action->Caption());
    if (!checkDefaults || Enabled())
        SetEnabled(action->Enabled());
    if (!checkDefaults || Hint().empty())
        SetHint(action->Hint());
    if (!checkDefaults || Visible())
        SetVisible(action->Visible());
}

bool TControl::ExecuteAction(TBasicAction* action)
{
    if (!action->HandlesTarget(this))
        return false;
    action->ExecuteTarget(this);
    return true;
}

void TControl::SetCursor(TCursor cursor) { cursor_ = cursor; }

void TControl::Invalidate()
{
    if (parent_ && visible_)
        parent_->InvalidateRect(BoundsRect());
}

void TControl::Repaint()
{
    // A hidden control has nothing to show: painting its parent now would only paint, at
    // once, whatever else of the window waits for its paint.
    if (!visible_)
        return;
    Invalidate();
    if (parent_)
        parent_->Update();
}

void TControl::Update()
{
    if (parent_)
        parent_->Update();
}

void TControl::BringToFront()
{
    if (!parent_)
        return;
    TWinControl* p = parent_;
    p->controls_.erase(std::find(p->controls_.begin(), p->controls_.end(), this));
    p->controls_.push_back(this);
    if (auto* win = dynamic_cast<TWinControl*>(this); win && win->widget_)
        win->ApplyWidgetVisibility();
    Invalidate();
}

void TControl::SendToBack()
{
    if (!parent_)
        return;
    TWinControl* p = parent_;
    p->controls_.erase(std::find(p->controls_.begin(), p->controls_.end(), this));
    p->controls_.insert(p->controls_.begin(), this);
    if (auto* win = dynamic_cast<TWinControl*>(this); win && win->widget_)
        win->ApplyWidgetVisibility();
    Invalidate();
}

bool TControl::MouseCapture() const
{
    for (const TControl* c = this; c; c = c->parent_)
        if (c->parent_ && c->parent_->captureControl_ == this)
            return true;
    return false;
}

void TControl::SetMouseCapture(bool value)
{
    // A graphic control captures through its parent, which routes the mouse to it; a
    // windowed control has the mouse while a button is down anyway (Qt grabs it).
    if (parent_ && !dynamic_cast<TWinControl*>(this))
        parent_->captureControl_ = value ? this : (parent_->captureControl_ == this ? nullptr : parent_->captureControl_);
}

void TControl::BeginDrag(bool immediate, int threshold) { StartDrag(this, immediate, threshold < 0 ? 5 : threshold); }
bool TControl::Dragging() const { return DragSource() == this; }
void TControl::EndDrag(bool drop) { FinishDrag(drop); }

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    accept = static_cast<bool>(OnDragOver);
    if (OnDragOver)
        OnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y)
{
    if (OnDragDrop)
        OnDragDrop(this, source, x, y);
}

void TControl::DoEndDrag(TObject* target, int x, int y)
{
    if (OnEndDrag)
        OnEndDrag(this, target, x, y);
}
