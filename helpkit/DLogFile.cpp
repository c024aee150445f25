#include "helpkit/hh_funcs.h"

#include "platform/classes/FilePaths.h"
#include "platform/system/CommandLine.h"
#include "platform/system/WindowsVersion.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"

#include <sys/stat.h>

namespace hh_funcs {

namespace {

constexpr const char* DefaultLogFile = "/HHDebug.txt";
constexpr int RuleLength = 80;  // the first character goes, so a rule comes out 79 long
constexpr size_t MaxCmdLineShown = 255;
constexpr const char* StampSeparator = "   ";

// "%s" values of the header start with a tab.
AnsiString Field(std::string_view value) { return "\t" + AnsiString(value); }

AnsiString OperatingSystemName()
{
    if (Win32Platform != VER_PLATFORM_WIN32_NT)
        return "Windows";
    if (Win32MajorVersion == 4)
        return "Windows NT4";
    if (Win32MajorVersion == 5 && Win32MinorVersion == 0)
        return "Windows 2000";
    if (Win32MajorVersion == 5 && Win32MinorVersion == 1)
        return "Windows XP";
    return "Windows NT";
}

AnsiString LocaleField(int value) { return Field("0x" + IntToHex(static_cast<uint64_t>(value), 4)) + " (" + IntToStr(value) + ")"; }

// At most the first characters of the command line, never half of a double-byte one.
AnsiString CmdLineShown()
{
    AnsiString line = CmdLine();
    if (line.size() <= MaxCmdLineShown)
        return line;
    size_t end = MaxCmdLineShown;
    if (ByteType(line, end - 1) == mbLeadByte)
        --end;
    return line.substr(0, end);
}

AnsiString JoinedParams()
{
    AnsiString params;
    for (int i = 1; i <= ParamCount(); ++i)
        params += (i > 1 ? " | " : "") + ParamStr(i);
    return params;
}

}  // namespace

TDLogFile::TDLogFile(AnsiString fileName, bool active, bool timeStamps, bool header, bool keepExisting)
    : FileName(std::move(fileName)), Active(active), TimeStamps(timeStamps), Header(header), KeepExisting(keepExisting)
{
    if (FileName.empty())
        FileName = LogFolder + DefaultLogFile;
    AnsiString folder = ExtractFilePath(FileName);
    StripTrailingChar(folder, PathDelim);
    if (!DirectoryExists(folder) || !IsFolderWritable(folder))
        FileName = GetTempFolder() + PathDelim + ExtractFileName(FileName);
    // A read-only log from an earlier run is made writable so that it can be replaced.
    struct stat st;
    if (FileExists(FileName) && ::stat(OsPath(FileName).c_str(), &st) == 0)
        ::chmod(OsPath(FileName).c_str(), (st.st_mode & 07777) | S_IWUSR);
    WriteLogHeader();
}

void TDLogFile::WriteLogLine(std::string_view text)
{
    AnsiString line(text);
    if (line == "-" || line == "=")
        line = RepeatChar(line[0], RuleLength);
    if (!line.empty() && (line[0] == '!' || line[0] == '-' || line[0] == '='))
        line.erase(0, 1);
    else if (TimeStamps)
        line = FormatDateTime(LongTimeFormat, Now()) + StampSeparator + line;
    try {
        AppendFileBytes(FileName, line + "\r\n");
    } catch (const EFOpenError&) {
        // A log that cannot be opened stays unwritten; the kit never raises.
    }
}

void TDLogFile::WriteLogHeader()
{
    if (FileExists(FileName) && !KeepExisting)
        DeleteFile(FileName);
    if (!Active || !Header)
        return;
    const AnsiString servicePack = *Win32CSDVersion ? AnsiString(Win32CSDVersion) : AnsiString("No Service Pack");
    const AnsiString lines[] = {
        "=",
        "!Log File:             " + Field(FileName),
        "!Date:                 " + Field(DateTimeToStr(Now())),
        "!Operating System:      " + Field(OperatingSystemName()) + " " + IntToStr(Win32MajorVersion) + "." +
            IntToStr(Win32MinorVersion) + " (Build " + IntToStr(Win32BuildNumber) + ") " + servicePack,
        "!SysLocale.DefaultLCID: " + LocaleField(SysLocale.DefaultLCID),
        "!SysLocale.PriLangID:   " + LocaleField(SysLocale.PriLangID),
        "!SysLocale.SubLangID:   " + LocaleField(SysLocale.SubLangID),
        "!DecimalSeparator:      " + Field(AnsiString(1, DecimalSeparator)),
        "-",
        "!EXE Path =          " + Field(ParamStr(0)),
        "!EXE Version =       " + Field(GetFileVersionString(ParamStr(0))),
        "!Cmdline Param(s) =  " + Field(JoinedParams()),
        "!Actual CmdLine =  " + Field(CmdLineShown()),
        "!_RunDir =           " + Field(RunDir),
        "!_ModuleName =       " + Field(ModuleName),
        "!_ModuleDir =        " + Field(ModuleDir),
        "!_ModulePath =        " + Field(ModulePath),
        "!Module Version =       " + Field(GetFileVersionString(ModulePath)),
        "-",
        "!_hhInstalled =      " + Field(BoolToYesNo(hhInstalled)),
        "!_hhVerStr =         " + Field(hhVerStr),
        "!_hhFriendlyVerStr = " + Field(hhFriendlyVerStr),
        "-",
        "!_ieInstalled =      " + Field(BoolToYesNo(ieInstalled)),
        "!_ieVerStr =         " + Field(ieVerStr),
        "!_ieFriendlyVerStr = " + Field(ieFriendlyVerStr),
        "=",
    };
    for (const AnsiString& line : lines)
        WriteLogLine(line);
}

}  // namespace hh_funcs
