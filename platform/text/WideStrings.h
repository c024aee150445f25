// Routines over wide strings, where the data-access layer's UTF-16 text needs them.
#pragma once

#include "platform/text/System.h"

#include <string_view>

// Removes characters up to and including the blank (control characters too) at the ends,
// as Trim does for the 8-bit text.
WideString WideTrim(std::u16string_view s);
