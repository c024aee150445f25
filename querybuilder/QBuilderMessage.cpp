#include "querybuilder/QBuilderMessage.h"

#include "platform/system/Dialogs.h"

void QBShowMessage(const AnsiString& text) { Dialogs().MessageBox({text, "", MB_OK}); }
