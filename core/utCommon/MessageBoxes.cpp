#include "core/utCommon/MessageBoxes.h"

#include "platform/system/Dialogs.h"
#include "platform/text/Cp950.h"

namespace {

constexpr unsigned DefaultButtonFlags[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3};

int Show(const AnsiString& caption, const AnsiString& text, unsigned flags, bool ownerWindow = true)
{
    return Dialogs().MessageBox({text, caption, flags, ownerWindow});
}

}  // namespace

void ErrorBox(const AnsiString& Caption, const AnsiString& Text) { Show(Caption, Text, MB_OK | MB_ICONSTOP); }

bool AskYesNo(const AnsiString& Caption, const AnsiString& Text, uint8_t DefaultButton)
{
    if (DefaultButton > 2)
        return false;
    return Show(Caption, Text, MB_YESNO | MB_ICONSTOP | DefaultButtonFlags[DefaultButton]) == IDYES;
}

int AskAbortRetryIgnore(const AnsiString& Caption, const AnsiString& Text, uint8_t DefaultButton)
{
    if (DefaultButton > 2)
        return 0;
    return Show(Caption, Text, MB_ABORTRETRYIGNORE | MB_ICONSTOP | DefaultButtonFlags[DefaultButton]);
}

void InfoBox(const AnsiString& Text) { Show(Ansi("訊息！"), Text, MB_ICONINFORMATION, false); }
