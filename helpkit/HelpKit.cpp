#include "helpkit/HelpKit.h"

#include "helpkit/hh.h"
#include "helpkit/hh_funcs.h"

void HelpKitStartup()
{
    hh::Initialize();
    hh_funcs::Initialize();
}

void HelpKitShutdown()
{
    hh_funcs::Finalize();
    hh::Finalize();
}
