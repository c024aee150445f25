// The builder's plain message box: the text alone with an OK button, shown through the
// dialog service so that tests see what the user was told.
#pragma once

#include "platform/text/Strings.h"

void QBShowMessage(const AnsiString& text);
