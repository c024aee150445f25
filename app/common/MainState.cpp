#include "app/common/MainState.h"

#include "core/VeskDB2007/VeskADO.h"
#include "core/VeskDB2007/VeskBDE.h"
#include "core/utCommon/VeskINI.h"

TMainWindow* frmMain = nullptr;
TDBLink DBLink;
std::unique_ptr<TVeskBDE> BDEAccess;
std::unique_ptr<TVeskADO> ADOAccess;
std::unique_ptr<TVeskINI> IniFile;
AnsiString AppPath;
AnsiString DBType;
WideString ColumnValue;
AnsiString SelectedObjectName;
bool AppClosing = false;
bool GridViewMode = false;
int LinkTabIndex = 0;
bool StayOnTop = false;
