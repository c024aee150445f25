// Shared by the editor benchmarks that paint: a paint is measured once the window is on the
// screen, mapped and exposed by the window manager; a repaint before that draws nothing.
#pragma once

#include <QApplication>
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

}  // namespace
