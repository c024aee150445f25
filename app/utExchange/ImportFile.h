// The lines of an import file as the database is to get them: in code page 950 whatever
// the file's encoding, without a byte-order mark, and without blank lines (a line of
// nothing but blanks is no row and no statement).
//
// A file that starts with the UTF-8 byte-order mark (at its first byte only), or whose text is valid UTF-8 and not
// plain ASCII, is UTF-8 and converted line by line; any other file is code page 950 and
// handed out unchanged. A UTF-8 line holding characters that code page 950 lacks is handed
// out all the same with Lost() telling how many of them became "?", so the caller can
// refuse it rather than store it changed.
#pragma once

#include "app/utExchange/LineFile.h"

#include <string_view>

class TImportFile {
public:
    // False when the file cannot be opened; raises EInOutError when it cannot be read.
    bool Open(const AnsiString& fileName);
    bool Utf8() const { return utf8_; }
    // The next line that is not blank (or the next line at all, with BlanksToo), valid
    // until the next call; False at the end.
    bool ReadLine(std::string_view& line, bool blanksToo = false);
    // What ended the line read last (see TLineReader::LineEnd).
    std::string_view LineEnd() const { return reader_.LineEnd(); }
    // Characters of the last line that code page 950 lacks.
    int Lost() const { return lost_; }
    // As TLineReader::Compact.
    void Compact() { reader_.Compact(); }

private:
    TLineReader reader_;
    AnsiString converted_;
    bool utf8_ = false, first_ = true;
    int lost_ = 0;
};
