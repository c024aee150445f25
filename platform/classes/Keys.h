// Virtual-key numbers, shift states and shortcut encoding of the desktop platform.
// The numbers are the Windows ones: stored key bindings (form files, "AddedKeystrokes")
// hold them, so they must not change. Qt-free; the Qt host maps its key codes onto these.
#pragma once

#include "platform/text/System.h"

#include <cstdint>

using TShortCut = uint16_t;
using TCursor = int16_t;

enum : uint16_t {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_APPS = 0x5D,
    VK_F1 = 0x70,
    VK_F12 = 0x7B,
};

// The shift-state set as one byte; the key map stores the low three bits.
enum TShiftStateBit : uint8_t {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64,
};
using TShiftState = uint8_t;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// A shortcut holds the key in its low byte and the modifiers in its high byte.
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(uint16_t key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, uint16_t& key, TShiftState& shift);
// "Shift+Ctrl+Z", "Ctrl+Ins", "F1"; empty for 0 or a key without a name.
AnsiString ShortCutToText(TShortCut shortCut);
