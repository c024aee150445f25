#include "controls/base/RzCommonWindows.h"

#include "platform/controls/Forms.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

void InvalidateWindowFrame(TWinControl* control, const TRect&)
{
    // The whole widget: this platform draws a control's frame as part of it.
    if (control && control->HandleAllocated() && control->Showing())
        control->Invalidate();
}

void InvalidateTransparentChildren(TWinControl* parent)
{
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* t = dynamic_cast<IRzTransparent*>(parent->Controls(i)); t && t->Transparent())
            parent->Controls(i)->Invalidate();
}

void DrawParentImage(TControl* control, TCanvas& canvas, bool invalidateParent)
{
    TWinControl* parent = control->Parent();
    if (!parent)
        return;
    const int saved = canvas.Save();
    const TPoint origin = canvas.ViewportOrg();
    canvas.SetViewportOrg(Point(origin.X - control->Left(), origin.Y - control->Top()));
    canvas.IntersectClipRect(Rect(0, 0, parent->ClientWidth(), parent->ClientHeight()));
    parent->Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(&canvas));
    parent->Perform(WM_PAINT, reinterpret_cast<intptr_t>(&canvas));
    canvas.Restore(saved);
    if (invalidateParent && !dynamic_cast<TCustomControl*>(parent) && !dynamic_cast<TCustomForm*>(parent) &&
        !control->HasState(csDesigning))
        parent->Invalidate();
}

void PostTabFromControl(TWinControl* control)
{
    QPointer<QWidget> from(control->Handle());
    QTimer::singleShot(0, from, [from] {
        for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !from->isAncestorOf(w)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
    });
}
