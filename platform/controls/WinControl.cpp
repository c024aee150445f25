#include "platform/controls/Controls.h"

#include "platform/controls/Forms.h"
#include "platform/controls/WidgetBridge.h"
#include "platform/graphics/QtBridge.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPainter>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

const char* const kControlProperty = "veskControl";

// The widget of a control that paints itself: no background of Qt's, the mouse tracked.
class TPaintedWidget : public QWidget {
public:
    TPaintedWidget() { setMouseTracking(true); }
};

// The keys a dialog's buttons answer (the default and the cancel button) when the focused
// control leaves them alone.
bool IsDialogKey(uint16_t key) { return key == VK_RETURN || key == VK_ESCAPE; }

}  // namespace

TWinControl* FindControl(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    QVariant v = widget->property(kControlProperty);
    return v.isValid() ? static_cast<TWinControl*>(v.value<void*>()) : nullptr;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner)
{
    color_ = clBtnFace;
}

TWinControl::~TWinControl()
{
    Destroying();
    // Freeing a window frees the controls it holds, topmost first.
    while (!controls_.empty())
        delete controls_.back();
    if (widget_) {
        DestroyWnd();
        bridge_.reset();
        delete widget_;
        widget_ = nullptr;
    }
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw EListError(Format("List index out of bounds (%d)", index));
    return controls_[static_cast<size_t>(index)];
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
    control->parent_ = this;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        if (win->widget_) {
            win->widget_->setParent(Handle());
            win->UpdateBounds(win->left_, win->top_, win->width_, win->height_);
            win->ApplyWidgetVisibility();
        } else if (widget_) {
            win->HandleNeeded();
        }
    }
    // As messages, so a control that follows its parent in more than Color and Font hears it.
    control->Perform(CM_PARENTCOLORCHANGED);
    control->Perform(CM_PARENTFONTCHANGED);
    control->Perform(CM_PARENTSHOWHINTCHANGED);
    Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(control), 1);
    control->Invalidate();
    control->RequestAlign();
}

void TWinControl::RemoveControl(TControl* control)
{
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end())
        return;
    control->Invalidate();
    controls_.erase(it);
    control->parent_ = nullptr;
    if (captureControl_ == control)
        captureControl_ = nullptr;
    if (mouseControl_ == control)
        mouseControl_ = nullptr;
    if (auto* win = dynamic_cast<TWinControl*>(control); win && win->widget_ && !win->HasState(csDestroying)) {
        win->widget_->hide();
        win->widget_->setParent(nullptr);
    }
    if (!HasState(csDestroying)) {
        Perform(CM_CONTROLCHANGE, reinterpret_cast<intptr_t>(control), 0);
        if (control->align_ != alNone)
            Realign();
    }
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    for (const TControl* c = control; c; c = c->parent_)
        if (c == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const
{
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!allowWinControls && dynamic_cast<TWinControl*>(c))
            continue;
        if (!c->visible_ || (!c->enabled_ && !allowDisabled) || !PtInRect(c->BoundsRect(), p))
            continue;
        TPoint local{p.X - c->left_, p.Y - c->top_};
        if (c->Perform(CM_HITTEST, 0, MakeLParam(local.X, local.Y)) != HTNOWHERE)
            return c;
    }
    return nullptr;
}

QWidget* TWinControl::CreateWidget() { return new TPaintedWidget; }

void TWinControl::CreateWnd() {}
void TWinControl::DestroyWnd() {}

QWidget* TWinControl::Handle()
{
    if (widget_)
        return widget_;
    QWidget* parentWidget = parent_ ? parent_->Handle() : nullptr;
    widget_ = CreateWidget();
    widget_->setProperty(kControlProperty, QVariant::fromValue<void*>(this));
    bridge_ = std::make_unique<TWidgetBridge>(this);
    bridge_->Watch(widget_);
    if (parentWidget)
        widget_->setParent(parentWidget);
    widget_->setGeometry(left_, top_, width_, height_);
    widget_->setEnabled(enabled_);
    // A cursor set before the widget existed (a form file's Cursor) still shows.
    if (cursor_ != crDefault)
        widget_->setCursor(ToQtCursor(cursor_));
    widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : (paintsItself_ ? widget_->focusPolicy() : Qt::ClickFocus));
    ApplyWidgetFont();
    CreateWnd();
    ApplyWidgetVisibility();
    for (TControl* c : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(c))
            win->HandleNeeded();
    return widget_;
}

void TWinControl::RecreateWnd()
{
    // Qt widgets keep their state across style changes: a repaint stands in for re-creation.
    Invalidate();
}

void TWinControl::ApplyWidgetFont()
{
    if (widget_ && paintsItself_)
        widget_->setFont(ToQFont(font_));
}

void TWinControl::ApplyWidgetVisibility()
{
    if (!widget_ || !parent_)
        return;
    widget_->setVisible(visible_);
    // Windows stack as the parent's list orders them, the last on top.
    for (TControl* c : parent_->controls_)
        if (auto* win = dynamic_cast<TWinControl*>(c); win && win->widget_)
            win->widget_->raise();
}

void TWinControl::UpdateBounds(int left, int top, int width, int height)
{
    const int dw = width - width_, dh = height - height_;
    TControl::UpdateBounds(left, top, width, height);
    if (widget_ && parent_)
        widget_->setGeometry(left, top, width, height);
    else if (widget_)
        widget_->resize(width, height);
    // Anchored children keep their distance to the edges they are anchored to.
    if ((dw || dh) && !HasState(csLoading)) {
        for (TControl* c : controls_) {
            if (c->align_ != alNone)
                continue;
            int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
            if (c->anchors_.Contains(akRight)) {
                if (c->anchors_.Contains(akLeft))
                    w += dw;
                else
                    l += dw;
            }
            if (c->anchors_.Contains(akBottom)) {
                if (c->anchors_.Contains(akTop))
                    h += dh;
                else
                    t += dh;
            }
            if (l != c->left_ || t != c->top_ || w != c->width_ || h != c->height_)
                c->SetBounds(l, t, w, h);
        }
    }
}

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::AlignControl(TControl* control)
{
    if (control->align_ != alNone || !control->anchors_.Contains(akLeft) || !control->anchors_.Contains(akTop))
        Realign();
}

void TWinControl::AlignControls(TControl* control, TRect& rect)
{
    AdjustClientRect(rect);
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->align_ == align && c->visible_)
                list.push_back(c);
        // In the order of their places; the control being moved goes before an equal one.
        auto key = [align](const TControl* c) {
            switch (align) {
            case alTop: return c->top_;
            case alBottom: return -(c->top_ + c->height_);
            case alLeft: return c->left_;
            case alRight: return -(c->left_ + c->width_);
            default: return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](const TControl* a, const TControl* b) {
            if (key(a) != key(b))
                return key(a) < key(b);
            return a == control && b != control;
        });
        for (TControl* c : list) {
            const int w = c->width_, h = c->height_;
            switch (align) {
            case alTop:
                c->SetBounds(rect.Left, rect.Top, rect.Width(), h);
                rect.Top += h;
                break;
            case alBottom:
                c->SetBounds(rect.Left, rect.Bottom - h, rect.Width(), h);
                rect.Bottom -= h;
                break;
            case alLeft:
                c->SetBounds(rect.Left, rect.Top, w, rect.Height());
                rect.Left += w;
                break;
            case alRight:
                c->SetBounds(rect.Right - w, rect.Top, w, rect.Height());
                rect.Right -= w;
                break;
            case alClient: c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height()); break;
            default: break;
            }
        }
    }
}

void TWinControl::Realign()
{
    if (alignDisabled_ > 0 || aligning_) {
        if (alignDisabled_ > 0)
            controlState_.Include(csAlignmentNeeded);
        return;
    }
    aligning_ = true;
    controlState_.Exclude(csAlignmentNeeded);
    try {
        TRect r = ClientRect();
        AlignControls(nullptr, r);
    } catch (...) {
        aligning_ = false;
        throw;
    }
    aligning_ = false;
}

void TWinControl::EnableAlign()
{
    if (alignDisabled_ > 0 && --alignDisabled_ == 0)
        Realign();
}

void TWinControl::Broadcast(TMessage& message)
{
    for (TControl* c : std::vector<TControl*>(controls_)) {
        c->WindowProc(message);
        if (message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(unsigned msg)
{
    TMessage m{msg, 0, 0, 0};
    Broadcast(m);
}

bool TWinControl::Showing() const
{
    if (widget_)
        return widget_->isVisible();
    return false;
}

TPoint TWinControl::ClientOrigin() const
{
    if (widget_) {
        QPoint p = widget_->mapToGlobal(QPoint(0, 0));
        return {p.x(), p.y()};
    }
    return TControl::ClientOrigin();
}

void TWinControl::Invalidate()
{
    if (widget_)
        widget_->update();
}

void TWinControl::InvalidateRect(const TRect& r)
{
    if (widget_ && !IsRectEmpty(r))
        widget_->update(ToQRect(r));
}

void TWinControl::Repaint()
{
    if (widget_)
        widget_->repaint();
}

void TWinControl::Update()
{
    if (widget_ && widget_->isVisible())
        widget_->repaint();
}

void TWinControl::SetCursor(TCursor cursor)
{
    TControl::SetCursor(cursor);
    if (widget_)
        widget_->setCursor(ToQtCursor(cursor));
}

void TWinControl::SetFocus()
{
    if (TCustomForm* form = ParentForm())
        form->SetActiveControl(this);
    Handle()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return widget_ && widget_->hasFocus(); }

bool TWinControl::CanFocus() const
{
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

void TWinControl::SetTabStop(bool value)
{
    if (tabStop_ == value)
        return;
    tabStop_ = value;
    if (widget_)
        widget_->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
    Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const
{
    if (!parent_)
        return -1;
    int order = 0;
    for (TControl* c : parent_->controls_) {
        if (c == this)
            return order;
        if (dynamic_cast<TWinControl*>(c))
            ++order;
    }
    return -1;
}

void TWinControl::SetTabOrder(int order)
{
    if (!parent_ || order < 0)
        return;
    // The tab order is the order of the windowed children in the parent's list.
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    int seen = 0;
    auto at = list.begin();
    for (; at != list.end(); ++at) {
        if (dynamic_cast<TWinControl*>(*at)) {
            if (seen == order)
                break;
            ++seen;
        }
    }
    list.insert(at, this);
    QWidget* previous = nullptr;
    for (TControl* c : list)
        if (auto* win = dynamic_cast<TWinControl*>(c); win && win->widget_) {
            if (previous)
                QWidget::setTabOrder(previous, win->widget_);
            previous = win->widget_;
        }
}

void TWinControl::ShowControl(TControl*)
{
    if (Parent())
        Parent()->ShowControl(this);
}

void TWinControl::SelectFirst()
{
    for (TControl* c : controls_)
        if (auto* win = dynamic_cast<TWinControl*>(c); win && win->tabStop_ && win->CanFocus()) {
            win->SetFocus();
            return;
        }
}

TControl* TWinControl::MouseTarget(TMessage& m)
{
    if (captureControl_ && captureControl_->parent_ == this)
        return captureControl_;
    return ControlAtPos({m.XPos(), m.YPos()}, false);
}

void TWinControl::WndProc(TMessage& m)
{
    // Mouse messages over a graphic child go to that child, in its own coordinates.
    if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEWHEEL) {
        TControl* target = MouseTarget(m);
        if (m.Msg == WM_MOUSEMOVE && target != mouseControl_) {
            TControl* old = mouseControl_;
            mouseControl_ = target;
            if (old)
                old->Perform(CM_MOUSELEAVE);
            if (target)
                target->Perform(CM_MOUSEENTER);
        }
        if (target) {
            TMessage local = m;
            local.LParam = MakeLParam(m.XPos() - target->left_, m.YPos() - target->top_);
            target->WindowProc(local);
            m.Result = local.Result;
            return;
        }
    }
    if (m.Msg == CM_MOUSELEAVE && mouseControl_) {
        TControl* old = mouseControl_;
        mouseControl_ = nullptr;
        old->Perform(CM_MOUSELEAVE);
    }
    TControl::WndProc(m);
}

void TWinControl::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT: {
        auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
        if (!canvas)
            return;
        PaintWindow(canvas);
        PaintControls(canvas);
        return;
    }
    case WM_ERASEBKGND: {
        auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
        if (canvas && !controlStyle_.Contains(csOpaque)) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(color_);
            canvas->FillRect(ClientRect());
        }
        m.Result = 1;
        return;
    }
    case WM_SIZE:
        Realign();
        TControl::Dispatch(m);
        return;
    case WM_SETFOCUS:
        if (TCustomForm* form = ParentForm(); form && form != this)
            form->SetActiveControl(this);
        Perform(CM_ENTER);
        return;
    case WM_KILLFOCUS: Perform(CM_EXIT); return;
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        uint16_t key = static_cast<uint16_t>(m.WParam);
        TCustomForm* form = ParentForm();
        if (form && form != this && form->KeyPreview())
            form->KeyDown(key, KeyboardShiftState());
        if (key)
            KeyDown(key, KeyboardShiftState());
        // The form's own key events include those its children's widgets passed up after
        // their dialog-key turn: they are not asked twice.
        if (key && IsDialogKey(key) && form && form != this && !(Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS) &&
            form->Perform(CM_DIALOGKEY, key) != 0)
            key = 0;
        m.WParam = key;
        m.Result = key == 0;
        if (key)
            DefaultHandler(m);
        return;
    }
    case CM_DIALOGKEY:
    case CM_FOCUSCHANGED: Broadcast(m); return;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        uint16_t key = static_cast<uint16_t>(m.WParam);
        TCustomForm* form = ParentForm();
        if (form && form != this && form->KeyPreview())
            form->KeyUp(key, KeyboardShiftState());
        if (key)
            KeyUp(key, KeyboardShiftState());
        m.WParam = key;
        m.Result = key == 0;
        return;
    }
    case WM_CHAR: {
        char ch = static_cast<char>(m.WParam);
        TCustomForm* form = ParentForm();
        if (form && form != this && form->KeyPreview())
            form->KeyPress(ch);
        if (ch)
            KeyPress(ch);
        m.WParam = static_cast<unsigned char>(ch);
        m.Result = ch == 0;
        if (ch)
            DefaultHandler(m);
        return;
    }
    case CM_ENABLEDCHANGED:
        if (widget_)
            widget_->setEnabled(enabled_);
        TControl::Dispatch(m);
        return;
    case CM_VISIBLECHANGED:
        ApplyWidgetVisibility();
        TControl::Dispatch(m);
        return;
    case CM_FONTCHANGED:
        ApplyWidgetFont();
        Invalidate();
        NotifyControls(CM_PARENTFONTCHANGED);
        return;
    case CM_COLORCHANGED:
        Invalidate();
        NotifyControls(CM_PARENTCOLORCHANGED);
        return;
    case CM_SHOWHINTCHANGED: NotifyControls(CM_PARENTSHOWHINTCHANGED); return;
    case WM_GETTEXTLENGTH: m.Result = static_cast<intptr_t>(Text().size()); return;
    default: TControl::Dispatch(m); return;
    }
}

void TWinControl::DefaultHandler(TMessage& m) { TControl::DefaultHandler(m); }

void TWinControl::PaintWindow(TCanvas*) {}

void TWinControl::PaintControls(TCanvas* canvas)
{
    auto* dc = dynamic_cast<TPainterCanvas*>(canvas);
    if (!dc || !dc->Painter())
        return;
    const TPoint origin = dc->ViewportOrg();
    for (TControl* c : std::vector<TControl*>(controls_)) {
        auto* graphic = dynamic_cast<TGraphicControl*>(c);
        if (!graphic || !c->visible_ || !canvas->RectVisible(c->BoundsRect()))
            continue;
        TPainterCanvas* own = static_cast<TPainterCanvas*>(graphic->Canvas());
        const TRect device = OffsetRect(c->BoundsRect(), origin.X, origin.Y);
        own->SetViewportOrg({device.Left, device.Top});
        own->SelectClipRgn(nullptr);
        own->Attach(dc->Painter(), Rect(0, 0, width_ + origin.X, height_ + origin.Y));
        own->IntersectClipRect(Rect(0, 0, c->width_, c->height_));
        own->SetFont(c->font_);
        own->Brush()->SetColor(c->color_);
        c->Perform(WM_PAINT, reinterpret_cast<intptr_t>(own));
        own->Detach();
    }
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(this);
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TPainterCanvas>()) {}
TCustomControl::~TCustomControl() { Destroying(); }

void TCustomControl::PaintWindow(TCanvas* canvas)
{
    auto* dc = dynamic_cast<TPainterCanvas*>(canvas);
    if (!dc || !dc->Painter())
        return;
    canvas_->SelectClipRgn(nullptr);
    canvas_->SetViewportOrg(dc->ViewportOrg());
    canvas_->Attach(dc->Painter(), ClientRect());
    canvas_->SetFont(*Font());
    canvas_->Brush()->SetStyle(bsSolid);
    canvas_->Brush()->SetColor(Color());
    try {
        Paint();
    } catch (...) {
        canvas_->Detach();
        throw;
    }
    canvas_->Detach();
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(std::make_unique<TPainterCanvas>())
{
    controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
}

TGraphicControl::~TGraphicControl() { Destroying(); }

void TGraphicControl::Dispatch(TMessage& m)
{
    if (m.Msg == WM_PAINT) {
        Paint();
        return;
    }
    TControl::Dispatch(m);
}
