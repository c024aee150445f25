#include "controls/containers/RzContainerClasses.h"

#include "controls/containers/RzTabClasses.h"
#include "platform/forms/FormReader.h"

void RzRegisterContainerClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RzRegisterTabClasses();
}
