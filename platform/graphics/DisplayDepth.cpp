#include "platform/graphics/DisplayDepth.h"

#include <QGuiApplication>
#include <QScreen>

int ScreenColorDepth()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 32;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}
