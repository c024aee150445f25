// Window helpers of the control set: repainting a window's frame, repainting the transparent
// children of a control, and painting a parent's face behind a transparent control.
#pragma once

#include "platform/controls/Controls.h"

// A control with a published Transparent property.
class IRzTransparent {
public:
    virtual ~IRzTransparent() = default;
    virtual bool Transparent() const = 0;
};

// Repaints the window, frame included, when it is on screen; a hidden window is left alone.
void InvalidateWindowFrame(TWinControl* control, const TRect& rect);
// Repaints each child of Parent whose Transparent is true.
void InvalidateTransparentChildren(TWinControl* parent);
// Paints Control's parent (its background, then its face) onto Canvas, shifted so that the
// part behind Control lands at the canvas origin. With InvalidateParent, a parent that does
// not paint itself is asked to repaint (so its own children show again).
void DrawParentImage(TControl* control, TCanvas& canvas, bool invalidateParent);
// Moves the focus on from Control as Tab does (the Enter-as-Tab of the edit controls). Posted,
// so that the key that asked for it is handled first.
void PostTabFromControl(TWinControl* control);
