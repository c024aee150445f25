#include "app/common/LinkEntry.h"

#include "core/utCommon/StringRoutines.h"
#include "platform/text/Cp950.h"

AnsiString FormatLinkEntry(const TDBLink& Link)
{
    return Link.Server + LinkEntryDelimiter + Link.Database + LinkEntryDelimiter + Link.User + LinkEntryDelimiter +
           Link.Password;
}

TLinkEntry ParseLinkEntry(const AnsiString& Entry)
{
    auto field = [&](int index) { return WideToAnsi(GetField(Entry, index, LinkEntryDelimiter, true)); };
    return {field(1), field(2), field(3), field(4), field(5)};
}
