// The two database engines of the run: the main window makes them at start, disconnects
// them at exit and frees them when it closes.
#pragma once

void CreateEngines();      // BDEAccess, then ADOAccess, each with its error log on
void DisconnectEngines();  // ADOAccess, then BDEAccess
void FreeEngines();
