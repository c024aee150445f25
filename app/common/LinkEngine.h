// The two engines a link goes through, by the name that DBLink.DBEngine and the settings
// file hold: the one place that reads an engine's name.
#pragma once

#include "platform/text/System.h"

enum class TLinkEngine { None, BDE, ADO };

// None for a name of no engine: the settings file's reading makes it upper case and trims it.
TLinkEngine LinkEngineNamed(const AnsiString& Name);
// "BDE" or "ADO"; "" for None.
AnsiString LinkEngineName(TLinkEngine Engine);
