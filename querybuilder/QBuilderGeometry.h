// The design area's geometry: the size of a table window for its column list and caption,
// where a column's row lies, and how a link between two columns is placed, drawn and hit.
// All in area pixels, so the windows only paint and move what this computes.
#pragma once

#include "platform/graphics/Types.h"

#include <array>
#include <string_view>
#include <vector>

// A table window: a panel (raised outer and inner bevel, border width 1, so its client
// area is inset 3 pixels) whose column list fills its bottom; the caption sits above it.
inline constexpr int TableFrameInset = 3;
inline constexpr int TableCaptionHeight = 22;   // window height beyond the list
inline constexpr int ListBorder = 2;            // the list's sunken border
inline constexpr int MinListTextWidth = 110;
inline constexpr int CaptionMargin = 34;        // room for the caption's inset and the two buttons

struct TOQBTableSize {
    int Width = 0;
    int Height = 0;
    int ListHeight = 0;
};

// Widest item text and caption text in pixels, the list's item height and check box width.
TOQBTableSize TableWindowSize(int itemCount, int itemHeight, int widestItem, int checkWidth, int captionWidth);

// The vertical middle of a column item in area pixels, for a window whose top is WindowTop.
int ColumnAnchor(int windowTop, const TOQBTableSize& size, int itemHeight, int index);

// Which way the link runs (see PlaceLink).
struct TOQBLinkPlace {
    TRect Bounds;               // in area pixels
    int HorzCode = 0;           // 0 same window, 1 right, 2/3 overlapping, 4 left
    int VertCode = 1;           // 1 downwards from Table1's column, 2 upwards
    std::array<TPoint, 4> Line; // the polyline in the link's own pixels
    std::array<TPoint, 4> Hit;  // the polygon that takes mouse clicks
};

// Window1 and Window2 are the two windows' rectangles in area pixels, Anchor1 and Anchor2
// their columns' anchors; Same is true for a link of a window with itself.
TOQBLinkPlace PlaceLink(const TRect& window1, const TRect& window2, bool same, int anchor1, int anchor2);

// Whether P (in the link's own pixels) falls inside its hit polygon.
bool LinkHit(const TOQBLinkPlace& place, TPoint p);
