#include "app/common/MainState.h"

#include "core/utCommon/VeskINI.h"

TMainWindow* frmMain = nullptr;
std::unique_ptr<TVeskINI> IniFile;
AnsiString AppPath;
WideString ColumnValue;
AnsiString SelectedObjectName;
bool AppClosing = false;
bool GridViewMode = false;
int LinkTabIndex = 0;
bool StayOnTop = false;
