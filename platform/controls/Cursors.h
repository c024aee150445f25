// Cursors drawn by the program. Registered under a cursor number, they are set through a
// control's Cursor like the built-in shapes, so a control needs no Qt to use its own.
#pragma once

#include "platform/classes/Keys.h"
#include "platform/graphics/Types.h"

#include <string>
#include <vector>

// A monochrome cursor: one string per row, 'X' black, 'o' white, anything else transparent
// (the bitmap and its mask in one picture). The cursor is at least 32 by 32; whatever the
// rows leave out is transparent.
struct TCursorPicture {
    std::vector<std::string> rows;
    TPoint hotSpot;
};

// Makes the picture the cursor of that number, replacing an earlier registration.
void RegisterCursor(TCursor number, const TCursorPicture& picture);
bool IsCursorRegistered(TCursor number);
