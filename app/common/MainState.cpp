#include "app/common/MainState.h"

#include "core/utCommon/VeskINI.h"

TMainWindow* frmMain = nullptr;
std::unique_ptr<TVeskINI> IniFile;
AnsiString AppPath;
bool AppClosing = false;
