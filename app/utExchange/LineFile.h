// An export file that only ever holds whole lines: lines gather in a buffer and go to the
// file in large writes, or as they come once the last write is FlushIntervalMs old, so
// that a long export's file grows while it runs; when a write fails the file is cut back
// to the last whole line, so a stop, a full disk or a failure leaves nothing half-written.
#pragma once

#include "platform/text/System.h"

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

// The file's lines (CR LF, or a lone LF, ends one), read in large blocks.
class TLineReader {
public:
    TLineReader() = default;
    ~TLineReader();
    TLineReader(const TLineReader&) = delete;
    TLineReader& operator=(const TLineReader&) = delete;

    bool Open(const AnsiString& fileName);
    // The next line without its end; False at the end of the file. Raises EInOutError.
    bool ReadLine(std::string& line);
    void Close();

private:
    bool Fill();
    int fd_ = -1;
    std::string buffer_;
    size_t pos_ = 0;
    bool eof_ = false;
};
