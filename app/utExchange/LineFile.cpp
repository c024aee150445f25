#include "app/utExchange/LineFile.h"

#include "app/utExchange/ByteScan.h"
#include "app/utExchange/ExchangeFormat.h"

#include "platform/text/Cp950.h"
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
    throw EInOutError(AnsiString(what) + ": " + SystemReason(errno));
}

}  // namespace

TLineFile::~TLineFile() { Discard(); }

bool TLineFile::Create(const AnsiString& fileName)
{
    Discard();
    committed_ = false;
    written_ = linesWritten_ = linesBuffered_ = 0;
    buffer_.clear();
    lastLine_.clear();
    lastWrite_ = GetTickCount();
    return file_.Open(fileName);
}

AnsiString TLineFile::CreateError() const { return SystemReason(file_.Error()); }

void TLineFile::WriteLine(std::string_view line)
{
    buffer_.append(line).append(LineEnd);
    ++linesBuffered_;
    if (buffer_.size() >= BlockBytes || GetTickCount() - lastWrite_ >= FlushIntervalMs)
        Flush();
}

void TLineFile::Flush()
{
    size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t n = file_.Write(buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int error = n < 0 ? errno : ENOSPC;
            KeepWholeLines(done);
            errno = error;
            RaiseIo("Write error");
        }
        done += size_t(n);
    }
    lastWrite_ = GetTickCount();
    if (buffer_.empty())
        return;
    KeepLastLine(buffer_.size());
    written_ += int64_t(buffer_.size());
    linesWritten_ += linesBuffered_;
    linesBuffered_ = 0;
    buffer_.clear();
}

// A write that stopped after Done bytes of the buffer: the file keeps the whole lines among
// them and loses the rest, and the buffer is dropped.
void TLineFile::KeepWholeLines(size_t done)
{
    size_t whole = 0;
    int64_t lines = 0;
    for (size_t at = buffer_.find(LineEnd); at != std::string::npos && at + LineEnd.size() <= done;
         at = buffer_.find(LineEnd, whole)) {
        whole = at + LineEnd.size();
        ++lines;
    }
    if (lines > 0)
        KeepLastLine(whole);
    written_ += int64_t(whole);
    linesWritten_ += lines;
    buffer_.clear();
    linesBuffered_ = 0;
    // When the file cannot be cut back it keeps a part line at its end, which its count
    // already leaves out; the failure that brought us here is the one to report.
    file_.CutBack(written_);
}

// The line that ends at End of the buffer (End just past its line end) is the file's last.
void TLineFile::KeepLastLine(size_t end)
{
    end -= LineEnd.size();
    const size_t found = end == 0 ? std::string::npos : buffer_.rfind(LineEnd, end - 1);
    const size_t start = found == std::string::npos ? 0 : found + LineEnd.size();
    size_t length = end - start;
    if (length > LastLineBytes) {
        length = LastLineBytes;
        // A double-byte character is not cut in two.
        if (ByteType(std::string_view(buffer_.data() + start, end - start), length) == mbTrailByte)
            --length;
    }
    lastLine_.assign(buffer_, start, length);
}

void TLineFile::Commit()
{
    if (!file_.IsOpen())
        return;
    Flush();
    if (!file_.Commit()) {
        errno = file_.Error();
        RaiseIo("Move error");
    }
    committed_ = true;
}

void TLineFile::Discard()
{
    buffer_.clear();
    linesBuffered_ = 0;
    file_.Discard();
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
        const char* at = FindLineBreak(start + scanned, end);
        if (at < end) {
            line = std::string_view(start, size_t(at - start));
            pos_ = size_t(at - buffer_.get()) + 1;
            lineEnd_ = *at == '\n' ? "\n" : "\r";
            if (*at == '\r') {
                if (pos_ < size_ && buffer_[pos_] == '\n')
                    ++pos_;
                else if (pos_ == size_)
                    skipLf_ = true;
                if (pos_ > size_t(at - buffer_.get()) + 1 || skipLf_)
                    lineEnd_ = "\r\n";
            }
            return true;
        }
        scanned = size_t(at - start);
        if (!Fill()) {
            if (pos_ >= size_)
                return false;
            line = std::string_view(buffer_.get() + pos_, size_ - pos_);
            pos_ = size_;
            lineEnd_ = {};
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
