#include "app/utMain/MainState.h"

TfrmMain* frmMain = nullptr;
TDBLink DBLink;
TVeskBDE* BDEAccess = nullptr;
TVeskADO* ADOAccess = nullptr;
TVeskINI* IniFile = nullptr;
AnsiString AppPath;
AnsiString DBType;
WideString ColumnValue;
AnsiString SelectedObjectName;
bool AppClosing = false;
bool GridViewMode = false;
int LinkTabIndex = 0;
bool StayOnTop = false;
