// Where the system's values meet Qt's: colours, rectangles, code page 950 text and fonts.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"
#include "platform/text/System.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

class TFont;

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }
inline TRect FromQRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }
inline QPoint ToQPoint(TPoint p) { return QPoint(p.X, p.Y); }
inline TPoint FromQPoint(const QPoint& p) { return {p.x(), p.y()}; }

// Code page 950 text to and from Qt's UTF-16.
QString ToQString(std::string_view ansi);
AnsiString FromQString(const QString& s);

// The Qt font that paints a TFont: Windows face names map to installed families, heights
// count pixels, and glyphs are drawn without anti-aliasing or kerning, as the system's
// text layout expects.
QFont ToQFont(const TFont& font);

// Shapes a line of code page 950 text in each family the form files' faces map to, so that
// the first such text a window shows does not wait for fontconfig's fallbacks and the CJK
// face to load (10-50 ms); run once while the program waits for its user.
void WarmFonts();
