// An export file that only ever holds whole lines: lines gather in a buffer and go to the
// file in large writes, or as they come once the last write is FlushIntervalMs old, so
// that a long export's file grows while it runs; when a write fails the file is cut back
// to the last whole line, so a stop, a full disk or a failure leaves nothing half-written.
#pragma once

#include "platform/text/System.h"

#include <memory>
#include <string>
#include <string_view>

class TLineFile {
public:
    TLineFile() = default;
    ~TLineFile();
    TLineFile(const TLineFile&) = delete;
    TLineFile& operator=(const TLineFile&) = delete;

    // Deletes an existing file and creates it empty; False when it cannot be created.
    bool Create(const AnsiString& fileName);
    // One line without its end; raises EInOutError when the file cannot take it.
    void WriteLine(std::string_view line);
    // Writes what is buffered; raises as WriteLine.
    void Flush();
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // Lines that reached the file.
    int64_t LinesWritten() const { return linesWritten_; }
    static constexpr uint32_t FlushIntervalMs = 50;

private:
    int fd_ = -1;
    std::string buffer_;
    int64_t written_ = 0;  // bytes of whole lines in the file
    int64_t linesWritten_ = 0, linesBuffered_ = 0;
    uint32_t lastWrite_ = 0;  // tick count of the last write
};

// The file's lines, read in large blocks. CR LF, a lone LF and a lone CR each end a line
// (exported values spell their line breaks, so no value holds one). The block buffer grows
// only as far as the longest line needs and never past what the file holds, and a line is
// handed out in place, not copied.
class TLineReader {
public:
    TLineReader() = default;
    ~TLineReader();
    TLineReader(const TLineReader&) = delete;
    TLineReader& operator=(const TLineReader&) = delete;

    bool Open(const AnsiString& fileName);
    // The next line without its end, valid until the next call; False at the end of the
    // file. Raises EInOutError.
    bool ReadLine(std::string_view& line);
    // Lets go of the memory that a long line made the buffer take, once the caller is done
    // with the line it was handed (which this invalidates).
    void Compact();
    void Close();

private:
    bool Fill();
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0, size_ = 0, pos_ = 0;
    int64_t unread_ = 0;  // bytes of the file not yet in the buffer, as its size said at Open
    bool eof_ = false;
    bool skipLf_ = false;  // the last line ended in CR at the buffer's end: a LF next is its end too
};
