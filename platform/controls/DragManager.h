// Dragging one control onto another inside the program: the source starts it, the mouse
// moves ask the control under the pointer whether it accepts, the release drops.
#pragma once

#include "platform/graphics/Types.h"

class TControl;

void StartDrag(TControl* source, bool immediate, int threshold);
TControl* DragSource();
// Called by the widgets while the mouse button is held after a drag began (screen points).
void DragMouseMove(TPoint screen);
void DragMouseUp(TPoint screen);
void FinishDrag(bool drop);
void CancelDragOf(TControl* control);
