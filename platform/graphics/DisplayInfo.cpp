#include "platform/graphics/DisplayInfo.h"

#include "platform/graphics/QtBridge.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

int ScreenColorDepth()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 32;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

bool IsOutlineFont(const TFont& font)
{
    // The family actually matched, not the one asked for: an absent name falls back.
    return QFontDatabase::isSmoothlyScalable(QFontInfo(ToQFont(font)).family());
}
