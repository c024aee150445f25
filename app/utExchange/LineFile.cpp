#include "app/utExchange/LineFile.h"

#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t BlockBytes = 1 << 20;

[[noreturn]] void RaiseIo(const char* what)
{
    throw EInOutError(AnsiString(what) + ": " + std::strerror(errno));
}

}  // namespace

TLineFile::~TLineFile() { Close(); }

bool TLineFile::Create(const AnsiString& fileName)
{
    Close();
    std::string path = OsPath(fileName);
    ::unlink(path.c_str());
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    written_ = linesWritten_ = linesBuffered_ = 0;
    buffer_.clear();
    lastWrite_ = GetTickCount();
    return fd_ >= 0;
}

void TLineFile::WriteLine(std::string_view line)
{
    buffer_.append(line).append("\r\n");
    ++linesBuffered_;
    if (buffer_.size() >= BlockBytes || GetTickCount() - lastWrite_ >= FlushIntervalMs)
        Flush();
}

void TLineFile::Flush()
{
    size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int error = errno;
            buffer_.clear();
            linesBuffered_ = 0;
            if (::ftruncate(fd_, written_) == 0)
                ::lseek(fd_, written_, SEEK_SET);
            errno = error ? error : ENOSPC;
            RaiseIo("Write error");
        }
        done += size_t(n);
    }
    lastWrite_ = GetTickCount();
    written_ += int64_t(buffer_.size());
    linesWritten_ += linesBuffered_;
    linesBuffered_ = 0;
    buffer_.clear();
}

void TLineFile::Close()
{
    if (fd_ < 0)
        return;
    int fd = fd_;
    try {
        Flush();
    } catch (...) {
        fd_ = -1;
        ::close(fd);
        throw;
    }
    fd_ = -1;
    if (::close(fd) != 0)
        RaiseIo("Close error");
}

TLineReader::~TLineReader() { Close(); }

bool TLineReader::Open(const AnsiString& fileName)
{
    Close();
    fd_ = ::open(OsPath(fileName).c_str(), O_RDONLY | O_CLOEXEC);
    size_ = pos_ = 0;
    eof_ = skipLf_ = false;
    struct stat st;
    unread_ = fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
    return fd_ >= 0;
}

// Moves what is left to the front and reads on behind it; the buffer grows when a line
// fills it, by half again, but only as far as the file's size allows (plus one byte to see
// its end).
bool TLineReader::Fill()
{
    if (eof_)
        return false;
    if (pos_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + pos_, size_ - pos_);
        size_ -= pos_;
        pos_ = 0;
    }
    if (size_ == capacity_) {
        size_t wanted = std::max(BlockBytes, capacity_ + capacity_ / 2);
        if (unread_ >= 0)
            wanted = std::min(wanted, size_ + size_t(unread_) + 1);
        auto grown = std::make_unique_for_overwrite<char[]>(wanted);
        if (size_)
            std::memcpy(grown.get(), buffer_.get(), size_);
        buffer_ = std::move(grown);
        capacity_ = wanted;
    }
    ssize_t n;
    do
        n = ::read(fd_, buffer_.get() + size_, capacity_ - size_);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        RaiseIo("Read error");
    size_ += size_t(n);
    if (unread_ >= 0)
        unread_ = n <= unread_ ? unread_ - n : -1;  // a file that grows has no known end
    eof_ = n == 0;
    return n > 0;
}

bool TLineReader::ReadLine(std::string_view& line)
{
    size_t scanned = 0;  // bytes of the pending line already searched for an end
    for (;;) {
        if (skipLf_ && pos_ < size_) {
            skipLf_ = false;
            if (buffer_[pos_] == '\n')
                ++pos_;
        }
        const char* start = buffer_.get() + pos_;
        const char* end = buffer_.get() + size_;
        const char* at = start + scanned;
        while (at < end && *at != '\n' && *at != '\r')
            ++at;
        if (at < end) {
            line = std::string_view(start, size_t(at - start));
            pos_ = size_t(at - buffer_.get()) + 1;
            if (*at == '\r') {
                if (pos_ < size_ && buffer_[pos_] == '\n')
                    ++pos_;
                else if (pos_ == size_)
                    skipLf_ = true;
            }
            return true;
        }
        scanned = size_t(at - start);
        if (!Fill()) {
            if (pos_ >= size_)
                return false;
            line = std::string_view(buffer_.get() + pos_, size_ - pos_);
            pos_ = size_;
            return true;
        }
    }
}

void TLineReader::Compact()
{
    size_t left = size_ - pos_;
    if (capacity_ <= 2 * BlockBytes || left > BlockBytes)
        return;
    auto smaller = std::make_unique_for_overwrite<char[]>(BlockBytes);
    if (left)
        std::memcpy(smaller.get(), buffer_.get() + pos_, left);
    buffer_ = std::move(smaller);
    capacity_ = BlockBytes;
    size_ = left;
    pos_ = 0;
}

void TLineReader::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.reset();
    capacity_ = size_ = pos_ = 0;
}
