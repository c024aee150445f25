#include "platform/controls/DragManager.h"

#include "platform/controls/Controls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>

namespace {

struct DragState {
    TControl* source = nullptr;
    bool started = false;  // past the threshold
    int threshold = 5;
    TPoint start;
    TControl* target = nullptr;
    bool accepted = false;
    TPoint lastPoint;
};
DragState gDrag;

// The control under a screen point, graphic children included.
TControl* ControlAtScreen(TPoint screen)
{
    QWidget* w = QApplication::widgetAt(screen.X, screen.Y);
    TWinControl* win = nullptr;
    for (; w && !win; w = w->parentWidget())
        win = FindControl(w);
    if (!win)
        return nullptr;
    TPoint client = win->ScreenToClient(screen);
    if (TControl* child = win->ControlAtPos(client, false))
        return child;
    return win;
}

}  // namespace

void StartDrag(TControl* source, bool immediate, int threshold)
{
    gDrag = DragState{};
    gDrag.source = source;
    gDrag.started = immediate;
    gDrag.threshold = threshold;
    gDrag.start = {-1, -1};
    if (source->OnStartDrag && immediate)
        source->OnStartDrag(source);
}

TControl* DragSource() { return gDrag.source && gDrag.started ? gDrag.source : nullptr; }

void DragMouseMove(TPoint screen)
{
    if (!gDrag.source)
        return;
    if (!gDrag.started) {
        if (gDrag.start.X < 0) {
            gDrag.start = screen;
            return;
        }
        if (std::abs(screen.X - gDrag.start.X) < gDrag.threshold && std::abs(screen.Y - gDrag.start.Y) < gDrag.threshold)
            return;
        gDrag.started = true;
        if (gDrag.source->OnStartDrag)
            gDrag.source->OnStartDrag(gDrag.source);
    }
    gDrag.lastPoint = screen;
    TControl* target = ControlAtScreen(screen);
    if (target != gDrag.target && gDrag.target) {
        TPoint p = gDrag.target->ScreenToClient(screen);
        bool ignored = false;
        gDrag.target->DragOver(gDrag.source, p.X, p.Y, dsDragLeave, ignored);
    }
    const bool entering = target != gDrag.target;
    gDrag.target = target;
    gDrag.accepted = false;
    if (target) {
        TPoint p = target->ScreenToClient(screen);
        target->DragOver(gDrag.source, p.X, p.Y, entering ? dsDragEnter : dsDragMove, gDrag.accepted);
    }
}

void DragMouseUp(TPoint screen)
{
    if (!gDrag.source)
        return;
    if (gDrag.started)
        DragMouseMove(screen);
    FinishDrag(true);
}

void FinishDrag(bool drop)
{
    DragState d = gDrag;
    gDrag = DragState{};
    if (!d.source || !d.started)
        return;
    TControl* target = drop && d.accepted ? d.target : nullptr;
    TPoint p{0, 0};
    if (target) {
        p = target->ScreenToClient(d.lastPoint);
        target->DragDrop(d.source, p.X, p.Y);
    }
    d.source->DoEndDrag(target, p.X, p.Y);
}

void CancelDragOf(TControl* control)
{
    if (gDrag.source == control || gDrag.target == control)
        gDrag = DragState{};
}
