#include "platform/text/FileBytes.h"

#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AnsiString Reason(int error) { return Utf8ToAnsi(std::strerror(error)); }

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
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
        throw EFOpenError("Cannot open file \"" + AnsiString(fileName) + "\". " + Reason(errno));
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
            throw EFOpenError("Cannot open file \"" + AnsiString(fileName) + "\". " + Reason(e));
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

void WriteFileBytes(std::string_view fileName, std::string_view bytes, TFileAccess access)
{
    std::string path = OsPath(fileName);
    mode_t mode = access == TFileAccess::OwnerOnly ? 0600 : 0666;
    struct stat st;
    bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed)
        mode = st.st_mode & 07777;

    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    auto fail = [&](int error) {
        throw EFCreateError("Cannot create file \"" + AnsiString(fileName) + "\". " + Reason(error));
    };
    if (fd < 0)
        fail(errno);
    // mkstemp makes the file 0600; a new file follows the umask like any other.
    if (!existed && access == TFileAccess::Default) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        fail(error);
    }
}

bool AppendFileBytes(std::string_view fileName, std::string_view bytes)
{
    int fd = ::open(OsPath(fileName).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw EFOpenError("Cannot open file \"" + AnsiString(fileName) + "\". " + Reason(errno));
    bool ok = WriteAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    return ok;
}
