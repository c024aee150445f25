// What the main window reads from the settings file at start-up and writes at exit, and
// the password keys that the connection dialog writes too.
#pragma once

#include "app/common/DBLink.h"
#include "app/common/SettingsKeys.h"

class TVeskINI;

// The last choices of section "OnLoad" and the saved link of that alias. Reading stops
// silently at the first failure (a non-numeric export type), keeping what was read.
void ReadStartupSettings(TVeskINI& ini, TDBLink& link);

// Re-reads the file, then writes the alias (and for the BDE its engine and, when the
// password is saved, its link) and the password keys. Nothing is written without an alias.
void WriteExitSettings(TVeskINI& ini, const AnsiString& fileName, TDBLink& link);

// "Password" and "SavePassword" under "OnLoad", as the link says.
void WritePasswordKeys(TVeskINI& ini, const TDBLink& link);
