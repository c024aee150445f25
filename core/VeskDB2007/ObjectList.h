// The object-list entry that the object tree and the object picker split:
// "TYPE<->SCHEMA.NAME", upper-cased.
#pragma once

#include "platform/text/System.h"

#include <string_view>

inline constexpr const char* ObjectTypeSeparator = "<->";

// TYPE + "<->" + SCHEMA + "." + NAME, or TYPE + "<->" + NAME when the schema is blank;
// without the type SCHEMA + "." + NAME, or NAME. Upper-cased (ASCII letters only).
AnsiString ObjectListEntry(std::string_view Type, std::string_view Schema, std::string_view Name, bool WithType);
