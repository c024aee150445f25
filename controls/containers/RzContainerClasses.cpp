#include "controls/containers/RzContainerClasses.h"

#include "controls/containers/RzGridClasses.h"

#include "platform/forms/FormReader.h"

void RzRegisterContainerClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The data grid, the string grid and the data navigator.
    RzRegisterGridClasses();
}
