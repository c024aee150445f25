// The state of the main window's module that the application's windows share: plain
// globals, used on the main thread only.
#pragma once

#include "platform/text/System.h"

#include <memory>

class TMainWindow;
class TVeskINI;

extern TMainWindow* frmMain;
// The settings file for the run: the main window makes it at start and frees it when it closes.
extern std::unique_ptr<TVeskINI> IniFile;
extern AnsiString AppPath;   // the working folder at start-up, with "/" appended
extern WideString ColumnValue;         // handed to and from the column-value editor
extern AnsiString SelectedObjectName;  // the object picker's answer
// From an accepted exit question on: pages close without asking, long loops stop.
extern bool AppClosing;
extern bool GridViewMode;    // results in the string grid instead of the data grid
extern int LinkTabIndex;     // the connection dialog's tab of the last connect: 0 BDE, 1 ADO
extern bool StayOnTop;
