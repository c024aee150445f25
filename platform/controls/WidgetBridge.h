// Turns the Qt events of a control's widget into the control's window messages.
#pragma once

#include <QCursor>
#include <QObject>

#include <cstdint>
#include <exception>

class TWinControl;
class QWidget;

class TWidgetBridge : public QObject {
public:
    explicit TWidgetBridge(TWinControl* control) : control_(control) {}
    // Also listens to a scroll area's viewport, where Qt delivers the mouse.
    void Watch(QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Filter(QObject* watched, QEvent* event);
    bool MouseEvent(QWidget* source, QEvent* event);
    bool KeyEvent(QEvent* event);
    bool InputMethodEvent(QWidget* widget, QEvent* event);
    // Hands Text to the control as WM_CHAR messages in code page 950, a double-byte character
    // as its two bytes; answers the characters the control left to the widget.
    QString CharMessages(const QString& text, bool& alive);
    void PaintEvent(QWidget* widget, QEvent* event);
    void NonClientPaintEvent(QWidget* widget, QEvent* event);
    TWinControl* control_;
};

// The event that carries a posted message.
int PostedMessageEventType();

// The Qt cursor of a cursor number: a registered picture (Cursors.h), else a Qt shape.
QCursor ToQtCursor(int cursor);
// The registered picture of a cursor number, false when none is.
bool RegisteredQtCursor(int cursor, QCursor& result);
// The virtual key of a Qt key, 0 for none.
uint16_t VirtualKeyFromQt(int qtKey);
// Shows an exception that reached the message loop (through the application object).
void HandleApplicationException(const std::exception& e);
