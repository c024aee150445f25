// The engine classes TVeskBDE and TVeskADO (core/VeskDB2007) are not in the build yet.
// These three routines are the one place where the main window makes, disconnects and
// frees them: BDEAccess := new TVeskBDE, then ADOAccess := new TVeskADO, LogErrors on both;
// Disconnect ADO then BDE; delete both and clear the pointers.
#include "app/utMain/MainEngines.h"

#include "app/utMain/MainState.h"

void CreateEngines() {}

void DisconnectEngines() {}

void FreeEngines()
{
    BDEAccess = nullptr;
    ADOAccess = nullptr;
}
