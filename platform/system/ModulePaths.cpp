#include "platform/system/ModulePaths.h"

#include "platform/text/Cp950.h"

#include <climits>
#include <unistd.h>

namespace {

AnsiString& ModuleOverride()
{
    static AnsiString name;
    return name;
}

AnsiString& WindowsOverride()
{
    static AnsiString dir;
    return dir;
}

}  // namespace

AnsiString GetModuleName()
{
    if (!ModuleOverride().empty())
        return ModuleOverride();
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    return n > 0 ? Utf8ToAnsi(std::string_view(buf, static_cast<size_t>(n))) : AnsiString();
}

void SetModuleFileName(std::string_view fileName) { ModuleOverride() = AnsiString(fileName); }

AnsiString GetWindowsDirectory() { return WindowsOverride().empty() ? AnsiString("/usr") : WindowsOverride(); }

AnsiString GetSystemDirectory() { return GetWindowsDirectory() + "/lib"; }

void SetWindowsDirectory(std::string_view dir) { WindowsOverride() = AnsiString(dir); }
