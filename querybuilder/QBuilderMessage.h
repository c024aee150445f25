// The builder's plain message box: the text alone with an OK button, shown through the
// dialog service so that tests see what the user was told.
#pragma once

#include "platform/system/Dialogs.h"
#include "platform/text/Strings.h"

#include <optional>

class TDataSet;

void QBShowMessage(const AnsiString& text);
// The file a result is saved to, asked with Filter; none after the message that no result is
// open, or when the user cancels.
std::optional<TFileDialogAnswer> AskResultFile(const TDataSet& result, const AnsiString& filter);
