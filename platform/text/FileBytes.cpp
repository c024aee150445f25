#include "platform/text/FileBytes.h"

#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"
#include "platform/text/ReplacingFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Write(data, size) answers as write(2) does.
template <class TWrite>
bool WriteAll(TWrite write, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = write(bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string OsPath(std::string_view fileName) { return AnsiToUtf8(fileName); }

bool FileExists(std::string_view fileName)
{
    struct stat st;
    return ::stat(OsPath(fileName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

AnsiString ReadFileBytes(std::string_view fileName)
{
    int fd = ::open(OsPath(fileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EFOpenError("Cannot open file \"" + AnsiString(fileName) + "\". " + SystemReason(errno));
    AnsiString out;
    // Large scripts are read without regrowing the buffer.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            throw EFOpenError("Cannot open file \"" + AnsiString(fileName) + "\". " + SystemReason(e));
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

void WriteFileBytes(std::string_view fileName, std::string_view bytes, TFileAccess access)
{
    TReplacingFile file;
    // Written in place, the old file stays whole only when the disk has room for the new one.
    const auto write = [&file](const char* data, size_t size) { return file.Write(data, size); };
    if (!file.Open(fileName, access) || !file.Reserve(bytes.size()) || !WriteAll(write, bytes) || !file.Commit()) {
        int error = file.Error() ? file.Error() : errno;
        file.Discard();
        throw EFCreateError("Cannot create file \"" + AnsiString(fileName) + "\". " + SystemReason(error));
    }
}

bool AppendFileBytes(std::string_view fileName, std::string_view bytes)
{
    int fd = ::open(OsPath(fileName).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw EFOpenError("Cannot open file \"" + AnsiString(fileName) + "\". " + SystemReason(errno));
    bool ok = WriteAll([fd](const char* data, size_t size) { return ::write(fd, data, size); }, bytes);
    ok = ::close(fd) == 0 && ok;
    return ok;
}
