#include "platform/text/ReplacingFile.h"

#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

AnsiString SystemReason(int error) { return Utf8ToAnsi(std::strerror(error)); }

TReplacingFile::~TReplacingFile()
{
    // A file whose move failed was left for its writer to name or remove.
    if (fd_ >= 0)
        Discard();
}

bool TReplacingFile::Open(std::string_view fileName, TFileAccess access)
{
    Discard();
    error_ = 0;
    path_ = OsPath(fileName);
    mode_t mode = access == TFileAccess::OwnerOnly ? 0600 : 0666;
    struct stat st;
    bool existed = ::stat(path_.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) {
        error_ = EISDIR;
        return false;
    }
    if (existed) {
        mode = st.st_mode & 07777;
    } else if (access == TFileAccess::Default) {
        // mkstemps makes the file 0600; a new file follows the umask like any other.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    temp_ = path_ + ".XXXXXX" + std::string(UnfinishedSuffix);
    fd_ = ::mkstemps(temp_.data(), int(UnfinishedSuffix.size()));
    if (fd_ < 0) {
        error_ = errno;
        temp_.clear();
        return false;
    }
    unfinished_ = Utf8ToAnsi(temp_);
    // A file that keeps 0600 is only less open than asked, so a refusal is let pass.
    (void)::fchmod(fd_, mode);
    ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    return true;
}

bool TReplacingFile::Commit()
{
    if (fd_ < 0)
        return false;
    int error = 0;
    if (::fsync(fd_) != 0)
        error = errno;
    if (::close(fd_) != 0 && !error)
        error = errno;
    fd_ = -1;
    if (!error && ::rename(temp_.c_str(), path_.c_str()) != 0)
        error = errno;
    if (error) {
        error_ = error;
        return false;
    }
    temp_.clear();
    unfinished_.clear();
    return true;
}

void TReplacingFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    unfinished_.clear();
}
