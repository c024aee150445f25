#include "platform/text/Exceptions.h"

void Abort() { throw EAbort("Operation aborted"); }
