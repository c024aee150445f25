// The program's file version, as its version resource holds it.
#pragma once

#include "platform/text/System.h"

// "FileVersion" of the resource's first translation; "Value Not Available" without a
// resource.
AnsiString ProgramFileVersion();
