// Which scroll bars a control shows; one type for the standard controls and the editor
// control, which share its names.
#pragma once

#include <cstdint>

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
