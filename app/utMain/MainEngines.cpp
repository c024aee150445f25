#include "app/utMain/MainEngines.h"

#include "app/common/MainState.h"
#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"

void CreateEngines()
{
    // The application shows its own boxes; the engines only keep the error log.
    BDEAccess = std::make_unique<TVeskBDE>();
    BDEAccess->LogErrors = true;
    ADOAccess = std::make_unique<TVeskADO>();
    ADOAccess->LogErrors = true;
}

void DisconnectEngines()
{
    if (ADOAccess)
        ADOAccess->Disconnect();
    if (BDEAccess)
        BDEAccess->Disconnect();
}

void FreeEngines()
{
    ADOAccess.reset();
    BDEAccess.reset();
}
