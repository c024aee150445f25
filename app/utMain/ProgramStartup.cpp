#include "app/utMain/ProgramStartup.h"

#include "controls/base/RzCommonColors.h"
#include "controls/containers/RzContainerClasses.h"

TProgramStartup::TProgramStartup(int& argc, char** argv) : application_(std::make_unique<TApplication>(argc, argv))
{
    RzControlSetStartup();
}

TProgramStartup::~TProgramStartup()
{
    RzCommonFinalize();
    application_.reset();
}
