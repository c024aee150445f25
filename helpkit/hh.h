// The HTML Help control: found through its class registration, loaded at start-up and
// unloaded at shut-down. The system keeps its entry points for callers but calls neither;
// where the control is not installed (as on this platform) nothing is loaded.
#pragma once

#include "platform/system/Library.h"

#include <cstdint>
#include <memory>

namespace hh {

using THtmlHelpA = void* (*)(void* caller, const char* file, unsigned command, uintptr_t data);
using THtmlHelpW = void* (*)(void* caller, const char16_t* file, unsigned command, uintptr_t data);

extern std::unique_ptr<TLibrary> HtmlHelpModule;  // null when not loaded
extern THtmlHelpA HtmlHelpA;
extern THtmlHelpW HtmlHelpW;
extern THtmlHelpA HtmlHelp;  // the generic entry, also "HtmlHelpA"
extern bool LoadHtmlHelpAtStart;

// The system folder and the Windows folder, without a final delimiter.
AnsiString GetSystemPath();
AnsiString GetWindowsPath();
// A path that begins with "%SystemRoot%" (any letter case) gets the Windows folder in its place.
void ExpandSystemRoot(AnsiString& path);
// The registered control's file when it exists, else the system folder's "hhctrl.ocx".
AnsiString FindHtmlHelpControl();
void LoadHtmlHelpControl();
void UnloadHtmlHelpControl();

// Module start-up (loads the control when LoadHtmlHelpAtStart) and shut-down (unloads it);
// each runs once however often it is called.
void Initialize();
void Finalize();

}  // namespace hh
