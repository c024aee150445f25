#include "platform/classes/FilePaths.h"

#include "platform/text/Cp950.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Index of the last delimiter, skipping trail bytes; npos when none.
size_t LastDelimiter(std::string_view s, std::string_view delimiters)
{
    size_t found = std::string_view::npos;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (delimiters.find(s[i]) != std::string_view::npos)
            found = i;
    return found;
}

}  // namespace

AnsiString ExtractFilePath(std::string_view fileName)
{
    size_t i = LastDelimiter(fileName, "/");
    return i == std::string_view::npos ? AnsiString() : AnsiString(fileName.substr(0, i + 1));
}

AnsiString ExtractFileName(std::string_view fileName)
{
    size_t i = LastDelimiter(fileName, "/");
    return AnsiString(i == std::string_view::npos ? fileName : fileName.substr(i + 1));
}

AnsiString ExtractFileExt(std::string_view fileName)
{
    size_t i = LastDelimiter(fileName, "./");
    return i == std::string_view::npos || fileName[i] != '.' ? AnsiString() : AnsiString(fileName.substr(i));
}

AnsiString ChangeFileExt(std::string_view fileName, std::string_view ext)
{
    size_t i = LastDelimiter(fileName, "./");
    if (i == std::string_view::npos || fileName[i] != '.')
        i = fileName.size();
    return AnsiString(fileName.substr(0, i)) + AnsiString(ext);
}

AnsiString IncludeTrailingPathDelimiter(std::string_view path)
{
    AnsiString out(path);
    if (out.empty() || out.back() != PathDelim || ByteType(out, out.size() - 1) == mbTrailByte)
        out += PathDelim;
    return out;
}

AnsiString ExcludeTrailingPathDelimiter(std::string_view path)
{
    AnsiString out(path);
    while (out.size() > 1 && out.back() == PathDelim)
        out.pop_back();
    return out;
}

AnsiString ExpandFileName(std::string_view fileName)
{
    if (!fileName.empty() && fileName[0] == PathDelim)
        return AnsiString(fileName);
    return IncludeTrailingPathDelimiter(GetCurrentDir()) + AnsiString(fileName);
}

AnsiString GetCurrentDir()
{
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? Utf8ToAnsi(buf) : AnsiString(".");
}

bool SetCurrentDir(std::string_view dir) { return ::chdir(OsPath(dir).c_str()) == 0; }

bool DirectoryExists(std::string_view dir)
{
    struct stat st;
    return ::stat(OsPath(dir).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(std::string_view dir)
{
    AnsiString path = ExcludeTrailingPathDelimiter(dir);
    if (path.empty() || DirectoryExists(path))
        return !path.empty();
    AnsiString parent = ExcludeTrailingPathDelimiter(ExtractFilePath(path));
    if (!parent.empty() && parent != path && !ForceDirectories(parent))
        return false;
    return ::mkdir(OsPath(path).c_str(), 0777) == 0 || errno == EEXIST;
}

bool DeleteFile(std::string_view fileName) { return ::unlink(OsPath(fileName).c_str()) == 0; }

bool RenameFile(std::string_view oldName, std::string_view newName)
{
    return ::rename(OsPath(oldName).c_str(), OsPath(newName).c_str()) == 0;
}

int64_t FileSize(std::string_view fileName)
{
    struct stat st;
    return ::stat(OsPath(fileName).c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

AnsiString GetTempDir()
{
    const char* tmp = std::getenv("TMPDIR");
    return IncludeTrailingPathDelimiter(Utf8ToAnsi(tmp && *tmp ? tmp : "/tmp"));
}
