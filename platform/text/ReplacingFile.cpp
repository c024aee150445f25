#include "platform/text/ReplacingFile.h"

#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view RandomPart = ".XXXXXX";
constexpr int MaxLinkHops = 40;  // as the kernel follows them

// Path becomes the file that its chain of symbolic links ends at, which need not exist
// yet. False with errno set when the chain does not end.
bool FollowLinks(std::string& path)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n < 0)
            return true;  // no link (or nothing there): the path is the file
        std::string next(target, size_t(n));
        if (next.front() != '/')
            next.insert(0, path.substr(0, path.rfind('/') + 1));
        path = std::move(next);
    }
    errno = ELOOP;
    return false;
}

// The unfinished file's name up to its random part: the target's, cut where the whole name
// would pass the folder's limit on a name's length (at the start of a UTF-8 character).
std::string UnfinishedStem(const std::string& folder, const std::string& name)
{
    long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    const size_t added = RandomPart.size() + TReplacingFile::UnfinishedSuffix.size();
    size_t room = size_t(limit) > added ? size_t(limit) - added : 1;
    if (name.size() <= room)
        return name;
    while (room > 1 && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80)
        --room;
    return name.substr(0, room);
}

bool IsUnfinishedOf(std::string_view entry, std::string_view stem)
{
    return entry.size() == stem.size() + RandomPart.size() + TReplacingFile::UnfinishedSuffix.size() &&
           entry.starts_with(stem) && entry[stem.size()] == '.' && entry.ends_with(TReplacingFile::UnfinishedSuffix);
}

}  // namespace

AnsiString SystemReason(int error) { return Utf8ToAnsi(std::strerror(error)); }

TReplacingFile::~TReplacingFile()
{
    // A file whose move failed was left for its writer to name or remove.
    if (fd_ >= 0)
        Discard();
}

bool TReplacingFile::Fail(int error)
{
    error_ = error;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    inPlace_ = false;
    return false;
}

bool TReplacingFile::Open(std::string_view fileName, TFileAccess access)
{
    Discard();
    error_ = 0;
    inPlace_ = reserved_ = emptied_ = false;
    regular_ = true;
    written_ = 0;
    leftovers_.clear();
    path_ = OsPath(fileName);
    if (!FollowLinks(path_))
        return Fail(errno);
    struct stat st;
    const bool existed = ::stat(path_.c_str(), &st) == 0;
    if (existed) {
        // Whatever would refuse a direct write refuses this one, with its reason: no write
        // permission, a read-only or immutable file, a folder. Opening writes nothing.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0)
            return Fail(errno);
        regular_ = S_ISREG(st.st_mode);
        // A replacement would part a file from its other names, and a device from its node.
        if (!regular_ || st.st_nlink > 1) {
            inPlace_ = true;
            return true;
        }
    }
    const size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    const std::string stem = UnfinishedStem(folder, path_.substr(slash + 1));
    const std::string head = path_.substr(0, slash + 1);  // empty without a slash (npos + 1)
    RemoveLeftovers(folder, head, stem);

    mode_t mode = access == TFileAccess::OwnerOnly ? 0600 : 0666;
    if (existed) {
        mode = st.st_mode & 07777;
    } else if (access == TFileAccess::Default) {
        // mkstemps makes the file 0600; a new file follows the umask like any other.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    const int direct = fd_;
    temp_ = head + stem + std::string(RandomPart) + std::string(UnfinishedSuffix);
    fd_ = ::mkostemps(temp_.data(), int(UnfinishedSuffix.size()), O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        temp_.clear();
        // A folder that takes no new file: the target is written where it stands, as a
        // direct write would.
        if (direct >= 0 && (error == EACCES || error == EPERM)) {
            fd_ = direct;
            inPlace_ = true;
            return true;
        }
        fd_ = direct;
        return Fail(error);
    }
    if (direct >= 0)
        ::close(direct);
    // Held while the file is written, so that the next write to the target tells a live
    // writer's file from one left by a writer that died.
    (void)::flock(fd_, LOCK_EX);
    unfinished_ = Utf8ToAnsi(temp_);
    // A file that keeps 0600 or the writer's owner is only less open than the old one was,
    // so a refusal is let pass.
    (void)::fchmod(fd_, mode);
    if (existed)
        (void)!::fchown(fd_, st.st_uid, st.st_gid);
    return true;
}

// Unfinished files of the target that no writer holds are what writers that died left.
void TReplacingFile::RemoveLeftovers(const std::string& folder, const std::string& head, const std::string& stem)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;  // a folder that cannot be listed has none that we could remove
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsUnfinishedOf(entry->d_name, stem))
            continue;
        const std::string name = head + entry->d_name;
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(name.c_str()) == 0)
            leftovers_.push_back(Utf8ToAnsi(name));
        ::close(fd);
    }
    ::closedir(dir);
}

bool TReplacingFile::Reserve(size_t size)
{
    if (!inPlace_ || !regular_ || size == 0)
        return true;
    if (const int error = ::posix_fallocate(fd_, 0, off_t(size)); error != 0) {
        error_ = error;
        return false;
    }
    reserved_ = true;
    return true;
}

ssize_t TReplacingFile::Write(const char* data, size_t size)
{
    if (inPlace_ && regular_ && !reserved_ && !emptied_) {
        if (::ftruncate(fd_, 0) != 0)
            return -1;
        emptied_ = true;
    }
    const ssize_t n = ::write(fd_, data, size);
    if (n <= 0)
        return n;
    // The disk starts on what was written while the rest is made, so that the commit's fsync
    // waits for little more than the last block. A hint only: a failure is the fsync's to tell.
    if (regular_)
        (void)::sync_file_range(fd_, written_, n, SYNC_FILE_RANGE_WRITE);
    written_ += n;
    return n;
}

void TReplacingFile::CutBack(int64_t size)
{
    written_ = size;
    if (regular_ && ::ftruncate(fd_, size) == 0)
        ::lseek(fd_, size, SEEK_SET);
}

bool TReplacingFile::Commit()
{
    if (fd_ < 0)
        return false;
    int error = 0;
    // In place, what a reservation or the old contents left past the new end goes.
    if (inPlace_ && regular_ && ::ftruncate(fd_, written_) != 0)
        error = errno;
    if (regular_ && ::fsync(fd_) != 0 && !error)
        error = errno;
    // Moved while its lock is held, so that no other writer takes it for a leftover.
    if (!inPlace_ && !error && ::rename(temp_.c_str(), path_.c_str()) != 0)
        error = errno;
    if (::close(fd_) != 0 && !error)
        error = errno;
    fd_ = -1;
    if (error) {
        error_ = error;
        // Only a file that is there may be named: a folder removed meanwhile took it along.
        if (!temp_.empty() && ::access(temp_.c_str(), F_OK) != 0) {
            temp_.clear();
            unfinished_.clear();
        }
        return false;
    }
    temp_.clear();
    unfinished_.clear();
    return true;
}

void TReplacingFile::Discard()
{
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    inPlace_ = false;
    temp_.clear();
    unfinished_.clear();
}
