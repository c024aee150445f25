// The two engines a link goes through, by the name that DBLink.DBEngine and the settings
// file hold: the one place that reads an engine's name.
#pragma once

#include "platform/text/System.h"

class TDBCommon;

enum class TLinkEngine { None, BDE, ADO };

// None for a name of no engine: the settings file's reading makes it upper case and trims it.
TLinkEngine LinkEngineNamed(const AnsiString& Name);
// "BDE" or "ADO"; "" for None.
AnsiString LinkEngineName(TLinkEngine Engine);

// The engine that DBLink.DBEngine names, as the main window made it; none for another name
// or while the main window has made no engines.
TDBCommon* CurrentEngine();
// The engine a window's command on the link goes through: the current one, and the ADO
// engine for any other name, as those commands have always read it. Raises while the main
// window has made no engines.
TDBCommon& CommandEngine();
