// The four message boxes of the navigator. Captions and texts go in unchanged; the
// questions take which button (0 first, 1 second, 2 third) is the default.
#pragma once

#include "platform/text/System.h"

#include <cstdint>

void ErrorBox(const AnsiString& Caption, const AnsiString& Text);
// True for Yes. A DefaultButton above 2 shows no box and answers No.
bool AskYesNo(const AnsiString& Caption, const AnsiString& Text, uint8_t DefaultButton);
// IDABORT, IDRETRY or IDIGNORE (3, 4, 5); 0 without a box for a DefaultButton above 2.
int AskAbortRetryIgnore(const AnsiString& Caption, const AnsiString& Text, uint8_t DefaultButton);
// Shown without an owner window under the fixed caption "訊息！".
void InfoBox(const AnsiString& Text);
