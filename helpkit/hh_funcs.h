// The help kit's probe of its environment, run once at start-up: the module's own paths,
// the debug switch, the versions of the HTML Help control and of the browser library (each
// also as a friendly label), and the debug log "HHDebug.txt", which writes a block of system
// information only in debug mode.
#pragma once

#include "platform/text/System.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace hh_funcs {

struct TVersionParts {
    uint16_t Major = 0, Minor = 0, Release = 0, Build = 0;
};

class TDLogFile;

// Module state; the leading underscores of the original names are dropped, the header
// lines of the log still show them.
extern AnsiString ModulePath;  // the running module's full file name
extern AnsiString ModuleDir;   // its folder, without a final delimiter
extern AnsiString ModuleName;  // its file name
extern AnsiString RunDir;      // the folder of the first command-line item
extern AnsiString LogFolder;   // ModuleDir when writable, else the temporary folder
extern bool DebugMode;
extern bool hhInstalled;
extern AnsiString hhVerStr, hhFriendlyVerStr;
extern TVersionParts hhVersion;
extern bool ieInstalled;
extern AnsiString ieVerStr, ieFriendlyVerStr;
extern std::unique_ptr<TDLogFile> DebugLog;

AnsiString GetSystemFolder();  // without final delimiters
// $TMPDIR or /tmp; /tmp when that folder does not exist; without final delimiters.
AnsiString GetTempFolder();
// Removes the last character while it is Ch (the trail byte of a double-byte one never is).
void StripTrailingChar(AnsiString& s, char ch);
AnsiString RepeatChar(char ch, int count);
AnsiString BoolToYesNo(bool b);
// Whether a new file can be made in Dir; probes with a file of a unique name, so that no
// existing file is touched.
bool IsFolderWritable(std::string_view dir);

// The version of a file's version resource; all 0 and an empty text when it has none.
void GetFileVersionParts(std::string_view fileName, TVersionParts& version, AnsiString& text);
AnsiString GetFileVersionString(std::string_view fileName);
// 1 when A is the later version, 0 when equal, -1 when earlier.
int CompareVersions(const TVersionParts& a, const TVersionParts& b);
// The browser library's version; its oldest releases kept the build in the release part
// (4.70.0.1155 is read as 4.70.1155.0).
void GetIEVersion(TVersionParts& version, AnsiString& text);
// The labels of the installed versions; empty when there is no version.
AnsiString GetHtmlHelpFriendlyVersion();
AnsiString GetIEFriendlyVersion();
// The labels of given versions.
AnsiString HtmlHelpFriendlyLabel(const TVersionParts& version);
AnsiString IEFriendlyLabel(const TVersionParts& version);

// Fills the module state and creates DebugLog.
void ProbeHelpEnvironment();

// Module start-up (ProbeHelpEnvironment) and shut-down (frees the log, clears the state);
// each runs once however often it is called.
void Initialize();
void Finalize();

// The debug log. Lines that begin with "!", "-" or "=" go out without that character and
// without a time stamp; "-" and "=" alone are rules of 79 characters.
class TDLogFile {
public:
    // An empty name means LogFolder + "/HHDebug.txt"; a folder that is missing or not
    // writable is replaced by the temporary folder. Writes the header (WriteLogHeader).
    TDLogFile(AnsiString fileName, bool active, bool timeStamps, bool header, bool keepExisting);
    virtual ~TDLogFile() = default;

    // Appends one line as given (never used as a format); a log that cannot be opened
    // writes nothing.
    void WriteLogLine(std::string_view line);
    // Deletes an existing log unless KeepExisting; then, when Active and Header, writes the
    // block of system information.
    void WriteLogHeader();

    AnsiString FileName;
    bool Active;
    bool TimeStamps;
    bool Header;
    bool KeepExisting;
};

}  // namespace hh_funcs
