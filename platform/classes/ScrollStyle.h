// Which scroll bars a control shows, and the requests a scroll bar sends its window
// (WM_HSCROLL, WM_VSCROLL); one set of names for the standard controls and the editor control.
#pragma once

#include <cstdint>

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
// One scroll bar of the two.
enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

// The request codes, numbered as the messages carry them. Left and up, right and down share a code.
enum TScrollCode : uint8_t {
    SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
    SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8,
};
