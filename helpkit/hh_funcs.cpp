#include "helpkit/hh_funcs.h"

#include "helpkit/hh.h"
#include "platform/classes/FilePaths.h"
#include "platform/system/CommandLine.h"
#include "platform/system/ModulePaths.h"
#include "platform/system/VersionInfo.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <cstdlib>
#include <unistd.h>

namespace hh_funcs {

AnsiString ModulePath, ModuleDir, ModuleName, RunDir, LogFolder;
bool DebugMode = false;
bool hhInstalled = false;
AnsiString hhVerStr, hhFriendlyVerStr;
TVersionParts hhVersion;
bool ieInstalled = false;
AnsiString ieVerStr, ieFriendlyVerStr;
std::unique_ptr<TDLogFile> DebugLog;

namespace {

constexpr const char* DebugMarkerFile = "/debug.debug";
constexpr const char* DebugLogFile = "/HHDebug.txt";
constexpr const char* BrowserLibraryFile = "/Shdocvw.dll";
constexpr const char* FallbackTempFolder = "/tmp";

bool initialized = false;

AnsiString FolderOf(std::string_view fileName)
{
    AnsiString folder = ExtractFilePath(fileName);
    StripTrailingChar(folder, PathDelim);
    return folder;
}

AnsiString VersionText(const TVersionParts& v)
{
    return IntToStr(v.Major) + "." + IntToStr(v.Minor) + "." + IntToStr(v.Release) + "." + IntToStr(v.Build);
}

bool IsDebugSwitch(std::string_view param) { return SameText(param, "/debug") || SameText(param, "-debug"); }

}  // namespace

AnsiString GetSystemFolder()
{
    AnsiString folder = GetSystemDirectory();
    StripTrailingChar(folder, PathDelim);
    return folder;
}

AnsiString GetTempFolder()
{
    AnsiString folder = GetTempDir();
    if (!DirectoryExists(folder))
        folder = FallbackTempFolder;
    StripTrailingChar(folder, PathDelim);
    return folder;
}

void StripTrailingChar(AnsiString& s, char ch)
{
    while (!s.empty() && s.back() == ch && ByteType(s, s.size() - 1) != mbTrailByte)
        s.pop_back();
}

AnsiString RepeatChar(char ch, int count) { return count > 0 ? AnsiString(static_cast<size_t>(count), ch) : AnsiString(); }

AnsiString BoolToYesNo(bool b) { return b ? "YES" : "NO"; }

bool IsFolderWritable(std::string_view dir)
{
    AnsiString folder(dir);
    StripTrailingChar(folder, PathDelim);
    // mkstemp creates the file exclusively under a fresh name: an existing file is never
    // opened, truncated or deleted by the probe.
    std::string probe = OsPath(folder + "/$_Temp_$.XXXXXX");
    int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void GetFileVersionParts(std::string_view fileName, TVersionParts& version, AnsiString& text)
{
    version = {};
    text.clear();
    if (fileName.empty() || !FileExists(fileName))
        return;
    std::optional<TVersionResource> resource = GetFileVersionInfo(fileName);
    if (!resource)
        return;
    version.Major = static_cast<uint16_t>(resource->FileVersionMS >> 16);
    version.Minor = static_cast<uint16_t>(resource->FileVersionMS & 0xFFFF);
    version.Release = static_cast<uint16_t>(resource->FileVersionLS >> 16);
    version.Build = static_cast<uint16_t>(resource->FileVersionLS & 0xFFFF);
    text = VersionText(version);
}

AnsiString GetFileVersionString(std::string_view fileName)
{
    TVersionParts version;
    AnsiString text;
    GetFileVersionParts(fileName, version, text);
    return text;
}

int CompareVersions(const TVersionParts& a, const TVersionParts& b)
{
    const uint16_t left[] = {a.Major, a.Minor, a.Release, a.Build};
    const uint16_t right[] = {b.Major, b.Minor, b.Release, b.Build};
    for (int i = 0; i < 4; ++i)
        if (left[i] != right[i])
            return left[i] > right[i] ? 1 : -1;
    return 0;
}

void GetIEVersion(TVersionParts& version, AnsiString& text)
{
    GetFileVersionParts(GetSystemFolder() + BrowserLibraryFile, version, text);
    if (version.Major == 4 && version.Minor <= 70 && version.Release == 0) {
        version.Release = version.Build;
        version.Build = 0;
        text = VersionText(version);
    }
}

AnsiString GetHtmlHelpFriendlyVersion()
{
    TVersionParts version;
    AnsiString text;
    GetFileVersionParts(hh::FindHtmlHelpControl(), version, text);
    return text.empty() ? AnsiString() : HtmlHelpFriendlyLabel(version);
}

AnsiString GetIEFriendlyVersion()
{
    TVersionParts version;
    AnsiString text;
    GetIEVersion(version, text);
    return text.empty() ? AnsiString() : IEFriendlyLabel(version);
}

void ProbeHelpEnvironment()
{
    ModulePath = GetModuleName();
    ModuleDir = FolderOf(ModulePath);
    ModuleName = ExtractFileName(ModulePath);
    RunDir = FolderOf(ParamStr(0));

    LogFolder = IsFolderWritable(ModuleDir) ? ModuleDir : GetTempFolder();

    DebugMode = FileExists(ModuleDir + DebugMarkerFile);
    for (int i = 1; !DebugMode && i <= ParamCount(); ++i)
        DebugMode = IsDebugSwitch(ParamStr(i));

    GetFileVersionParts(hh::FindHtmlHelpControl(), hhVersion, hhVerStr);
    hhInstalled = !hhVerStr.empty();
    hhFriendlyVerStr = GetHtmlHelpFriendlyVersion();

    TVersionParts ieVersion;
    GetIEVersion(ieVersion, ieVerStr);
    ieInstalled = !ieVerStr.empty();
    ieFriendlyVerStr = GetIEFriendlyVersion();

    DebugLog = std::make_unique<TDLogFile>(LogFolder + DebugLogFile, DebugMode, true, true, false);
}

void Initialize()
{
    if (initialized)
        return;
    initialized = true;
    ProbeHelpEnvironment();
}

void Finalize()
{
    if (!initialized)
        return;
    initialized = false;
    DebugLog.reset();
    for (AnsiString* s : {&ModulePath, &ModuleDir, &ModuleName, &RunDir, &LogFolder, &hhVerStr, &hhFriendlyVerStr,
                          &ieVerStr, &ieFriendlyVerStr})
        s->clear();
}

}  // namespace hh_funcs
