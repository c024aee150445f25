#include "controls/containers/RzSplitCursors.h"

#include "platform/controls/Cursors.h"

#include <mutex>

namespace {

// 'X' black, 'o' white, blank transparent.
// Over the bar of a side-by-side splitter: a vertical double bar, arrows left and right.
const TCursorPicture horzBar = {
    {
        "      ooooo",
        "      oXoXo",
        "      oXoXo",
        "      oXoXo",
        "    o oXoXo o",
        "   oX oXoXo Xo",
        "  oXX oXoXo XXo",
        " oXXXooXoXooXXXo",
        "oXXXXXoXoXoXXXXXo",
        " oXXXooXoXooXXXo",
        "  oXX oXoXo XXo",
        "   oX oXoXo Xo",
        "    o oXoXo o",
        "      oXoXo",
        "      oXoXo",
        "      oXoXo",
        "      ooooo",
    },
    {8, 8}};

// Over the bar of a stacked splitter: a horizontal double bar, arrows up and down.
const TCursorPicture vertBar = {
    {
        "        o",
        "       oXo",
        "      oXXXo",
        "     oXXXXXo",
        "    oXXXXXXXo",
        "       oXo",
        "ooooooooooooooooo",
        "oXXXXXXXXXXXXXXXo",
        "ooooooooooooooooo",
        "oXXXXXXXXXXXXXXXo",
        "ooooooooooooooooo",
        "       oXo",
        "    oXXXXXXXo",
        "     oXXXXXo",
        "      oXXXo",
        "       oXo",
        "        o",
    },
    {8, 8}};

// Over the hot spot of a side-by-side splitter.
const TCursorPicture horzHotSpot = {
    {
        "X",
        "XX",
        "XoX",
        "XooX",
        "XoooX",
        "XooooX",
        "XoooooX",
        "XooooooX",
        "XoooooooX",
        "XooooooooX",
        "XoooooXXXXX",
        "XooXooX",
        "XoX XooX      ooooo",
        "XX  XooX      oXoXo",
        "X    XooX     oXoXo",
        "     XooX     oXoXo",
        "      XX      oXoXo",
        "              oXoXo",
        "              oXoXo",
        "              oXoXo",
        "              oXoXo",
        "              oXoXo",
        "              ooooo",
    },
    {0, 0}};

// Over the hot spot of a stacked splitter.
const TCursorPicture vertHotSpot = {
    {
        "X",
        "XX",
        "XoX",
        "XooX",
        "XoooX",
        "XooooX",
        "XoooooX",
        "XooooooX",
        "XoooooooX",
        "XooooooooX",
        "XoooooXXXXX",
        "XooXooX",
        "XoX XooX",
        "XX  XooX",
        "X    XooX",
        "     XooX",
        "      XX   ooooooooooo",
        "           oXXXXXXXXXo",
        "           ooooooooooo",
        "           oXXXXXXXXXo",
        "           ooooooooooo",
    },
    {0, 0}};

} // namespace

void RegisterSplitterCursors()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterCursor(crRzSplitHorz, horzBar);
        RegisterCursor(crRzSplitVert, vertBar);
        RegisterCursor(crRzSplitHorzHotSpot, horzHotSpot);
        RegisterCursor(crRzSplitVertHotSpot, vertHotSpot);
    });
}
