// An export file that only ever holds whole lines and replaces its target only when its
// writer says so. Lines gather in a buffer and go to the file in large writes, or as they
// come once the last write is FlushIntervalMs old, so that a long export's file grows while
// it runs; when a write fails the file is cut back to the last whole line that reached it. The lines go into
// an unfinished file beside the target (TReplacingFile): the target keeps its old contents
// until Commit, and a run that dies leaves it untouched. Where the target must be written in
// place (its folder takes no new file), its old contents go with the first line written.
#pragma once

#include "platform/text/ReplacingFile.h"
#include "platform/text/System.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TLineFile {
public:
    TLineFile() = default;
    ~TLineFile();  // discards a file neither committed nor discarded
    TLineFile(const TLineFile&) = delete;
    TLineFile& operator=(const TLineFile&) = delete;

    // Starts the unfinished file beside FileName; False when it cannot be made, and
    // CreateError() says why in the system's words.
    bool Create(const AnsiString& fileName);
    AnsiString CreateError() const;
    // One line without its end; raises EInOutError when the file cannot take it.
    void WriteLine(std::string_view line);
    // Writes what is buffered; raises as WriteLine (the buffered lines that did not reach the
    // file whole are then dropped).
    void Flush();
    // Writes what is buffered and moves the file into the target's place. Raises EInOutError:
    // after a failed write the file stays open with its whole lines and may be committed
    // again; after a failed move it is closed and stays under UnfinishedName().
    void Commit();
    // Removes the unfinished file: the target stays as it was.
    void Discard();
    bool IsOpen() const { return file_.IsOpen(); }
    // The lines are in the target's place.
    bool Committed() const { return committed_; }
    // Unfinished files that runs which died left beside the target, removed by Create.
    const std::vector<AnsiString>& RemovedLeftovers() const { return file_.RemovedLeftovers(); }
    // The unfinished file while it is on disk, else empty.
    const AnsiString& UnfinishedName() const { return file_.UnfinishedName(); }
    // Lines that reached the file.
    int64_t LinesWritten() const { return linesWritten_; }
    // The last line that reached the file, its first LastLineBytes when longer.
    const std::string& LastLine() const { return lastLine_; }
    static constexpr uint32_t FlushIntervalMs = 50;
    static constexpr size_t LastLineBytes = 4000;

private:
    void KeepWholeLines(size_t done);
    void KeepLastLine(size_t end);
    TReplacingFile file_;
    std::string buffer_, lastLine_;
    int64_t written_ = 0;  // bytes of whole lines in the file
    int64_t linesWritten_ = 0, linesBuffered_ = 0;
    uint32_t lastWrite_ = 0;  // tick count of the last write
    bool committed_ = false;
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
    // What ended the last line: CR LF, LF, CR, or nothing at the file's end. A CR that ends
    // a block read counts as CR LF, as most files end their lines.
    std::string_view LineEnd() const { return lineEnd_; }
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
    std::string_view lineEnd_;
};
