#include "controls/base/RzEditFrame.h"

#include "controls/base/RzCommonFrames.h"

#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/QtBridge.h"
#include "platform/system/ThemeServices.h"

#include <QLineEdit>
#include <QPlainTextEdit>

bool TRzEditFrame::UseThemes() const { return FramingPreference == fpXPThemes && ThemeServices().ThemesEnabled(); }

bool TRzEditFrame::SetHotTrack(bool value, bool loading)
{
    if (value == HotTrack)
        return false;
    HotTrack = value;
    if (value) {
        Visible = true;
        if (!loading)
            Sides = sdAllSides;
    }
    return true;
}

void TRzEditFrame::Paint(TCanvas& canvas, int width, int height, TColor back, bool hot) const
{
    if (Drawn()) {
        const bool asHot = hot && HotTrack;
        DrawEditFrame(canvas, width, height, asHot ? HotStyle : Style, back, asHot ? HotColor : Color, Sides, false);
        return;
    }
    // The platform's sunken 3-D edge.
    TRect r = Rect(0, 0, width, height);
    Frame3D(&canvas, r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(&canvas, r, cl3DDkShadow, cl3DLight, 1);
}

void ReserveEditBorder(QWidget* widget)
{
    // Qt's own frame would differ by style: none, and the band left to the non-client paint.
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setFrame(false);
        line->setTextMargins(kEditBorderWidth, kEditBorderWidth, kEditBorderWidth, kEditBorderWidth);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        text->setFrameStyle(QFrame::Panel | QFrame::Plain);
        text->setLineWidth(kEditBorderWidth);
    }
}

void SetEditBackColor(QWidget* widget, TColor back)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, ToQColor(back));
    widget->setPalette(palette);
}
