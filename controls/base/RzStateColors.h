// The colours that the edit, memo and combo box swap into Color by state: disabled, focused
// (the read-only colour there only when asked), read-only, else the user's own colour. A
// focus colour never set apart from the user's colour follows every change of it.
#pragma once

#include "platform/graphics/Colors.h"

struct TRzStateColors {
    TColor Disabled = clBtnFace;
    TColor Focus = clWindow;
    TColor ReadOnly = clInfoBk;
    TColor Normal = clWindow;
    bool ReadOnlyOnFocus = false;

    TColor For(bool enabled, bool focused, bool readOnly) const
    {
        if (!enabled)
            return Disabled;
        if (focused)
            return readOnly && ReadOnlyOnFocus ? ReadOnly : Focus;
        return readOnly ? ReadOnly : Normal;
    }
    // The user changed Color.
    void ColorChanged(TColor color)
    {
        if (Focus == Normal)
            Focus = color;
        Normal = color;
    }
};
