#include "platform/controls/WidgetBridge.h"

#include "platform/controls/Controls.h"
#include "platform/controls/DragManager.h"
#include "platform/graphics/QtBridge.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

namespace {

class TPostedMessageEvent : public QEvent {
public:
    TPostedMessageEvent(unsigned msg, intptr_t w, intptr_t l)
        : QEvent(static_cast<QEvent::Type>(PostedMessageEventType())), message{msg, w, l, 0} {}
    TMessage message;
};

unsigned MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    unsigned keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

// WM_SIZE's size type for a window's state.
unsigned SizeType(const QWidget* window)
{
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        return SIZE_MINIMIZED;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

unsigned ButtonMessage(QEvent::Type type, Qt::MouseButton button)
{
    const int index = button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0;
    static const unsigned down[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const unsigned up[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static const unsigned dbl[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    switch (type) {
    case QEvent::MouseButtonPress: return down[index];
    case QEvent::MouseButtonRelease: return up[index];
    case QEvent::MouseButtonDblClick: return dbl[index];
    default: return WM_MOUSEMOVE;
    }
}

}  // namespace

int PostedMessageEventType()
{
    static const int type = QEvent::registerEventType();
    return type;
}

void PostMessage(TWinControl* control, unsigned msg, intptr_t wParam, intptr_t lParam)
{
    if (!control)
        return;
    // The event goes to the widget, so that it is dropped with the widget when the control is freed.
    QCoreApplication::postEvent(control->Handle(), new TPostedMessageEvent(msg, wParam, lParam));
}

namespace {

// The modifiers and buttons of the key or mouse event being handled. A chord that a remote
// desktop or xdotool sends faster than the display server's own state follows (Ctrl already
// up when the A is handled) is read as it was typed.
struct TInputState {
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButtons buttons;
};
const TInputState* currentInput = nullptr;

// Handlers may pump messages, so events nest: each restores the state of the one outside.
class TInputScope {
public:
    TInputScope(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
        : state_{modifiers, buttons}, outer_(currentInput)
    {
        currentInput = &state_;
    }
    ~TInputScope() { currentInput = outer_; }
    TInputScope(const TInputScope&) = delete;
    TInputScope& operator=(const TInputScope&) = delete;

private:
    TInputState state_;
    const TInputState* outer_;
};

}  // namespace

TShiftState KeyboardShiftState()
{
    TShiftState s;
    // Outside an input event (a timer, a posted message) the display server knows best.
    const Qt::KeyboardModifiers mods =
        currentInput ? currentInput->modifiers : QGuiApplication::queryKeyboardModifiers();
    const Qt::MouseButtons buttons = currentInput ? currentInput->buttons : QGuiApplication::mouseButtons();
    if (mods & Qt::ShiftModifier)
        s.Include(ssShift);
    if (mods & Qt::ControlModifier)
        s.Include(ssCtrl);
    if (mods & Qt::AltModifier)
        s.Include(ssAlt);
    if (buttons & Qt::LeftButton)
        s.Include(ssLeft);
    if (buttons & Qt::RightButton)
        s.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        s.Include(ssMiddle);
    return s;
}

namespace {

Qt::CursorShape QtCursorShape(int cursor)
{
    switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

QCursor ToQtCursor(int cursor)
{
    QCursor registered;
    if (RegisteredQtCursor(cursor, registered))
        return registered;
    return QCursor(QtCursorShape(cursor));
}

uint16_t VirtualKeyFromQt(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<uint16_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<uint16_t>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<uint16_t>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Semicolon: return VK_OEM_1;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Slash: return VK_OEM_2;
    case Qt::Key_QuoteLeft: return VK_OEM_3;
    case Qt::Key_BracketLeft: return VK_OEM_4;
    case Qt::Key_Backslash: return VK_OEM_5;
    case Qt::Key_BracketRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: return VK_OEM_7;
    default: return 0;
    }
}

void TWidgetBridge::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        area->viewport()->installEventFilter(this);
}

bool TWidgetBridge::eventFilter(QObject* watched, QEvent* event)
{
    // Exceptions never cross Qt's event loop: the application shows them, as its message loop would.
    try {
        return Filter(watched, event);
    } catch (const std::exception& e) {
        HandleApplicationException(e);
        return true;
    }
}

bool TWidgetBridge::Filter(QObject* watched, QEvent* event)
{
    QWidget* widget = control_->widget_;
    auto* source = qobject_cast<QWidget*>(watched);
    if (!widget || !source)
        return false;
    if (event->type() == PostedMessageEventType()) {
        TMessage m = static_cast<TPostedMessageEvent*>(event)->message;
        control_->WindowProc(m);
        return true;
    }
    // The control can be freed by what a message runs: stop touching it then.
    QPointer<QWidget> alive(widget);
    switch (event->type()) {
    case QEvent::Paint:
        if (source != widget)
            return false;
        if (control_->paintsItself_) {
            if (!control_->paintsNonClient_)
                return false;
            NonClientPaintEvent(widget, event);
            return true;
        }
        PaintEvent(widget, event);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const bool paintsItself = control_->paintsItself_;
        const auto* e = static_cast<QMouseEvent*>(event);
        TInputScope input(e->modifiers(), e->buttons());
        if (!MouseEvent(source, event))
            return true;
        return !paintsItself;
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        TInputScope input(e->modifiers(), e->buttons());
        QPoint g = e->globalPosition().toPoint();
        intptr_t w = (static_cast<intptr_t>(static_cast<int16_t>(e->angleDelta().y())) << 16) |
                     MouseKeys(e->buttons(), e->modifiers());
        return control_->Perform(WM_MOUSEWHEEL, w, MakeLParam(g.x(), g.y())) != 0;
    }
    case QEvent::Enter:
        if (source == widget)
            control_->Perform(CM_MOUSEENTER);
        return false;
    case QEvent::Leave:
        if (source == widget)
            control_->Perform(CM_MOUSELEAVE);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (source != widget)
            return false;
        {
            TInputScope input(static_cast<QKeyEvent*>(event)->modifiers(), QGuiApplication::mouseButtons());
            return KeyEvent(event);
        }
    case QEvent::InputMethod:
        if (source != widget)
            return false;
        return InputMethodEvent(widget, event);
    case QEvent::FocusIn:
        if (source == widget)
            control_->Perform(WM_SETFOCUS);
        return false;
    case QEvent::FocusOut:
        if (source == widget && alive)
            control_->Perform(WM_KILLFOCUS);
        return false;
    case QEvent::Resize:
    case QEvent::Move:
        if (source == widget && widget->isWindow()) {
            // The window manager or the user moved or sized a window: take its geometry.
            const QRect g = widget->geometry();
            if (g.width() != control_->width_ || g.height() != control_->height_ ||
                g.x() != control_->left_ || g.y() != control_->top_) {
                const bool resized = g.width() != control_->width_ || g.height() != control_->height_;
                control_->TControl::UpdateBounds(g.x(), g.y(), g.width(), g.height());
                if (resized)
                    control_->Perform(WM_SIZE, SizeType(widget), MakeLParam(g.width(), g.height()));
            }
        }
        return false;
    case QEvent::WindowStateChange:
        // The window manager or the user maximized, restored or minimized the window: the
        // form takes the state even where its size stays.
        if (source == widget && widget->isWindow())
            control_->Perform(WM_SIZE, SizeType(widget), MakeLParam(widget->width(), widget->height()));
        return false;
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        TInputScope input(e->modifiers(), QGuiApplication::mouseButtons());
        QPoint local = widget->mapFromGlobal(e->globalPos());
        TControl* target = control_->ControlAtPos({local.x(), local.y()}, false);
        if (!target)
            target = control_;
        for (TControl* c = target; c; c = c->Parent()) {
            if (c->PopupMenu() || c->OnContextPopup) {
                return c->Perform(WM_CONTEXTMENU, 0, MakeLParam(e->globalPos().x(), e->globalPos().y())) != 0;
            }
            if (c == control_)
                break;
        }
        return false;
    }
    // Hints are the application's own windows, driven by the mouse messages.
    case QEvent::ToolTip: return true;
    case QEvent::Close:
        if (source == widget && widget->isWindow()) {
            event->ignore();
            control_->Perform(WM_CLOSE);
            return true;
        }
        return false;
    case QEvent::WindowActivate:
        if (source == widget)
            control_->Perform(WM_ACTIVATE, 1);
        return false;
    case QEvent::WindowDeactivate:
        if (source == widget)
            control_->Perform(WM_ACTIVATE, 0);
        return false;
    default: return false;
    }
}

void TWidgetBridge::PaintEvent(QWidget* widget, QEvent* event)
{
    // A control that paints every pixel of itself is opaque to Qt, which then repaints it
    // alone: otherwise each of its repaints (a caret's blink, a grid's new rows) first paints
    // every ancestor's face under it, gradients and tab strips included. Read at each paint,
    // for the next one, since a control may change its style (a panel made transparent).
    widget->setAttribute(Qt::WA_OpaquePaintEvent, control_->ControlStyle().Contains(csOpaque));
    QPainter painter(widget);
    TPainterCanvas dc;
    dc.Attach(&painter, Rect(0, 0, widget->width(), widget->height()));
    dc.SelectClipRgn(nullptr);
    TRegion region(static_cast<QPaintEvent*>(event)->region());
    dc.SelectClipRgn(&region);
    control_->Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(&dc));
    dc.SelectClipRgn(&region);
    control_->Perform(WM_PAINT, reinterpret_cast<intptr_t>(&dc));
    dc.Detach();
}

void TWidgetBridge::NonClientPaintEvent(QWidget* widget, QEvent* event)
{
    // The widget's own event handler, past the event filters: Qt paints the face first.
    static_cast<QObject*>(widget)->event(event);
    QPainter painter(widget);
    TPainterCanvas dc;
    dc.Attach(&painter, Rect(0, 0, widget->width(), widget->height()));
    control_->Perform(WM_NCPAINT, reinterpret_cast<intptr_t>(&dc));
    dc.Detach();
}

bool TWidgetBridge::MouseEvent(QWidget* source, QEvent* event)
{
    auto* e = static_cast<QMouseEvent*>(event);
    QPointer<QWidget> alive(control_->widget_);
    const QPoint global = e->globalPosition().toPoint();
    const QPoint local = control_->widget_->mapFromGlobal(global);
    (void)source;
    if (DragSource() || (event->type() == QEvent::MouseMove && (e->buttons() & Qt::LeftButton))) {
        if (event->type() == QEvent::MouseMove)
            DragMouseMove({global.x(), global.y()});
    }
    const unsigned msg = ButtonMessage(event->type(), e->button());
    control_->Perform(msg, MouseKeys(e->buttons(), e->modifiers()), MakeLParam(local.x(), local.y()));
    if (event->type() == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton)
        DragMouseUp({global.x(), global.y()});
    return alive;
}

bool TWidgetBridge::KeyEvent(QEvent* event)
{
    auto* e = static_cast<QKeyEvent*>(event);
    QPointer<QWidget> alive(control_->widget_);
    const uint16_t vk = VirtualKeyFromQt(e->key());
    const bool down = event->type() == QEvent::KeyPress;
    const unsigned msg = down ? ((e->modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN)
                              : ((e->modifiers() & Qt::AltModifier) ? WM_SYSKEYUP : WM_KEYUP);
    bool consumed = false;
    if (vk)
        consumed = control_->Perform(msg, vk) != 0;
    if (!alive)
        return true;
    if (down && !consumed && !e->text().isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A control key's character (Backspace, Enter, Esc) reaches the control as its key.
        const QString text = vk && e->text().size() == 1 && e->text()[0].unicode() < 0x20 ? QString() : e->text();
        bool stillAlive = true;
        consumed = CharMessages(text, stillAlive) != text;
        if (!stillAlive)
            return true;
    }
    return consumed || !control_->paintsItself_;
}

QString TWidgetBridge::CharMessages(const QString& text, bool& alive)
{
    QPointer<QWidget> widget(control_->widget_);
    QString left;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        i += n;
        bool taken = false;
        for (char byte : FromQString(ch)) {
            taken = control_->Perform(WM_CHAR, static_cast<unsigned char>(byte)) != 0 || taken;
            if (!widget) {
                alive = false;
                return left;
            }
        }
        if (!taken)
            left += ch;
    }
    return left;
}

// An input method's committed text reaches the control as typed characters; what the
// control leaves goes on to the widget, the text being composed stays the widget's.
bool TWidgetBridge::InputMethodEvent(QWidget* widget, QEvent* event)
{
    auto* e = static_cast<QInputMethodEvent*>(event);
    const QString commit = e->commitString();
    if (commit.isEmpty())
        return false;
    bool alive = true;
    const QString left = CharMessages(commit, alive);
    if (!alive)
        return true;
    if (left == commit)
        return false;
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    rest.setCommitString(left, e->replacementStart(), e->replacementLength());
    static_cast<QObject*>(widget)->event(&rest);
    return true;
}
