#include "editor/SynEditFileMap.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <system_error>

namespace {

// File systems whose every write passes through this machine's kernel, where a lease holds
// off every writer. A network or user-space file system may change the file beside it.
constexpr unsigned long kLeasedFileSystems[] = {
    EXT4_SUPER_MAGIC,  // ext2, ext3 and ext4
    XFS_SUPER_MAGIC,
    BTRFS_SUPER_MAGIC,
    TMPFS_MAGIC,
    F2FS_SUPER_MAGIC,
};

// The signal a lease's break is told by, sent to the watcher alone, which blocks it.
int LeaseSignal() { return SIGRTMIN + 5; }

bool LeasedFileSystem(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    const auto type = static_cast<unsigned long>(fs.f_type);
    return std::find(std::begin(kLeasedFileSystems), std::end(kLeasedFileSystems), type) != std::end(kLeasedFileSystems);
}

size_t PageRounded(size_t bytes)
{
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

}  // namespace

std::unique_ptr<TSynFileMap> TSynFileMap::Open(int fd, size_t size)
{
    if (size == 0 || !LeasedFileSystem(fd))
        return nullptr;
    std::unique_ptr<TSynFileMap> map(new TSynFileMap);
    map->size_ = size;
    map->fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (map->fd_ < 0)
        return nullptr;
    try {
        map->watcher_ = std::thread([m = map.get()] { m->Watch(); });
    } catch (const std::system_error&) {
        return nullptr;  // no thread to watch the lease: the file is read
    }
    map->watcherId_.wait(0);
    // Mapped readable only: a writable private map would be copied page by page at once. Every
    // page is mapped now, in one call, rather than faulted in as the lines are made.
    void* data = ::mmap(nullptr, map->size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, map->fd_, 0);
    if (data == MAP_FAILED)
        return nullptr;
    map->data_ = static_cast<char*>(data);
    map->mapped_ = PageRounded(size);
    map->leased_.store(true, std::memory_order_release);
    // A file open for writing anywhere takes no lease, and one cut since it was measured would
    // leave lines past its end: both are read instead.
    const f_owner_ex owner{F_OWNER_TID, map->watcherId_.load()};
    struct stat st {};
    if (::fcntl(map->fd_, F_SETOWN_EX, &owner) != 0 || ::fcntl(map->fd_, F_SETSIG, LeaseSignal()) != 0 ||
        ::fcntl(map->fd_, F_SETLEASE, F_RDLCK) != 0 || ::fstat(map->fd_, &st) != 0 ||
        static_cast<size_t>(st.st_size) < size)
        return nullptr;
    return map;
}

TSynFileMap::~TSynFileMap()
{
    ending_ = true;
    if (watcher_.joinable()) {
        watcherId_.wait(0);
        pthread_kill(watcher_.native_handle(), LeaseSignal());
        watcher_.join();
    }
    if (data_)
        ::munmap(data_, mapped_);
    if (fd_ >= 0)
        ::close(fd_);  // ends the lease if a writer has not
}

void TSynFileMap::Watch()
{
    sigset_t wanted;
    sigemptyset(&wanted);
    sigaddset(&wanted, LeaseSignal());
    pthread_sigmask(SIG_BLOCK, &wanted, nullptr);
    watcherId_ = static_cast<int>(::syscall(SYS_gettid));
    watcherId_.notify_all();
    for (;;) {
        siginfo_t info{};
        if (::sigwaitinfo(&wanted, &info) < 0)
            continue;  // interrupted by another signal
        if (ending_)
            return;
        if (info.si_fd == fd_ && leased_.load(std::memory_order_acquire)) {
            CopyAndRelease();
            return;
        }
    }
}

void TSynFileMap::CopyAndRelease()
{
    // The copy takes the mapping's address whole, in one step: a reader of a line sees the
    // file's bytes or the copy's, the same bytes, never a gap.
    void* copy = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy != MAP_FAILED) {
        ::madvise(copy, mapped_, MADV_HUGEPAGE);  // advice only
        std::memcpy(copy, data_, size_);
        if (::mremap(copy, mapped_, mapped_, MREMAP_MAYMOVE | MREMAP_FIXED, data_) != MAP_FAILED)
            copied_ = true;
        else
            ::munmap(copy, mapped_);
    }
    // Without memory for a copy the writer still waits until the lease's time runs out: the
    // text is held as long as the system lets it be.
    if (copied_)
        ::fcntl(fd_, F_SETLEASE, F_UNLCK);
}
