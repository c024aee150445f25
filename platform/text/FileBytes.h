// Whole-file reads and writes of the system's files. File names are the system's text
// (code page 950) and are converted to UTF-8 for the operating system here.
#pragma once

#include "platform/text/ReplacingFile.h"
#include "platform/text/System.h"

#include <string_view>

// The path as the operating system takes it.
std::string OsPath(std::string_view fileName);

bool FileExists(std::string_view fileName);

// Raises EFOpenError ("Cannot open file \"NAME\". REASON") when the file cannot be read.
AnsiString ReadFileBytes(std::string_view fileName);

// Writes the bytes through a TReplacingFile, so the old file is either replaced whole or
// left untouched. A new file gets the access given; an
// existing file keeps its own. Raises EFCreateError ("Cannot create file \"NAME\". REASON").
void WriteFileBytes(std::string_view fileName, std::string_view bytes, TFileAccess access = TFileAccess::Default);

// Appends to a file, creating it when missing. Raises EFOpenError when it cannot be opened;
// answers False when the write itself failed.
bool AppendFileBytes(std::string_view fileName, std::string_view bytes);
