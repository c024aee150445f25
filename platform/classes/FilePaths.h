// Files and paths of the system. Paths are the system's text (code page 950); the
// operating system sees them as UTF-8 (platform/text/FileBytes.h). On this platform the
// path delimiter is "/": where the system appends a delimiter to a folder, it is this one.
#pragma once

#include "platform/text/FileBytes.h"

inline constexpr char PathDelim = '/';

AnsiString ExtractFilePath(std::string_view fileName);  // up to and including the last delimiter
AnsiString ExtractFileName(std::string_view fileName);  // after the last delimiter
AnsiString ExtractFileExt(std::string_view fileName);   // from the last "." of the name, with the dot
AnsiString ChangeFileExt(std::string_view fileName, std::string_view ext);
AnsiString IncludeTrailingPathDelimiter(std::string_view path);
AnsiString ExcludeTrailingPathDelimiter(std::string_view path);
AnsiString ExpandFileName(std::string_view fileName);

AnsiString GetCurrentDir();
bool SetCurrentDir(std::string_view dir);
bool DirectoryExists(std::string_view dir);
bool ForceDirectories(std::string_view dir);
bool DeleteFile(std::string_view fileName);
bool RenameFile(std::string_view oldName, std::string_view newName);
int64_t FileSize(std::string_view fileName);  // -1 when missing
// $TMPDIR or /tmp, with a trailing delimiter.
AnsiString GetTempDir();
