// What the whole program shares, one of each for the run: plain globals, used on the main
// thread only. A window's own state lives in the window (the current connection in the main
// window's TCurrentConnection, a dialog's answer beside the dialog).
#pragma once

#include "platform/text/System.h"

#include <memory>

class TMainWindow;
class TVeskINI;

// The one main window, set as it is made: every other window asks it for the connection, the
// tree and the status panes.
extern TMainWindow* frmMain;
// The program's one settings file: the main window makes it at start and frees it when it
// closes; the connection dialog writes it too.
extern std::unique_ptr<TVeskINI> IniFile;
// The working folder at start-up, with "/" appended: settings, templates and logs are found
// there by every window and by the failure log, which has no window.
extern AnsiString AppPath;
// From an accepted exit question on: pages close without asking, long loops of any window
// stop.
extern bool AppClosing;
