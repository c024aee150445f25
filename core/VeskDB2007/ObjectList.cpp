#include "core/VeskDB2007/ObjectList.h"

#include "platform/text/AnsiStrings.h"

AnsiString ObjectListEntry(std::string_view Type, std::string_view Schema, std::string_view Name, bool WithType)
{
    AnsiString entry = Trim(Schema).empty() ? AnsiString(Name) : AnsiString(Schema) + "." + AnsiString(Name);
    if (WithType)
        entry = AnsiString(Type) + ObjectTypeSeparator + entry;
    return UpperCase(entry);
}
