#include "app/utExchange/LineFile.h"

#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    buffer_.clear();
    pos_ = 0;
    eof_ = false;
    return fd_ >= 0;
}

bool TLineReader::Fill()
{
    if (eof_)
        return false;
    buffer_.erase(0, pos_);
    pos_ = 0;
    size_t old = buffer_.size();
    buffer_.resize(old + BlockBytes);
    ssize_t n;
    do
        n = ::read(fd_, buffer_.data() + old, BlockBytes);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        buffer_.resize(old);
        RaiseIo("Read error");
    }
    buffer_.resize(old + size_t(n));
    eof_ = n == 0;
    return n > 0;
}

bool TLineReader::ReadLine(std::string& line)
{
    for (;;) {
        size_t lf = buffer_.find('\n', pos_);
        if (lf != std::string::npos) {
            size_t end = lf > pos_ && buffer_[lf - 1] == '\r' ? lf - 1 : lf;
            line.assign(buffer_, pos_, end - pos_);
            pos_ = lf + 1;
            return true;
        }
        if (!Fill()) {
            if (pos_ >= buffer_.size())
                return false;
            line.assign(buffer_, pos_, std::string::npos);
            pos_ = buffer_.size();
            return true;
        }
    }
}

void TLineReader::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}
