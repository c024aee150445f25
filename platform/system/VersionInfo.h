// Version resources. The program carries its own, compiled in from the project's version;
// other files on this platform have none (a shared library has no version resource), so
// their version is "not available" unless a test installs a reader that says otherwise.
#pragma once

#include "platform/text/System.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

struct TVersionStringTable {
    uint32_t Translation = 0;  // language in the low word, code page in the high word
    std::vector<std::pair<AnsiString, AnsiString>> Strings;  // key, value
};

struct TVersionResource {
    // Major and minor in the high and low word of MS, release and build in those of LS.
    uint32_t FileVersionMS = 0, FileVersionLS = 0;
    uint32_t ProductVersionMS = 0, ProductVersionLS = 0;
    std::vector<TVersionStringTable> StringTables;  // in the order of the translation list
};

// The version resource of a file; none when the file carries none or cannot be read.
std::optional<TVersionResource> GetFileVersionInfo(std::string_view fileName);

// Answers a string of the resource by its block path, "StringFileInfo\040403b6\FileVersion"
// (a leading "\" allowed, letter case ignored); False when the block is not there.
bool VerQueryString(const TVersionResource& resource, std::string_view subBlock, AnsiString& value);
// The first entry of the translation list; False when the resource has no string table.
bool VerQueryTranslation(const TVersionResource& resource, uint32_t& translation);

// The program's own resource: version 1.0.0.0 style texts from the build, translation
// Traditional Chinese (0x0404) in code page 950.
const TVersionResource& ProgramVersionResource();

// Tests stand in for the files' resources; an empty function restores the platform's.
using TVersionInfoReader = std::function<std::optional<TVersionResource>(std::string_view fileName)>;
void SetFileVersionInfoReader(TVersionInfoReader reader);
