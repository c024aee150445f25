// The name of a field kind as the object tree shows it under a column.
#pragma once

#include "platform/text/System.h"

// The platform's field-kind ordinals 0 to 41 by their names without the "ft" prefix
// ("Unknown", "String", ... "OraInterval"); '' for any other ordinal.
AnsiString FieldTypeName(int FieldType);
