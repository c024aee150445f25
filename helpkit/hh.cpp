#include "helpkit/hh.h"

#include "platform/classes/FilePaths.h"
#include "platform/system/ModulePaths.h"
#include "platform/text/AnsiStrings.h"
#include "platform/system/Registry.h"
#include "platform/text/FileBytes.h"

#include <string_view>

namespace hh {

std::unique_ptr<TLibrary> HtmlHelpModule;
THtmlHelpA HtmlHelpA = nullptr;
THtmlHelpW HtmlHelpW = nullptr;
THtmlHelpA HtmlHelp = nullptr;
bool LoadHtmlHelpAtStart = true;

namespace {

// The control's class registration under HKEY_CLASSES_ROOT.
constexpr const char* HtmlHelpServerKey = "CLSID\\{adb880a6-d8ff-11cf-9377-00aa003b7a11}\\InprocServer32";
constexpr const char* HtmlHelpControlFile = "/hhctrl.ocx";
constexpr std::string_view SystemRootVariable = "%SystemRoot%";

bool initialized = false;

}  // namespace

AnsiString GetSystemPath() { return ExcludeTrailingPathDelimiter(GetSystemDirectory()); }

AnsiString GetWindowsPath() { return ExcludeTrailingPathDelimiter(GetWindowsDirectory()); }

void ExpandSystemRoot(AnsiString& path)
{
    if (!StartsText(SystemRootVariable, path))
        return;
    path = GetWindowsPath() + path.substr(SystemRootVariable.size());
}

AnsiString FindHtmlHelpControl()
{
    AnsiString result;
    TRegistry registry;
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    if (registry.OpenKeyReadOnly(HtmlHelpServerKey)) {
        try {
            result = registry.ReadString("");
        } catch (const ERegistryException&) {
            result.clear();  // a default value of another kind names no file
        }
        registry.CloseKey();
        ExpandSystemRoot(result);
        if (!result.empty() && !FileExists(result))
            result.clear();
    }
    if (result.empty())
        result = GetSystemPath() + HtmlHelpControlFile;
    return result;
}

void LoadHtmlHelpControl()
{
    if (HtmlHelpModule)
        return;
    AnsiString path = FindHtmlHelpControl();
    if (path.empty() || !FileExists(path))
        return;
    HtmlHelpModule = TLibrary::Load(path);
    if (!HtmlHelpModule)
        return;
    HtmlHelpA = reinterpret_cast<THtmlHelpA>(HtmlHelpModule->ProcAddress("HtmlHelpA"));
    HtmlHelpW = reinterpret_cast<THtmlHelpW>(HtmlHelpModule->ProcAddress("HtmlHelpW"));
    HtmlHelp = reinterpret_cast<THtmlHelpA>(HtmlHelpModule->ProcAddress("HtmlHelpA"));
}

void UnloadHtmlHelpControl()
{
    if (!HtmlHelpModule)
        return;
    HtmlHelpA = nullptr;
    HtmlHelpW = nullptr;
    HtmlHelp = nullptr;
    HtmlHelpModule.reset();
}

void Initialize()
{
    if (initialized)
        return;
    initialized = true;
    if (LoadHtmlHelpAtStart)
        LoadHtmlHelpControl();
}

void Finalize()
{
    if (!initialized)
        return;
    initialized = false;
    UnloadHtmlHelpControl();
}

}  // namespace hh
