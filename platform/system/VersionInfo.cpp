#include "platform/system/VersionInfo.h"

#include "platform/system/ModulePaths.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/FileBytes.h"

#include <climits>
#include <cstdlib>

#ifndef VESK_PROJECT_VERSION
#error "VESK_PROJECT_VERSION comes from the build (the project's version)"
#endif

namespace {

constexpr uint32_t ProgramTranslation = 0x03B60404;  // code page 950, language zh-TW
constexpr const char* ProgramTitle = "Vesk DB Navigator";
constexpr const char* ProgramFile = "vesknavigator";

TVersionInfoReader& Reader()
{
    static TVersionInfoReader reader;
    return reader;
}

// Four numbers from "major.minor.release.build"; missing parts are 0.
void ParseVersion(std::string_view text, uint32_t& ms, uint32_t& ls)
{
    uint32_t parts[4] = {};
    size_t start = 0;
    for (int i = 0; i < 4 && start <= text.size(); ++i) {
        size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        parts[i] = static_cast<uint32_t>(StrToIntDef(part, 0)) & 0xFFFF;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    ms = parts[0] << 16 | parts[1];
    ls = parts[2] << 16 | parts[3];
}

std::string RealPath(std::string_view fileName)
{
    char buf[PATH_MAX];
    return ::realpath(OsPath(fileName).c_str(), buf) ? std::string(buf) : std::string();
}

bool IsProgramFile(std::string_view fileName)
{
    std::string self = RealPath("/proc/self/exe");
    return !self.empty() && RealPath(fileName) == self;
}

}  // namespace

const TVersionResource& ProgramVersionResource()
{
    static const TVersionResource resource = [] {
        TVersionResource r;
        ParseVersion(VESK_PROJECT_VERSION, r.FileVersionMS, r.FileVersionLS);
        r.ProductVersionMS = r.FileVersionMS;
        r.ProductVersionLS = r.FileVersionLS;
        r.StringTables.push_back({ProgramTranslation,
                                  {{"FileDescription", ProgramTitle},
                                   {"FileVersion", VESK_PROJECT_VERSION},
                                   {"InternalName", ProgramFile},
                                   {"OriginalFilename", ProgramFile},
                                   {"ProductName", ProgramTitle},
                                   {"ProductVersion", VESK_PROJECT_VERSION}}});
        return r;
    }();
    return resource;
}

std::optional<TVersionResource> GetFileVersionInfo(std::string_view fileName)
{
    if (Reader())
        return Reader()(fileName);
    if (IsProgramFile(fileName))
        return ProgramVersionResource();
    return std::nullopt;
}

void SetFileVersionInfoReader(TVersionInfoReader reader) { Reader() = std::move(reader); }

bool VerQueryTranslation(const TVersionResource& resource, uint32_t& translation)
{
    if (resource.StringTables.empty())
        return false;
    translation = resource.StringTables.front().Translation;
    return true;
}

bool VerQueryString(const TVersionResource& resource, std::string_view subBlock, AnsiString& value)
{
    if (!subBlock.empty() && subBlock.front() == '\\')
        subBlock.remove_prefix(1);
    constexpr std::string_view root = "StringFileInfo\\";
    if (subBlock.size() < root.size() || !SameText(subBlock.substr(0, root.size()), root))
        return false;
    subBlock.remove_prefix(root.size());
    size_t slash = subBlock.find('\\');
    if (slash == std::string_view::npos)
        return false;
    std::string_view language = subBlock.substr(0, slash);
    std::string_view key = subBlock.substr(slash + 1);
    for (const TVersionStringTable& table : resource.StringTables) {
        AnsiString tableName = IntToHex(table.Translation & 0xFFFF, 4) + IntToHex(table.Translation >> 16, 4);
        if (!SameText(tableName, language))
            continue;
        for (const auto& [name, text] : table.Strings)
            if (SameText(name, key)) {
                value = text;
                return true;
            }
    }
    return false;
}
