#include "platform/graphics/QtBridge.h"

#include "platform/graphics/Graphics.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <QFontMetrics>
#include <QStringList>

QColor ToQColor(TColor c)
{
    if (c == clNone)
        return QColor(0, 0, 0, 0);
    TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

QString ToQString(std::string_view ansi)
{
    WideString w = AnsiToWide(ansi);
    return QString::fromUtf16(w.data(), static_cast<qsizetype>(w.size()));
}

AnsiString FromQString(const QString& s)
{
    return WideToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size())));
}

namespace {

struct Substitute {
    const char* windowsName;  // UTF-8; compared after conversion to code page 950
    const char* family;
};

// The Windows faces that form files name, mapped to the families of fonts-dejavu-core and
// fonts-noto-cjk; other names go to fontconfig as they are.
const Substitute kSubstitutes[] = {
    {"MS Sans Serif", "DejaVu Sans"}, {"Microsoft Sans Serif", "DejaVu Sans"}, {"MS Shell Dlg", "DejaVu Sans"},
    {"MS Shell Dlg 2", "DejaVu Sans"}, {"Tahoma", "DejaVu Sans"}, {"Arial", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"}, {"Segoe UI", "DejaVu Sans"}, {"System", "DejaVu Sans"},
    {"Marlett", "DejaVu Sans"}, {"Courier New", "DejaVu Sans Mono"}, {"Courier", "DejaVu Sans Mono"},
    {"Fixedsys", "DejaVu Sans Mono"}, {"Terminal", "DejaVu Sans Mono"}, {"Lucida Console", "DejaVu Sans Mono"},
    {"Consolas", "DejaVu Sans Mono"}, {"Times New Roman", "DejaVu Serif"},
    {"新細明體", "Noto Sans CJK TC"}, {"PMingLiU", "Noto Sans CJK TC"}, {"微軟正黑體", "Noto Sans CJK TC"},
    {"Microsoft JhengHei", "Noto Sans CJK TC"}, {"標楷體", "Noto Serif CJK TC"}, {"DFKai-SB", "Noto Serif CJK TC"},
    {"細明體", "Noto Sans Mono CJK TC"}, {"MingLiU", "Noto Sans Mono CJK TC"},
};

QString FamilyFor(const AnsiString& name)
{
    for (const Substitute& s : kSubstitutes)
        if (SameText(name, Ansi(s.windowsName)))
            return QString::fromUtf8(s.family);
    return ToQString(name);
}

}  // namespace

QFont ToQFont(const TFont& font)
{
    QFont q(FamilyFor(font.Name()));
    q.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    q.setHintingPreference(QFont::PreferFullHinting);
    q.setKerning(false);
    if (font.Pitch() == fpFixed)
        q.setFixedPitch(true);
    q.setBold(font.Style().Contains(fsBold));
    q.setItalic(font.Style().Contains(fsItalic));
    q.setUnderline(font.Style().Contains(fsUnderline));
    q.setStrikeOut(font.Style().Contains(fsStrikeOut));
    if (font.Height() < 0) {
        q.setPixelSize(-font.Height());
    } else if (font.Height() > 0) {
        // A positive height is the cell, internal leading included: scale the em to fit it.
        q.setPixelSize(font.Height());
        int cell = QFontMetrics(q).height();
        if (cell > font.Height())
            q.setPixelSize(std::max(1, font.Height() * font.Height() / cell));
    } else {
        q.setPixelSize(11);
    }
    return q;
}

void WarmFonts()
{
    const QString sample = QStringLiteral(u"\u4e2d\u6587 abc");
    QStringList warmed;
    for (const Substitute& s : kSubstitutes) {
        const QString family = QString::fromUtf8(s.family);
        if (warmed.contains(family))
            continue;
        warmed << family;
        TFont font;
        font.SetName(Ansi(s.windowsName));
        font.SetHeight(-12);
        QFontMetrics(ToQFont(font)).horizontalAdvance(sample);
    }
}
