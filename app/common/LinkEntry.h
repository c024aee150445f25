// A "BDE-Link" entry of the settings file: Server, Database, User and Password joined by
// "<,>"; a fifth field, written by hand, is the Location.
#pragma once

#include "app/common/DBLink.h"

inline constexpr const char* LinkEntryDelimiter = "<,>";

struct TLinkEntry {
    AnsiString Server;
    AnsiString Database;
    AnsiString User;
    AnsiString Password;
    AnsiString Location;
};

// The four fields of Link as the entry keeps them.
AnsiString FormatLinkEntry(const TDBLink& Link);
// The fields of Entry, trimmed as a whole first; a missing field is ''.
TLinkEntry ParseLinkEntry(const AnsiString& Entry);
