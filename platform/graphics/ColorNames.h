// Colour identifiers ("clBtnFace") and colour texts ("$0000FF00", "255") as form files and
// settings write them. Qt-free.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/text/System.h"

#include <optional>
#include <string_view>

// The identifier of a named colour (case-insensitive); nothing for other texts.
std::optional<TColor> IdentToColor(std::string_view ident);
// The identifier of C when it has one.
std::optional<AnsiString> ColorToIdent(TColor c);

// "clRed" for named colours, otherwise "$" and eight hex digits.
AnsiString ColorToString(TColor c);
// An identifier, "$" hex, or a decimal number; raises EConvertError for anything else.
TColor StringToColor(std::string_view s);
