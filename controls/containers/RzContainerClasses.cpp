#include "controls/containers/RzContainerClasses.h"

#include "platform/forms/FormReader.h"

void RzRegisterContainerClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
}
