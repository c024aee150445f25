// Shared by the editor benchmarks that paint: a paint is measured once the window is on the
// screen, mapped and exposed by the window manager; a repaint before that draws nothing.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace {

// Handles events until the window of WIDGET is exposed (at most ten seconds); false if it
// never was.
inline bool WaitExposed(QWidget* widget)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const QWindow* window = widget->window()->windowHandle();
        if (window && window->isExposed())
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Handles events until WIDGET has painted itself in its exposed window (at most ten seconds):
// what a user waits for to see a freshly shown window's content; false if it never did.
inline bool WaitPainted(QWidget* widget)
{
    struct TPaintWatch : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    widget->installEventFilter(&watch);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool painted = false;
    for (;;) {
        const QWindow* window = widget->window()->windowHandle();
        // The filter sees the paint event before the widget: done once the events handled
        // with it have returned.
        if (watch.painted && window && window->isExposed()) {
            painted = true;
            break;
        }
        if (std::chrono::steady_clock::now() > until)
            break;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    widget->removeEventFilter(&watch);
    return painted;
}

}  // namespace
