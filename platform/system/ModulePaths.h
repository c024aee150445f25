// Where the running program and the system's shared files live.
#pragma once

#include "platform/text/System.h"

#include <string_view>

// The running module's full file name: the executable, as the kernel names it.
AnsiString GetModuleName();
// Tests place the module in a folder of their own; an empty name restores the real one.
void SetModuleFileName(std::string_view fileName);

// The stand-ins for the Windows folder and its system folder: where the platform keeps its
// shared programs and libraries. Both without a trailing delimiter.
AnsiString GetWindowsDirectory();  // "/usr"
AnsiString GetSystemDirectory();   // the Windows folder + "/lib"
// Tests move the Windows folder (and with it the system folder); empty restores "/usr".
void SetWindowsDirectory(std::string_view dir);
